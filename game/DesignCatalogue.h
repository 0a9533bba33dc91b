#pragma once
// The design catalogue: five families of designs, each with its texture, tiling, normal map and
// price, read from game/config/designs.json beside the generated art.
#include <string>
#include <vector>

#include "collection/PotSpecs.h"

namespace Cobalune::Pottery {

struct DesignEntry {
  std::string texture;
  std::string normal;  // empty: no normal map
  int32_t xTiles = 1, yTiles = 1;
  int32_t price = 0;  // 0: free
};

struct DesignFamily {
  std::string name;
  std::vector<DesignEntry> designs;
};

struct DesignCatalogue {
  std::vector<DesignFamily> families;

  // The catalogue as PotSpecs lists, entry k's Id being k, family k's name TextureCategory k.
  std::vector<PotteryDataContainer> ToContainers() const;
};

// Read once; an empty catalogue (and a log line) when the file is missing or damaged.
const DesignCatalogue& Designs();
// Starts decoding every design's texture and normal map on other threads, all at once: a scene
// that shows the designs then finds them ready instead of decoding them one after another.
void PreloadDesigns();

}  // namespace Cobalune::Pottery
