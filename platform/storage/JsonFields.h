#pragma once
// What a record header needs to list its persisted fields (see Json.h): the field list, the
// error a record's check may throw and the document type's name, without the JSON library
// itself, which only the sources that read or write records take in (through Json.h).
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

namespace plat::json {

using Document = nlohmann::ordered_json;

struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class T, class M>
struct Field {
  const char* name;
  M T::*member;
};
// Spelled out for compilers without class template argument deduction for aggregates (clang 14).
template <class T, class M>
Field(const char*, M T::*) -> Field<T, M>;

template <class T>
concept Record = requires {
  T::JsonFields();
};

template <class T>
concept HasAfterRead = requires(T t) {
  t.OnAfterDeserialize();
};

}  // namespace plat::json
