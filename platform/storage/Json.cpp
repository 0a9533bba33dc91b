#include "platform/storage/Json.h"

#include <cstdlib>

namespace plat::json {

namespace {
[[noreturn]] void Mistyped(std::string_view name, const char* expected) {
  throw ReadError("member '" + std::string(name) + "' is not " + expected);
}
}  // namespace

Document FloatValue(float value) {
  if (!std::isfinite(value)) return nullptr;  // JSON has no such numbers
  // The shortest text that reads back to this float, held as the double of that text, so
  // that the writer's shortest double form prints the same digits.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text - 1, value);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

void ReadValue(const Document& j, float& out, std::string_view name) {
  if (!j.is_number()) Mistyped(name, "a number");
  const double value = j.get<double>();
  if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
    throw ReadError("member '" + std::string(name) + "' is out of range");
  }
  out = static_cast<float>(value);
}

void ReadValue(const Document& j, int32_t& out, std::string_view name) {
  if (!j.is_number_integer()) Mistyped(name, "an integer");
  const auto limits = std::pair{int64_t(std::numeric_limits<int32_t>::min()), int64_t(std::numeric_limits<int32_t>::max())};
  if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(limits.second)
                             : j.get<int64_t>() < limits.first || j.get<int64_t>() > limits.second) {
    throw ReadError("member '" + std::string(name) + "' is out of range");
  }
  out = static_cast<int32_t>(j.get<int64_t>());
}

void ReadValue(const Document& j, bool& out, std::string_view name) {
  if (!j.is_boolean()) Mistyped(name, "true or false");
  out = j.get<bool>();
}

void ReadValue(const Document& j, std::string& out, std::string_view name) {
  if (!j.is_string()) Mistyped(name, "a string");
  out = j.get<std::string>();
}

}  // namespace plat::json
