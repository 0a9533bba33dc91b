#pragma once
// Asking the application to end: the frame loop finishes the frame it is in, then returns
// with exit code 0 (a scripted run fails instead if steps remain after the one running).
//
//   if (Input::GetKeyDown(KeyCode::Escape)) App::Quit();  // the back key on the main menu
namespace plat::App {

void Quit();
bool QuitRequested();
// Forgets a request; the frame loop does it when it starts.
void ClearQuit();

}  // namespace plat::App
