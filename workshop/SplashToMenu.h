#pragma once
// The splash scene's only behaviour: 5 seconds, then the main menu.
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class SplashToMenu : public plat::Component {
 public:
  static constexpr float kSeconds = 5;

 protected:
  void Start() override { StartCoroutine(ToMenu()); }

 private:
  plat::Routine ToMenu() {
    co_await plat::Seconds{kSeconds};
    gameObject().world().LoadScene("MainMenu");
  }
};

}  // namespace Cobalune::Pottery
