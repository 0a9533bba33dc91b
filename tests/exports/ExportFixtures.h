#pragma once
// Pots for the export tests: records in the collection file and shapes in mesh files of the
// test's data folder, and the game's program run with arguments.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "collection/SaveData.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "pottery/MeshData.h"

namespace exportstest {

// Plain clay of one colour and no design: its pixels are the colour, lit.
inline Cobalune::Pottery::PotSpecs PlainPot(const std::string& name, const std::string& color) {
  Cobalune::Pottery::PotSpecs p;
  p.potName = name;
  p.color = color;
  p.potXTiles = p.potYTiles = 1;
  return p;
}

// A profile of `radii.size()` rings, 0.1 apart, of 50 columns.
inline Cobalune::Pottery::MeshData Shape(const std::vector<float>& radii) {
  Cobalune::Pottery::MeshData data(50, int(radii.size()), 0.1f, std::make_shared<std::vector<float>>(radii), {});
  data.UpdateVertices();
  return data;
}
// The making scene's starting cylinder, and a pot with a belly and a neck.
inline Cobalune::Pottery::MeshData Cylinder() { return Shape(std::vector<float>(20, 0.45f)); }
inline Cobalune::Pottery::MeshData Shaped() {
  return Shape({0.35f, 0.5f, 0.62f, 0.7f, 0.72f, 0.7f, 0.64f, 0.55f, 0.45f, 0.36f, 0.3f, 0.26f, 0.25f, 0.27f, 0.32f, 0.38f});
}

// The pots in the collection file, each shape in its mesh file.
struct StoredPot {
  Cobalune::Pottery::PotSpecs record;
  Cobalune::Pottery::MeshData shape;
};
inline void Store(const std::vector<StoredPot>& pots) {
  Cobalune::Pottery::PotContainer collection;
  for (const StoredPot& p : pots) {
    collection.pots.push_back(p.record);
    plat::Files::WriteTextAtomic(plat::DataFolder::Path() / (p.record.potName + ".json"), plat::json::Write(p.shape));
  }
  Cobalune::Pottery::SaveData::SaveCharacter(collection);
}

struct ProgramRun {
  int code = -1;
  std::string output;  // standard output and error
};
// The game's program with these arguments (each quoted for the shell), output kept. A sanitizer
// build's program runs without the leak scan: the GL driver it closes at exit is unloaded by
// then, so its own leaks can no longer be told from the game's (the test program keeps its
// context open for that reason, and scans the same export code in-process).
inline ProgramRun RunPottery(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile) {
  std::string command = std::string("ASAN_OPTIONS=intercept_tls_get_addr=0:detect_leaks=0 '") + POTTERY_PROGRAM + "'";
  for (const std::string& a : arguments) command += " '" + a + "'";
  command += " > '" + outputFile.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = plat::Files::ReadText(outputFile).value_or("");
  return run;
}

}  // namespace exportstest
