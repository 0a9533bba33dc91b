#pragma once
// The frame loop's side of quitting: game code asks with plat::Quit (platform/engine/Quit.h),
// defined here; the loop reads the request after each frame.
namespace plat::App {

bool QuitRequested();
// Forgets a request; the frame loop does it when it starts.
void ClearQuit();

}  // namespace plat::App
