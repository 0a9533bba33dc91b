#include "pottery/SavesManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unordered_set>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "pottery/Limits.h"
#include "pottery/Message.h"

namespace Cobalune::Pottery::Demo {

namespace fs = std::filesystem;
using plat::Debug::Log;
using plat::Debug::LogError;

plat::Ref<SavesManager> SavesManager::_instance;

void SavesManager::Awake() {
  Log("Awake Called");
  _instance = this;
}

void SavesManager::PopUp(const std::string& text) {
  if (Message::Instance) {
    Message::Instance->PopUp(text);
  } else {
    LogError("No pop-up in this scene for: " + text);
  }
}

std::vector<std::string> SavesManager::Keys() const {
  std::vector<std::string> keys;
  if (_bodies) {
    for (const auto& [key, data] : *_bodies) keys.push_back(key);
  }
  return keys;
}

std::optional<std::string> SavesManager::UnsafeNameReason(const std::string& name) {
  if (name.empty()) return "the name is empty";
  if (name.find('\0') != std::string::npos) return "the name holds a NUL character";
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return "the name holds a path separator";
  if (name.find("..") != std::string::npos) return "the name holds \"..\"";
  if (name.starts_with('.')) return "the name starts with a dot (a hidden file)";
  return std::nullopt;
}

void SavesManager::LoadAll() {
  _bodies = Store{};
  std::unordered_set<std::string> seen;
  const size_t maxBytes = size_t(Limits::Current().maxMeshFileBytes);
  std::error_code ec;
  for (fs::directory_iterator it(plat::DataFolder::Path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || plat::Files::IsTemporary(it->path())) continue;
    const std::string key = it->path().stem().string();
    if (key.find("pot") == std::string::npos) continue;
    // A damaged or repeated file is left out, and left where it is; the scan goes on, so every
    // readable pot keeps its shape.
    std::string error;
    const auto text = plat::Files::ReadText(it->path(), &error, maxBytes);
    auto data = text ? plat::json::Read<MeshData>(*text, error) : std::nullopt;
    if (!data) {
      LogError("Mesh file " + it->path().filename().string() + " cannot be read: " + error + "; the pot is left out");
      continue;
    }
    if (!seen.insert(key).second) {
      LogError("Mesh file " + it->path().filename().string() + " repeats the name " + key + "; it is left out");
      continue;
    }
    _bodies->emplace_back(key, std::move(*data));
  }
  if (ec) LogError("The data folder cannot be listed: " + ec.message());
  keysList = Keys();
}

void SavesManager::Load(const std::string& fileName) {
  if (!_bodies || !_generator) {
    PopUp("You have nothing to load");
    return;
  }
  keysList = Keys();
  for (const auto& [key, data] : *_bodies) {
    if (key != fileName) continue;
    // A copy with its own radius list: shaping the pot never reaches the store, so every load
    // gives the shape as the file holds it, radii and spacing alike.
    MeshData profile = data;
    if (data.Radius()) profile.SetRadius(std::make_shared<std::vector<float>>(*data.Radius()));
    _generator->meshData = std::move(profile);
    return;
  }
}

bool SavesManager::Save(const std::string& name) {
  if (name.empty()) {
    PopUp("File name is empty.");
    return false;
  }
  if (const auto reason = UnsafeNameReason(name)) {
    LogError("Refusing to save the pot as '" + name + "': " + *reason);
    PopUp("Oops!\n" + *reason);
    return false;
  }
  if (!_generator) {
    LogError("SavesManager has no generator to save");
    return false;
  }
  std::string error;
  const fs::path file = plat::DataFolder::Path() / (name + ".json");
  if (!plat::Files::WriteTextAtomic(file, plat::json::Write(_generator->meshData), &error)) {
    LogError("The pot's shape could not be saved: " + error);
    return false;
  }
  return true;
}

namespace {
std::string WithoutJson(std::string name) {
  for (size_t at; (at = name.find(".json")) != std::string::npos;) name.erase(at, 5);
  return name;
}
}  // namespace

void SavesManager::Delete(const std::string& fileName) {
  if (const auto reason = UnsafeNameReason(fileName)) {
    LogError("Refusing to delete '" + fileName + "': " + *reason);
    LoadAll();
    return;
  }
  std::error_code ec;
  for (fs::directory_iterator it(plat::DataFolder::Path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (WithoutJson(it->path().filename().string()) != fileName) continue;
    fs::remove(it->path(), ec);
    break;
  }
  if (ec) PopUp("Oops!\n" + ec.message());
  LoadAll();
}

}  // namespace Cobalune::Pottery::Demo
