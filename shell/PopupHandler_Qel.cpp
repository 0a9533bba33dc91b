#include "shell/PopupHandler_Qel.h"

#include "ads/FailureReport.h"
#include "collection/GeneralScript.h"
#include "platform/services/AppInfo.h"
#include "platform/services/OpenUrl.h"
#include "platform/storage/Preferences.h"

namespace Cobalune::Pottery {

namespace Preferences = plat::Preferences;

void PopupHandler_Qel::Start() {
  if (Preferences::GetInt("AppRate", 0) == 1) return;
  ratePopupCount = Preferences::GetInt("ratePopupCount", 1);
  if (ratePopupCount % kEveryNthStart == 0 && rateUsPopUp) rateUsPopUp->SetActive(true);
  Preferences::AddInt("ratePopupCount", 1, 1);
}

// This build stands for the Android one (and its development runs), which rate on the store's
// app-details page; the address prefix is the configured store address.
std::string PopupHandler_Qel::StoreDetailsAddress() {
  return plat::AppInfo::StoreAddress() + "/store/apps/details?id=" + plat::AppInfo::PackageIdentifier();
}

void PopupHandler_Qel::RateUs() {
  Reported(
      [] {
        Preferences::SetInt("AppRate", 1);  // first, so the prompt stops even if the page cannot open
        plat::OpenUrl(StoreDetailsAddress());
      },
      "PopupHandler_Qel : RateUs()");
}

}  // namespace Cobalune::Pottery
