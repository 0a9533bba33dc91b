/*
 * Runs the self-promotion handler against a test server and a data folder, then compares the files
 * kept, the requests counted, the lines logged and the picture on show. A test serves pictures and
 * a descriptor, may write a cache as an earlier run would, adds the handler and lets it settle
 * before looking. Pictures are solid colours derived from an app's index, so a colour or a file's
 * bytes tell which app and which source a picture came from. The static _updatesChecked outlives a
 * handler, so a test imitating a new run must set it back to false.
 */
#include "shell/SelfCrossPromotionHandler.h"

#include <gtest/gtest.h>

#include "shell/SelfCrossPromoUtils.h"
#include "tests/shell/CrossPromoTest.h"

using namespace plat;
using Cobalune::Pottery::SelfCrossPromotionHandler;
using Norrith::SelfCrossPromo::SelfCrossPromoUtils;
using promotest::App;
using promotest::ColourOf;
using promotest::Descriptor;

namespace {

constexpr const char* kCache = "Norrith_SelfCrossPromo.json";

// Numbered by position, not by app: picture 0 of an old descriptor and picture 0 of its
// replacement share one file name, so only the bytes tell them apart.
std::string Picture(int n) { return "SelfCrossPromo_" + std::to_string(n) + ".png"; }

struct CrossPromoSelfTest : promotest::CrossPromoFixture {
  ui::Image* promo = nullptr;
  ui::Button* play = nullptr;
  ui::Button* ok = nullptr;

  // Apps "com.maker.<prefix><n>" with pictures at /<prefix>/<n>.png, each of its own colour
  // (ColourOf(colourBase + n)).
  std::vector<App> Apps(const std::string& prefix, int count, int colourBase = 0, bool serve = true) {
    // Apps("new", 4, 20) gives com.maker.new0 to com.maker.new3 in colours 20 to 23. With `serve`
    // false the apps are listed but their pictures are not put on the server.
    std::vector<App> apps;
    for (int n = 0; n < count; ++n) {
      apps.push_back({"com.maker." + prefix + std::to_string(n), "/" + prefix + "/" + std::to_string(n) + ".png"});
      if (serve) server.Serve(apps.back().iconPath, PictureBytes(colourBase + n));
    }
    return apps;
  }
  // Returned as text so the same bytes can be served, written to the cache and compared with a
  // kept file.
  static std::string PictureBytes(int colour) { return promotest::AsText(promotest::SolidPng(8, 8, ColourOf(colour))); }

  // The scene's promotion: the picture (shown at first, as a scene may leave it) and its buttons.
  SelfCrossPromotionHandler& AddHandler(bool splash = false) {
    // The three pointers are replaced on each call, so a test adding a second handler destroys the
    // former promo object first and reads them only after this returns.
    promo = &ui::CreateImage(*canvas, "Promo", Color::White());
    play = &ui::CreateButton(promo->gameObject(), "Play", "Play");
    ok = &ui::CreateButton(promo->gameObject(), "Ok", "Ok");
    return world.CreateGameObject("Self Promotion").AddComponent<SelfCrossPromotionHandler>([&](SelfCrossPromotionHandler& h) {
      h.SplashLoadCrossPromotion = splash;
      // Several tests count the handler's log lines, so logging is on for every handler made here.
      h.logOn = true;
      h.PromoImage = promo;
      h.PlayBtn = play;
      h.OkBtn = ok;
    });
  }
  // Writes the cache as an earlier run left it: the descriptor and the pictures `present`.
  void Cached(const std::string& descriptor, const std::vector<int>& present, int colourBase) {
    // An index left out of `present` is a picture the cache lacks: {0, 2} for three apps leaves
    // only picture 1 to fetch.
    Keep(kCache, descriptor);
    for (const int n : present) Keep(Picture(n), PictureBytes(colourBase + n));
  }
  // The app on show is `apps[handler.randomNumberofApps]` and its picture is the one shown.
  void ExpectShowing(const SelfCrossPromotionHandler& h, const std::vector<App>& apps, int colourBase) {
    // A failed ASSERT leaves only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. The range checks must come before the index is used on `apps`.
    ASSERT_TRUE(promo->gameObject().activeSelf());
    ASSERT_GE(h.randomNumberofApps, 0);
    ASSERT_LT(h.randomNumberofApps, int(apps.size()));
    EXPECT_EQ(h.id, apps[size_t(h.randomNumberofApps)].id);
    EXPECT_EQ(ShownColour(*promo), ColourOf(colourBase + h.randomNumberofApps));
  }
};

}  // namespace

