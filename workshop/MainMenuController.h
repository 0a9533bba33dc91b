#pragma once
// The main menu: the buttons to the making and collection scenes and to outside pages, the
// privacy-consent panel until consent is given, the five-pot limit before selling, the banner.
// The links and the banner go through the advertising configuration, kept across scenes, when
// there is one.
#include "collection/PotSpecs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"

namespace Cobalune::Pottery {

class MainMenuController : public plat::Component, public plat::Wired {
 public:
  static constexpr size_t kMostPotsBeforeSelling = 4;

  PotContainer potsContainer;
  plat::Ref<plat::GameObject> makeButton;
  plat::Ref<plat::GameObject> sellPopup;
  plat::Ref<plat::GameObject> privacyPanel;

  void checkInventory();
  void btnCollection();
  void btnCreate();
  void btnMoreGames();
  void btnRateUs();
  void VisitWeb();
  void accept();

  void ListWiring(plat::Wiring& w) const override;

 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery
