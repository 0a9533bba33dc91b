/*
 * Loads config/designs.json from the asset folder into records that mirror the JSON, copies them
 * into a plain DesignCatalogue and keeps that in one static behind Designs(). PreloadDesigns goes
 * through this shared copy, while ToContainers turns whichever catalogue it is called on into
 * PotSpecs lists. Positions in the file serve as ids throughout, so the order of families and
 * designs carries meaning.
 */
#include "game/DesignCatalogue.h"

#include <filesystem>
#include <optional>
#include <tuple>

#include "platform/engine/Debug.h"
#include "platform/render/Assets.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace Cobalune::Pottery {

using plat::json::Field;

}  // namespace Cobalune::Pottery

namespace {
using namespace Cobalune::Pottery;
// Inherits the fields of DesignEntry and adds only the JSON mapping, so ReadCatalogue can push a
// record into a family's designs and have it cut down to its DesignEntry part.
struct EntryRecord : DesignEntry {
  static constexpr auto JsonFields() {
    return std::tuple{Field{"texture", &EntryRecord::texture}, Field{"normal", &EntryRecord::normal},
                      Field{"xTiles", &EntryRecord::xTiles}, Field{"yTiles", &EntryRecord::yTiles},
                      Field{"price", &EntryRecord::price}};
  }
};
struct FamilyRecord {
  std::string name;
  std::vector<EntryRecord> designs;
  static constexpr auto JsonFields() {
    return std::tuple{Field{"name", &FamilyRecord::name}, Field{"designs", &FamilyRecord::designs}};
  }
};
struct CatalogueRecord {
  std::vector<FamilyRecord> families;
  static constexpr auto JsonFields() { return std::tuple{Field{"families", &CatalogueRecord::families}}; }
};
}  // namespace

namespace Cobalune::Pottery {

std::vector<PotteryDataContainer> DesignCatalogue::ToContainers() const {
  std::vector<PotteryDataContainer> containers;
  for (size_t f = 0; f < families.size(); ++f) {
    PotteryDataContainer family;
    family.name = TextureCategory(f);
    // Ids restart at 0 in each family, so a design is identified by category and Id together: the
    // third design of the second family gets category 1, Id 2. Reordering the file renumbers them.
    for (size_t d = 0; d < families[f].designs.size(); ++d) {
      const DesignEntry& e = families[f].designs[d];
      PotSpecs spec;
      spec.Id = int32_t(d);
      spec.potTexture = plat::Assets::Texture(e.texture);
      spec.potXTiles = e.xTiles;
      spec.potYTiles = e.yTiles;
      spec.category = int32_t(f);
      spec.isNormalActive = !e.normal.empty();
      if (spec.isNormalActive) spec.potNomalTexture = plat::Assets::Texture(e.normal);
      family.PotsTexture.push_back(std::move(spec));
    }
    containers.push_back(std::move(family));
  }
  return containers;
}

namespace {
DesignCatalogue ReadCatalogue(const std::filesystem::path& assets) {
  DesignCatalogue c;
  std::string error;
  const auto text = plat::Files::ReadText(assets / "config" / "designs.json", &error);
  // A failed read skips the parsing, and both steps report through the same string, so the one log
  // line below covers a missing file and a damaged one.
  const auto record = text ? plat::json::Read<CatalogueRecord>(*text, error) : std::nullopt;
  if (!record) {
    plat::Debug::LogError("The design catalogue cannot be read: " + error);
    return c;
  }
  for (const FamilyRecord& f : record->families) {
    DesignFamily family{f.name, {}};
    for (const EntryRecord& e : f.designs) family.designs.push_back(e);
    c.families.push_back(std::move(family));
  }
  return c;
}
}  // namespace

// Read once per asset folder: a catalogue read before the folder was set (or from another one)
// must not stand for the real one for the rest of the process.
const DesignCatalogue& Designs() {
  static std::optional<std::filesystem::path> readFrom;
  static DesignCatalogue catalogue;
  // An unset readFrom differs from any path, so the first call reads. The folder is noted even
  // when reading fails, so the empty result is kept until the folder changes. A change reassigns
  // the static, so references into the old families must not be held across it.
  if (readFrom != plat::Assets::Directory()) {
    readFrom = plat::Assets::Directory();
    catalogue = ReadCatalogue(*readFrom);
  }
  return catalogue;
}

void PreloadDesigns() {
  for (const DesignFamily& family : Designs().families) {
    for (const DesignEntry& design : family.designs) {
      plat::Assets::Preload(design.texture);
      plat::Assets::Preload(design.normal);
    }
  }
}

}  // namespace Cobalune::Pottery
