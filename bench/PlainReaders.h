#pragma once
// What the storage and collection benchmarks compare the game with: the same files read and
// parsed with nlohmann-json alone and pulled into the same records by hand, and the shaped
// profiles both write.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "collection/PotSpecs.h"
#include "platform/render/Assets.h"
#include "platform/storage/Files.h"
#include "pottery/MeshData.h"

namespace benchplain {

namespace fs = std::filesystem;
using Cobalune::Pottery::MeshData;
using Cobalune::Pottery::PotContainer;
using Cobalune::Pottery::PotSpecs;
using Cobalune::Pottery::VertexGrid;
using plat::Assets::Texture;
namespace Files = plat::Files;
namespace Assets = plat::Assets;

// A pot name as the game makes them ("pot_" and 32 hex digits), from the benchmark's own
// seeded source so every run writes the same data.
inline std::string RandomPotName(std::mt19937_64& rng) {
  char text[40];
  std::snprintf(text, sizeof text, "pot_%016llx%016llx", (unsigned long long)rng(), (unsigned long long)rng());
  return text;
}

// A colour as a record holds it ("RRGGBB").
inline std::string RandomColour(std::mt19937_64& rng) {
  char text[16];
  std::snprintf(text, sizeof text, "%06llX", (unsigned long long)(rng() & 0xFFFFFF));
  return text;
}

// A shaped pot: 50 columns × 20 rings, radii as a hand leaves them (not round numbers).
inline MeshData ShapedPot(std::mt19937& rng) {
  std::uniform_real_distribution<float> wobble(-0.08f, 0.08f);
  MeshData data(50, 20, 0.1f + wobble(rng) * 0.25f);
  const float belly = 0.5f + std::abs(wobble(rng)) * 5;
  for (int i = 0; i < 20; ++i) {
    const float t = float(i) / 19.0f;
    (*data.Radius())[size_t(i)] = 0.45f + belly * std::sin(t * 3.1415927f) * (1 - 0.4f * t) + wobble(rng);
  }
  return data;
}

// The collection file parsed and pulled into the same records; texture names are resolved
// through the same asset table, as the game's reader does.
inline PotContainer ReadCollectionPlain(const fs::path& file) {
  const auto text = Files::ReadText(file);
  const nlohmann::json document = nlohmann::json::parse(*text);
  PotContainer collection;
  const nlohmann::json& pots = document.at("pots");
  collection.pots.reserve(pots.size());
  for (const nlohmann::json& record : pots) {
    PotSpecs pot;
    pot.potName = record.at("potName").get<std::string>();
    pot.Id = record.at("Id").get<int32_t>();
    pot.potTexture = Assets::Texture(record.at("potTexture").at("name").get_ref<const std::string&>());
    pot.potXTiles = record.at("potXTiles").get<int32_t>();
    pot.potYTiles = record.at("potYTiles").get<int32_t>();
    pot.color = record.at("color").get<std::string>();
    pot.category = record.at("category").get<int32_t>();
    pot.glow = record.at("glow").get<bool>();
    pot.isNormalActive = record.at("isNormalActive").get<bool>();
    const std::string& normal = record.at("potNomalTexture").at("name").get_ref<const std::string&>();
    if (!normal.empty()) pot.potNomalTexture = Assets::Texture(normal);
    collection.pots.push_back(std::move(pot));
  }
  return collection;
}

// The mesh folder listed, each pot file read and parsed, and its vertex grid built. To be fair
// to the game, the grid is built exactly as MeshData's after-read hook builds it (a new grid of
// the read size, then UpdateVertices), the sizes are checked and repeated names caught.
using MeshStore = std::vector<std::pair<std::string, MeshData>>;

inline MeshStore ReadMeshFolderPlain(const fs::path& folder) {
  MeshStore store;
  std::unordered_set<std::string> seen;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string key = it->path().stem().string();
    if (key.find("pot") == std::string::npos) continue;
    const auto text = Files::ReadText(it->path());
    const nlohmann::json document = nlohmann::json::parse(*text);
    auto radius = std::make_shared<std::vector<float>>(document.at("_radius").get<std::vector<float>>());
    const float height = document.at("_height").get<float>();
    const int32_t rings = document.at("_heightSegments").get<int32_t>();
    const int32_t faces = document.at("_faces").get<int32_t>();
    if (faces < 2 || rings < 2 || radius->size() != size_t(rings) || int64_t(faces) * rings > MeshData::kMaxGridVertices) break;
    MeshData data(faces, rings, height, std::move(radius), VertexGrid{});
    data.UpdateVertices();
    if (!seen.insert(key).second) break;
    store.emplace_back(std::move(key), std::move(data));
  }
  return store;
}

}  // namespace benchplain
