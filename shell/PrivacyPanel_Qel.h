#pragma once
// A self-contained privacy-policy panel on its own key, "PrivacyPolicy": it hides itself on its
// first frame once accepted. Independent of the first-run consent panel ("privacy"): accepting
// one does not dismiss the other. Hiding after AcceptOurPrivacyPolicy is the button's own binding.
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class PrivacyPanel_Qel : public plat::Component {
 public:
  void VisitWebsite();
  void AcceptOurPrivacyPolicy();

 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery
