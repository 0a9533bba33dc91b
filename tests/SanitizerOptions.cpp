// The sanitizers' settings for the test program, read by the sanitizer runtime at start-up so
// that they hold however the tests are run (ctest, the program itself, a debugger). In a build
// without the sanitizers nothing calls these.

// This glibc's dynamic thread-local blocks of the GL driver's libraries are misread by the
// sanitizer's __tls_get_addr tracking, and the exit-time leak scan then crashes; without the
// tracking the scan still covers every thread's stack and static thread-locals.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime looks this name up
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// The GL driver's own leaks are not ours to fix; the suppressions keep the leak scan on the game.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime looks this name up
extern "C" const char* __lsan_default_options() { return "suppressions=" POTTERY_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

// ThreadSanitizer (the tsan build): races inside libraries that are not ours are named in
// scripts/tsan.supp, each with its reason; any other report makes the program exit with 66.
// No thread-leak reports: a forked test child that ends with _exit inherits the record of the
// parent's finished but not yet joined picture readers (futures the asset cache still holds),
// and a thread that was never joined is no race.
#define POTTERY_TSAN_OPTIONS "suppressions=" POTTERY_TSAN_SUPPRESSIONS ":report_thread_leaks=0"
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime looks this name up
extern "C" const char* __tsan_default_options() { return POTTERY_TSAN_OPTIONS; }

#if defined(__SANITIZE_THREAD__)
#include <cstdlib>
// The game programs the tests start (built with the same sanitizer) take the same settings.
namespace {
[[maybe_unused]] const bool kChildrenTakeTheSettings = ::setenv("TSAN_OPTIONS", POTTERY_TSAN_OPTIONS, 0) == 0;
}  // namespace
#endif
