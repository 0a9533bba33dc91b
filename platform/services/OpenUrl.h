#pragma once
// Opening addresses in the desktop's browser, mail program or store: `xdg-open ADDRESS`,
// started with posix_spawnp and an argument vector (never a shell) and not waited for.
//
//   OpenUrl(AppInfo::StoreAddress() + "/store/apps/details?id=" + AppInfo::PackageIdentifier());
//
// Addresses are outside input. Only http, https, market and mailto addresses are opened, and
// only when they are at most kMaxLength bytes of printable ASCII with no spaces (other text is
// percent-encoded in an address). Anything else (file:, javascript:, control characters) is
// refused with a line in the debug log naming the reason.
//
// In record mode, the default (tests, headless and scripted runs), an address that passes is
// recorded instead of opened; the application switches to launching only with a window.
// Main thread only.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// True when the address passed and was opened (or recorded).
bool OpenUrl(std::string_view address);

namespace Url {

constexpr size_t kMaxLength = 2048;

enum class Mode { Record, Launch };
void SetMode(Mode mode);
Mode CurrentMode();

// Why `address` may not be opened; empty when it may.
std::string Refusal(std::string_view address);

// Opens a local file with the desktop's default application (the share sheet's viewer): an
// absolute path to an existing regular file, without control characters.
bool OpenFile(const std::filesystem::path& file);
// Opens a local folder in the desktop's file manager: an absolute path to an existing folder,
// without control characters.
bool OpenFolder(const std::filesystem::path& folder);

// What record mode kept, oldest first: addresses, and the paths of opened files.
const std::vector<std::string>& Recorded();
void ClearRecorded();

// The program that opens things: "xdg-open", unless a test puts its own in its place.
void SetLauncher(std::string program);
// Launched programs that have not been collected yet.
size_t Running();
// Collects launched programs that have ended, so none lingers as a zombie, and logs those
// that failed. Every open does it, and the frame loop once a frame.
void ReapFinished();
// Waits for every launched program to end (tests, and the end of the application).
void WaitForAll();

}  // namespace Url

}  // namespace plat
