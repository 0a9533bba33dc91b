#include "pottery/SavesManager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Debug.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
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

std::optional<std::string> SavesManager::UnsafeNameReason(const std::string& name) {
  if (name.empty()) return "the name is empty";
  if (name.find('\0') != std::string::npos) return "the name holds a NUL character";
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return "the name holds a path separator";
  if (name.find("..") != std::string::npos) return "the name holds \"..\"";
  if (name.starts_with('.')) return "the name starts with a dot (a hidden file)";
  return std::nullopt;
}

namespace {

// A pot file's key: its name without the extension, when that holds "pot" (case-sensitive).
std::optional<std::string> KeyOf(const fs::directory_entry& entry) {
  std::error_code typeError;
  if (!entry.is_regular_file(typeError) || plat::Files::IsTemporary(entry.path())) return std::nullopt;
  std::string key = entry.path().stem().string();
  if (key.find("pot") == std::string::npos) return std::nullopt;
  return key;
}

// What a scan may still read.
struct Room {
  int64_t vertices = INT64_MAX;
  int64_t bytes = INT64_MAX;
};

struct ShapeRead {
  std::optional<MeshData> data;
  std::string error;
  bool noRoom = false;  // not read: past the room left, which is not the file's fault
  int64_t bytes = 0, vertices = 0;
};

// The vertices a profile asks for, from its counts, before any grid is built; 0 when they are
// no numbers (the read then names the fault).
int64_t AskedVertices(const plat::json::Document& j) {
  const auto count = [&](const char* name) -> int64_t {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return 0;
    return std::clamp<int64_t>(it->get<int64_t>(), 0, MeshData::kMaxGridVertices);
  };
  return count("_faces") * count("_heightSegments");
}

// A pot file read into a shape within the file's own limits and the room given, which is
// checked before the text is read and before the grid is built.
ShapeRead ReadShape(const fs::path& file, const Room& room) {
  ShapeRead read;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > uintmax_t(room.bytes)) {
    read.noRoom = true;
    return read;
  }
  const auto text = plat::Files::ReadText(file, &read.error, size_t(Limits::Current().maxMeshFileBytes));
  if (!text) return read;
  read.bytes = int64_t(text->size());
  if (read.bytes > room.bytes) {
    read.noRoom = true;
    return read;
  }
  read.data = plat::json::Read<MeshData>(*text, read.error, [&](const plat::json::Document& j) {
    read.vertices = AskedVertices(j);
    if (read.vertices > room.vertices) {
      read.noRoom = true;
      throw plat::json::ReadError("no room");
    }
  });
  return read;
}

// A shape as the store keeps it: the profile without the grid that reading it built, which the
// generator builds again for the one it shows (a grid is 28 bytes a vertex, its profile 4 a ring).
MeshData ProfileOnly(MeshData&& data) {
  [[maybe_unused]] const VertexGrid grid = data.TakeGrid();
  return std::move(data);
}

void LogUnreadable(const fs::path& file, const std::string& error) {
  LogError("Mesh file " + file.filename().string() + " cannot be read: " + error + "; the pot is left out");
}

}  // namespace

void SavesManager::LoadAll(std::vector<std::string> wanted) {
  _wanted = std::move(wanted);
  LoadAll();
}

void SavesManager::LoadAll() {
  _bodies = Store{};
  _onDemand.reset();
  List();
  ReadWanted();
  keysList.clear();
  for (const Listed& listed : _listed) keysList.push_back(listed.key);
}

