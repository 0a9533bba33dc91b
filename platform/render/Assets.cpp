#include "platform/render/Assets.h"

#include <map>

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
}  // namespace

void SetDirectory(const std::filesystem::path& directory) { Dir() = directory; }

const std::filesystem::path& Directory() { return Dir(); }

std::shared_ptr<Texture2D> Texture(std::string_view name) {
  if (name.empty()) return nullptr;
  if (const auto it = Loaded().find(name); it != Loaded().end()) return it->second;
  if (name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
    Debug::LogError("Texture name '" + std::string(name) + "' is not a plain name");
    return nullptr;
  }
  const std::filesystem::path path = Dir() / (std::string(name) + ".png");
  std::string error;
  const auto bytes = Files::ReadBytes(path, &error);
  const auto image = bytes ? DecodePng(*bytes) : std::nullopt;
  if (!image) {
    Debug::LogError("Texture '" + std::string(name) + "' cannot be loaded from " + path.string());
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

void Reset() { Loaded().clear(); }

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
