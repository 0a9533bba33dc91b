#include "platform/app/Application.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/services/Toast.h"
#include "platform/services/ads/Overlay.h"

using namespace plat;

namespace {

std::vector<Vector2> Positions(const DrawList& list) {
  std::vector<Vector2> out;
  for (const DrawVertex& v : list.vertices()) out.push_back(v.position);
  return out;
}

using TopLayers = ::testing::Test;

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
