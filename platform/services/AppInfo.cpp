/*
 * Keeps the package identifier and the store address in the current engine context; a setter
 * replaces the string in place, so a reference handed out earlier shows the new value.
 */
#include "platform/services/AppInfo.h"
#include "platform/engine/EngineContext.h"

namespace plat::AppInfo {

namespace {
struct State {  // kept by the engine context
  std::string package = "com.cobalune.pottery";
  std::string store = "https://play.google.com";
};
State& S() { return EngineContext::Current().Slot<State>(); }
}  // namespace

const std::string& PackageIdentifier() { return S().package; }
void SetPackageIdentifier(std::string id) { S().package = std::move(id); }
const std::string& StoreAddress() { return S().store; }
void SetStoreAddress(std::string address) { S().store = std::move(address); }

}  // namespace plat::AppInfo
