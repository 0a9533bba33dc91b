#pragma once
// Where the player's exports go and how they get their names. The folder is the first of these
// that can be made and written: "Pottery" in the user's documents folder (XDG_DOCUMENTS_DIR of
// user-dirs.dirs, else ~/Documents; ShareSheet::DocumentsFolder), else "exports" in the data
// folder. An export is written under a hidden scratch name, then moved to its own name without
// ever replacing a file: "<pot>.stl", else "<pot> 2.stl", "<pot> 3.stl"...
//
//   const auto folder = ExportFolder(&error);
//   const auto scratch = ScratchPath(*folder, ".stl");
//   WriteStl(pot, size, scratch, &error);
//   const auto file = Publish(scratch, *folder, pot.record.potName, ".stl", &error);
#include <filesystem>
#include <optional>
#include <string>

namespace Cobalune::Pottery::Exports {

// The folder, made when missing; nothing (and why, naming the folders tried) when none will do.
std::optional<std::filesystem::path> ExportFolder(std::string* error);
// A hidden name in `folder` for an export being written, unique to this process.
std::filesystem::path ScratchPath(const std::filesystem::path& folder, const std::string& extension);
// Moves `written` to the first free name of `stem` + `extension` in `folder` (never over an
// existing file) and gives that name; nothing (and why) when it cannot, `written` then removed.
std::optional<std::filesystem::path> Publish(const std::filesystem::path& written, const std::filesystem::path& folder,
                                             const std::string& stem, const std::string& extension, std::string* error);

}  // namespace Cobalune::Pottery::Exports
