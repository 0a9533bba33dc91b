#pragma once
// The rate prompt: shown on every third start of this component (the 3rd, 6th, 9th …, counted
// in "ratePopupCount") until the player rates ("AppRate" 1), which RateUs records.
//
//   popup.rateUsPopUp = prompt.root;
//   prompt.confirm->onClick.Add(&popup, &PopupHandler_Qel::RateUs);  // the prompt hides itself
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class PopupHandler_Qel : public plat::Component {
 public:
  static constexpr int32_t kEveryNthStart = 3;

  int32_t ratePopupCount = 0;  // the start counter as read on this start
  plat::Ref<plat::GameObject> rateUsPopUp;

  // Opens the app's store page and records that the player rated. The prompt stays up.
  void RateUs();

  // The store's app-details page of this application.
  static std::string StoreDetailsAddress();

 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery
