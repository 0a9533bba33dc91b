#include "platform/app/App.h"
#include "platform/engine/EngineContext.h"

namespace plat::App {

namespace {
struct State {  // kept by the engine context
  bool quit = false;
};
State& S() { return EngineContext::Current().Slot<State>(); }
}  // namespace

void Quit() { S().quit = true; }
bool QuitRequested() { return S().quit; }
void ClearQuit() { S().quit = false; }

}  // namespace plat::App
