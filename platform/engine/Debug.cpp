/*
 * Writes each message to standard error, then hands it synchronously to the subscribed listeners.
 * The four public log calls differ only in the type they give Write, which picks the prefix and
 * reaches the listeners too. Listeners, the id counter and the echo switch share one state object
 * in the current engine context.
 */
#include "platform/engine/Debug.h"

#include <cstdio>
#include <vector>

#include "platform/engine/EngineContext.h"

namespace plat::Debug {

namespace {
struct Listener {
  int id;
  LogListener fn;
};
struct LogState {
  std::vector<Listener> listeners;
  int nextId = 1;
  bool echo = true;
};
// Outside any context (before main makes one, after it is gone) lines still reach standard error.
LogState* Find() {
  EngineContext* const context = EngineContext::CurrentOrNull();
  return context ? &context->Slot<LogState>() : nullptr;
}
// Throws when there is no context, so adding a listener or setting the echo needs one first;
// logging and removing do not.
LogState& S() { return EngineContext::Current().Slot<LogState>(); }

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Warning: return "warning: ";
    case LogType::Error: return "error: ";
    case LogType::Exception: return "exception: ";
    default: return "";
  }
}

void Write(LogType type, std::string_view message) {
  const LogState* const state = Find();
  // The view need not end in a zero byte, so its length is passed as the precision.
  if (!state || state->echo) std::fprintf(stderr, "%s%.*s\n", Prefix(type), int(message.size()), message.data());
  if (!state || state->listeners.empty()) return;
  // A copy, so that a listener may remove itself while being called.
  const std::vector<Listener> listeners = state->listeners;
  // A listener removed by an earlier one in this loop still gets this message.
  for (const Listener& l : listeners) l.fn(type, message);
}
}  // namespace

void Log(std::string_view message) { Write(LogType::Log, message); }
void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void LogError(std::string_view message) { Write(LogType::Error, message); }
void LogException(std::string_view message) { Write(LogType::Exception, message); }

int AddLogListener(LogListener listener) {
  LogState& s = S();
  s.listeners.push_back({s.nextId, std::move(listener)});
  return s.nextId++;
}

void RemoveLogListener(int id) {
  if (LogState* const s = Find()) std::erase_if(s->listeners, [id](const Listener& l) { return l.id == id; });
}

void SetEcho(bool echo) { S().echo = echo; }

}  // namespace plat::Debug
