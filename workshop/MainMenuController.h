#pragma once
// The main menu: the buttons to the making and collection scenes and to outside pages, the
// privacy-consent panel until consent is given, the five-pot limit before selling, the banner.
#include "collection/PotSpecs.h"
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class MainMenuController : public plat::Component {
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

 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery
