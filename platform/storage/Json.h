#pragma once
// The JSON object serializer. A record type lists its persisted fields once, in declaration
// order, and gets reading and writing from that list:
//
//   class MeshData {
//     std::vector<float> _radius; float _height; ...
//    public:
//     static constexpr auto JsonFields() {
//       return std::tuple{plat::json::Field{"_radius", &MeshData::_radius}, ...};
//     }
//     void OnAfterDeserialize();  // optional; may throw json::ReadError to refuse the data
//   };
//   std::string text = plat::json::Write(data);
//   std::optional<MeshData> back = plat::json::Read<MeshData>(text, error);
//
// Members are written in the listed order, compactly. Floats are written in the shortest
// form that reads back to the same single-precision value (0.1f is written 0.1). Reading
// needs every member; a missing or mistyped member, or a number out of range, fails with an
// error that names it, and the caller gets nothing half-built.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/storage/JsonFields.h"

namespace plat {
class Texture2D;
}

namespace plat::json {

// ---- values -------------------------------------------------------------------------------

Document FloatValue(float value);
void ReadValue(const Document& j, float& out, std::string_view name);
void ReadValue(const Document& j, int32_t& out, std::string_view name);
void ReadValue(const Document& j, bool& out, std::string_view name);
void ReadValue(const Document& j, std::string& out, std::string_view name);

// A texture reference is written by asset name ({"name":"clay"}), so it resolves again in a
// later run; a name that no longer resolves, or a damaged reference, reads as no texture.
Document ToValue(const std::shared_ptr<Texture2D>& texture);
void ReadValue(const Document& j, std::shared_ptr<Texture2D>& out, std::string_view name);

inline Document ToValue(float v) { return FloatValue(v); }
inline Document ToValue(int32_t v) { return v; }
inline Document ToValue(bool v) { return v; }
inline Document ToValue(const std::string& v) { return v; }

template <Record T>
Document ToDocument(const T& record);
template <Record T>
void FromDocument(const Document& j, T& record);

template <Record T>
Document ToValue(const T& record) {
  return ToDocument(record);
}

template <class V>
Document ToValue(const std::vector<V>& list) {
  Document array = Document::array();
  for (const V& item : list) array.push_back(ToValue(item));
  return array;
}

// A shared list is written as its contents; reading gives a new list.
template <class V>
Document ToValue(const std::shared_ptr<std::vector<V>>& list) {
  return list ? ToValue(*list) : Document::array();
}

template <Record T>
void ReadValue(const Document& j, T& out, std::string_view name) {
  if (!j.is_object()) throw ReadError("member '" + std::string(name) + "' is not an object");
  FromDocument(j, out);
}

template <class V>
void ReadValue(const Document& j, std::vector<V>& out, std::string_view name) {
  if (!j.is_array()) throw ReadError("member '" + std::string(name) + "' is not an array");
  out.clear();
  out.reserve(j.size());
  for (const Document& item : j) {
    V value{};
    ReadValue(item, value, name);
    out.push_back(std::move(value));
  }
}

template <class V>
void ReadValue(const Document& j, std::shared_ptr<std::vector<V>>& out, std::string_view name) {
  auto list = std::make_shared<std::vector<V>>();
  ReadValue(j, *list, name);
  out = std::move(list);
}

// ---- records ------------------------------------------------------------------------------

template <Record T>
Document ToDocument(const T& record) {
  Document j = Document::object();
  std::apply([&](const auto&... field) { ((j[field.name] = ToValue(record.*(field.member))), ...); }, T::JsonFields());
  return j;
}

template <Record T>
void FromDocument(const Document& j, T& record) {
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const auto it = j.find(field.name);
              if (it == j.end()) throw ReadError(std::string("member '") + field.name + "' is missing");
              ReadValue(*it, record.*(field.member), field.name);
            }(),
            ...);
      },
      T::JsonFields());
  if constexpr (HasAfterRead<T>) record.OnAfterDeserialize();
}

template <Record T>
std::string Write(const T& record) {
  return ToDocument(record).dump();
}

// Parses `text` into a new record. On failure gives nothing and sets `error`. `check`, when
// given, sees the parsed document before the record is built from it and may throw ReadError to
// refuse it unbuilt (a size the caller has no room for).
template <Record T, class Check>
std::optional<T> Read(std::string_view text, std::string& error, Check&& check) {
  try {
    const Document j = Document::parse(text.begin(), text.end());
    if (!j.is_object()) throw ReadError("the document is not a JSON object");
    check(j);
    T record{};
    FromDocument(j, record);
    return record;
  } catch (const Document::exception& e) {
    error = std::string("invalid JSON: ") + e.what();
  } catch (const std::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

template <Record T>
std::optional<T> Read(std::string_view text, std::string& error) {
  return Read<T>(text, error, [](const Document&) {});
}

}  // namespace plat::json
