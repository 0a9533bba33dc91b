#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <optional>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"

namespace plat::DataFolder {

namespace {
std::filesystem::path g_override;
std::optional<std::filesystem::path> g_resolved;

std::filesystem::path Choose() {
  if (!g_override.empty()) return g_override;
  if (const char* env = std::getenv("POTTERY_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "pottery";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/pottery";
  return std::filesystem::current_path() / "pottery-data";
}
}  // namespace

void SetOverride(const std::filesystem::path& folder) {
  g_override = folder;
  g_resolved.reset();
}

const std::filesystem::path& Path() {
  if (!g_resolved) {
    g_resolved = Choose();
    std::error_code ec;
    std::filesystem::create_directories(*g_resolved, ec);
    if (ec) Debug::LogError("Cannot create the data folder " + g_resolved->string() + ": " + ec.message());
  }
  return *g_resolved;
}

int RemoveLeftoverTemporaries(std::chrono::seconds age) {
  namespace fs = std::filesystem;
  const auto before = fs::file_time_type::clock::now() - age;
  int removed = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(Path(), fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code entryError;
    if (!it->is_regular_file(entryError) || !Files::IsTemporary(it->path())) continue;
    if (it->last_write_time(entryError) > before || entryError) continue;
    if (fs::remove(it->path(), entryError)) ++removed;
  }
  if (removed > 0) Debug::Log("Removed " + std::to_string(removed) + " unfinished temporary files from the data folder");
  return removed;
}

}  // namespace plat::DataFolder
