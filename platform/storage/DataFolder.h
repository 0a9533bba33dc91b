#pragma once
// The persistent data folder: every file the game keeps is under it. Chosen, first found:
// --data-dir, $POTTERY_DATA_DIR, $XDG_DATA_HOME/pottery, ~/.local/share/pottery.
#include <filesystem>

namespace plat::DataFolder {

// Overrides the folder (the command line's --data-dir); empty restores the default choice.
void SetOverride(const std::filesystem::path& folder);
// The folder, created on first use.
const std::filesystem::path& Path();

}  // namespace plat::DataFolder
