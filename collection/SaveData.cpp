#include "collection/SaveData.h"

#include <ctime>
#include <filesystem>

#include "platform/engine/Debug.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

namespace Cobalune::Pottery {

namespace fs = std::filesystem;

std::string SaveData::dataPath;

void SaveData::RecomputePath() { dataPath = (plat::DataFolder::Path() / kFileName).string(); }

namespace {

std::optional<PotContainer> Parse(const std::string& text) {
  std::string error;
  return plat::json::Read<PotContainer>(text, error);
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

void SaveData::KeepDamagedFile() {
  std::error_code ec;
  if (!fs::exists(dataPath, ec)) return;
  const auto text = plat::Files::ReadText(dataPath);
  if (text && Parse(*text)) return;
  std::string aside = dataPath + ".damaged-" + Timestamp();
  for (int n = 2; fs::exists(aside, ec); ++n) aside = dataPath + ".damaged-" + Timestamp() + "-" + std::to_string(n);
  fs::rename(dataPath, aside, ec);
  if (ec) {
    plat::Debug::LogError("The damaged collection file could not be kept aside: " + ec.message());
  } else {
    plat::Debug::LogWarning("The collection file could not be read; it was kept as " + aside +
                            " before saving a new one");
  }
}

void SaveData::SaveCharacter(const PotContainer& container) {
  RecomputePath();
  KeepDamagedFile();
  std::string error;
  if (!plat::Files::WriteTextAtomic(dataPath, plat::json::Write(container), &error)) {
    plat::Debug::LogError("The collection could not be saved: " + error);
  }
}

std::optional<PotContainer> SaveData::LoadCharacter() {
  RecomputePath();
  std::error_code ec;
  if (!fs::exists(dataPath, ec)) {
    SaveCharacter(PotContainer{});
    return std::nullopt;
  }
  const auto text = plat::Files::ReadText(dataPath);
  if (!text) return std::nullopt;
  return Parse(*text);
}

}  // namespace Cobalune::Pottery