// Every pot file, in the order the file system gives them; nothing is read. A file repeating a
// key is left out (and where it is): the first one listed holds the name.
void SavesManager::List() {
  _listed.clear();
  std::unordered_set<std::string> seen;
  std::error_code ec;
  for (fs::directory_iterator it(plat::DataFolder::Path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::optional<std::string> key = KeyOf(*it);
    if (!key) continue;
    if (!seen.insert(*key).second) {
      LogError("Mesh file " + it->path().filename().string() + " repeats the name " + *key + "; it is left out");
      continue;
    }
    _listed.push_back({std::move(*key), it->path()});
  }
  if (ec) LogError("The data folder cannot be listed: " + ec.message());
}

// The wanted shapes, in the wanted order, until the scan's room is used up; a shape past it
// waits for Load. A damaged file is left out (and where it is), and the scan goes on.
void SavesManager::ReadWanted() {
  const Limits& limits = Limits::Current();
  Room room{limits.maxShapeScanVertices, limits.maxShapeScanBytes};
  std::unordered_map<std::string, size_t> where;
  for (size_t i = 0; i < _listed.size(); ++i) where.emplace(_listed[i].key, i);
  std::unordered_set<std::string> tried;
  std::vector<std::string> unreadable;
  size_t past = 0;
  std::string firstPast;
  for (const std::string& key : _wanted) {
    const auto at = where.find(key);
    if (at == where.end() || !tried.insert(key).second) continue;  // no such file, or a record named twice
    const Listed& listed = _listed[at->second];
    ShapeRead read = ReadShape(listed.file, room);
    if (read.noRoom) {
      if (past++ == 0) firstPast = key;
      continue;
    }
    if (!read.data) {
      LogUnreadable(listed.file, read.error);
      unreadable.push_back(key);
      continue;
    }
    room.vertices -= read.vertices;
    room.bytes -= read.bytes;
    _bodies->emplace_back(key, ProfileOnly(std::move(*read.data)));
  }
  for (const std::string& key : unreadable) Unlist(key);
  if (past > 0) {
    Log("The shapes read at once reached the bound of " + std::to_string(limits.maxShapeScanVertices) + " vertices and " +
        std::to_string(limits.maxShapeScanBytes) + " bytes; " + std::to_string(past) + " more, the first " + firstPast +
        ", are read when shown");
  }
}

const SavesManager::Listed* SavesManager::Find(const std::string& key) const {
  const auto it = std::find_if(_listed.begin(), _listed.end(), [&](const Listed& l) { return l.key == key; });
  return it == _listed.end() ? nullptr : &*it;
}

void SavesManager::Unlist(const std::string& key) {
  std::erase_if(_listed, [&](const Listed& l) { return l.key == key; });
  std::erase(keysList, key);
}

const MeshData* SavesManager::Stored(const std::string& key) const {
  if (_bodies) {
    for (const auto& [stored, data] : *_bodies) {
      if (stored == key) return &data;
    }
  }
  return _onDemand && _onDemand->first == key ? &_onDemand->second : nullptr;
}

// Within the file's own limits only: one such shape is kept at a time.
const MeshData* SavesManager::ReadOnDemand(const std::string& key) {
  const Listed* listed = Find(key);
  if (!listed) return nullptr;
  ShapeRead read = ReadShape(listed->file, Room{});
  if (!read.data) {
    LogUnreadable(listed->file, read.error);
    Unlist(key);
    return nullptr;
  }
  _onDemand.emplace(key, ProfileOnly(std::move(*read.data)));
  return &_onDemand->second;
}

void SavesManager::Load(const std::string& fileName) {
  if (!_bodies || !_generator) {
    PopUp("You have nothing to load");
    return;
  }
  const MeshData* data = Stored(fileName);
  if (!data) data = ReadOnDemand(fileName);
  if (!data) return;
  // A copy with its own radius list: shaping the pot never reaches the store, so every load
  // gives the shape as the file holds it, radii and spacing alike. The grid is the generator's
  // own (the store keeps none), in its old storage when the size fits.
  const auto radii = data->Radius() ? std::make_shared<std::vector<float>>(*data->Radius()) : nullptr;
  MeshData& shown = _generator->meshData;
  shown = MeshData(data->Faces(), data->HeightSegments(), data->Height(), radii, shown.TakeGrid());
  shown.UpdateVertices();
}

std::optional<MeshData> SavesManager::ReadFile(const std::string& key, std::string* error) {
  if (const auto reason = UnsafeNameReason(key)) {
    if (error) *error = *reason;
    return std::nullopt;
  }
  const fs::path file = plat::DataFolder::Path() / (key + ".json");
  if (!plat::Files::MayExist(file)) {
    if (error) *error = "there is no mesh file " + file.string();
    return std::nullopt;
  }
  ShapeRead read = ReadShape(file, Room{});
  if (!read.data && error) *error = "the mesh file " + file.string() + " cannot be read: " + read.error;
  return std::move(read.data);
}

bool SavesManager::FileHolds(const std::string& key) {
  std::error_code ec;
  for (fs::directory_iterator it(plat::DataFolder::Path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().stem() == key) return true;
  }
  return false;
}

bool SavesManager::Save(const std::string& name, std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (name.empty()) {
    PopUp("File name is empty.");
    return fail("the file name is empty");
  }
  if (const auto reason = UnsafeNameReason(name)) {
    LogError("Refusing to save the pot as '" + name + "': " + *reason);
    PopUp("Oops!\n" + *reason);
    return fail(*reason);
  }
  if (!_generator) {
    LogError("SavesManager has no generator to save");
    return fail("there is no shape to save");
  }
  std::string why;
  const fs::path file = plat::DataFolder::Path() / (name + ".json");
  if (!plat::Files::WriteTextAtomic(file, plat::json::Write(_generator->meshData), &why)) {
    LogError("The pot's shape could not be saved: " + why);
    return fail(why);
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
