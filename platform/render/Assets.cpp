#include "platform/render/Assets.h"

#include <future>
#include <map>
#include <optional>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Png.h"

namespace plat::Assets {

namespace {
std::filesystem::path& Dir() {
  static std::filesystem::path dir = "assets";
  return dir;
}
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Loaded() {
  static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> loaded;
  return loaded;
}
// Pictures being read and decoded on other threads (Preload), by name.
std::map<std::string, std::future<std::optional<Image>>, std::less<>>& Pending() {
  static std::map<std::string, std::future<std::optional<Image>>, std::less<>> pending;
  return pending;
}

bool IsPlainName(std::string_view name) {
  if (name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos) return true;
  Debug::LogError("Texture name '" + std::string(name) + "' is not a plain name");
  return false;
}

std::filesystem::path PathOf(std::string_view name) { return Dir() / (std::string(name) + ".png"); }

std::optional<Image> ReadPicture(const std::filesystem::path& path) {
  const auto bytes = Files::ReadBytes(path, nullptr);
  return bytes ? DecodePng(*bytes) : std::nullopt;
}

// The preloaded picture when one is on its way, else read here.
std::optional<Image> TakePicture(std::string_view name) {
  const auto pending = Pending().find(name);
  if (pending == Pending().end()) return ReadPicture(PathOf(name));
  std::optional<Image> image = pending->second.get();
  Pending().erase(pending);
  return image;
}
}  // namespace

void SetDirectory(const std::filesystem::path& directory) { Dir() = directory; }

const std::filesystem::path& Directory() { return Dir(); }

std::shared_ptr<Texture2D> Texture(std::string_view name) {
  if (name.empty()) return nullptr;
  if (const auto it = Loaded().find(name); it != Loaded().end()) return it->second;
  if (!IsPlainName(name)) return nullptr;
  const std::optional<Image> image = TakePicture(name);
  if (!image) {
    Debug::LogError("Texture '" + std::string(name) + "' cannot be loaded from " + PathOf(name).string());
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(image->width, image->height);
  texture->LoadTopDown(image->pixels.data(), image->width, image->height);
  texture->SetName(std::string(name));
  Loaded().emplace(std::string(name), texture);
  return texture;
}

void Register(std::shared_ptr<Texture2D> texture) {
  if (texture) Loaded()[texture->name()] = std::move(texture);
}

void Preload(std::string_view name) {
  if (name.empty() || Loaded().contains(name) || Pending().contains(name) || !IsPlainName(name)) return;
  try {
    Pending().emplace(std::string(name), std::async(std::launch::async, ReadPicture, PathOf(name)));
  } catch (const std::system_error&) {
    // No thread to be had: the picture is read on first use instead.
  }
}

void Reset() {
  Pending().clear();  // each future's destructor waits for its thread
  Loaded().clear();
}

}  // namespace plat::Assets

namespace plat::json {

Document ToValue(const std::shared_ptr<Texture2D>& texture) {
  Document reference = Document::object();
  reference["name"] = texture ? texture->name() : std::string();
  return reference;
}

void ReadValue(const Document& j, std::shared_ptr<Texture2D>& out, std::string_view) {
  out = nullptr;
  if (!j.is_object()) return;
  const auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) return;
  out = Assets::Texture(name->get<std::string>());
}

}  // namespace plat::json
