/*
 * Checks which values the advertising configuration uses and stores: its fields on a first start,
 * stored preferences on a later one, and remote settings once the delayed update has run.
 * Preferences carry the state from the update to the next start, so they must be written before
 * AddAdvertising creates the component.
 */
#include "ads/AssignAdIds_Qel.h"

#include "platform/storage/Preferences.h"
#include "tests/ads/AdsTest.h"

using namespace plat;
using Cobalune::Pottery::AssignAdIds_Qel;
using Cobalune::Pottery::BannerType;
using Cobalune::Pottery::ShowBannerEnum;

using AssignAdIdsFixture = adstest::AdsFixture;

TEST_F(AssignAdIdsFixture, AFirstStartKeepsTheFieldsAndWritesNothing) {
  AssignAdIds_Qel& ids = AddAdvertising();
  EXPECT_EQ(AssignAdIds_Qel::instance.get(), &ids);
  EXPECT_EQ(ids.admobBanner, "banner-unit");
  EXPECT_EQ(AssignAdIds_Qel::_lovinid, "lovin-key");
  EXPECT_FALSE(ids.CB_Promotion);
  EXPECT_EQ(ids.rates_us, "https://play.google.com/store/apps/details?id=com.cobalune.pottery");
  EXPECT_TRUE(kits.tellur.initialized);
  // 200 frames of 1/60 s are 3.33 s, so the update has had its turn; the empty remote document
  // gives it nothing to store.
  Frames(200);  // past the 3 s update
  EXPECT_FALSE(Preferences::HasKey("updateCounter"));
  EXPECT_FALSE(Preferences::HasKey("menu_ads_sequence"));
}

TEST_F(AssignAdIdsFixture, TheUpdateAppliesARaisedCounterOnlyWithDefaultsForMissingKeys) {
  Remote(R"({"updateCounter": 2, "menu_ads_sequence": 3, "admobBanner": "new-banner", "Show_CB": 1})");
  AssignAdIds_Qel& ids = AddAdvertising();
  // Differs from the 0 given at creation, so the stored 2 shows that the update takes the field as
  // it is when it runs.
  ids.rewarded_ads_sequence = 2;
  Frames(170);  // 2.8 s: not yet
  EXPECT_FALSE(Preferences::HasKey("updateCounter"));
  Frames(30);
  EXPECT_EQ(Preferences::GetInt("updateCounter", 0), 2);
  EXPECT_EQ(Preferences::GetInt("menu_ads_sequence", -1), 3);
  EXPECT_EQ(Preferences::GetInt("rewarded_ads_sequence", -1), 2) << "missing remotely: the field";
  EXPECT_EQ(Preferences::GetString("admobBanner", ""), "new-banner");
  EXPECT_EQ(Preferences::GetString("LovinID", ""), "lovin-key");
  EXPECT_TRUE(ids.CB_Promotion);
  EXPECT_EQ(ids.admobBanner, "banner-unit") << "identifiers change at the next start";

  // An equal counter is ignored even when the values changed.
  Remote(R"({"updateCounter": 2, "menu_ads_sequence": 1})");
  // Called directly, without the delay: 2 is not above the stored 2, so the remote 1 leaves the
  // stored 3 alone.
  ids.UpdateAdIds();
  EXPECT_EQ(Preferences::GetInt("menu_ads_sequence", -1), 3);
}

TEST_F(AssignAdIdsFixture, StoredValuesAreReadAtCreation) {
  struct Case {
    int stored;
    BannerType type;
  };
  for (const Case c : {Case{0, BannerType(0)}, Case{2, BannerType::Smart_Banner}, Case{1, BannerType::Simple_Banner}}) {
    Preferences::SetInt("banner_type", c.stored);
    Preferences::SetInt("show_banner", 0);
    Preferences::SetString("admobBanner", "stored-banner");
    AssignAdIds_Qel& ids = AddAdvertising();
    EXPECT_EQ(ids.bannerType, c.type);
    EXPECT_EQ(ids.showBanner, ShowBannerEnum::hideBanner);
    EXPECT_EQ(ids.admobBanner, "stored-banner");
  }
}
