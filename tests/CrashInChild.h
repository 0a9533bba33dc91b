#pragma once
// Runs an operation in a child process that kills itself at a crash point, so the data folder is
// left exactly as a crash there leaves it: no destructor, no rollback, no flush. The test then
// reads what the next start of the game would find.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string_view>

#include "platform/engine/Background.h"
#include "platform/services/Audio.h"
#include "platform/storage/CrashPoints.h"
#include "platform/storage/Preferences.h"

// True when the child reached the point and died there.
inline bool CrashesAt(std::string_view point, const std::function<void()>& work) {
  plat::Preferences::UseFile({});  // closed, so that no database connection crosses the fork
  // Nor a thread's lock: an open audio device's mixing thread, pictures still decoding.
  plat::Audio::Close();
  plat::Background::WaitForAll();
  const pid_t child = ::fork();
  if (child == 0) {
    plat::CrashPoints::Arm(point, [] { ::kill(::getpid(), SIGKILL); });
    work();
    ::_exit(0);  // finished without reaching the point
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
