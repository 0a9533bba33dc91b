/*
 * Saves a picture into the user's pictures folder and opens it there, or in record mode just notes
 * what was asked for. Share and ShowFolder branch on the mode kept in the engine context's State.
 * On the desktop path the destination comes from user-dirs.dirs: UserFolder finds the home and
 * configuration folders, UserDirIn picks the key's line, and Unquote and Resolve turn its value
 * into a path. When one of these steps yields nothing, a fixed folder name under the home folder
 * is used instead.
 */
#include "platform/services/ShareSheet.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/Toast.h"
#include "platform/storage/Files.h"

namespace plat::ShareSheet {

namespace {

struct State {
  Mode mode = Mode::Record;
  std::vector<Shared> recorded;
};

State& S() { return EngineContext::Current().Slot<State>(); }

constexpr uintmax_t kMaxUserDirsBytes = 64 * 1024;  // the file is a dozen short lines

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// The text between double quotes, with backslash escapes undone; nothing for anything else.
std::optional<std::string> Unquote(std::string_view value) {
  if (value.empty() || value.front() != '"') return std::nullopt;
  // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and
  // count as below 0x20.
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
  std::string out;
  for (size_t i = 1; i < value.size(); ++i) {
    const char c = value[i];
    if (isControl(c)) return std::nullopt;
    // Only blanks may follow the closing quote. A value such as "/a" # note is refused whole, not
    // cut at the quote.
    if (c == '"') return IsBlank(value.substr(i + 1)) ? std::optional(out) : std::nullopt;
    if (c == '\\') {
      // An escaped control character is still one: no folder name holds it.
      if (++i == value.size() || isControl(value[i])) return std::nullopt;
      // The backslash is dropped and the next character kept as it is, so \" gives a quote that
      // does not end the value, and \$ gives a plain dollar sign.
      out += value[i];
      continue;
    }
    out += c;
  }
  return std::nullopt;  // never closed
}

// "$HOME/yyy" or "/yyy", the only two forms the file may hold.
std::optional<std::filesystem::path> Resolve(std::string_view value, const std::filesystem::path& home) {
  constexpr std::string_view kHome = "$HOME";
  if (value.starts_with(kHome)) {
    std::string_view rest = value.substr(kHome.size());
    if (!rest.empty() && rest.front() != '/') return std::nullopt;  // "$HOMEWORK"
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    // The leading slashes had to go first: joining a path with an absolute one discards the left
    // side, so home / "/Pics" would be /Pics. "$HOME" and "$HOME/" both give the home folder
    // itself.
    return rest.empty() ? home : home / rest;
  }
  if (value.starts_with('/')) return std::filesystem::path(value);
  return std::nullopt;
}

std::filesystem::path Home() {
  // A relative or empty HOME is passed over for the password database's entry, so the folders
  // built on this do not depend on the working directory.
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/') return entry->pw_dir;
  std::error_code ec;  // a TMPDIR that names no folder: /tmp
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path("/tmp") : temporary;  // no home at all: still somewhere writable
}

std::filesystem::path ConfigFolder(const std::filesystem::path& home) {
  // A relative value is ignored in the same way, and the usual place under home is used.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') return config;
  return home / ".config";
}

std::optional<std::string> ReadUserDirs(const std::filesystem::path& file) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  // A missing file ends here as well, through the error code. The caller takes nothing as no
  // configuration and falls back without a log line.
  if (ec || size > kMaxUserDirsBytes) return std::nullopt;
  return Files::ReadText(file);
}

bool ShareOnDesktop(const std::filesystem::path& filePath) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(filePath, ec)) {
    Debug::LogError("Cannot share " + filePath.string() + ": there is no such picture");
    return false;
  }
  const std::filesystem::path folder = PicturesFolder();
  // A folder that already exists is no error, so this also serves every share after the first.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Debug::LogError("Cannot create the pictures folder " + folder.string() + ": " + ec.message());
    return false;
  }
  std::string error;
  // The whole picture is in memory before the write begins, so sharing one that already lies in
  // the pictures folder rewrites it with its own bytes.
  const auto bytes = Files::ReadBytes(filePath, &error);
  // Made absolute because Url::OpenFile accepts only absolute paths.
  const std::filesystem::path copy = std::filesystem::absolute(folder / filePath.filename(), ec);
  if (!bytes || ec || !Files::WriteBytesAtomic(copy, *bytes, &error)) {
    // The file helpers fill error. When it is empty the failure came from making the path
    // absolute, and ec holds the reason.
    Debug::LogError("Cannot save the picture in " + folder.string() + ": " + (error.empty() ? ec.message() : error));
    return false;
  }
  Url::OpenFile(copy);  // a viewer that does not start still leaves the picture saved
  Toast::Show("Picture saved to " + folder.string());
  return true;
}

}  // namespace