TEST_F(CrossPromoSelfTest, WithoutACacheItDownloadsCachesFetchesEveryPictureAndShowsOne) {
  const auto apps = Apps("a", 3);
  const std::string served = Descriptor(server, 1, apps);
  server.Serve("/self.json", served);
  SelfCrossPromotionHandler& h = AddHandler();
  // A single frame, before the transfers are given time to finish: the picture starts active, so
  // finding it inactive here means the handler hid it.
  Frame();
  EXPECT_FALSE(promo->gameObject().activeSelf()) << "hidden until there is something to show";
  ASSERT_TRUE(Settle());

  EXPECT_EQ(DataFile(kCache), served);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(DataFile(Picture(n)), PictureBytes(n)) << n;
    EXPECT_EQ(server.Hits(apps[size_t(n)].iconPath), 1);
  }
  EXPECT_EQ(server.Hits("/self.json"), 1);
  ASSERT_NO_FATAL_FAILURE(ExpectShowing(h, apps, 0));
  EXPECT_EQ(h._currentDesc->Version, 1);
  EXPECT_EQ(LogCount("SelfCrossPromo: First time file load"), 1);
  EXPECT_EQ(LogCount("SelfCrossPromo: Descriptor downloaded"), 1);
  EXPECT_EQ(LogCount("SelfCrossPromo: data path: " + SelfCrossPromoUtils::GetSettingsFilePath().string()), 1);

  ui::Click(*play);
  ui::Click(*ok);
  const std::string page = "https://play.google.com/store/apps/details?id=" + h.id;
  // Both buttons lead to the same store page, so two clicks record the address twice.
  EXPECT_EQ(Url::Recorded(), (std::vector<std::string>{page, page}));
}

TEST_F(CrossPromoSelfTest, WithACacheItShowsAtOnceThenAsksOnceAndKeepsAnEqualVersion) {
  const auto apps = Apps("a", 3);
  const std::string served = Descriptor(server, 5, apps);
  Cached(served, {0, 1, 2}, 0);
  server.Serve("/self.json", served);
  SelfCrossPromotionHandler& h = AddHandler();
  // Checked before Settle(), so what is on show can only have come from the cached files.
  world.StepFrame(0.05f);  // no transfer moved yet
  ASSERT_NO_FATAL_FAILURE(ExpectShowing(h, apps, 0));
  ASSERT_TRUE(Settle());

  EXPECT_EQ(server.Hits("/self.json"), 1);
  EXPECT_EQ(LogCount("SelfCrossPromo: Downloaded version is not new."), 1);
  // The one hit is the descriptor's own request; an equal version, 5 against 5, fetches nothing
  // more.
  EXPECT_EQ(server.TotalHits(), 1) << "no picture fetched";
  EXPECT_EQ(DataFile(kCache), served);

  // Another promotion later in the run (the next scene's) does not ask again.
  world.Destroy(h.gameObject());
  world.Destroy(promo->gameObject());
  // _updatesChecked is deliberately not reset here. Hits add up over the test, so a count still at
  // 1 afterwards means the second handler sent no request.
  AddHandler();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(promo->gameObject().activeSelf());
  EXPECT_EQ(server.Hits("/self.json"), 1);
}

TEST_F(CrossPromoSelfTest, WithACacheOnlyMissingPicturesAreFetched) {
  const auto apps = Apps("a", 3);
  // Pictures 0 and 2 are kept in colours 10 and 12 while the server holds 0 to 2. Picture 0 still
  // in colour 10 was left alone, and picture 1 in colour 1 came from the server.
  Cached(Descriptor(server, 5, apps), {0, 2}, 10);  // kept pictures differ from the served ones
  server.Serve("/self.json", Descriptor(server, 5, apps));
  AddHandler();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server.Hits(apps[1].iconPath), 1);
  EXPECT_EQ(server.Hits(apps[0].iconPath) + server.Hits(apps[2].iconPath), 0);
  EXPECT_EQ(DataFile(Picture(0)), PictureBytes(10));
  EXPECT_EQ(DataFile(Picture(1)), PictureBytes(1));
}

