/*
 * Drives the main menu's panels, its store and policy links, and leaving the game. Start opens the
 * consent panel until "privacy" is stored; Update passes a released Escape key to OnBackKey, which
 * closes or opens a panel depending on ispanel. The panel and link methods are public so that
 * buttons can call them.
 */
#include "shell/MainMenuButtons_Qel.h"

#include <exception>

#include "ads/AssignAdIds_Qel.h"
#include "ads/FailureReport.h"
#include "platform/engine/Quit.h"
#include "platform/input/Input.h"
#include "platform/services/OpenUrl.h"
#include "platform/storage/Preferences.h"

namespace Cobalune::Pottery {

namespace Preferences = plat::Preferences;

namespace {

void SetShown(const plat::Ref<plat::GameObject>& panel, bool shown) { panel->SetActive(shown); }

// Takes a pointer to the member holding the address, so one function serves all three links;
// without an AssignAdIds_Qel instance a click does nothing.
void OpenLink(std::string AssignAdIds_Qel::*link) {
  if (const AssignAdIds_Qel* ids = AssignAdIds_Qel::instance.get()) plat::OpenUrl(ids->*link);
}

}  // namespace

void MainMenuButtons_Qel::ListWiring(plat::Wiring& w) const {
  w.Need({{"ExistPanel", ExistPanel}, {"RateUs", RateUs}, {"GDPRPanel", GDPRPanel}});
}

void MainMenuButtons_Qel::Start() {
  Reported([this] {
    if (Preferences::GetInt("privacy", 0) != 0) return;
    SetShown(GDPRPanel, true);
    ispanel = true;
  });
}

void MainMenuButtons_Qel::Update() {
  if (plat::Input::GetKeyUp(plat::KeyCode::Escape)) OnBackKey();
}

void MainMenuButtons_Qel::OnBackKey() {
  if (ispanel) {
    ClosePanel();
    return;
  }
  ispanel = true;
  SetShown(BackKeyOffersExit() ? ExistPanel : RateUs, true);
}

// Any non-zero "rateus" counts, but "AppRate" must be exactly 1: with 0 and 2 the rate panel is
// still offered.
bool MainMenuButtons_Qel::BackKeyOffersExit() {
  return Preferences::GetInt("rateus", 0) != 0 || Preferences::GetInt("AppRate", 0) == 1;
}

// Hides both panels because ispanel does not record which one is open.
void MainMenuButtons_Qel::ClosePanel() {
  Reported([this] {
    SetShown(RateUs, false);
    SetShown(ExistPanel, false);
    ispanel = false;
  });
}

void MainMenuButtons_Qel::ExitApplication() { plat::Quit(); }

void MainMenuButtons_Qel::CloseGDPRPanel() {
  Reported([this] {
    // Stored before the panel is hidden, so a failure in hiding it cannot lose the answer.
    Preferences::SetInt("privacy", 1);
    SetShown(GDPRPanel, false);
  });
}

void MainMenuButtons_Qel::MoreGames() { OpenLink(&AssignAdIds_Qel::moreGames); }
void MainMenuButtons_Qel::RateUsLink() { OpenLink(&AssignAdIds_Qel::rates_us); }
void MainMenuButtons_Qel::PrivacyPolicyLink() { OpenLink(&AssignAdIds_Qel::privacypolicy); }

}  // namespace Cobalune::Pottery
