/*
 * Turns a caught exception into one log line; it must be rethrown here because an exception_ptr
 * gives no direct access to its message.
 */
#include "platform/engine/Guarded.h"

#include <string>

#include "platform/engine/Debug.h"

namespace plat {

void LogEscaped(std::string_view what, const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Debug::LogException(std::string(what) + ": " + e.what());
  } catch (...) {
    Debug::LogException(std::string(what) + ": unknown exception");
  }
}

}  // namespace plat