TEST_F(CrossPromoSelfTest, AHigherVersionReplacesTheCacheDropsSurplusPicturesAndFetchesTheRestAgain) {
  // The old pictures are not served, so they exist only as cached files.
  const auto old = Apps("old", 6, 0, false);
  Cached(Descriptor(server, 5, old), {0, 1, 2, 3, 4, 5}, 0);
  const auto fresh = Apps("new", 4, 20);
  const std::string served = Descriptor(server, 6, fresh);
  server.Serve("/self.json", served);
  SelfCrossPromotionHandler& h = AddHandler();
  ASSERT_TRUE(Settle());

  EXPECT_EQ(DataFile(kCache), served);
  // Six old pictures against four new apps: files 0 to 3 are overwritten with colours 20 to 23,
  // while 4 and 5 have no successor and must be removed.
  EXPECT_FALSE(Has(Picture(4)));
  EXPECT_FALSE(Has(Picture(5)));
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(DataFile(Picture(n)), PictureBytes(20 + n)) << n;
    EXPECT_EQ(server.Hits(fresh[size_t(n)].iconPath), 1) << n;
  }
  EXPECT_EQ(h._currentDesc->Version, 6);
  // The old list could be shown from the cache at first; the id and colour checked here belong to
  // the new one.
  ASSERT_NO_FATAL_FAILURE(ExpectShowing(h, fresh, 20));
  EXPECT_EQ(server.Hits("/self.json"), 1);
}

TEST_F(CrossPromoSelfTest, ThisAppIsLeftOutAndAListWithoutAndroidAppsShowsNothing) {
  const auto others = Apps("a", 1);
  std::vector<App> listed = {{promotest::kOwnId, "/own.png"}, others[0]};
  // The own picture is served as well, so zero hits later means it was not asked for, rather than
  // asked for and not found.
  server.Serve("/own.png", PictureBytes(9));
  server.Serve("/self.json", Descriptor(server, 1, listed));
  SelfCrossPromotionHandler& h = AddHandler();
  ASSERT_TRUE(Settle());
  // AppsCount keeps the number listed, 2, while Items holds what is left once this app is taken
  // out, 1.
  EXPECT_EQ(h._currentDesc->AppsCount, 2);
  ASSERT_EQ(h._currentDesc->Items.size(), 1u);
  EXPECT_EQ(h.id, others[0].id);
  EXPECT_EQ(server.Hits("/own.png"), 0);
  EXPECT_EQ(ShownColour(*promo), ColourOf(0));

  // A newer descriptor naming no Android apps: kept, and the promotion goes away.
  server.Serve("/self.json", R"({"Version": 2, "AppsList-iOS": [{"Id": "x", "IconUrl": "/x.png"}]})");
  // Imitates a new run; with the flag still set the next handler would not ask, and version 2
  // would not arrive.
  SelfCrossPromotionHandler::_updatesChecked = false;
  world.Destroy(h.gameObject());
  world.Destroy(promo->gameObject());
  SelfCrossPromotionHandler& next = AddHandler();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(next._currentDesc->Version, 2);
  EXPECT_TRUE(next._currentDesc->Items.empty());
  EXPECT_FALSE(promo->gameObject().activeSelf());
  EXPECT_FALSE(Has(Picture(0))) << "the old picture went with its descriptor";
}

TEST_F(CrossPromoSelfTest, ADamagedCacheIsLoggedAndReplacedWithItsPictures) {
  const auto apps = Apps("a", 2);
  // The cut-off text claims version 9, above the served 1. Were that number compared, the download
  // would count as not new and the damaged file would stay.
  Cached("{\"Version\": 9, \"AppsList-Android\": [", {0, 1}, 30);  // left by a run that stopped mid-way
  const std::string served = Descriptor(server, 1, apps);
  server.Serve("/self.json", served);
  SelfCrossPromotionHandler& h = AddHandler();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(LogCount("SelfCrossPromo: Json parse error"), 1);
  EXPECT_EQ(LogStarting("SelfCrossPromo: The cached descriptor is damaged"), 1);
  EXPECT_EQ(DataFile(kCache), served);
  // The cached pictures were colours 30 and 31, so colours 0 and 1 prove a new fetch.
  EXPECT_EQ(DataFile(Picture(0)), PictureBytes(0)) << "pictures of unknown origin are fetched again";
  EXPECT_EQ(DataFile(Picture(1)), PictureBytes(1));
  ASSERT_NO_FATAL_FAILURE(ExpectShowing(h, apps, 0));
}

