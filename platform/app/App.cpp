#include "platform/app/App.h"
#include "platform/engine/EngineContext.h"

#include "platform/engine/Quit.h"

namespace plat {

namespace {
struct State {  // kept by the engine context
  bool quit = false;
};
State& S() { return EngineContext::Current().Slot<State>(); }
}  // namespace

void Quit() { S().quit = true; }

namespace App {

bool QuitRequested() { return S().quit; }
void ClearQuit() { S().quit = false; }

}  // namespace App
}  // namespace plat
