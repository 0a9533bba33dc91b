#include "platform/storage/CrashPoints.h"

#include <string>

namespace plat::CrashPoints {

namespace {
std::string g_armed;
std::function<void()> g_stop;
}  // namespace

void Reach(std::string_view name) {
  if (g_stop && name == g_armed) g_stop();
}

void Arm(std::string_view name, std::function<void()> stop) {
  g_armed = name;
  g_stop = std::move(stop);
}

void Disarm() {
  g_armed.clear();
  g_stop = nullptr;
}

}  // namespace plat::CrashPoints
