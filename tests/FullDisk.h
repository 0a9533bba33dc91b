#pragma once
// Files stop growing past a few bytes (for root too) while a FullDisk lives: every write of the
// process then fails as on a full disk ("File too large").
#include <sys/resource.h>

#include <csignal>

struct FullDisk {
  rlimit old{};
  void (*oldHandler)(int) = nullptr;
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &old);
    oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
};
