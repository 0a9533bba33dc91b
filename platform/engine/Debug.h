#pragma once
// The debug log: lines go to standard error and to every subscriber of the log stream.
#include <functional>
#include <string>
#include <string_view>

namespace plat {

enum class LogType { Log, Warning, Error, Exception };

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogException(std::string_view message);

using LogListener = std::function<void(LogType, std::string_view message)>;
// Returns an id for RemoveLogListener. Listeners run synchronously on the logging thread.
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);

// Standard error output can be silenced (tests keep the stream, lose the noise).
void SetEcho(bool echo);
}  // namespace Debug

}  // namespace plat
