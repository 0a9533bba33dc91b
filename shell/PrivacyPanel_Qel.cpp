/*
 * Reads and writes the acceptance flag in the preferences, and opens the policy address held by
 * AssignAdIds_Qel.
 */
#include "shell/PrivacyPanel_Qel.h"

#include "ads/AssignAdIds_Qel.h"
#include "platform/services/OpenUrl.h"
#include "platform/storage/Preferences.h"

namespace Cobalune::Pottery {

void PrivacyPanel_Qel::Start() {
  if (plat::Preferences::GetInt("PrivacyPolicy", 0) == 1) gameObject().SetActive(false);
}

void PrivacyPanel_Qel::VisitWebsite() {
  // Without an AssignAdIds_Qel instance there is no address, so the click does nothing.
  if (const AssignAdIds_Qel* ids = AssignAdIds_Qel::instance.get()) plat::OpenUrl(ids->privacypolicy);
}

void PrivacyPanel_Qel::AcceptOurPrivacyPolicy() { plat::Preferences::SetInt("PrivacyPolicy", 1); }

}  // namespace Cobalune::Pottery
