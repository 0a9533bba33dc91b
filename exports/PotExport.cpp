/*
 * Picks an export format from a path's extension, ignoring case, and gives nothing for other
 * extensions.
 */
#include "exports/PotExport.h"

#include <algorithm>
#include <cctype>

namespace Cobalune::Pottery::Exports {

std::optional<Format> FormatOf(const std::filesystem::path& out) {
  std::string extension = out.extension().string();
  // tolower is undefined for negative values, so each char goes in as unsigned.
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (extension == ".stl") return Format::Stl;
  if (extension == ".glb") return Format::Glb;
  if (extension == ".gif") return Format::Gif;
  return std::nullopt;
}

}  // namespace Cobalune::Pottery::Exports
