/*
 * Checks what the cross-promotion handlers have in common: reading a descriptor, building a store
 * address, accepting a picture and obeying the switches that turn promotions off. The first two
 * tests feed text straight to parseResponse, and the next two call static functions on tables of
 * cases. The last runs all three handlers against the fixture's local server, from the remote
 * setting through the requests to what is left visible. Log lines, recorded addresses and hit
 * counts pile up within a test, so the loops clear them or compare them with an earlier count.
 */
#include "shell/CrossPromoHandler.h"

#include <gtest/gtest.h>

#include "tests/shell/CrossPromoTest.h"

using namespace plat;
using Cobalune::Pottery::CrossPromoHandler;
using Cobalune::Pottery::CrossPromoPicture;
using Cobalune::Pottery::SelfCrossPromotionHandler;
using promotest::CrossPromoFixture;

using CrossPromoDescriptorTest = CrossPromoFixture;

// The second of the three entries carries the package id the fixture gives this app, so it is
// dropped from Items while AppsCount stays 3. The order of the others is kept, which puts Glaze at
// index 1.
TEST_F(CrossPromoDescriptorTest, ReadsVersionAndEntriesLeavingOutThisApp) {
  SelfCrossPromotionHandler& h = world.CreateGameObject("h").AddComponent<SelfCrossPromotionHandler>();
  const auto d = h.parseResponse(R"({"Version": 7, "Other": 1, "AppsList-Android": [
      {"AppTitle": "Kiln", "IconUrl": "https://x/kiln.png", "Id": "com.cobalune.kiln"},
      {"AppTitle": "Us", "IconUrl": "https://x/us.png", "Id": "com.cobalune.pottery"},
      {"AppTitle": "Glaze", "IconUrl": "https://x/glaze.png", "Id": "com.cobalune.glaze"}]})");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Version, 7);
  EXPECT_EQ(d->AppsCount, 3) << "as received, this app included";
  ASSERT_EQ(d->Items.size(), 2u);
  EXPECT_EQ(d->Items[0].AppTitle, "Kiln");
  EXPECT_EQ(d->Items[0].IconUrl, "https://x/kiln.png");
  EXPECT_EQ(d->Items[1].Id, "com.cobalune.glaze");
  d->Items[1].Print();
  d->Print();
  EXPECT_EQ(LogCount("Title: Glaze, icon url: https://x/glaze.png, id: com.cobalune.glaze"), 1);
  EXPECT_EQ(LogCount("Version: 7, AppsCount: 3"), 1);
}

