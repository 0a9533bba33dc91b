/*
 * Settles on one folder for saved data, sweeps old temporary files from it and locks it. Path runs
 * Choose once, caches the answer in the engine context and creates the folder; the sweep and
 * Hold::Take both go through Path. SetOverride drops that cache, so it belongs before Take, or the
 * lock stays on the earlier folder. A Hold owns the descriptor that carries the lock.
 */
#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/storage/Files.h"

namespace plat::DataFolder {

namespace {
struct State {  // kept by the engine context
  std::filesystem::path override;
  // Path hands out a reference into this value, good only until the next SetOverride.
  std::optional<std::filesystem::path> resolved;
};
State& S() { return EngineContext::Current().Slot<State>(); }

std::filesystem::path Choose() {
  if (!S().override.empty()) return S().override;
  // A variable that is set but empty counts as unset, here and in the two lines below.
  if (const char* env = std::getenv("POTTERY_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "pottery";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/pottery";
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return (ec ? std::filesystem::path("/tmp") : here) / "pottery-data";
}
}  // namespace

void SetOverride(const std::filesystem::path& folder) {
  S().override = folder;
  S().resolved.reset();
}

const std::filesystem::path& Path() {
  if (!S().resolved) {
    S().resolved = Choose();
    std::error_code ec;
    std::filesystem::create_directories(*S().resolved, ec);
    // The path stays cached even when it could not be made; Take checks for the folder again and
    // reports it.
    if (ec) Debug::LogError("Cannot create the data folder " + S().resolved->string() + ": " + ec.message());
  }
  return *S().resolved;
}

int RemoveLeftoverTemporaries(std::chrono::seconds age) {
  namespace fs = std::filesystem;
  const auto before = fs::file_time_type::clock::now() - age;
  int removed = 0;
  std::error_code ec;
  // An error in the walk itself ends the sweep, while an error on one entry only skips that entry.
  for (auto it = fs::recursive_directory_iterator(Path(), fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code entryError;
    if (!it->is_regular_file(entryError) || !Files::IsTemporary(it->path())) continue;
    // With an age of 3600 seconds, a file written ten minutes ago is later than `before` and
    // stays. A failed time query returns the earliest time, which would pass for old, hence the
    // second test.
    if (it->last_write_time(entryError) > before || entryError) continue;
    if (fs::remove(it->path(), entryError)) ++removed;
  }
  if (removed > 0) Debug::Log("Removed " + std::to_string(removed) + " unfinished temporary files from the data folder");
  return removed;
}

std::optional<Hold> Hold::Take(std::string& why) {
  const std::filesystem::path& folder = Path();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    why = "the data folder " + folder.string() +
          " cannot be used: " + (ec ? ec.message() : "there is no folder there and none can be made");
    return std::nullopt;
  }
  const std::filesystem::path file = folder / kLockFile;
  // Close-on-exec, so that a program the game starts (a viewer, a browser) cannot keep the
  // folder held after the game ends; non-blocking, in case a FIFO stands in the file's place.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    why = "the data folder " + folder.string() + " cannot be used: " + kLockFile + " cannot be opened (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Saved first because close may change errno.
    const int error = errno;
    ::close(fd);
    why = error == EWOULDBLOCK ? "the data folder " + folder.string() + " is in use by another game; close it first"
                               : "the data folder " + folder.string() + " cannot be locked (" + std::strerror(error) + ")";
    return std::nullopt;
  }
  return Hold(fd);
}

Hold& Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    // The lock held so far is given up before the other one is taken over.
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Hold::~Hold() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

}  // namespace plat::DataFolder
