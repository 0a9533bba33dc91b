// What scripts/check-engine-state must find in an engine object, and what it must leave alone
// (check_engine_state_test.sh runs it on this object). Never linked into anything.
#include <string>

namespace plat::sample {

// State: each of these must be named.
int frameCounter = 0;
std::string lastMessage;
thread_local int perThreadCount = 0;

struct Registry {
  static int entries;
};
int Registry::entries = 0;

int NextTicket() {
  static int ticket = 0;
  return ++ticket + Registry::entries + perThreadCount + frameCounter + int(lastMessage.size());
}

// Constants: none of these may be named.
extern const int kTable[3];
const int kTable[3] = {1, 2, 3};
extern const char* const kName;
const char* const kName = "sample";

}  // namespace plat::sample

// Not the engine's: left alone.
namespace other {
int unrelatedCounter = 0;
}