TEST_F(CrossPromoDescriptorTest, OddMembersReadAsZeroOrEmptyAndNonObjectsAsNothing) {
  SelfCrossPromotionHandler& h = world.CreateGameObject("h").AddComponent<SelfCrossPromotionHandler>();
  // Forty entries, app.0 to app.39, are more than Items may hold: AppsCount still reports 40,
  // while Items stops at kMaxItems.
  std::string many = R"({"Version": 1, "AppsList-Android": [)";
  for (int i = 0; i < 40; ++i) many += std::string(i ? "," : "") + R"({"Id": "app.)" + std::to_string(i) + R"("})";
  many += "]}";
  struct Case {
    std::string text;
    bool parses;
    // appsCount is the length of the received list and items what is kept of it. A version that is
    // no int reads as 0: 3000000000 is above 2147483647, the largest 32-bit int. In the list with
    // "text" and {}, each element still counts as an entry, giving 3 and 3.
    int version, appsCount, items;
  } cases[] = {
      {R"({"Version": 4})", true, 4, 0, 0},                                     // no AppsList-Android
      {R"({"Version": 4, "AppsList-iOS": [{"Id": "a"}]})", true, 4, 0, 0},      // only the other platform's
      {R"({"Version": "9", "AppsList-Android": {"Id": "a"}})", true, 0, 0, 0},  // not an integer, not a list
      {R"({"Version": 2.5})", true, 0, 0, 0},
      {R"({"Version": 3000000000})", true, 0, 0, 0},
      {R"({"Version": -2, "AppsList-Android": [{"Id": 5, "IconUrl": null}, "text", {}]})", true, -2, 3, 3},
      {"\xEF\xBB\xBF{\"Version\": 1}", true, 1, 0, 0},  // a byte-order mark
      {many, true, 1, 40, CrossPromoHandler::kMaxItems},
      {"[1, 2]", false, 0, 0, 0},
      {R"({"Version": 1,)", false, 0, 0, 0},
      {"{\"Version\": 1, \"x\": \"\xC3\x28\"}", false, 0, 0, 0},              // not UTF-8
      {std::string(120000, '[') + std::string(120000, ']'), false, 0, 0, 0},  // deep, within the cap
      {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Cut to 60 characters because one case is 240000 brackets long, which would flood a failure
    // message.
    SCOPED_TRACE(c.text.substr(0, 60));
    // LogCount looks at the whole log, so an error line left by an earlier case would be counted
    // again.
    log.clear();
    const auto d = h.parseResponse(c.text);
    ASSERT_EQ(d.has_value(), c.parses);
    EXPECT_EQ(LogCount("SelfCrossPromo: Json parse error"), c.parses ? 0 : 1);
    if (!d) continue;
    EXPECT_EQ(d->Version, c.version);
    EXPECT_EQ(d->AppsCount, c.appsCount);
    EXPECT_EQ(int(d->Items.size()), c.items);
  }
  // Index 5 is the case with a numeric Id, a null IconUrl, a bare text and an empty object; a row
  // added above it would shift this index. Joining the three fields checks in one comparison that
  // all are empty.
  const auto odd = h.parseResponse(cases[5].text);
  for (const auto& item : odd->Items) EXPECT_EQ(item.AppTitle + item.IconUrl + item.Id, "") << "missing or not a string";
}

// Letters, digits and "-", ".", "_", "~" stay as they are, and each other byte becomes % and two
// hex digits, so é, two bytes in UTF-8, turns into %C3%A9. Encoding & and = keeps the whole id
// inside the one id parameter. An empty id still gives an address, with nothing after the equals
// sign.
TEST_F(CrossPromoDescriptorTest, AnIdIsPercentEncodedIntoTheStoreAddress) {
  struct Case {
    std::string id, address;
  } cases[] = {
      {"com.cobalune.kiln_2-x~", "https://play.google.com/store/apps/details?id=com.cobalune.kiln_2-x~"},
      {"a&id=evil#x y/../?%\"", "https://play.google.com/store/apps/details?id=a%26id%3Devil%23x%20y%2F..%2F%3F%25%22"},
      {"caf\xC3\xA9\n\x01", "https://play.google.com/store/apps/details?id=caf%C3%A9%0A%01"},
      {"", "https://play.google.com/store/apps/details?id="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CrossPromoHandler::StoreAddressFor(c.id), c.address);
    Url::ClearRecorded();
    // getBtnAction returns the action for a button; calling it at once stands for the press, which
    // must open the same address StoreAddressFor gives.
    CrossPromoHandler::getBtnAction(c.id)();
    ASSERT_EQ(Url::Recorded().size(), 1u) << c.id;
    EXPECT_EQ(Url::Recorded()[0], c.address);
  }
}

// The kind is judged from the bytes, so a valid GIF offered as a PNG is refused. The largest side
// allowed is 4096, inclusive: 4096 by 4096 passes, 4097 by 16 does not, and a side of 0 is refused
// as well.
TEST_F(CrossPromoDescriptorTest, OnlyPicturesOfTheirKindAndSizeAreKept) {
  const auto png = promotest::AsText(promotest::SolidPng(4, 4, {1, 2, 3, 255}));
  const auto gif = promotest::AsText(promotest::TwoColourGif({1, 2, 3, 255}, {4, 5, 6, 255}));
  struct Case {
    std::string bytes;
    CrossPromoPicture kind;
    bool kept;
  } cases[] = {
      {png, CrossPromoPicture::Png, true},
      {gif, CrossPromoPicture::Gif, true},
      {png, CrossPromoPicture::Gif, false},
      {gif, CrossPromoPicture::Png, false},
      {promotest::AsText(promotest::PngHeader(4096, 4096)), CrossPromoPicture::Png, true},
      {promotest::AsText(promotest::PngHeader(4097, 16)), CrossPromoPicture::Png, false},
      {promotest::AsText(promotest::PngHeader(16, 70000)), CrossPromoPicture::Png, false},
      {promotest::AsText(promotest::PngHeader(0, 16)), CrossPromoPicture::Png, false},
      {promotest::AsText(promotest::WriteGif(4100, 2, {}, {})), CrossPromoPicture::Gif, false},
      {"<html>Not found</html>", CrossPromoPicture::Png, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string why;
    EXPECT_EQ(CrossPromoHandler::AcceptablePicture(cases[i].bytes, cases[i].kind, &why), cases[i].kept) << i << " " << why;
    // A reason is written exactly when the picture is refused, so callers can log it without a
    // text of their own.
    EXPECT_EQ(why.empty(), cases[i].kept) << i;
  }
}

// With "showAds" off and testing off nothing is asked for and every promotion is hidden (the GIF
// handler hides the whole promotion around its picture); either switch turns them on.
TEST_F(CrossPromoDescriptorTest, AdsOffAndTestingOffAskForNothingAndHideEveryPromotion) {
  using Cobalune::Pottery::GifCrossPromotionHandler_Qel;
  using Cobalune::Pottery::NativeAdsHandler;
  server.Serve("/a.png", promotest::AsText(promotest::SolidPng(4, 4, promotest::ColourOf(1))));
  server.Serve("/a.gif", promotest::AsText(promotest::TwoColourGif(promotest::ColourOf(1), promotest::ColourOf(2))));
  server.Serve("/self.json", promotest::Descriptor(server, 1, {{"com.maker.a", "/a.png"}}));
  server.Serve("/native.json", promotest::Descriptor(server, 1, {{"com.maker.a", "/a.png"}}));
  server.Serve("/gif.json", promotest::Descriptor(server, 1, {{"com.maker.a", "/a.gif"}}));
  // An absent "showAds" counts as off, as the "{}" row shows, and testing wins over an explicit
  // false.
  struct Case {
    const char* remote;
    bool testing;
    bool on;
  } cases[] = {
      {R"({"showAds": false})", false, false},
      {"{}", false, false},
      {R"({"showAds": false})", true, true},
      {R"({"showAds": true})", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.remote) + (c.testing ? " testing" : ""));
    Remote(c.remote);
    // ids lives through all the cases, so the switch is set each time, back to false as well as to
    // true.
    ids->TestingInEditor = c.testing;
    // These flags are static and outlive the handlers destroyed at the end of a case. Left set,
    // they could keep the next case from asking for its descriptors.
    SelfCrossPromotionHandler::_updatesChecked = GifCrossPromotionHandler_Qel::_updatesChecked = NativeAdsHandler::_updatesChecked =
        false;
    // A descriptor cached by one case must not be there for the next, or the cases would not start
    // alike.
    for (const char* cache : {"Norrith_SelfCrossPromo.json", "Norrith_NativeAds.json", "Norrith_GifData.json"}) {
      std::filesystem::remove(folder / cache);
    }
    // The server's counts are never reset, so each case measures from where it began.
    const int before = server.TotalHits();
    const char* descriptors[] = {"/self.json", "/native.json", "/gif.json"};
    int asked[3];
    for (int i = 0; i < 3; ++i) asked[i] = server.Hits(descriptors[i]);

    ui::Image& self = ui::CreateImage(*canvas, "Self", Color::White());
    ui::Image& native = ui::CreateImage(*canvas, "Native", Color::White());
    GameObject& promotion = ui::CreateElement(*canvas, "Gif Promotion").gameObject();
    GameObject& gif = ui::CreateImage(promotion, "Gif", Color::White()).gameObject();
    ui::GifImage& view = gif.AddComponent<ui::GifImage>();
    GameObject& handlers = world.CreateGameObject("Handlers");
    handlers.AddComponent<SelfCrossPromotionHandler>([&](auto& h) {
      h.PromoImage = &self;
      h.PlayBtn = &ui::CreateButton(self.gameObject(), "Self Play", "Play");
      h.OkBtn = &ui::CreateButton(self.gameObject(), "Self Ok", "Ok");
    });
    handlers.AddComponent<NativeAdsHandler>([&](auto& h) {
      h.PromoImage = &native;
      h.PlayBtn = &native.gameObject().AddComponent<ui::Button>();
    });
    handlers.AddComponent<GifCrossPromotionHandler_Qel>([&](auto& h) {
      // PromoImage is the inner picture and not its parent, which lets the off case show that the
      // handler reaches up and hides the surrounding promotion too.
      h.PromoImage = &gif;
      h.gifView = &view;
      h.PlayBtn = &gif.AddComponent<ui::Button>();
    });
    ASSERT_TRUE(Settle());

    if (c.on) {
      for (int i = 0; i < 3; ++i) EXPECT_EQ(server.Hits(descriptors[i]) - asked[i], 1) << descriptors[i];
      EXPECT_TRUE(self.gameObject().activeSelf());
      EXPECT_TRUE(native.gameObject().activeSelf());
      EXPECT_TRUE(gif.activeSelf());
    } else {
      // The total covers pictures as well as descriptors, so not even a request for an icon may
      // slip through.
      EXPECT_EQ(server.TotalHits(), before);
      EXPECT_FALSE(self.gameObject().activeSelf());
      EXPECT_FALSE(native.gameObject().activeSelf());
      EXPECT_FALSE(promotion.activeSelf());
    }
    // The next case creates objects with the same names on the same canvas, so this case's go
    // first, and a frame runs before the new ones are built.
    for (GameObject* o : {&self.gameObject(), &native.gameObject(), &promotion, &handlers}) world.Destroy(*o);
    Frame();
  }
}
