#pragma once
// The one guard around work whose failure must not stop the frame (component callbacks,
// routines, kit events, GUI passes): what escapes is written to the debug log as
// "<what>: <message>" and goes no further.
//
//   Guarded("OnGUI", [&] { World::CallOnGUI(component); });
//   if (promise->error()) LogEscaped("routine", promise->error());
//
// A template, so per-frame callers wrap a lambda without building a std::function.
#include <exception>
#include <string_view>

namespace plat {

// Logs a failure caught from `what`.
void LogEscaped(std::string_view what, const std::exception_ptr& failure);

template <class Call>
void Guarded(std::string_view what, Call&& call) {
  try {
    call();
  } catch (...) {
    LogEscaped(what, std::current_exception());
  }
}

}  // namespace plat
