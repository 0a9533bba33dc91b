#pragma once
// Asking the game to end, from game code: the frame loop finishes the frame it is in, then
// returns with exit code 0 (a scripted run fails instead if steps remain after the one running).
//
//   if (Input::GetKeyDown(KeyCode::Escape)) plat::Quit();  // the back key on the main menu
//
// The engine only declares it: the application layer, which runs the frame loop, defines it
// (platform/app/App.cpp) and reads the request (App::QuitRequested), so game code asks to quit
// without depending on the application.
namespace plat {

void Quit();

}  // namespace plat
