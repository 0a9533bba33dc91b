#pragma once
// Named places inside an operation that writes more than once (a sale pays the coins, then
// rewrites the collection), where a crash leaves the first write without the next. The code
// marks each place with Reach; a test arms one to stop the program there as a crash would, and
// then checks what the next start finds. Nothing is armed in the game, where Reach is one
// comparison.
//
//   CrashPoints::Reach("sale: coins paid");                                    // in the operation
//   CrashPoints::Arm("sale: coins paid", [] { ::kill(::getpid(), SIGKILL); });  // in a test's child
#include <functional>
#include <string_view>

namespace plat::CrashPoints {

void Reach(std::string_view name);
// One point at a time: arming another disarms the first.
void Arm(std::string_view name, std::function<void()> stop);
void Disarm();

}  // namespace plat::CrashPoints