// A picture that cannot be had is not kept, is logged, and the pass goes on to the next item;
// the promotion shows only an app whose picture is there.
TEST_F(CrossPromoSelfTest, PicturesThatFailOrAreRefusedAreNotKept) {
  // The expected line separates two kinds of failure: "WWW error" when the transfer itself fails,
  // "refused" when bytes arrive but are not accepted as a picture. The oversized body is 8,388,609
  // bytes, one more than 8 MiB, and fails as a transfer.
  struct Case {
    const char* what;
    std::string body;  // served at /bad.png; empty: not served (404)
    std::string url;   // instead of the server's /bad.png
    const char* line;
  } cases[] = {
      {"over the byte cap", std::string((8u << 20) + 1, 'x'), "", "SelfCrossPromo: WWW error: "},
      {"declaring 5000 x 10", promotest::AsText(promotest::PngHeader(5000, 10)), "", "SelfCrossPromo: Picture 0 refused: "},
      {"not a PNG", "<html>hello</html>", "", "SelfCrossPromo: Picture 0 refused: "},
      {"missing (404)", "", "", "SelfCrossPromo: WWW error: "},
      {"refused connection", "", "http://127.0.0.1:1/bad.png", "SelfCrossPromo: WWW error: "},
      {"a file address", "", "file:///etc/passwd", "SelfCrossPromo: WWW error: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder, log and static flag, so each starts by clearing the log, the
    // cached descriptor, picture 0 and the flag; otherwise it would see the previous case's
    // results.
    log.clear();
    std::filesystem::remove(folder / kCache);
    std::filesystem::remove(folder / Picture(0));
    SelfCrossPromotionHandler::_updatesChecked = false;
    // Removed first, so a case with an empty body gets a 404 and not the body of the case before.
    server.Remove("/bad.png");
    if (!c.body.empty()) server.Serve("/bad.png", c.body);
    const auto good = Apps("good", 1);
    std::string served = Descriptor(server, 1, {{"com.maker.bad", "/bad.png"}, good[0]});
    if (!c.url.empty()) {
      const std::string from = server.Url("/bad.png");
      // Swaps the address inside the finished descriptor. The server's address must occur in it
      // word for word: if find() came back empty-handed, replace() would throw.
      served.replace(served.find(from), from.size(), c.url);
    }
    server.Serve("/self.json", served);
    SelfCrossPromotionHandler& h = AddHandler();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Has(Picture(0)));
    // The good app is second in the list, so its file is picture 1, yet its colour is 0 because
    // Apps("good", 1) counts from zero.
    EXPECT_EQ(DataFile(Picture(1)), PictureBytes(0)) << "the pass went on";
    EXPECT_EQ(LogStarting(c.line), 1);
    EXPECT_EQ(LogCount("SelfCrossPromo: Failded to load image"), 1);
    // The pick may fall on either app, so both outcomes are accepted: index 1 must be visible, and
    // index 0, whose picture failed, must be hidden.
    EXPECT_EQ(promo->gameObject().activeSelf(), h.randomNumberofApps == 1);
    world.Destroy(h.gameObject());
    world.Destroy(promo->gameObject());
    Frame();
  }
}

TEST_F(CrossPromoSelfTest, ASplashPrefetchFetchesButNeverShowsOrAsksAgainWithACache) {
  const auto apps = Apps("a", 2);
  server.Serve("/self.json", Descriptor(server, 3, apps));
  SelfCrossPromotionHandler& first = AddHandler(true);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Has(kCache));
  EXPECT_TRUE(Has(Picture(0)) && Has(Picture(1)));
  EXPECT_TRUE(promo->gameObject().activeSelf()) << "left as the scene made it";
  // In splash mode the buttons get no listeners, and the picture keeps the active state it was
  // created with.
  EXPECT_TRUE(play->onClick.Empty());

  // Next run: the cache is there, one picture is not.
  world.Destroy(first.gameObject());
  world.Destroy(promo->gameObject());
  std::filesystem::remove(folder / Picture(1));
  // With the flag cleared, it is the splash mode together with the existing cache that holds back
  // a second descriptor request, not the once-a-run rule.
  SelfCrossPromotionHandler::_updatesChecked = false;
  AddHandler(true);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server.Hits("/self.json"), 1) << "no newer descriptor asked for";
  // Two hits are one from each run, since the file was deleted in between; picture 0 stayed on
  // disk and keeps its single hit.
  EXPECT_EQ(server.Hits(apps[1].iconPath), 2);
  EXPECT_EQ(server.Hits(apps[0].iconPath), 1);
  EXPECT_TRUE(play->onClick.Empty());
}
