/*
 * Films the pot by alternating between the game's frames and a background worker. Each pass turns
 * the pot, draws it, waits for the end of the frame and reads the pixels back, then waits for the
 * previous frame's encoding before starting its own. At most one encoding is therefore under way,
 * which keeps the GIF's frames in order and its writer in one task at a time.
 */
#include "exports/Turntable.h"

#include <future>
#include <memory>
#include <vector>

#include "exports/GifWriter.h"
#include "platform/engine/Background.h"
#include "platform/render/Readback.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace Cobalune::Pottery::Exports {

namespace {

// A worker's answer, awaited from a routine: "" when the work went well, else why not.
struct WorkDone {
  std::future<std::string>* work;
  bool Done() const { return plat::Background::IsReady(*work); }
  std::string Result() {
    return plat::Background::ResultOf(*work, [](std::string why) { return why; });
  }
};

// Gives back the camera's target and the pot's turn, however the recording ends.
struct PutBack {
  TurntableShot shot;
  plat::Quaternion rotation;
  ~PutBack() {
    if (shot.camera) shot.camera->targetTexture = nullptr;
    if (shot.pot) shot.pot->transform().SetLocalRotation(rotation);
  }
};

}  // namespace

plat::Routine RecordTurntable(TurntableShot shot, std::filesystem::path out, TurntableProgress& progress) {
  progress = {};
  const auto fail = [&progress](std::string why) {
    progress.error = std::move(why);
    progress.finished = true;
  };
  if (!shot.camera || !shot.pot) {
    fail("there is no pot to film");
    co_return;
  }
  // Declared before putBack and so destroyed after it: the camera lets go of this texture before
  // it is freed.
  const auto target = std::make_shared<plat::RenderTexture>(Turntable::kSide, Turntable::kSide);
  const PutBack putBack{shot, shot.pot->transform().localRotation()};
  shot.camera->targetTexture = target.get();
  // Shared with the worker's tasks, so the writer outlives this routine if it is dropped while one
  // is running.
  const auto gif = std::make_shared<GifWriter>(Turntable::kSide, Turntable::kSide, Turntable::kDelayCentiseconds);
  plat::Texture2D frame(Turntable::kSide, Turntable::kSide);
  std::future<std::string> encoding;
  // What was just made (a set, a shape handed to its generator) is drawn as built from the next
  // frame's update on.
  co_await plat::NextFrame{};
  for (int k = 0; k < Turntable::kFrames; ++k) {
    // Checked on every pass, since the game runs during each wait and may destroy either one.
    if (!shot.camera || !shot.pot) {
      fail("the pot was taken away while it was filmed");
      co_return;
    }
    // Measured from the starting rotation, so errors don't add up: k = 9 gives 90 degrees, and the
    // last, k = 35, gives 350, so the loop doesn't show the first view twice.
    shot.pot->transform().SetLocalRotation(putBack.rotation * plat::Euler({0, 360.0f * float(k) / float(Turntable::kFrames), 0}));
    plat::Readback::RenderCamera(*shot.camera);
    co_await plat::EndOfFrame{};  // drawn in this frame's render stage
    if (!plat::Readback::ReadRenderTexture(*target, frame)) {
      fail("nothing is drawn here (this run has no renderer)");
      co_return;
    }
    ++progress.framesTaken;
    // Not valid on the first pass, when nothing has been handed to the worker yet.
    if (encoding.valid()) {
      if (std::string problem = co_await WorkDone{&encoding}; !problem.empty()) {
        fail(std::move(problem));
        co_return;
      }
      ++progress.framesEncoded;
    }
    // The task holds its own pixels, because the next pass reads into `frame` again.
    encoding = plat::Background::Run([gif, pixels = frame.rgba()] {
      std::string problem;
      gif->AddFrame(pixels.data(), true, &problem);
      return problem;
    });
    co_await plat::NextFrame{};
  }
  // The last frame's encoding has no later pass to collect it, and must end before Finish runs.
  if (std::string problem = co_await WorkDone{&encoding}; !problem.empty()) {
    fail(std::move(problem));
    co_return;
  }
  ++progress.framesEncoded;
  std::future<std::string> writing = plat::Background::Run([gif, out] {
    std::string problem;
    gif->Finish(out, &problem);
    return problem;
  });
  std::string problem = co_await WorkDone{&writing};
  progress.error = std::move(problem);
  progress.finished = true;
}

}  // namespace Cobalune::Pottery::Exports
