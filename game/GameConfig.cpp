/*
 * Loads two JSON settings files from the config folder under the assets directory and hands their
 * values to the rest of the game. Each settings struct lists its JSON keys in JsonFields, and one
 * template reads either file, falling back to the struct's defaults on failure. Application
 * settings are pushed straight into global state, while advertising settings are kept for the
 * whole run and copied into a component on request.
 */
#include "game/GameConfig.h"

#include <tuple>

#include "ads/AssignAdIds_Qel.h"
#include "ads/CheckInternetConnectivity_Qel.h"
#include "platform/engine/Debug.h"
#include "platform/render/Assets.h"
#include "platform/services/AppInfo.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace Cobalune::Pottery {

using plat::json::Field;

// The return type is deduced, so this body must stand above the code that instantiates ReadConfig
// for the struct. A new setting needs an entry here as well as a member.
constexpr auto AppConfig::JsonFields() {
  return std::tuple{Field{"packageIdentifier", &AppConfig::packageIdentifier}, Field{"storeAddress", &AppConfig::storeAddress},
                    Field{"pingTarget", &AppConfig::pingTarget}, Field{"limits", &AppConfig::limits}};
}

constexpr auto AdConfig::JsonFields() {
  return std::tuple{Field{"admobBanner", &AdConfig::admobBanner},
                    Field{"admobInterstial", &AdConfig::admobInterstial},
                    Field{"admobRewarded", &AdConfig::admobRewarded},
                    Field{"adsPosition", &AdConfig::adsPosition},
                    Field{"bannerType", &AdConfig::bannerType},
                    Field{"showBanner", &AdConfig::showBanner},
                    Field{"tellurId", &AdConfig::tellurId},
                    Field{"LovinID", &AdConfig::LovinID},
                    Field{"moreGames", &AdConfig::moreGames},
                    Field{"ratesusIOS", &AdConfig::ratesusIOS},
                    Field{"privacypolicy", &AdConfig::privacypolicy},
                    Field{"nativeAdsLink", &AdConfig::nativeAdsLink},
                    Field{"loadingScreenLink", &AdConfig::loadingScreenLink},
                    Field{"gifAdsDropboxLink", &AdConfig::gifAdsDropboxLink},
                    Field{"textToShare", &AdConfig::textToShare},
                    Field{"pause_ads_sequence", &AdConfig::pause_ads_sequence},
                    Field{"menu_ads_sequence", &AdConfig::menu_ads_sequence},
                    Field{"gameEnd_ads_sequence", &AdConfig::gameEnd_ads_sequence},
                    Field{"selection_ads_sequence", &AdConfig::selection_ads_sequence},
                    Field{"rewarded_ads_sequence", &AdConfig::rewarded_ads_sequence}};
}

namespace {

// T must be default-constructible, because a failed read returns T{}.
template <class T>
T ReadConfig(const char* file) {
  const auto path = plat::Assets::Directory() / "config" / file;
  std::string error;
  const auto text = plat::Files::ReadText(path, &error);
  // A missing file is only a warning, since the game can run on the defaults; text that fails to
  // parse is logged as an error below.
  if (!text) {
    plat::Debug::LogWarning(std::string("No ") + file + " (" + error + "); the built-in settings stay");
    return T{};
  }
  auto value = plat::json::Read<T>(*text, error);
  if (!value) {
    plat::Debug::LogError(std::string("The settings file ") + file + " cannot be read: " + error);
    return T{};
  }
  return *value;
}

}  // namespace

void LoadAppConfig() {
  const AppConfig app = ReadConfig<AppConfig>("app.json");
  plat::AppInfo::SetPackageIdentifier(app.packageIdentifier);
  plat::AppInfo::SetStoreAddress(app.storeAddress);
  CheckInternetConnectivity_Qel::address = app.pingTarget;
  Limits::Set(app.limits);
}

const AdConfig& Ads() {
  // Initialised on the first call, so the assets directory must be settled by then. A failed read
  // is kept too: later calls return the same defaults without trying the file again.
  static const AdConfig config = ReadConfig<AdConfig>("ads.json");
  return config;
}

void Configure(AssignAdIds_Qel& ids) {
  const AdConfig& c = Ads();
  ids.admobBanner = c.admobBanner;
  ids.admobInterstial = c.admobInterstial;
  ids.admobRewarded = c.admobRewarded;
  // The file stores these three choices as plain integers, so its numbers must match the
  // enumerators' values; without ads.json each is 1.
  ids.adsPosition = plat::ads::AdPosition(c.adsPosition);
  ids.bannerType = BannerType(c.bannerType);
  ids.showBanner = ShowBannerEnum(c.showBanner);
  ids.tellurId = c.tellurId;
  ids.LovinID = c.LovinID;
  ids.moreGames = c.moreGames;
  ids.ratesusIOS = c.ratesusIOS;
  ids.privacypolicy = c.privacypolicy;
  ids.nativeAdsLink = c.nativeAdsLink;
  ids.loadingScreenLink = c.loadingScreenLink;
  ids.gifAdsDropboxLink = c.gifAdsDropboxLink;
  ids.textToShare = c.textToShare;
  ids.pause_ads_sequence = c.pause_ads_sequence;
  ids.menu_ads_sequence = c.menu_ads_sequence;
  ids.gameEnd_ads_sequence = c.gameEnd_ads_sequence;
  ids.selection_ads_sequence = c.selection_ads_sequence;
  ids.rewarded_ads_sequence = c.rewarded_ads_sequence;
}

}  // namespace Cobalune::Pottery
