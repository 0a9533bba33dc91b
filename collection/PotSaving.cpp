/*
 * Supplies the steps of saving a pot: finding a free name, labelling the record, appending it to
 * the collection, and cleaning up and reporting after a failure. The name ties everything
 * together, since the record, the mesh file and the picture are all looked up by it. A name
 * therefore counts as free only when all three places lack it.
 */
#include "collection/PotSaving.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "collection/SaveData.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "platform/engine/Debug.h"
#include "platform/services/Toast.h"
#include "platform/storage/DataFolder.h"
#include "pottery/SavesManager.h"

namespace Cobalune::Pottery::PotSaving {

namespace {

bool Recorded(const PotContainer& records, const std::string& name) {
  return std::any_of(records.pots.begin(), records.pots.end(), [&](const PotSpecs& p) { return p.potName == name; });
}

bool Pictured(const std::string& name) {
  const std::filesystem::path picture = plat::DataFolder::Path() / ScreenCaptureAndLoad::kFolder / (name + ".png");
  std::error_code ec;
  // A failed check counts as taken: drawing another name costs little, while a wrong "free" could
  // overwrite a picture.
  return std::filesystem::exists(picture, ec) || ec;
}

}  // namespace

std::optional<std::string> UnusedPotName(const std::function<std::string()>& draw, int draws) {
  // Read once for all draws; a collection that cannot be loaded counts as having no records, and
  // the two file checks still apply.
  const PotContainer records = SaveData::LoadPots().value_or(PotContainer{});
  for (int attempt = 0; attempt < draws; ++attempt) {
    const std::string name = "pot_" + draw();
    if (!Recorded(records, name) && !Demo::SavesManager::FileHolds(name) && !Pictured(name)) return name;
    plat::Debug::LogWarning("The pot name " + name + " is taken; another is drawn");
  }
  return std::nullopt;
}

std::string ColorText(const plat::Color& c) {
  // 0.5 gives 127.5, which rounds to the even 128, "80". The clamp holds each channel to two
  // digits, so six digits and the terminator fit in `text`.
  const auto channel = [](float v) { return int(std::clamp(std::nearbyint(double(v * 255.0f)), 0.0, 255.0)); };
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

void Label(PotSpecs& record, const std::string& name, const plat::Material* material) {
  record.potName = name;
  record.color = ColorText(material ? material->GetColor("_Diffusecolor") : plat::Color::White());
}

bool AppendToCollection(PotSpecs record, std::string* error) {
  // The whole collection is loaded first because the save takes all the records, not just the new
  // one.
  PotContainer collection = SaveData::LoadPots().value_or(PotContainer{});
  collection.pots.push_back(std::move(record));
  return SaveData::SaveCharacter(collection, error);
}

void ForgetUnkeptFiles(const std::string& name) {
  const std::filesystem::path& folder = plat::DataFolder::Path();
  for (const std::filesystem::path& file : {folder / (name + ".json"), folder / ScreenCaptureAndLoad::kFolder / (name + ".png")}) {
    // Removing a file that does not exist sets no error, so a save that stopped early causes no
    // warning here.
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (ec) plat::Debug::LogWarning("The unkept pot's file " + file.string() + " stays: " + ec.message());
  }
}

std::string SystemWords(const std::string& error) {
  // The last ": " is the one that counts, so "a: b: c" gives "c"; text without one is returned
  // whole.
  const size_t colon = error.rfind(": ");
  return colon == std::string::npos ? error : error.substr(colon + 2);
}

void ReportFailure(const std::string& what, const std::string& error) {
  plat::Debug::LogError("The pot could not be saved: " + what + (error.empty() ? "" : " (" + error + ")"));
  const std::string reason = error.empty() ? "" : " (" + SystemWords(error) + ")";
  plat::Toast::Show("Your pot could not be saved: " + what + reason + ". Press Save to try again.");
}

}  // namespace Cobalune::Pottery::PotSaving
