// The making scene's loops as a player hears them: the wheel humming with its spin, the clay
// following the drag, the kiln roaring while it burns.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/services/AudioSource.h"
#include "pottery/ShapingSound.h"
#include "tests/game/SoundScenes.h"
#include "workshop/GameStepsController.h"
#include "workshop/WheelHum.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

TEST(ShapingSound, FollowsThePointersSpeedUpToTheFullSound) {
  struct Case {
    float pixels, seconds, height, loudness;
  };
  const float full = ShapingSound::kFullSpeed;
  // Speed is counted in screen heights per second: full * 960 * 0.016 * 0.5 pixels in 0.016 s is
  // half of kFullSpeed, so 0.5. 500 pixels in that time is about 32.6 heights per second and is
  // capped at 1. Zero seconds or zero height gives 0 instead of a division by zero.
  for (const Case& c : {Case{0, 0.016f, 960, 0}, Case{full * 960 * 0.016f * 0.5f, 0.016f, 960, 0.5f},
                        Case{full * 1080 * 0.02f * 0.25f, 0.02f, 1080, 0.25f}, Case{500, 0.016f, 960, 1}, Case{10, 0, 960, 0},
                        Case{10, 0.016f, 0, 0}}) {
    EXPECT_NEAR(ShapingSound::Loudness(c.pixels, c.seconds, c.height), c.loudness, 1e-5f)
        << c.pixels << " px in " << c.seconds << " s on " << c.height;
  }
}

// Making has to run first in each test; until then the three loop pointers are null.
struct WorkshopSounds : soundtest::SoundScenes {
  // The scene's loops, looked up once: some of their objects hide as the pot is made.
  const Audio::Loop* hum = nullptr;
  const Audio::Loop* clay = nullptr;
  const Audio::Loop* kiln = nullptr;

  void Making() {
    Load(Scenes::kMaking);
    hum = &Get<WheelHum>("Pottery Base 1").hum();
    clay = &Get<ShapingSound>("Input Controller").sound();
    const GameObject& fire = *Get<GameStepsController>("Game Steps").FiringObj;  // hidden until it burns
    // The kiln's loop is picked out by its mode among the object's components; if several sources
    // loop, the last one is kept.
    for (const auto& c : fire.components())
      if (const auto* source = dynamic_cast<const AudioSource*>(c.get()); source && source->mode == AudioSource::Mode::Loop)
        kiln = &source->loop();
    ASSERT_NE(kiln, nullptr);
  }
};

TEST_F(WorkshopSounds, TheClayIsHeardOnlyWhileThePointerDragsOverIt) {
  Making();
  // The loop already runs at level 0: the clay is silenced by its volume, not by stopping it.
  ASSERT_TRUE((*clay).playing());
  EXPECT_EQ(Audio::LevelOf((*clay)), 0) << "silent before any drag";
  InputState& in = Input::State();
  in.SetPointer({270, 480});  // the middle of the pot
  Frames(2);
  EXPECT_EQ(Audio::LevelOf((*clay)), 0) << "the pointer over the clay, not pressed";
  in.SetButton(0, true);
  // 6 pixels per 1/60 s frame is 360 pixels a second, 0.375 of the 960-pixel height; the 24-pixel
  // steps further down make 1.5 heights a second.
  for (int frame = 0; frame < 10; ++frame) {
    in.SetPointer({270.0f + 6.0f * float(frame), 480});
    Frames(1);
  }
  const int dragging = Audio::LevelOf((*clay));
  EXPECT_GT(dragging, 0);
  for (int frame = 0; frame < 10; ++frame) {
    in.SetPointer({330.0f + 24.0f * float(frame), 480});
    Frames(1);
  }
  EXPECT_GT(Audio::LevelOf((*clay)), dragging) << "a faster drag is louder";
  // The button stays down, so it is the lack of movement over this half second that brings the
  // level to 0.
  Frames(30);  // held still
  EXPECT_EQ(Audio::LevelOf((*clay)), 0);
  in.SetButton(0, false);
}

TEST_F(WorkshopSounds, TheWheelHumsWithItsSpinAndTheKilnRoarsWhileItBurns) {
  Making();
  Frames(20);
  ASSERT_TRUE((*hum).playing());
  const int shaping = Audio::LevelOf((*hum));
  EXPECT_GT(shaping, 0);
  EXPECT_FALSE((*kiln).playing());

  Press("Fire Button");
  Frames(20);
  EXPECT_TRUE((*kiln).playing());
  EXPECT_GT(Audio::LevelOf((*kiln)), 0);
  EXPECT_GT(Audio::LevelOf((*hum)), 0);
  EXPECT_LT(Audio::LevelOf((*hum)), shaping) << "the slow turn in the kiln hums softer";

  // The cast drops less than one step; the 2 extra frames make up for it and carry the time past
  // the end of the burn.
  Frames(int(GameStepsController::kKilnSeconds / 0.05f) + 2, 0.05f);
  EXPECT_FALSE((*kiln).playing()) << "the fire is out";
  EXPECT_FALSE((*hum).playing()) << "the fired pot turns on its own, off the wheel";
  // Either outcome counts as silence: stopped, or still running at level 0.
  const bool silentLoops = !(*clay).playing() || Audio::LevelOf((*clay)) == 0;
  EXPECT_TRUE(silentLoops);
}

TEST_F(WorkshopSounds, TheScenesLoopsStopWhenItEnds) {
  Making();
  Press("Fire Button");
  EXPECT_EQ(Audio::LoopChannelsPlaying(), 3);  // hum, clay and kiln
  ASSERT_TRUE(world.LoadSceneNow(Scenes::kCollection));
  Frames(1);
  // No frame is stepped here, as the fades run in real time: the loop polls for up to 50 * 10 ms
  // and leaves once the count reaches 0.
  for (int wait = 0; wait < 50 && Audio::LoopChannelsPlaying() > 0; ++wait) SDL_Delay(10);  // their short fade-outs
  EXPECT_EQ(Audio::LoopChannelsPlaying(), 0);
  EXPECT_TRUE(Audio::MusicPlaying()) << "the collection's music";
}

}  // namespace
