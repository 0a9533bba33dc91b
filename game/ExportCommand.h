#pragma once
// `pottery --data-dir DIR --export POT --out FILE`: a pot of the collection written to FILE with
// no window, in the format its extension names (.stl, .glb, .gif). A GIF is filmed offscreen
// on the collection's pedestal. The exit code is 0 when the file is written; otherwise a line on
// standard error says why (an unknown pot or extension, a damaged mesh file, a path that cannot
// be written) and the code is kExitExportFailed (kExitExportRefused for a malformed request).
#include "platform/app/Application.h"

namespace Cobalune::Pottery {

inline constexpr int kExitExportFailed = 1;
inline constexpr int kExitExportRefused = 2;

int RunExportCommand(const plat::AppOptions& options);

}  // namespace Cobalune::Pottery
