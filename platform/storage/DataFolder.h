#pragma once
// The persistent data folder: every file the game keeps is under it. Chosen, first found:
// --data-dir, $POTTERY_DATA_DIR, $XDG_DATA_HOME/pottery, ~/.local/share/pottery.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace plat::DataFolder {

// Overrides the folder (the command line's --data-dir); empty restores the default choice.
void SetOverride(const std::filesystem::path& folder);
// The folder, created on first use.
const std::filesystem::path& Path();

// Deletes the temporary files of atomic writes that a crash cut short (see Files), in the folder
// and its subfolders, when they are older than `age`: a younger one may belong to a write still
// going on. Returns how many went; logs a line when any did.
int RemoveLeftoverTemporaries(std::chrono::seconds age);

// One game at a time holds the data folder: two writing the same collection and preferences
// would each overwrite what the other kept. The hold is an exclusive flock on kLockFile in the
// folder, kept while this object lives; the kernel drops it when the process ends, however it
// ends (a kill included), so no stale lock outlives a game.
//
//   std::string why;
//   auto hold = DataFolder::Hold::Take(why);
//   if (!hold) { /* tell the player `why`, write nothing, exit */ }
class Hold {
 public:
  static constexpr const char* kLockFile = "game.lock";  // no "pot" in it: the shape scan reads those
  // Holds Path(). Nothing, with a sentence naming the folder in `why`, when another game holds
  // it or the folder cannot be used at all (it cannot be made, or the lock file not opened).
  static std::optional<Hold> Take(std::string& why);

  Hold(Hold&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Hold& operator=(Hold&& other) noexcept;
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  ~Hold();

 private:
  explicit Hold(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace plat::DataFolder
