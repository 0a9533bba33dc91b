#pragma once
// Pixels back from the renderer for game code: a render target a camera drew (a pot's picture
// taken by its own camera) and the finished frame (a screenshot to share).
//
//   // A capture camera, disabled so that it draws only when asked:
//   capture.targetTexture = &potPicture;   // a RenderTexture(512, 512)
//   capture.SetEnabled(false);
//   capture.Render();                      // or Readback::RenderCamera(capture)
//   co_await EndOfFrame{};                 // drawn in this frame's render stage
//   Readback::ReadRenderTexture(potPicture, *picture);
//
//   // The finished frame: cameras, image effects and the whole 2D overlay.
//   Readback::RequestScreen();
//   co_await NextFrame{};
//   if (Readback::ReadScreen(*shot)) Share(shot);
//
// When each read is valid:
// - RenderCamera during frame N (Update, a routine, OnGUI) draws the camera in frame N's render
//   stage, after the frame's own cameras; asked later (an end-of-frame routine), in frame N + 1's.
//   ReadRenderTexture reads the target as the last draw left it, at any time after that draw.
// - The screen is kept only for a frame that asks: RequestScreen or ReadScreen at any point of
//   frame N keeps frame N's finished picture, copied after its overlay is drawn and just before
//   it is shown. ReadScreen returns that picture throughout frame N + 1, end-of-frame routines
//   included; from frame N + 2 on it is gone unless N + 1 asked too (so calling ReadScreen every
//   frame gives the previous frame every frame). A frame that nobody asks about costs nothing.
//
// Reads give RGBA8, bottom row first like every Texture2D, display-encoded as shown; `into` takes
// the size of what is read (no allocation when it already has it). Under the null backend, or
// before anything was drawn, a read answers false and leaves `into` as it was, and RenderCamera
// does nothing.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Object.h"

namespace plat {

class Camera;
class RenderTexture;
class Texture2D;

namespace Readback {

// What the last draw into `target` left there. False if no draw reached it.
bool ReadRenderTexture(const RenderTexture& target, Texture2D& into);
// The previous frame's finished picture, if that frame asked for it (see above); asks for this
// frame's either way.
bool ReadScreen(Texture2D& into);
// Keeps this frame's finished picture for ReadScreen in the next frame.
void RequestScreen();
// Draws the camera, enabled or not, into its targetTexture (the screen without one) in the next
// render stage. Asking twice before it is drawn draws it once.
void RenderCamera(Camera& camera);

// ---- for backends and the frame loop ---------------------------------------------------

struct Source {
  // A render target as last drawn, into a texture of its size; false if it was never drawn.
  std::function<bool(const RenderTexture& target, Texture2D& into)> readRenderTexture;
  // The frame as drawn so far, RGBA8 bottom row first, into `rgba` (which keeps its capacity).
  std::function<bool(std::vector<uint8_t>& rgba, int& width, int& height)> readScreen;
};
// By a backend that draws, once it has a renderer; Uninstall before the renderer goes. Uninstall
// also drops the kept picture and any camera not yet drawn.
void Install(Source source);
void Uninstall();

// By the frame loop once a frame, after the overlay is drawn and before the frame is shown.
void FinishFrame();
// By the renderer in its render stage: the cameras asked for since the last call, in the order
// asked. Swaps with `into`, so both lists keep their capacity.
void TakeCameraRequests(std::vector<Ref<Camera>>& into);

}  // namespace Readback
}  // namespace plat
