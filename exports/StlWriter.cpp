/*
 * Checks a pot and its print size, has the solid built, and streams it out as binary STL: an
 * 80-byte header, a 32-bit triangle count, then 50 bytes per triangle. Bytes are copied straight
 * from memory, so the layout depends on the machine's byte order. The two checks come first
 * because building the solid relies on both having passed.
 */
#include <bit>
#include <cmath>
#include <cstring>

#include "exports/PotExport.h"
#include "exports/PrintSolid.h"
#include "platform/storage/Files.h"

namespace Cobalune::Pottery::Exports {

static_assert(std::endian::native == std::endian::little, "binary STL is little-endian, written here as laid out in memory");

namespace {
constexpr size_t kHeaderBytes = 80;
constexpr size_t kFacetBytes = 50;  // normal and three corners, 12 floats, and a 16-bit attribute
// Facets are written in batches of this many, so the file is never held whole.
constexpr size_t kBatchFacets = 1 << 14;

// The unit normal of a triangle wound counter-clockwise, worked out from its corners as written.
std::array<float, 3> FacetNormal(const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c) {
  // Widened to double before subtracting, so the short edges of a fine mesh keep their precision
  // in the cross product.
  const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
  const double v[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
  const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  return {float(n[0] / length), float(n[1] / length), float(n[2] / length)};
}

// Packs one facet at fixed offsets: normal at 0, corners at 12, 24 and 36, and the attribute, left
// zero, at 48. `out` must have room for all 50 bytes.
void PutFacet(const Solid& solid, const std::array<uint32_t, 3>& triangle, uint8_t* out) {
  const std::array<float, 3>* corners[3] = {&solid.vertices[triangle[0]], &solid.vertices[triangle[1]], &solid.vertices[triangle[2]]};
  const std::array<float, 3> normal = FacetNormal(*corners[0], *corners[1], *corners[2]);
  std::memcpy(out, normal.data(), 12);
  for (int k = 0; k < 3; ++k) std::memcpy(out + 12 + 12 * k, corners[k]->data(), 12);
  std::memset(out + 48, 0, 2);
}

std::array<uint8_t, kHeaderBytes> Header(const PotToExport& pot, const PrintSize& size) {
  // Not starting with "solid", which readers take for the text form.
  const std::string text = "Pottery " + pot.record.potName + ", " + std::to_string(int(std::lround(size.heightMm))) +
                           " mm tall; binary STL in millimetres";
  // Starts zeroed, so a short text is padded with zeros; a long pot name cuts the text off at 80
  // bytes, with no terminator.
  std::array<uint8_t, kHeaderBytes> header{};
  std::memcpy(header.data(), text.data(), std::min(text.size(), header.size()));
  return header;
}

bool WriteSolid(const Solid& solid, const std::array<uint8_t, kHeaderBytes>& header, const std::filesystem::path& out,
                std::string* error) {
  plat::Files::AtomicWriter file(out);
  const uint32_t count = uint32_t(solid.triangles.size());
  file.Write(header.data(), header.size());
  file.Write(&count, sizeof count);
  std::vector<uint8_t> batch(kBatchFacets * kFacetBytes);
  // With 20,000 triangles the first pass writes 16,384 facets and the second the remaining 3,616.
  // A failed write ends the loop early, and Commit gives the result.
  for (size_t first = 0; first < solid.triangles.size() && file.ok(); first += kBatchFacets) {
    const size_t facets = std::min(kBatchFacets, solid.triangles.size() - first);
    for (size_t k = 0; k < facets; ++k) PutFacet(solid, solid.triangles[first + k], &batch[k * kFacetBytes]);
    file.Write(batch.data(), facets * kFacetBytes);
  }
  return file.Commit(error);
}
}  // namespace

bool WriteStl(const PotToExport& pot, const PrintSize& size, const std::filesystem::path& out, std::string* error) {
  std::optional<std::string> problem = ProfileProblem(pot.profile);
  if (!problem) problem = PrintSizeProblem(size);
  if (problem) {
    if (error) *error = "cannot print " + pot.record.potName + ": " + *problem;
    return false;
  }
  return WriteSolid(PrintableSolid(pot.profile, size), Header(pot, size), out, error);
}

}  // namespace Cobalune::Pottery::Exports
