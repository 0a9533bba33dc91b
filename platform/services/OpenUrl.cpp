/*
 * Hands web addresses and local paths to a launcher program run as a child process. An address
 * must pass Refusal and a path must pass OpenLocal; both then reach Launch, which records the
 * argument or spawns the launcher, depending on the mode. A spawned child stays in the list until
 * ReapFinished or WaitForAll collects its exit status, so a launcher that starts and then fails
 * shows only in the log, after the call has returned true. Mode, launcher, records and children
 * share one slot of the engine context.
 */
#include "platform/services/OpenUrl.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"

extern char** environ;

namespace plat {

namespace Url {

namespace {

struct Child {
  pid_t pid;
  std::string what;  // for the log, already made printable
};

struct State {
  // Launch starts no process until SetMode picks another mode; it only records.
  Mode mode = Mode::Record;
  std::string launcher = "xdg-open";
  std::vector<std::string> recorded;
  std::vector<Child> children;
};

State& S() { return EngineContext::Current().Slot<State>(); }

// Compared with SchemeOf's lower-case result, so entries must be in lower case.
constexpr std::string_view kAllowedSchemes[] = {"http", "https", "market", "mailto"};

// Characters an address never holds unescaped; refusing them also keeps the desktop's own
// scripts behind xdg-open from ever seeing quotes or pipes.
constexpr std::string_view kUnsafe = "\"<>\\^`{|}";

bool IsPrintableAscii(unsigned char c) { return c > 0x20 && c < 0x7F; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// A text as it may appear in the log: hostile bytes become '?', and long texts are cut.
std::string Printable(std::string_view text) {
  constexpr size_t kShown = 200;
  std::string out;
  for (const char c : text.substr(0, kShown)) out += IsPrintableAscii(static_cast<unsigned char>(c)) || c == ' ' ? c : '?';
  if (text.size() > kShown) out += "...";
  return out;
}

// The scheme in lower case (letters, then letters, digits, '+', '-' or '.'), or empty.
std::string SchemeOf(std::string_view address) {
  const size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    const char c = Lower(address[i]);
    const bool letter = c >= 'a' && c <= 'z';
    const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && !(i > 0 && other)) return {};
    scheme += c;
  }
  return scheme;
}

bool Allowed(std::string_view scheme) {
  return std::find(std::begin(kAllowedSchemes), std::end(kAllowedSchemes), scheme) != std::end(kAllowedSchemes);
}

// http and https name a host: "//" and at least one character before the path.
bool HasHost(std::string_view rest) {
  if (rest.substr(0, 2) != "//") return false;
  // "//a/b" ends its host at 3 and passes; "///b" ends it at 2 and fails.
  const size_t end = rest.find_first_of("/?#", 2);
  return (end == std::string_view::npos ? rest.size() : end) > 2;
}

std::string ExitDescription(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

void Report(const Child& child, int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  Debug::LogWarning(S().launcher + " could not open " + child.what + " (" + ExitDescription(status) + ")");
}

// Spawn attributes for a clean child: no blocked signals, SIGPIPE back to its default, stdin
// from /dev/null and none of our descriptors (databases, sockets) carried across.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;

  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // File actions run in the order added, so descriptors from 3 up are closed before /dev/null is
    // opened as descriptor 0.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so SIGPIPE has to be reset explicitly.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// Runs `launcher argument`, or records the argument in record mode. The argument has been
// checked by the caller.
bool Launch(const std::string& argument) {
  State& s = S();
  if (s.mode == Mode::Record) {
    s.recorded.push_back(argument);
    return true;
  }
  // Each launch first collects the children that have ended, so they do not pile up as zombies
  // when nothing else reaps them.
  ReapFinished();
  // argv wants writable char pointers, hence the copies; the argument stays one entry, whatever
  // spaces a path holds.
  std::string program = s.launcher;
  std::string arg = argument;
  char* const argv[] = {program.data(), arg.data(), nullptr};
  const SpawnSetup setup;
  pid_t pid = 0;
  // Looks the program up in PATH; the error number is the return value, not errno.
  const int result = posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attributes, argv, environ);
  if (result != 0) {
    Debug::LogError("Cannot start " + Printable(program) + " to open " + Printable(argument) + ": " + std::strerror(result));
    return false;
  }
  s.children.push_back({pid, Printable(argument)});
  return true;
}

}  // namespace

void SetMode(Mode mode) { S().mode = mode; }
Mode CurrentMode() { return S().mode; }

std::string Refusal(std::string_view address) {
  if (address.empty()) return "the address is empty";
  if (address.size() > kMaxLength) return "the address is longer than " + std::to_string(kMaxLength) + " bytes";
  for (const char c : address) {
    if (!IsPrintableAscii(static_cast<unsigned char>(c)) || kUnsafe.find(c) != std::string_view::npos) {
      return "the address holds a space, a control character or a character that must be percent-encoded";
    }
  }
  const std::string scheme = SchemeOf(address);
  if (scheme.empty()) return "the address has no scheme";
  if (!Allowed(scheme)) return "the scheme '" + scheme + "' is not allowed (http, https, market and mailto are)";
  // SchemeOf changes only the case, so its length also fits the original address: for "mailto:a@b"
  // the rest starts at 7, just past the colon.
  const std::string_view rest = address.substr(scheme.size() + 1);
  if ((scheme == "http" || scheme == "https") && !HasHost(rest)) return "the address names no host";
  // Matters for market and mailto; an http or https address with an empty rest has already failed
  // HasHost.
  if (rest.empty()) return "the address is only a scheme";
  return {};
}

namespace {

// An absolute path of printable characters to something `isKind` accepts; logged when not.
bool OpenLocal(const std::filesystem::path& target, bool (*isKind)(const std::filesystem::path&, std::error_code&), const char* kind) {
  const std::string path = target.string();
  // Looser than Refusal: spaces and bytes from 0x80 up pass, since file names may hold them; only
  // control characters are refused.
  const bool printable = std::none_of(path.begin(), path.end(),
                                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  std::error_code ec;
  // An absolute path starts with '/', so the launcher cannot mistake it for an option; the
  // error_code makes a missing target return false instead of throwing.
  if (!target.is_absolute() || !printable || !isKind(target, ec)) {
    Debug::LogError("Refused to open " + Printable(path) + ": not an absolute path to an existing " + kind);
    return false;
  }
  return Launch(path);
}

}  // namespace

bool OpenFile(const std::filesystem::path& file) {
  return OpenLocal(
      file, [](const std::filesystem::path& p, std::error_code& ec) { return std::filesystem::is_regular_file(p, ec); }, "file");
}

bool OpenFolder(const std::filesystem::path& folder) {
  return OpenLocal(
      folder, [](const std::filesystem::path& p, std::error_code& ec) { return std::filesystem::is_directory(p, ec); }, "folder");
}

const std::vector<std::string>& Recorded() { return S().recorded; }
void ClearRecorded() { S().recorded.clear(); }

void SetLauncher(std::string program) { S().launcher = std::move(program); }

// Counts a child that has ended, too, until ReapFinished or WaitForAll collects it.
size_t Running() { return S().children.size(); }

void ReapFinished() {
  // The predicate also reports failures as it removes children; with WNOHANG, waitpid returns 0 at
  // once for one still running.
  std::erase_if(S().children, [](const Child& child) {
    int status = 0;
    const pid_t result = waitpid(child.pid, &status, WNOHANG);
    if (result == 0 || (result < 0 && errno == EINTR)) return false;  // still running
    if (result == child.pid) Report(child, status);
    return true;  // ended, or no longer ours to wait for
  });
}

// Blocks until the children have ended, one after another; a wait broken by a signal is repeated.
void WaitForAll() {
  for (const Child& child : S().children) {
    int status = 0;
    pid_t result;
    do {
      result = waitpid(child.pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    if (result == child.pid) Report(child, status);
  }
  // A collected pid may be reused by the system, so it must not be waited for again.
  S().children.clear();
}

}  // namespace Url

// The address goes on exactly as given, an upper-case scheme included; only the check works in
// lower case.
bool OpenUrl(std::string_view address) {
  const std::string refusal = Url::Refusal(address);
  if (!refusal.empty()) {
    Debug::LogWarning("Refused to open the address " + Url::Printable(address) + ": " + refusal);
    return false;
  }
  return Url::Launch(std::string(address));
}

}  // namespace plat
