#include "platform/app/App.h"

namespace plat::App {

namespace {
bool g_quit = false;
}  // namespace

void Quit() { g_quit = true; }
bool QuitRequested() { return g_quit; }
void ClearQuit() { g_quit = false; }

}  // namespace plat::App
