/*
 * Picks a folder for exports and gives finished files a name there without replacing what is
 * already present. The functions chain: ExportFolder yields the folder, ScratchPath a temporary
 * path in it, and Publish moves the written file to the first free name. Both paths must lie on
 * one file system, since neither a rename nor a hard link crosses to another.
 */
#include "exports/ExportFolder.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/services/ShareSheet.h"
#include "platform/storage/DataFolder.h"

namespace Cobalune::Pottery::Exports {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxNumber = 9999;

// The folder made and writable, or why not.
std::optional<std::string> Unusable(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return folder.string() + ": " + ec.message();
  if (!fs::is_directory(folder, ec)) return folder.string() + ": it is not a folder";
  // A folder that already existed passes the steps above even when read-only, so the right to
  // create entries in it is checked separately.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return folder.string() + ": " + std::strerror(errno);
  return std::nullopt;
}

// The first name carries no number: "Vase" with ".obj" gives "Vase.obj", then "Vase 2.obj".
std::string NameFor(const std::string& stem, int number, const std::string& extension) {
  return number == 1 ? stem + extension : stem + " " + std::to_string(number) + extension;
}

// Renames without replacing: EEXIST when `to` is taken. Where the file system cannot rename so,
// a hard link does the same (and fails the same way), then the old name goes.
int MoveIfFree(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors mean the rename flag or call is unsupported; any other, EEXIST included,
  // is the answer.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

std::optional<fs::path> ExportFolder(std::string* error) {
  std::string reasons;
  for (const fs::path& folder : {plat::ShareSheet::DocumentsFolder() / "Pottery", plat::DataFolder::Path() / "exports"}) {
    const std::optional<std::string> why = Unusable(folder);
    if (!why) return folder;
    reasons += (reasons.empty() ? "" : ", then ") + *why;
  }
  if (error) *error = "no folder for exports can be made: tried " + reasons;
  return std::nullopt;
}

// The process id keeps two running processes apart, and the atomic counter keeps calls within one
// process apart, even across threads.
fs::path ScratchPath(const fs::path& folder, const std::string& extension) {
  static std::atomic<int> counter{0};
  return folder / (".export-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + extension + ".part");
}

std::optional<fs::path> Publish(const fs::path& written, const fs::path& folder, const std::string& stem, const std::string& extension,
                                std::string* error) {
  // The move itself tests whether a name is free, so a file that appears meanwhile just leads to
  // the next number.
  for (int number = 1; number <= kMaxNumber; ++number) {
    const fs::path candidate = folder / NameFor(stem, number, extension);
    const int result = MoveIfFree(written, candidate);
    if (result == 0) return candidate;
    if (result == EEXIST) continue;
    if (error) *error = "cannot name the file " + candidate.string() + ": " + std::strerror(result);
    ::unlink(written.c_str());
    return std::nullopt;
  }
  if (error)
    *error = "every name for " + stem + extension + " up to number " + std::to_string(kMaxNumber) + " is taken in " + folder.string();
  ::unlink(written.c_str());
  return std::nullopt;
}

}  // namespace Cobalune::Pottery::Exports
