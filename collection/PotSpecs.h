#pragma once
// A finished pot's record: its name and how its surface looks. Also the entry type of the
// design catalogue. The shape lives in the pot's mesh file, the picture in a PNG, both
// found by the record's name.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Texture2D.h"
#include "platform/storage/JsonFields.h"

namespace Cobalune::Pottery {

// The five design families.
enum class TextureCategory : int32_t { Marbel = 0, BlueMarble = 1, Painting = 2, Ancient = 3, Vintage = 4 };
inline constexpr int kTextureCategoryCount = 5;

struct PotSpecs {
  std::string potName;  // "pot_" + 32 lower-case hexadecimal digits; names the mesh file and picture
  int32_t Id = -1;      // the design's index in its family's list; -1 for none
  std::shared_ptr<plat::Texture2D> potTexture;
  int32_t potXTiles = 0;  // repeats around the pot
  int32_t potYTiles = 0;  // repeats from foot to rim
  std::string color;      // "RRGGBB", upper case, no "#"
  int32_t category = 0;   // a TextureCategory
  bool glow = false;      // polished
  bool isNormalActive = false;
  std::shared_ptr<plat::Texture2D> potNomalTexture;

  static constexpr auto JsonFields() {
    using plat::json::Field;
    return std::tuple{Field{"potName", &PotSpecs::potName},
                      Field{"Id", &PotSpecs::Id},
                      Field{"potTexture", &PotSpecs::potTexture},
                      Field{"potXTiles", &PotSpecs::potXTiles},
                      Field{"potYTiles", &PotSpecs::potYTiles},
                      Field{"color", &PotSpecs::color},
                      Field{"category", &PotSpecs::category},
                      Field{"glow", &PotSpecs::glow},
                      Field{"isNormalActive", &PotSpecs::isNormalActive},
                      Field{"potNomalTexture", &PotSpecs::potNomalTexture}};
  }
};

// The collection: records in saving order, new ones appended.
struct PotContainer {
  std::vector<PotSpecs> pots;

  static constexpr auto JsonFields() { return std::tuple{plat::json::Field{"pots", &PotContainer::pots}}; }
};

// One design family of the catalogue; entry k's Id is k.
struct PotteryDataContainer {
  TextureCategory name = TextureCategory::Marbel;
  std::vector<PotSpecs> PotsTexture;
};

}  // namespace Cobalune::Pottery