void SetMode(Mode mode) { S().mode = mode; }
Mode CurrentMode() { return S().mode; }

bool Share(std::string_view text, const std::filesystem::path& filePath, std::string_view mimeType) {
  // The desktop share takes the path alone. In record mode the path is not checked, so a share of
  // a missing file is recorded and returns true.
  if (S().mode == Mode::Desktop) return ShareOnDesktop(filePath);
  S().recorded.push_back({std::string(text), filePath.string(), std::string(mimeType)});
  return true;
}

bool ShowFolder(const std::filesystem::path& folder) {
  if (S().mode == Mode::Desktop) return Url::OpenFolder(folder);
  S().recorded.push_back({"", folder.string(), kFolderMime});
  return true;
}

const std::vector<Shared>& Recorded() { return S().recorded; }
void ClearRecorded() { S().recorded.clear(); }

std::optional<std::filesystem::path> UserDirIn(std::string_view userDirs, std::string_view key, const std::filesystem::path& home) {
  // The equals sign is part of the match, so a longer key that merely begins with this one is not
  // taken for it. A blank before the equals sign makes the line no match.
  const std::string assignment = std::string(key) + "=";
  std::optional<std::filesystem::path> found;
  while (!userDirs.empty()) {
    const size_t end = userDirs.find('\n');
    std::string_view line = userDirs.substr(0, end);
    userDirs = end == std::string_view::npos ? std::string_view{} : userDirs.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // On a blank line the search gives npos, and the minimum turns that into the line's own
    // length, leaving it empty instead of removing too much.
    line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
    if (!line.starts_with(assignment)) continue;  // comments and the other folders
    const auto value = Unquote(line.substr(assignment.size()));
    // Only a line that resolves replaces the result: with "/a" and then an unquoted /b, the answer
    // stays /a.
    if (const auto path = value ? Resolve(*value, home) : std::nullopt) found = path;  // the last one counts, as in a shell
  }
  return found;
}

std::optional<std::filesystem::path> PicturesDirIn(std::string_view userDirs, const std::filesystem::path& home) {
  return UserDirIn(userDirs, "XDG_PICTURES_DIR", home);
}

namespace {

// The folder user-dirs.dirs gives for `key`, else `fallback` under the home folder.
std::filesystem::path UserFolder(std::string_view key, const char* fallback) {
  // Looked up on each call and not kept, so a change to the file or the environment shows at the
  // next share. The same home serves the configuration folder, "$HOME" and the fallback.
  const std::filesystem::path home = Home();
  const auto text = ReadUserDirs(ConfigFolder(home) / "user-dirs.dirs");
  const auto configured = text ? UserDirIn(*text, key, home) : std::nullopt;
  return configured ? *configured : home / fallback;
}

}  // namespace

std::filesystem::path PicturesFolder() { return UserFolder("XDG_PICTURES_DIR", "Pictures"); }
std::filesystem::path DocumentsFolder() { return UserFolder("XDG_DOCUMENTS_DIR", "Documents"); }

}  // namespace plat::ShareSheet
