#pragma once
// The persistent data folder: every file the game keeps is under it. Chosen, first found:
// --data-dir, $POTTERY_DATA_DIR, $XDG_DATA_HOME/pottery, ~/.local/share/pottery.
#include <chrono>
#include <filesystem>

namespace plat::DataFolder {

// Overrides the folder (the command line's --data-dir); empty restores the default choice.
void SetOverride(const std::filesystem::path& folder);
// The folder, created on first use.
const std::filesystem::path& Path();

// Deletes the temporary files of atomic writes that a crash cut short (see Files), in the folder
// and its subfolders, when they are older than `age`: a younger one may belong to a write still
// going on. Returns how many went; logs a line when any did.
int RemoveLeftoverTemporaries(std::chrono::seconds age);

}  // namespace plat::DataFolder
