#pragma once
// Reading exports back in the tests: a binary STL's facets, a glb through the glTF library, and
// the report of an outside program run on a file.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exports/TinyGltf.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"

namespace ExportChecks {

struct Facet {
  std::array<float, 3> normal;
  std::array<std::array<float, 3>, 3> corners;
};

struct Stl {
  std::string header;  // the 80 bytes, up to the first zero byte
  std::vector<Facet> facets;
};

// Nothing when the file is no binary STL of the size its count says.
inline std::optional<Stl> ReadStl(const std::filesystem::path& file) {
  const std::optional<std::vector<uint8_t>> bytes = plat::Files::ReadBytes(file);
  if (!bytes || bytes->size() < 84) return std::nullopt;
  uint32_t count = 0;
  std::memcpy(&count, bytes->data() + 80, 4);
  if (bytes->size() != 84 + 50 * size_t(count)) return std::nullopt;
  Stl stl;
  stl.header.assign(reinterpret_cast<const char*>(bytes->data()), strnlen(reinterpret_cast<const char*>(bytes->data()), 80));
  stl.facets.resize(count);
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* at = bytes->data() + 84 + 50 * k;
    std::memcpy(stl.facets[k].normal.data(), at, 12);
    for (size_t c = 0; c < 3; ++c) std::memcpy(stl.facets[k].corners[c].data(), at + 12 + 12 * c, 12);
  }
  return stl;
}

// Six times the signed volume of the tetrahedron a triangle makes with the origin.
inline double SixTetrahedra(const float* a, const float* b, const float* c) {
  return double(a[0]) * (double(b[1]) * c[2] - double(b[2]) * c[1]) + double(a[1]) * (double(b[2]) * c[0] - double(b[0]) * c[2]) +
         double(a[2]) * (double(b[0]) * c[1] - double(b[1]) * c[0]);
}

// The volume the facets enclose, summed in double precision.
inline double VolumeOf(const Stl& stl) {
  double sum = 0;
  for (const Facet& f : stl.facets) sum += SixTetrahedra(f.corners[0].data(), f.corners[1].data(), f.corners[2].data());
  return sum / 6;
}

// The same, and the facet count, straight from a file too large to read into facets.
struct Measured {
  size_t facets = 0;
  double volume = 0;
};
inline std::optional<Measured> MeasureStl(const std::filesystem::path& file) {
  const std::optional<plat::Files::MappedFile> mapped = plat::Files::MappedFile::Open(file);
  if (!mapped || mapped->size() < 84) return std::nullopt;
  uint32_t count = 0;
  std::memcpy(&count, mapped->data() + 80, 4);
  if (mapped->size() != 84 + 50 * size_t(count)) return std::nullopt;
  Measured measured{count, 0};
  for (size_t k = 0; k < count; ++k) {
    float corners[9];
    std::memcpy(corners, mapped->data() + 84 + 50 * k + 12, sizeof corners);
    measured.volume += SixTetrahedra(corners, corners + 3, corners + 6);
  }
  measured.volume /= 6;
  return measured;
}

// Decodes each embedded picture with the game's own PNG reader.
inline bool DecodePicture(tinygltf::Image* image, const int, std::string* error, std::string*, int, int, const unsigned char* bytes,
                          int size, void*) {
  const std::optional<plat::Image> decoded = plat::DecodePng(std::vector<uint8_t>(bytes, bytes + size));
  if (!decoded) {
    if (error) *error += "an embedded picture is no PNG the game can read\n";
    return false;
  }
  image->width = decoded->width;
  image->height = decoded->height;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image = decoded->pixels;
  return true;
}

// The glb read with the glTF library; nothing, and the library's complaint in `error`, when it
// cannot be read.
inline std::optional<tinygltf::Model> ReadGlb(const std::filesystem::path& file, std::string* error) {
  const std::optional<std::vector<uint8_t>> bytes = plat::Files::ReadBytes(file, error);
  if (!bytes) return std::nullopt;
  tinygltf::TinyGLTF gltf;
  gltf.SetImageLoader(DecodePicture, nullptr);
  tinygltf::Model model;
  std::string warning;
  if (!gltf.LoadBinaryFromMemory(&model, error, &warning, bytes->data(), unsigned(bytes->size()))) return std::nullopt;
  return model;
}

// A float item of an accessor (tightly packed, as the exporter writes them).
template <size_t N>
std::array<float, N> Item(const tinygltf::Model& model, int accessorIndex, size_t item) {
  const tinygltf::Accessor& accessor = model.accessors[size_t(accessorIndex)];
  const tinygltf::BufferView& view = model.bufferViews[size_t(accessor.bufferView)];
  const std::vector<unsigned char>& data = model.buffers[size_t(view.buffer)].data;
  std::array<float, N> out;
  std::memcpy(out.data(), &data[view.byteOffset + accessor.byteOffset + item * N * 4], N * 4);
  return out;
}

// What a program printed (standard output and error), and how it ended.
struct Run {
  std::string output;
  int status = -1;
};
inline Run RunProgram(const std::string& command) {
  Run run;
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char chunk[4096];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, n);
  run.status = ::pclose(pipe);
  return run;
}
inline std::string Quoted(const std::filesystem::path& path) {
  std::string quoted = "'";
  for (const char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The number after `label` and a colon in a program's report ("Degenerate facets     :     0"),
// or nothing. Only the label followed by its colon counts: a file's path may hold the word too.
inline std::optional<double> NumberAfter(const std::string& report, const std::string& label) {
  for (size_t at = report.find(label); at != std::string::npos; at = report.find(label, at + 1)) {
    const size_t colon = report.find_first_not_of(' ', at + label.size());
    if (colon == std::string::npos || report[colon] != ':') continue;
    try {
      return std::stod(report.substr(colon + 1));
    } catch (...) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace ExportChecks
