#pragma once
// The game's configuration data, read at start from the config folder beside the generated
// assets: the application's facts (package identifier, store address, ping target) and the
// advertising configuration's scene values (identifiers, links, default show orders, banner),
// and the limits on what a file of the data folder may ask for (Limits).
// A missing or damaged file is logged and the built-in defaults stay.
#include <string>

#include "pottery/Limits.h"

namespace Cobalune::Pottery {

class AssignAdIds_Qel;

struct AppConfig {
  std::string packageIdentifier = "com.cobalune.pottery";
  std::string storeAddress = "https://play.google.com";
  std::string pingTarget = "8.8.8.8";
  Limits limits;  // what a file of the data folder may ask for

  static constexpr auto JsonFields();
};

struct AdConfig {
  std::string admobBanner, admobInterstial, admobRewarded;
  int32_t adsPosition = 1, bannerType = 1, showBanner = 1;
  std::string tellurId, LovinID;
  std::string moreGames, ratesusIOS, privacypolicy, nativeAdsLink, loadingScreenLink, gifAdsDropboxLink, textToShare;
  int32_t pause_ads_sequence = 0, menu_ads_sequence = 0, gameEnd_ads_sequence = 0, selection_ads_sequence = 0,
          rewarded_ads_sequence = 0;

  static constexpr auto JsonFields();
};

// Reads app.json and applies it (AppInfo, the probe's ping target, Limits).
void LoadAppConfig();
// The advertising values from ads.json (read once, then kept).
const AdConfig& Ads();
// Copies them into a configuration component before it wakes.
void Configure(AssignAdIds_Qel& ids);

}  // namespace Cobalune::Pottery
