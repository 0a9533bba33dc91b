#include "platform/render/Assets.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Png.h"

namespace plat::Assets {

namespace {
struct State {  // kept by the engine context
  std::filesystem::path dir = "assets";
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> loaded;
  // Pictures being read and decoded on other threads (Preload), by name.
  std::map<std::string, std::future<std::optional<Image>>, std::less<>> pending;
};
State& S() { return EngineContext::Current().Slot<State>(); }
std::filesystem::path& Dir() { return S().dir; }
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Loaded() { return S().loaded; }
std::map<std::string, std::future<std::optional<Image>>, std::less<>>& Pending() { return S().pending; }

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

// The size a PNG file's header declares, read without the rest of the file.
// The largest picture side whose pixels may arrive after its texture is handed out: a file
// damaged past its header then costs at most a clear picture of this side.
constexpr int kMaxAwaitedSide = 4096;

std::optional<PictureSize> DeclaredSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char header[24] = {};
  if (!in.read(header, sizeof header)) return std::nullopt;
  const auto size = PngSize(header, sizeof header);
  if (!size || size->width <= 0 || size->height <= 0 || size->width > kMaxAwaitedSide || size->height > kMaxAwaitedSide) {
    return std::nullopt;
  }
  return size;
}

void LogUnloadable(std::string_view name) {
  Debug::LogError("Texture '" + std::string(name) + "' cannot be loaded from " + PathOf(name).string());
}

std::shared_ptr<Texture2D> Named(std::shared_ptr<Texture2D> texture, std::string_view name) {
  texture->SetName(std::string(name));
  Loaded().emplace(std::string(name), texture);
  return texture;
}

std::shared_ptr<Texture2D> FromImage(const Image& image, std::string_view name) {
  auto texture = std::make_shared<Texture2D>(image.width, image.height);
  texture->LoadTopDown(image.pixels.data(), image.width, image.height);
  return Named(std::move(texture), name);
}

// A preloaded picture whose decoding may still be under way: the texture has its size now and
// its pixels at the first look at them, which is usually the first draw, so start-up and scene
// loads go on building while the pictures decode. A file whose header is unreadable, or claims
// more than kMaxAwaitedSide a side, is waited for here and comes out as nothing when damaged,
// as without the preload; one damaged past its header comes out clear at its declared size (and
// the same log line) when its pixels are first wanted.
std::shared_ptr<Texture2D> Awaiting(std::future<std::optional<Image>> decoding, std::string_view name) {
  const std::optional<PictureSize> size = DeclaredSize(PathOf(name));
  if (!size) {
    const std::optional<Image> image = decoding.get();
    if (image) return FromImage(*image, name);
    LogUnloadable(name);
    return nullptr;
  }
  auto shared = std::make_shared<std::future<std::optional<Image>>>(std::move(decoding));
  auto texture = Texture2D::Awaiting(size->width, size->height, [shared, name = std::string(name)](Texture2D& t) {
    std::optional<Image> image;
    try {
      image = shared->get();
    } catch (const std::exception&) {
      // Out of memory on the decoding thread, say: reported below like a damaged file.
    }
    if (image && image->width == t.width() && image->height == t.height()) {
      t.LoadTopDown(image->pixels.data(), image->width, image->height);
    } else {
      LogUnloadable(name);  // the texture stays clear at its declared size
    }
  });
  return Named(std::move(texture), name);
}
}  // namespace

void SetDirectory(const std::filesystem::path& directory) { Dir() = directory; }

const std::filesystem::path& Directory() { return Dir(); }

std::shared_ptr<Texture2D> Texture(std::string_view name) {
  if (name.empty()) return nullptr;
  if (const auto it = Loaded().find(name); it != Loaded().end()) return it->second;
  if (!IsPlainName(name)) return nullptr;
  if (const auto pending = Pending().find(name); pending != Pending().end()) {
    std::future<std::optional<Image>> decoding = std::move(pending->second);
    Pending().erase(pending);
    return Awaiting(std::move(decoding), name);
  }
  const std::optional<Image> image = ReadPicture(PathOf(name));
  if (!image) {
    LogUnloadable(name);
    return nullptr;
  }
  return FromImage(*image, name);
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
