#include "platform/services/AppInfo.h"

namespace plat::AppInfo {

namespace {
std::string g_package = "com.cobalune.pottery";
std::string g_store = "https://play.google.com";
}  // namespace

const std::string& PackageIdentifier() { return g_package; }
void SetPackageIdentifier(std::string id) { g_package = std::move(id); }
const std::string& StoreAddress() { return g_store; }
void SetStoreAddress(std::string address) { g_store = std::move(address); }

}  // namespace plat::AppInfo
