#pragma once
// Shared set-up for the cross-promotion tests: a fresh data folder, "showAds" on, a network that
// is up, the advertising configuration whose links point at a local HTTP server, and that server,
// which serves what the test puts on it and counts the requests for every path.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AssignAdIds_Qel.h"
#include "platform/engine/Background.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/net/Http.h"
#include "platform/net/Reachability.h"
#include "platform/services/AppInfo.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ads/ScriptedKits.h"
#include "platform/storage/Files.h"
#include "platform/ui/Builders.h"
#include "shell/GifCrossPromotionHandler_Qel.h"
#include "shell/NativeAdsHandler.h"
#include "shell/SelfCrossPromotionHandler.h"
#include "tests/TempDataFolder.h"
#include "tests/net/LocalHttpServer.h"
#include "tests/shell/PromoTestFiles.h"

namespace promotest {

inline constexpr const char* kOwnId = "com.cobalune.pottery";
inline constexpr const char* kStore = "https://play.google.com";

// Serves bodies put on it by path (404 for the rest) and counts every request by path.
class PromoServer {
 public:
  PromoServer() {
    http_.server().Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      const std::lock_guard lock(mutex_);
      ++hits_[request.path];
      const auto it = bodies_.find(request.path);
      if (it == bodies_.end()) {
        response.status = 404;
        return;
      }
      response.set_content(it->second, "application/octet-stream");
    });
  }

  void Serve(const std::string& path, std::string body) {
    const std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
  }
  void Remove(const std::string& path) {
    const std::lock_guard lock(mutex_);
    bodies_.erase(path);
  }
  int Hits(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }
  int TotalHits() const {
    const std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [path, n] : hits_) total += n;
    return total;
  }
  std::string Url(const std::string& path) const { return http_.Url(path); }

 private:
  LocalHttpServer http_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> bodies_;
  std::map<std::string, int> hits_;
};

struct App {
  std::string id;
  std::string iconPath;  // on the server
};

// A descriptor as the server publishes it.
inline std::string Descriptor(const PromoServer& server, int version, const std::vector<App>& apps) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const App& app : apps) {
    list.push_back({{"AppTitle", "Title of " + app.id}, {"IconUrl", server.Url(app.iconPath)}, {"Id", app.id}});
  }
  return nlohmann::ordered_json{{"Version", version}, {"AppsList-Android", list}, {"AppsList-iOS", list}}.dump();
}

// A colour of its own for each picture number below 64.
inline plat::Color32 ColourOf(int n) { return {uint8_t(4 * n), uint8_t(255 - 3 * n), uint8_t(128 ^ n), 255}; }

struct CrossPromoFixture : ::testing::Test {
  TempDataFolder folder;
  plat::ads::ScriptedKits kits = plat::ads::ScriptedKits::Install();
  PromoServer server;
  plat::World world;
  plat::GameObject* canvas = nullptr;
  Cobalune::Pottery::AssignAdIds_Qel* ids = nullptr;
  std::vector<std::string> log;
  int listener = 0;

  void SetUp() override {
    plat::Debug::SetEcho(false);
    listener = plat::Debug::AddLogListener([this](plat::LogType, std::string_view m) { log.emplace_back(m); });
    plat::Reachability::SetOverride(true);
    plat::AppInfo::SetPackageIdentifier(kOwnId);
    plat::AppInfo::SetStoreAddress(kStore);
    plat::Url::ClearRecorded();
    Cobalune::Pottery::SelfCrossPromotionHandler::_updatesChecked = false;
    Cobalune::Pottery::GifCrossPromotionHandler_Qel::_updatesChecked = false;
    Cobalune::Pottery::NativeAdsHandler::_updatesChecked = false;
    Remote(R"({"showAds": true})");
    ids = &world.CreateGameObject("AssignAdIds").AddComponent<Cobalune::Pottery::AssignAdIds_Qel>([this](auto& c) {
      c.loadingScreenLink = server.Url("/self.json");
      c.gifAdsDropboxLink = server.Url("/gif.json");
      c.nativeAdsLink = server.Url("/native.json");
    });
    canvas = &plat::ui::CreateCanvas(world, "Canvas");
  }
  void TearDown() override { plat::Debug::RemoveLogListener(listener); }  // it holds this fixture

  void Remote(const std::string& json) {
    const auto path = folder / "remote_test.json";
    ASSERT_TRUE(plat::Files::WriteTextAtomic(path, json));
    plat::RemoteSettings::Start(path.string());
  }

  // Waits, in real time and without a frame, until the transfers in flight have finished (10 s
  // at most), so game time in a test never depends on how fast the server answers.
  static void AwaitTransfers() {
    for (int i = 0; i < 1000 && plat::Http::InFlight() > 0; ++i) {
      plat::Http::WaitForActivity(10);
      plat::Http::Step();
    }
  }
  // One frame of `seconds`, after the transfers and the decoding started before it have
  // finished.
  void Frame(float seconds = 0.05f) {
    AwaitTransfers();
    plat::Background::WaitForAll();
    world.StepFrame(seconds);
  }
  // Frames until none has started a transfer for a while (every routine waiting on time or
  // done). False if that never happens.
  bool Settle(float seconds = 0.05f) {
    for (int frame = 0, idle = 0; frame < 500; ++frame) {
      Frame(seconds);
      idle = plat::Http::InFlight() > 0 || plat::Background::Unfinished() > 0 ? 0 : idle + 1;
      if (idle == 0 && plat::Http::InFlight() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (idle > 10) return true;
    }
    return false;
  }

  int LogCount(const std::string& line) const { return int(std::count(log.begin(), log.end(), line)); }
  int LogStarting(const std::string& start) const {
    return int(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
  }

  std::string DataFile(const std::string& name) const { return plat::Files::ReadText(folder / name).value_or("(none)"); }
  bool Has(const std::string& name) const { return std::filesystem::exists(folder / name); }
  void Keep(const std::string& name, const std::string& content) { ASSERT_TRUE(plat::Files::WriteTextAtomic(folder / name, content)); }

  // The top-left pixel of what an image shows.
  static plat::Color32 ShownColour(const plat::ui::Image& image) {
    return image.sprite ? plat::ToColor32(image.sprite.texture->GetPixel(0, image.sprite.texture->height() - 1))
                        : plat::Color32{0, 0, 0, 0};
  }
};

}  // namespace promotest
