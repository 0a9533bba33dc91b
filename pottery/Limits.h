#pragma once
// How much a file of the data folder may ask of memory and time. A file past a limit is
// refused as damaged: a log line names it, it stays where it is, and the game goes on without
// it. The defaults are generous (the editor makes pots of at most 96 columns and 60 rings, and
// a collection of a thousand pots is some 300 KB); the "limits" object of
// game/config/app.json may set others, which GameConfig applies at start.
//
//   if (rings > Limits::Current().maxMeshRings) throw json::ReadError(...);
#include <cstdint>
#include <tuple>

#include "platform/storage/JsonFields.h"

namespace Cobalune::Pottery {

struct Limits {
  int32_t maxMeshRings = 10'000;    // a mesh file's "_heightSegments"
  int32_t maxMeshColumns = 10'000;  // a mesh file's "_faces"
  int32_t maxMeshFileBytes = 4 << 20;
  // What one scan of the shape store (SavesManager::LoadAll) may read in all: a real pot of the
  // making scene has 1,000 vertices in a file of some 250 bytes, so 16,000 of them fit, and four
  // shapes at a file's own limits. A shape past the bound is read only when it is shown.
  int32_t maxShapeScanVertices = 16'000'000;
  int32_t maxShapeScanBytes = 16 << 20;
  int32_t maxCollectionFileBytes = 16 << 20;    // CharacterData.txt
  int32_t maxCollectionStringBytes = 64 << 10;  // one text of a pot's record
  int32_t maxPictureFileBytes = 16 << 20;       // a pot's picture
  int32_t maxPictureSide = 4096;                // pixels, either side of a pot's picture

  // The limits in force; the defaults until Set.
  static const Limits& Current();
  static void Set(const Limits& limits);

  static constexpr auto JsonFields() {
    using plat::json::Field;
    return std::tuple{Field{"maxMeshRings", &Limits::maxMeshRings},
                      Field{"maxMeshColumns", &Limits::maxMeshColumns},
                      Field{"maxMeshFileBytes", &Limits::maxMeshFileBytes},
                      Field{"maxShapeScanVertices", &Limits::maxShapeScanVertices},
                      Field{"maxShapeScanBytes", &Limits::maxShapeScanBytes},
                      Field{"maxCollectionFileBytes", &Limits::maxCollectionFileBytes},
                      Field{"maxCollectionStringBytes", &Limits::maxCollectionStringBytes},
                      Field{"maxPictureFileBytes", &Limits::maxPictureFileBytes},
                      Field{"maxPictureSide", &Limits::maxPictureSide}};
  }
  // Refuses limits no pot could live with (fewer than 2 rings or columns, sizes below 1).
  void OnAfterDeserialize() const;
};

}  // namespace Cobalune::Pottery
