#pragma once
// Shared set-up for the advertising tests: a fresh data folder and preferences, remote settings
// from a document written by the test, a network that is up, and pings that answer as told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AssignAdIds_Qel.h"
#include "ads/CheckInternetConnectivity_Qel.h"
#include "ads/IntitializeAdmobAds_Qel.h"
#include "ads/WatchRewardedVideoAd_Qel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/net/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Toast.h"
#include "platform/services/ads/ScriptedKits.h"
#include "platform/storage/Files.h"
#include "tests/TempDataFolder.h"

namespace adstest {

// A ping that finishes after `frames` polls with the given round trip; −1 frames: never.
class FakePing final : public Cobalune::Pottery::PingHandle {
 public:
  FakePing(int frames, int ms) : frames_(frames), ms_(ms) {}
  bool isDone() override {
    if (frames_ < 0) return false;
    if (frames_ > 0) --frames_;
    return frames_ == 0;
  }
  int time() const override { return frames_ == 0 ? ms_ : -1; }

 private:
  int frames_;
  int ms_;
};

struct PingScript {
  int frames = 1;
  int ms = 20;
  int started = 0;
};

inline PingScript& Pings() {
  static PingScript script;
  return script;
}

struct AdsFixture : ::testing::Test {
  TempDataFolder folder;
  plat::ads::ScriptedKits kits = plat::ads::ScriptedKits::Install();
  plat::World world;
  std::string log;
  int listener = 0;

  void SetUp() override {
    plat::Debug::SetEcho(false);
    listener = plat::Debug::AddLogListener([this](plat::LogType, std::string_view m) { log += std::string(m) + "\n"; });
    plat::Reachability::SetOverride(true);
    plat::Toast::Clear();
    Cobalune::Pottery::IntitializeAdmobAds_Qel::bannerView.reset();
    Pings() = {};
    Cobalune::Pottery::CheckInternetConnectivity_Qel::startPing = [](const std::string&) {
      ++Pings().started;
      return std::make_unique<FakePing>(Pings().frames, Pings().ms);
    };
    Remote("{}");
  }
  void TearDown() override {
    // The adapter's ad objects outlive scenes; these came from this test's scripted kits.
    Cobalune::Pottery::IntitializeAdmobAds_Qel::bannerView.reset();
    Cobalune::Pottery::IntitializeAdmobAds_Qel::interstitial.reset();
    Cobalune::Pottery::IntitializeAdmobAds_Qel::rewardBasedVideo = nullptr;
    plat::Reachability::SetOverride(std::nullopt);
    plat::RemoteSettings::Reset();
    plat::Toast::Clear();
    plat::Debug::RemoveLogListener(listener);
    plat::Debug::SetEcho(true);
  }

  // The remote settings document in force from now on.
  void Remote(const std::string& json) {
    const auto path = folder / "remote_test.json";
    ASSERT_TRUE(plat::Files::WriteTextAtomic(path, json));
    plat::RemoteSettings::Start(path.string());
  }
  void Frames(int n, float seconds = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world.StepFrame(seconds);
  }
  // The configuration, the probe, the AdMob adapter and the rewarded dispatcher, started.
  Cobalune::Pottery::AssignAdIds_Qel& AddAdvertising() {
    using namespace Cobalune::Pottery;
    AssignAdIds_Qel& ids = world.CreateGameObject("ids").AddComponent<AssignAdIds_Qel>([](AssignAdIds_Qel& c) {
      c.admobBanner = "banner-unit";
      c.admobInterstial = "interstitial-unit";
      c.admobRewarded = "rewarded-unit";
      c.tellurId = "tellur-game";
      c.LovinID = "lovin-key";
      c.rewarded_ads_sequence = 0;
    });
    world.CreateGameObject("probe").AddComponent<CheckInternetConnectivity_Qel>();
    world.CreateGameObject("admob").AddComponent<IntitializeAdmobAds_Qel>();
    world.CreateGameObject("rewarded").AddComponent<WatchRewardedVideoAd_Qel>();
    Frames(1);
    plat::ads::Kits::DeliverEvents();
    kits.ClearCalls();
    return ids;
  }
  // Frames until the probe (a fake ping that answers at once) has given its verdict.
  void Settle() {
    Frames(8);
    plat::ads::Kits::DeliverEvents();
  }
  std::vector<std::string> Calls() const { return kits.Calls(); }
  std::string ToastText() const {
    const auto current = plat::Toast::Current();
    return current ? std::string(current->text) : std::string();
  }
};

}  // namespace adstest
