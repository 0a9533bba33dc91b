#pragma once
// The share sheet: hands a picture, with a line of text, to the player's way of sharing it.
//
//   ShareSheet::Share(textToShare, DataFolder::Path() / "Vantorro" / "TempImages2027.png", "");
//
// Desktop mode (a game with a window): the picture is copied into the user's pictures folder
// under its own file name (replacing an older copy of that name), opened with the desktop's
// default viewer (Url::OpenFile, `xdg-open PATH`) and a toast says "Picture saved to FOLDER";
// the text and type have no place there and are dropped.
// Record mode, the default (tests, headless, null and scripted runs): the share is recorded
// and nothing else happens. The application sets the mode at start.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::ShareSheet {

enum class Mode { Record, Desktop };
void SetMode(Mode mode);
Mode CurrentMode();

struct Shared {
  std::string text;
  std::string path;
  std::string mime;  // may be empty: the game shares its pictures without one
};

// False, with the reason in the debug log, when a desktop share could not copy the picture
// (a missing file, a pictures folder that cannot be written).
bool Share(std::string_view text, const std::filesystem::path& filePath, std::string_view mimeType);

// Shows the player a folder their file was saved in: the desktop's file manager opens it
// (Url::OpenFolder); record mode records it as a share of the folder with the MIME type
// kFolderMime. False, with the reason in the debug log, when it is no folder.
inline constexpr const char* kFolderMime = "inode/directory";
bool ShowFolder(const std::filesystem::path& folder);

// The shares record mode kept, oldest first.
const std::vector<Shared>& Recorded();
void ClearRecorded();

// Where desktop shares go: XDG_PICTURES_DIR from user-dirs.dirs in $XDG_CONFIG_HOME (or
// ~/.config) when it is set there, else ~/Pictures.
std::filesystem::path PicturesFolder();
// The user's documents folder: XDG_DOCUMENTS_DIR from the same file when it is set there, else
// ~/Documents. Nothing is made: the caller creates what it writes into.
std::filesystem::path DocumentsFolder();
// The folder a key of a user-dirs.dirs text names (key such as "XDG_PICTURES_DIR"), "$HOME"
// standing for `home`; nothing when the line is missing or not in the file's format
// ("$HOME/..." or an absolute path, quoted). The last line of the key counts, as in a shell.
std::optional<std::filesystem::path> UserDirIn(std::string_view userDirs, std::string_view key, const std::filesystem::path& home);
// UserDirIn for XDG_PICTURES_DIR.
std::optional<std::filesystem::path> PicturesDirIn(std::string_view userDirs, const std::filesystem::path& home);

}  // namespace plat::ShareSheet
