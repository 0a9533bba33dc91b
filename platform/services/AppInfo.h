#pragma once
// Facts about the application that the game's links are built from, set once at start from the
// game's settings (game/config/app.json).
//
//   const std::string page = AppInfo::StoreAddress() + "/store/apps/details?id=" + AppInfo::PackageIdentifier();
#include <string>

namespace plat::AppInfo {

const std::string& PackageIdentifier();
void SetPackageIdentifier(std::string id);
// The app store's address, such as "https://play.google.com" (no trailing slash).
const std::string& StoreAddress();
void SetStoreAddress(std::string address);

}  // namespace plat::AppInfo
