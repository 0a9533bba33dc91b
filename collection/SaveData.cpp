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

// The collection file as last written or read whole by this program: a save over it needs no
// check that it is readable, which would cost a full read per save.
struct FileStamp {
  std::string path;
  std::uintmax_t size = 0;
  fs::file_time_type written{};
  bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> g_knownGood;

std::optional<FileStamp> StampOf(const std::string& path) {
  std::error_code ec;
  FileStamp stamp{path, fs::file_size(path, ec), {}};
  if (ec) return std::nullopt;
  stamp.written = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return stamp;
}

void RememberGood(const std::string& path) { g_knownGood = StampOf(path); }

}  // namespace

void SaveData::KeepDamagedFile() {
  std::error_code ec;
  if (!fs::exists(dataPath, ec)) return;
  if (g_knownGood && StampOf(dataPath) == g_knownGood) return;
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
    return;
  }
  RememberGood(dataPath);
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
  auto container = Parse(*text);
  if (container) RememberGood(dataPath);
  return container;
}

}  // namespace Cobalune::Pottery
