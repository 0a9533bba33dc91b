#pragma once
// What the frame loop needs of a backend. Only app/ knows which one runs.
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/input/Input.h"

namespace plat {

class DrawList;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Open(const AppOptions& options, std::string& error) = 0;
  // Feeds this frame's events into the input state. False once the player asked to quit.
  virtual bool PumpEvents(InputState& input) = 0;
  // Draws the world's cameras (the render stage of the frame).
  virtual void Render() = 0;
  // Draws the 2D overlay over the cameras' picture (after the GUI events of the frame).
  virtual void RenderOverlay(const DrawList& list) = 0;
  // Reads a block of the drawn frame (bottom-left origin) into `out`, RGBA, bottom row first;
  // transparent black where there is no picture.
  virtual void ReadBlock(int x, int y, int width, int height, std::vector<uint8_t>& out) = 0;
  // Whether the backend makes pictures at all (the null backend does not).
  virtual bool drawsPixels() const = 0;
  // Shows the finished frame.
  virtual void Present() = 0;
  // The finished frame's pixels, top row first, RGBA8; empty without GL.
  virtual std::vector<uint8_t> ReadFrame(int& width, int& height) = 0;
  // Seconds since the previous call, from the clock.
  virtual float ElapsedSeconds() = 0;
};

std::unique_ptr<Backend> MakeSdlBackend(bool offscreen);
// Tells a person at the desktop why the game does not start, in a message window of its own
// (needs no backend open); does nothing where there is no display.
void ShowStartFailure(const std::string& text);
std::unique_ptr<Backend> MakeNullBackend();

}  // namespace plat
