// The framing of a pot in the room the controls leave: the pot's whole silhouette in the room and
// its axis upright on screen, for a room on either side, above or below, on tall and wide screens,
// from a camera looking down at it straight on or from aside.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/PotFraming.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace plat;
using Cobalune::Pottery::PotFraming;

namespace {

// Where a pot of that extent, standing at the origin, lies on the camera's screen.
Rect FramedSilhouette(const Camera& camera, const PotFraming::Extent& pot) {
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (int i = 0; i < 32; ++i) {
    const float angle = float(i) / 32 * 2 * Mathf::PI;
    for (const float y : {pot.bottom, pot.top}) {
      const Vector3 p = camera.WorldToScreenPoint({pot.radius * std::cos(angle), y, pot.radius * std::sin(angle)});
      lo = glm::min(lo, Vector2{p.x, p.y}), hi = glm::max(hi, Vector2{p.x, p.y});
    }
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

struct FramingCase {
  Screen screen;
  Rect room;  // pixels from the bottom left
  Vector3 eye;
};

std::string FramingCaseName(const FramingCase& c) {
  return std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) + " room at " + std::to_string(int(c.room.x)) + "," +
         std::to_string(int(c.room.y)) + " eye x " + std::to_string(c.eye.x);
}

}  // namespace

TEST(PotFraming, ThePotStandsUprightAndWholeInTheRoomWhereverTheRoomLies) {
  const Vector3 straight{0, 2.1f, -5.6f}, aside{1.6f, 2.4f, -5.2f};
  const FramingCase cases[] = {
      {{900, 600}, {0, 0, 350, 600}, straight},      // left of a right-hand column
      {{1280, 720}, {0, 0, 500, 720}, straight},     //
      {{1920, 1080}, {0, 0, 760, 960}, straight},    // under the top bar too
      {{1280, 720}, {700, 0, 580, 620}, straight},   // right of a left-hand column
      {{540, 960}, {0, 350, 540, 520}, straight},    // over a bottom panel
      {{540, 960}, {200, 350, 340, 520}, straight},  // beside a room kept on the left
      {{1080, 1920}, {0, 0, 1080, 1900}, straight},  // the whole screen
      {{900, 600}, {0, 0, 350, 600}, aside},         // from beside the pot, turned to it
      {{1280, 720}, {700, 100, 580, 620}, aside},
  };
  const Screen before = Input::State().screen;
  World world;
  Camera& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
  camera.fieldOfView = 60;
  const PotFraming::Extent pot{0.35f, 0, 1.6f};
  for (const FramingCase& c : cases) {
    SCOPED_TRACE(FramingCaseName(c));
    Input::State().screen = c.screen;
    camera.transform().SetPosition(c.eye);
    camera.transform().LookAt({0, 0.9f, 0});
    const PotFraming::View view = PotFraming::FramedView(camera.transform().rotation(), camera.fieldOfView,
                                                         {float(c.screen.width), float(c.screen.height)}, pot, c.room, 0.1f);
    camera.transform().SetPosition(view.position);
    camera.lensShift = view.lensShift;

    const Rect seen = FramedSilhouette(camera, pot);
    EXPECT_GE(seen.x, c.room.x - 1);
    EXPECT_GE(seen.y, c.room.y - 1);
    EXPECT_LE(seen.xMax(), c.room.xMax() + 1);
    EXPECT_LE(seen.yMax(), c.room.yMax() + 1);
    EXPECT_GT(seen.height, c.room.height * 0.5f) << "the pot fills the room";
    const float foot = camera.WorldToScreenPoint({0, pot.bottom, 0}).x, top = camera.WorldToScreenPoint({0, pot.top, 0}).x;
    EXPECT_NEAR(top, foot, 0.5f) << "the pot's axis upright on screen";
    EXPECT_NEAR(foot, c.room.center().x, 2) << "the pot in the middle of the room";
  }
  Input::State().screen = before;
}
