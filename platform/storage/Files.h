#pragma once
// Files. Every write replaces the file atomically: a temporary file in the same folder is
// written, flushed and renamed over the old one, so a crash leaves old or new, never torn.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::Files {

bool WriteBytesAtomic(const std::filesystem::path& path, const void* data, size_t size, std::string* error = nullptr);
bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);
bool WriteBytesAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error = nullptr);
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace plat::Files
