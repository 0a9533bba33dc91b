// The user's user-dirs.dirs (in $XDG_CONFIG_HOME), read for the folder shared pictures go to.
#include "fuzz/FuzzInput.h"
#include "platform/services/ShareSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  static const std::filesystem::path home = "/home/player";
  const auto folder = plat::ShareSheet::PicturesDirIn(fuzz::Text(data, size), home);
  if (!folder) return 0;
  // Always a whole path, and never one with a character the file can not hold.
  if (!folder->is_absolute()) __builtin_trap();
  for (const char c : folder->native()) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
  }
  return 0;
}
