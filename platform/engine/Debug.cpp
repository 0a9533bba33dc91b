#include "platform/engine/Debug.h"

#include <cstdio>
#include <vector>

namespace plat::Debug {

namespace {
struct Listener {
  int id;
  LogListener fn;
};
std::vector<Listener>& Listeners() {
  static std::vector<Listener> listeners;
  return listeners;
}
int g_nextId = 1;
bool g_echo = true;

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Warning: return "warning: ";
    case LogType::Error: return "error: ";
    case LogType::Exception: return "exception: ";
    default: return "";
  }
}

void Write(LogType type, std::string_view message) {
  if (g_echo) std::fprintf(stderr, "%s%.*s\n", Prefix(type), int(message.size()), message.data());
  // A copy, so that a listener may remove itself while being called.
  const std::vector<Listener> listeners = Listeners();
  for (const Listener& l : listeners) l.fn(type, message);
}
}  // namespace

void Log(std::string_view message) { Write(LogType::Log, message); }
void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void LogError(std::string_view message) { Write(LogType::Error, message); }
void LogException(std::string_view message) { Write(LogType::Exception, message); }

int AddLogListener(LogListener listener) {
  Listeners().push_back({g_nextId, std::move(listener)});
  return g_nextId++;
}

void RemoveLogListener(int id) { std::erase_if(Listeners(), [id](const Listener& l) { return l.id == id; }); }

void SetEcho(bool echo) { g_echo = echo; }

}  // namespace plat::Debug
