#pragma once
// Taking a pot out of the game: a printable solid (binary STL, millimetres), a model any 3D app
// opens (glTF binary with its design and colour) and a picture of it turning (animated GIF).
// No writer leaves anything half-written under `out`: each writes beside it and renames the
// whole file into place, and says why in `error` when it cannot.
//
//   const PotToExport pot{record, profile};
//   std::string error;
//   if (!WriteStl(pot, PrintSize{}, "pot.stl", &error)) Debug::LogError(error);
#include <filesystem>
#include <optional>
#include <string>

#include "collection/PotSpecs.h"
#include "pottery/MeshData.h"

namespace Cobalune::Pottery::Exports {

struct PotToExport {
  PotSpecs record;   // the surface: design, tiling, base colour, finish
  MeshData profile;  // the shape, as the pot's mesh file holds it
};

// A print's size: the pot stands heightMm tall, its walls and floor wallMm thick.
struct PrintSize {
  float heightMm = 120;
  float wallMm = 3;
};

// A closed, printable solid of the pot: outer and inner wall, rim and floor.
bool WriteStl(const PotToExport& pot, const PrintSize& size, const std::filesystem::path& out, std::string* error);
// One textured mesh with the record's design, colour and finish, pictures embedded.
bool WriteGlb(const PotToExport& pot, const std::filesystem::path& out, std::string* error);

enum class Format { Stl, Glb, Gif };
// The format an output path asks for by its extension (".stl", ".glb", ".gif", any case).
std::optional<Format> FormatOf(const std::filesystem::path& out);

}  // namespace Cobalune::Pottery::Exports
