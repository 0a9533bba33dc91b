#pragma once
// The main menu's shell buttons: the back key (Escape), which opens the rate panel (or the exit
// panel once the player has rated) and closes whichever is open; leaving the game; the links to
// the store, to more games and to the privacy policy; and the first-run consent panel, keyed
// "privacy" (the same key as the main menu's own consent buttons).
//
//   buttons.ExistPanel = exit.root;  buttons.RateUs = rate.root;  buttons.GDPRPanel = consent.root;
//   rate.confirm->onClick.Add(&buttons, &MainMenuButtons_Qel::RateUsLink);
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"

namespace Cobalune::Pottery {

class MainMenuButtons_Qel : public plat::Component, public plat::Wired {
 public:
  plat::Ref<plat::GameObject> ExistPanel;  // asks whether to leave the game
  plat::Ref<plat::GameObject> RateUs;      // the rate panel the back key opens
  plat::Ref<plat::GameObject> GDPRPanel;   // the first-run consent panel
  // A panel opened by this component (or the consent panel) counts as open; only ClosePanel
  // clears it, so after the consent panel is closed the first back press only clears it.
  bool ispanel = false;

  void ClosePanel();
  void ExitApplication();
  void CloseGDPRPanel();
  void MoreGames();
  void RateUsLink();
  void PrivacyPolicyLink();

  // Whether the back key offers the exit panel instead of the rate panel: once "rateus" is
  // set, or once the player has rated ("AppRate" 1), asking to rate again would be a nag.
  static bool BackKeyOffersExit();

  void ListWiring(plat::Wiring& w) const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnBackKey();
};

}  // namespace Cobalune::Pottery
