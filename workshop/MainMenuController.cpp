/*
 * Prepares the menu when its scene starts and answers its buttons. Start reads the stored privacy
 * flag and the saved pots to decide which panels show. The stored "privacy" value links accept and
 * VisitWeb to the panel that Start opens.
 */
#include "workshop/MainMenuController.h"

#include "ads/AssignAdIds_Qel.h"
#include "collection/SaveData.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/OpenUrl.h"
#include "platform/storage/Preferences.h"

namespace Cobalune::Pottery {

namespace Preferences = plat::Preferences;

void MainMenuController::ListWiring(plat::Wiring& w) const {
  w.Need({{"makeButton", makeButton}, {"sellPopup", sellPopup}, {"privacyPanel", privacyPanel}});
}

void MainMenuController::Start() {
  plat::Input::SetMultiTouchEnabled(false);  // one touch from here on: the one shaping follows
  // A key that was never written reads as 0, so a first run shows the panel.
  if (Preferences::GetInt("privacy", 0) == 0) privacyPanel->SetActive(true);
  checkInventory();
  if (AssignAdIds_Qel::instance) AssignAdIds_Qel::instance->ShowBanner();
}

void MainMenuController::checkInventory() {
  const auto collection = SaveData::LoadPots();
  // With nothing loaded, potsContainer and the making button stay as they were.
  if (!collection) return;
  potsContainer = *collection;
  // Four saved pots still leave making open; the fifth hides the button and opens the popup.
  if (potsContainer.pots.size() > kMostPotsBeforeSelling) {
    makeButton->SetActive(false);
    sellPopup->SetActive(true);
  }
}

void MainMenuController::btnCollection() { gameObject().world().LoadScene("Pottery_LoadingAndSeling"); }
void MainMenuController::btnCreate() { gameObject().world().LoadScene("PotteryMaking_Scene"); }

void MainMenuController::btnMoreGames() {
  if (AssignAdIds_Qel::instance) plat::OpenUrl(AssignAdIds_Qel::instance->moreGames);
}

void MainMenuController::btnRateUs() {
  Preferences::SetInt("AppRate", 1);  // first, so the rate prompt stops even if the page fails
  if (AssignAdIds_Qel::instance) plat::OpenUrl(AssignAdIds_Qel::instance->rates_us);
}

// Sets the same flag as accept, before and regardless of whether there is a configuration to
// supply the link.
void MainMenuController::VisitWeb() {
  Preferences::SetInt("privacy", 1);
  if (AssignAdIds_Qel::instance) plat::OpenUrl(AssignAdIds_Qel::instance->privacypolicy);
}

void MainMenuController::accept() { Preferences::SetInt("privacy", 1); }

}  // namespace Cobalune::Pottery
