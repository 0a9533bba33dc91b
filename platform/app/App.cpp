#include "platform/app/App.h"

#include "platform/engine/Quit.h"

namespace plat {

namespace {
bool g_quit = false;
}  // namespace

void Quit() { g_quit = true; }

namespace App {

bool QuitRequested() { return g_quit; }
void ClearQuit() { g_quit = false; }

}  // namespace App
}  // namespace plat
