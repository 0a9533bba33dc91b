// The application's configuration file sets the limits on what data-folder files may ask for.
#include "game/GameConfig.h"
#include "game/DesignCatalogue.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/render/Assets.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "tests/TempDataFolder.h"

using namespace Cobalune::Pottery;

namespace {

// Equality is judged on the JSON text, so whatever json::Write puts out for Limits is compared
// without naming its members here.
bool SameLimits(const Limits& a, const Limits& b) { return plat::json::Write(a) == plat::json::Write(b); }

// Reads app.json from a configuration folder holding `text`; the log lines it gave.
std::string LoadConfig(const TempDataFolder& folder, const std::string& text) {
  EXPECT_TRUE(plat::Files::WriteTextAtomic(folder / "config/app.json", text));
  std::string log;
  const int listener = plat::Debug::AddLogListener([&](plat::LogType, std::string_view m) { log += std::string(m) + "\n"; });
  plat::Debug::SetEcho(false);
  // LoadAppConfig takes no path and finds config/app.json through the asset folder, so the folder
  // must be switched before the call. The limits it sets stay in force after this helper returns,
  // for the caller to check.
  plat::Assets::SetDirectory(folder.path);
  LoadAppConfig();
  plat::Assets::SetDirectory(POTTERY_ASSETS);
  plat::Debug::SetEcho(true);
  // The listener writes to the local `log` by reference, so it has to go before this function
  // ends.
  plat::Debug::RemoveLogListener(listener);
  return log;
}

}  // namespace

TEST(GameConfig, TheShippedLimitsAreTheDefaults) {
  plat::Assets::SetDirectory(POTTERY_ASSETS);
  // The limits are shared by the whole process, so values left by another test are replaced first.
  Limits::Set(Limits{});
  LoadAppConfig();
  EXPECT_TRUE(SameLimits(Limits::Current(), Limits{})) << plat::json::Write(Limits::Current());
}

TEST(GameConfig, LimitsComeFromTheFileAndLimitsNoPotCouldMeetAreRefused) {
  const TempDataFolder folder;
  const std::string app = R"({"packageIdentifier":"com.cobalune.pottery","storeAddress":"https://play.google.com",)"
                          R"("pingTarget":"8.8.8.8","limits":{"maxMeshRings":RINGS,"maxMeshColumns":64,)"
                          R"("maxMeshFileBytes":1000,"maxShapeScanVertices":5000,"maxShapeScanBytes":4000,)"
                          R"("maxCollectionFileBytes":2000,"maxCollectionStringBytes":100,)"
                          R"("maxPictureFileBytes":3000,"maxPictureSide":512}})";
  // Each call edits a fresh copy, so the template keeps its five-letter placeholder; "80" gives
  // "maxMeshRings":80.
  const auto withRings = [&](const char* rings) { return std::string(app).replace(app.find("RINGS"), 5, rings); };

  EXPECT_EQ(LoadConfig(folder, withRings("80")), "");
  EXPECT_EQ(Limits::Current().maxMeshRings, 80);
  EXPECT_EQ(Limits::Current().maxMeshColumns, 64);
  EXPECT_EQ(Limits::Current().maxPictureSide, 512);
  EXPECT_EQ(Limits::Current().maxShapeScanVertices, 5000);
  EXPECT_EQ(Limits::Current().maxShapeScanBytes, 4000);

  // The 80 rings of the first load are still in force here, so finding the defaults afterwards
  // shows that a refusal resets them.
  const std::string log = LoadConfig(folder, withRings("1"));
  EXPECT_NE(log.find("'maxMeshRings' must be at least 2"), std::string::npos) << log;
  EXPECT_TRUE(SameLimits(Limits::Current(), Limits{})) << "a refused file leaves the built-in limits";
}
