#include "platform/app/Application.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/services/Toast.h"
#include "platform/services/ads/Overlay.h"
#include "platform/ui/Builders.h"

using namespace plat;

namespace {

std::vector<Vector2> Positions(const DrawList& list) {
  std::vector<Vector2> out;
  for (const DrawVertex& v : list.vertices()) out.push_back(v.position);
  return out;
}

using TopLayers = ::testing::Test;

// The bounds of what `list` holds.
Rect DrawnBounds(const DrawList& list) {
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const DrawVertex& v : list.vertices()) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool LiesOver(const Rect& a, const Rect& b) {
  return std::min(a.xMax(), b.xMax()) > std::max(a.x, b.x) && std::min(a.yMax(), b.yMax()) > std::max(a.y, b.y);
}

}  // namespace

// The slow-network toast comes with the rewarded video: it must be drawn after (over) the ad.
TEST_F(TopLayers, AToastIsDrawnOverAFullScreenAdAndTheBanner) {
  ads::Overlay::Show({"AdMob", ads::Overlay::Kind::Rewarded});
  ads::Overlay::SetBannerVisible(ads::Overlay::AddBanner("AdMob", ads::BannerSize::Standard, ads::AdPosition::Bottom, {}), true);
  Toast::Show("Sorry, Internet Seems to be slow.");
  Toast::Step(1);

  DrawList ads, toast, layers;
  ads::Overlay::Draw(ads, 540, 960);
  Toast::Draw(toast, 540, 960);
  ASSERT_FALSE(ads.empty());
  ASSERT_FALSE(toast.empty());
  DrawTopLayers(layers, 540, 960);

  std::vector<Vector2> expected = Positions(ads);
  const std::vector<Vector2> toastPositions = Positions(toast);
  expected.insert(expected.end(), toastPositions.begin(), toastPositions.end());
  EXPECT_EQ(Positions(layers), expected) << "the ad's shapes first, the toast's last";
}

// The toast keeps clear of the scene's controls that can be pressed: a button bar across its
// usual place moves it up; under a dialogue's backdrop the bar is out of play and it stays.
TEST_F(TopLayers, AToastKeepsClearOfTheControlsInPlay) {
  Input::State().screen = {540, 960};
  World world;
  GameObject& canvas = ui::CreateCanvas(world, "Canvas");
  ui::Button& bar = ui::CreateButton(canvas, "Bar", "Sell");
  bar.GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {0, 120}, {1000, 200});  // 60 to 160 px up
  Toast::Show("Saved to your collection");
  Toast::Step(1);
  DrawList alone;
  Toast::Draw(alone, 540, 960);
  ASSERT_TRUE(LiesOver(DrawnBounds(alone), bar.GetComponent<ui::RectTransform>()->ScreenRect())) << "the usual place is under the bar";

  DrawList layers;
  DrawTopLayers(layers, 540, 960);
  const Rect toast = DrawnBounds(layers);
  EXPECT_FALSE(LiesOver(toast, bar.GetComponent<ui::RectTransform>()->ScreenRect()));
  EXPECT_GT(toast.y, 160);

  ui::CreateImage(canvas, "Backdrop", {0, 0, 0, 0.6f}).GetComponent<ui::RectTransform>()->Fill();
  layers.Clear();
  DrawTopLayers(layers, 540, 960);
  EXPECT_EQ(DrawnBounds(layers), DrawnBounds(alone));
}
