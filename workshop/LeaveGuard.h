#pragma once
// Asks before the making scene throws a shaped pot away. Home (and Escape, the back key) goes
// through `btnHome`: with a shaped pot not yet handed to the collection it shows the panel
// "Leave this pot?"; Leave goes home, Stay (or Escape again) closes the panel. Otherwise Home
// goes home at once, as it always did.
#include "collection/GameController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "workshop/ShapingTools.h"

namespace Cobalune::Pottery {

class LeaveGuard : public plat::Component, public plat::Wired {
 public:
  // Configured per scene.
  plat::Ref<ShapingTools> tools;         // knows whether the clay was shaped
  plat::Ref<GameController> controller;  // goes home, and knows whether the pot is being kept
  plat::Ref<plat::GameObject> leavePanel;

  void btnHome();
  void Leave();
  void Stay();

  bool WouldLosePot() const;

  void ListWiring(plat::Wiring& wiring) const override;

 protected:
  void Update() override;
};

}  // namespace Cobalune::Pottery
