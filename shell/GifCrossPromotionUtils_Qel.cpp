/*
 * Builds the data folder paths of the GIF promotion's descriptor and animations, and checks for a
 * stored descriptor.
 */
#include "shell/GifCrossPromotionUtils_Qel.h"

#include <string>
#include <system_error>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

namespace Norrith::SelfCrossPromo {

namespace fs = std::filesystem;

fs::path GifCrossPromotionUtils_Qel::GetSettingsFilePath() { return plat::DataFolder::Path() / MORE_APPS_FILENAME; }

bool GifCrossPromotionUtils_Qel::ConfigFileExists() {
  return plat::Files::MayExist(GetSettingsFilePath());
}

// The index is written in plain decimal between prefix and extension, with no padding.
fs::path GifCrossPromotionUtils_Qel::GetGifImagePath(int index) {
  return plat::DataFolder::Path() / (std::string(IMAGE_PREFIX) + std::to_string(index) + std::string(IMAGE_EXTENSION));
}

}  // namespace Norrith::SelfCrossPromo
