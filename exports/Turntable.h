#pragma once
// The turntable GIF: one full turn of a pot in kFrames frames of kSide x kSide, looping, about
// three seconds a turn, drawn by a square camera into a render target and read back (so it works
// offscreen with no display) and encoded frame by frame on the worker thread (GifWriter) while
// the next frame is drawn. One frame is taken per frame of the game, so the game keeps drawing
// while it records.
//
//   TurntableShot shot{captureCamera, potTransform};     // built by the scene (game/Turntable.h)
//   TurntableProgress progress;
//   co_await RecordTurntable(shot, "turn.gif", progress);
//   if (!progress.error.empty()) ...;
#include <filesystem>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/Camera.h"

namespace Cobalune::Pottery::Exports {

struct Turntable {
  static constexpr int kFrames = 36;  // 10 degrees a frame
  static constexpr int kSide = 512;
  static constexpr int kDelayCentiseconds = 8;  // 36 x 8 cs = 2.88 s a turn
};

struct TurntableShot {
  plat::Ref<plat::Camera> camera;   // drawn only when a frame is taken (kept disabled)
  plat::Ref<plat::GameObject> pot;  // turned about its vertical axis, and put back after
};

struct TurntableProgress {
  int framesTaken = 0;    // drawn and read back
  int framesEncoded = 0;  // in the GIF
  bool finished = false;  // the file is written, or `error` says why not
  std::string error;
  // From 0 to 1: drawing and encoding, then writing the file.
  float Fraction() const { return finished ? 1.0f : float(framesTaken + framesEncoded) / float(2 * Turntable::kFrames + 1); }
};

// Records the turn into `out` (replaced atomically). Ends with progress.finished set; a pot or
// camera gone before the end, a backend that draws nothing or a file that cannot be written
// leaves `error` set and nothing at `out`. Run it from a component that outlives `progress`.
plat::Routine RecordTurntable(TurntableShot shot, std::filesystem::path out, TurntableProgress& progress);

}  // namespace Cobalune::Pottery::Exports
