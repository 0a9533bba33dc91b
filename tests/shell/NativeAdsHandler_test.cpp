/*
 * Runs the native promotion through a whole session against a test server: cached pictures first,
 * then a newer descriptor with its downloads, then the steady rotation. Each picture has its own
 * solid colour, so the colour on screen tells which app is shown and whether it came from the
 * cache or the server.
 */
#include "shell/NativeAdsHandler.h"

#include <gtest/gtest.h>

#include "tests/shell/CrossPromoTest.h"

using namespace plat;
using Cobalune::Pottery::NativeAdsHandler;
using promotest::App;
using promotest::ColourOf;
using promotest::Descriptor;

namespace {

std::string Picture(int n) { return "NativeAds_" + std::to_string(n) + ".png"; }
std::string PictureBytes(int colour) { return promotest::AsText(promotest::SolidPng(8, 8, ColourOf(colour))); }

}  // namespace

using CrossPromoNativeTest = promotest::CrossPromoFixture;

// The cached apps show at once; the newer descriptor replaces them; from then on one rotation
// changes the picture every 10 s, never hiding it, and fetches nothing it already has.
TEST_F(CrossPromoNativeTest, OneRotationChangesThePictureEvery10SecondsAfterANewerDescriptor) {
  std::vector<App> old, fresh;
  // These icon paths are never served, so the old colours can only come from the kept files.
  for (int n = 0; n < 2; ++n) old.push_back({"com.maker.old" + std::to_string(n), "/old/" + std::to_string(n) + ".png"});
  for (int n = 0; n < 3; ++n) {
    fresh.push_back({"com.maker.new" + std::to_string(n), "/new/" + std::to_string(n) + ".png"});
    // Colours 20 to 22 stay apart from the cached 0 and 1, which isFresh depends on.
    server.Serve(fresh.back().iconPath, PictureBytes(20 + n));
  }
  Keep("Norrith_NativeAds.json", Descriptor(server, 1, old));
  for (int n = 0; n < 2; ++n) Keep(Picture(n), PictureBytes(n));
  server.Serve("/native.json", Descriptor(server, 2, fresh));
  ui::Image& promo = ui::CreateImage(*canvas, "Native Ad", Color::White());
  ui::Button& play = promo.gameObject().AddComponent<ui::Button>();
  NativeAdsHandler& h = world.CreateGameObject("Native Ads").AddComponent<NativeAdsHandler>([&](NativeAdsHandler& n) {
    n.PromoImage = &promo;
    n.PlayBtn = &play;
  });

  Frame(0.5f);
  ASSERT_TRUE(promo.gameObject().activeSelf());
  EXPECT_EQ(ShownColour(promo), ColourOf(h.randomNumberofApps)) << "from the cache";
  const auto isFresh = [&] { return ShownColour(promo) != ColourOf(0) && ShownColour(promo) != ColourOf(1); };
  // Waits at most 200 frames of 0.5 s, that is 100 s, and checks that the picture stays visible
  // during the switch.
  for (int i = 0; i < 200 && !isFresh(); ++i) {
    Frame(0.5f);
    ASSERT_TRUE(promo.gameObject().activeSelf());
  }
  ASSERT_TRUE(isFresh());
  EXPECT_EQ(ShownColour(promo), ColourOf(20 + h.randomNumberofApps));
  EXPECT_EQ(h.id, fresh[size_t(h.randomNumberofApps)].id);
  // Three new apps use the numbers 0 to 2, so a picture 3 would be one too many.
  EXPECT_FALSE(Has(Picture(3)));

  int changes = 0;
  const Texture2D* shown = promo.sprite.texture.get();
  for (int i = 0; i < 70; ++i) {  // 35 s
    Frame(0.5f);
    ASSERT_TRUE(promo.gameObject().activeSelf());
    // Counting starts as a new picture appears, so changes fall at about 10, 20 and 30 s within
    // the 35 s. A second rotation left running from the old descriptor would add more.
    if (promo.sprite.texture.get() != shown) ++changes, shown = promo.sprite.texture.get();
  }
  EXPECT_EQ(changes, 3);
  for (const App& app : fresh) EXPECT_EQ(server.Hits(app.iconPath), 1) << app.iconPath;
  EXPECT_EQ(server.Hits("/native.json"), 1);
  ui::Click(play);
  EXPECT_EQ(Url::Recorded().back(), "https://play.google.com/store/apps/details?id=" + h.id);
}
