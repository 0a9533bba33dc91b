#pragma once
// Named assets: textures generated at build time into the assets folder and loaded on first
// use. A texture reference is stored by its name, so it resolves again in a later run.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture2D.h"

namespace plat::Assets {

void SetDirectory(const std::filesystem::path& directory);
const std::filesystem::path& Directory();

// "<directory>/<name>.png", decoded once and kept. Nothing (and a log line) when missing.
std::shared_ptr<Texture2D> Texture(std::string_view name);
// Starts reading and decoding these on other threads, so that the first Texture() of each
// finds it done or nearly: for the first scene's pictures while the window opens.
void Preload(std::initializer_list<std::string_view> names);
// Makes a texture made in code findable by its name.
void Register(std::shared_ptr<Texture2D> texture);
// Forgets every loaded texture (tests).
void Reset();

}  // namespace plat::Assets
