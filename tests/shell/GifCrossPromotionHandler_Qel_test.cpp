/*
 * Runs the GIF promotion handler against a local server in simulated time, from the cached or
 * fetched descriptor through decoding on another thread to the animation on screen. The fixture
 * builds the promotion with an inner picture that holds the view and the button, and the tests
 * follow the cycle through visibility, log lines and request counts. Frame waits for transfers and
 * decoding before it steps the world, so results depend on game time and not on how fast the
 * machine is.
 */
#include "shell/GifCrossPromotionHandler_Qel.h"

#include <gtest/gtest.h>

#include "platform/engine/Background.h"
#include "platform/engine/Time.h"
#include "tests/shell/CrossPromoTest.h"

using namespace plat;
using Cobalune::Pottery::GifCrossPromotionHandler_Qel;
using promotest::App;
using promotest::ColourOf;
using promotest::Descriptor;

namespace {

constexpr const char* kCache = "Norrith_GifData.json";

// The cached file is named after the app's position in the descriptor, not its id.
std::string Gif(int n) { return "NativeGifAds_" + std::to_string(n) + ".gif"; }

struct CrossPromoGifTest : promotest::CrossPromoFixture {
  GameObject* promotion = nullptr;  // the whole promotion
  GameObject* promo = nullptr;      // PromoImage: the animation and its button
  ui::Image* image = nullptr;
  ui::GifImage* view = nullptr;

  // The second colour is 50 numbers on, so the two differ: GIF 2 uses colours 2 and 52. ColourOf
  // is distinct only below 64, so n must stay under 14.
  static std::string GifBytes(int n) { return promotest::AsText(promotest::TwoColourGif(ColourOf(n), ColourOf(n + 50))); }
  std::vector<App> Apps(int count) {
    std::vector<App> apps;
    for (int n = 0; n < count; ++n) {
      apps.push_back({"com.maker.g" + std::to_string(n), "/g/" + std::to_string(n) + ".gif"});
      server.Serve(apps.back().iconPath, GifBytes(n));
    }
    return apps;
  }
  GifCrossPromotionHandler_Qel& AddHandler() {
    promotion = &ui::CreateElement(*canvas, "Gif Promotion").gameObject();
    image = &ui::CreateImage(*promotion, "Gif Promo", Color::White());
    promo = &image->gameObject();
    view = &promo->AddComponent<ui::GifImage>();
    ui::Button& play = promo->AddComponent<ui::Button>();
    return world.CreateGameObject("Gif Handler").AddComponent<GifCrossPromotionHandler_Qel>([&](GifCrossPromotionHandler_Qel& h) {
      h.logOn = true;
      h.PromoImage = promo;
      h.gifView = view;
      h.PlayBtn = &play;
    });
  }
  // Counts the times a GIF was chosen for loading, including loads that then fail.
  int Loads() const { return LogStarting("Image Path "); }
};

}  // namespace

// The cache and the server hold the same version 2 and all three GIFs are on disk, so the first
// cycle needs no picture from the network.
TEST_F(CrossPromoGifTest, ShowsACachedGifAtOnceAndAnotherEvery30SecondsFetchingOnlyWhatIsMissing) {
  const auto apps = Apps(3);
  const std::string served = Descriptor(server, 2, apps);
  server.Serve("/gif.json", served);
  Keep(kCache, served);
  for (int n = 0; n < 3; ++n) Keep(Gif(n), GifBytes(n));
  GifCrossPromotionHandler_Qel& h = AddHandler();
  Frame(0.5f);
  const double shownAt = Time::time();
  // Decoding goes on on another thread; until its frames are taken the promotion stays hidden.
  if (h.m_mutex) {
    EXPECT_FALSE(promo->activeSelf());
  }
  ASSERT_TRUE(Background::WaitForAll());
  Frame(0.001f);  // the decoded frames are taken at the next frame
  ASSERT_TRUE(promo->activeSelf());
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(LogCount("Image Path " + (folder / Gif(h.randomNumberofApps)).string()), 1);
  EXPECT_EQ(ShownColour(*image), ColourOf(h.randomNumberofApps));
  EXPECT_FALSE(h.m_mutex);
  ASSERT_TRUE(view->IsLoaded());

  std::filesystem::remove(folder / Gif(0));  // the next cycle finds it missing
  // Half-second steps from just after shownAt end 59 frames later at about 29.5 s, the last one
  // before the change; the next frame passes 30 s.
  while (Time::time() < shownAt + 29.5) {
    Frame(0.5f);
    ASSERT_TRUE(promo->activeSelf());
  }
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(server.Hits("/gif.json"), 1);
  EXPECT_EQ(LogCount("NativeAds: Downloaded version is not new."), 1);

  Frame(0.5f);  // 30 s: hidden while the missing GIF comes
  EXPECT_FALSE(promo->activeSelf());
  ASSERT_TRUE(Settle(0.5f));
  EXPECT_TRUE(promo->activeSelf());
  EXPECT_EQ(Loads(), 2);
  EXPECT_EQ(server.Hits(apps[0].iconPath), 1);
  // The other two GIFs are still on disk, so only the removed one may be requested, whichever is
  // shown.
  EXPECT_EQ(server.Hits(apps[1].iconPath) + server.Hits(apps[2].iconPath), 0);

  // Sixty frames of 0.5 s make 30 s, one full cycle, so exactly one more load falls in it wherever
  // in the cycle Settle stopped.
  for (int i = 0; i < 60; ++i) Frame(0.5f);
  EXPECT_EQ(Loads(), 3);
  EXPECT_EQ(server.Hits("/gif.json"), 1) << "asked for in the first cycle only";
}

TEST_F(CrossPromoGifTest, OnlyGifsAreKeptAndAGifThatCannotLoadLeavesThePromotionHidden) {
  server.Serve("/still.png", promotest::AsText(promotest::SolidPng(4, 4, ColourOf(1))));
  server.Serve("/gif.json", Descriptor(server, 1, {{"com.maker.still", "/still.png"}}));
  GifCrossPromotionHandler_Qel& h = AddHandler();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Has(Gif(0)));
  EXPECT_EQ(LogCount("Gif Ads: Picture 0 refused: not a GIF"), 1);
  EXPECT_EQ(LogCount("NativeAds: Failded to load image"), 1);
  EXPECT_EQ(Loads(), 1) << "the app is still chosen";
  EXPECT_FALSE(promo->activeSelf());
  // Only the inner picture is hidden after a failed load; the surrounding promotion stays active,
  // unlike when ads are off.
  EXPECT_TRUE(promotion->activeSelf());
  EXPECT_FALSE(h.m_mutex) << "a failed load is a finished load";
}
