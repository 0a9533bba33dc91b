#pragma once
// Named assets: textures generated at build time into the assets folder and loaded on first
// use. A texture reference is stored by its name, so it resolves again in a later run.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture2D.h"

namespace plat::Assets {

void SetDirectory(const std::filesystem::path& directory);
const std::filesystem::path& Directory();

// "<directory>/<name>.png", decoded once and kept. Nothing (and a log line) when missing or
// damaged; see Preload for a preloaded picture damaged past its header.
std::shared_ptr<Texture2D> Texture(std::string_view name);
// Starts reading and decoding this picture on another thread. Its Texture() then comes at once,
// with the size its file declares, and its pixels are waited for at the first look at them
// (usually the first draw): a scene goes on building, and its shaders compile, while its many
// pictures decode side by side. One found damaged only then stays clear, at its size, with a
// log line.
void Preload(std::string_view name);
// Makes a texture made in code findable by its name.
void Register(std::shared_ptr<Texture2D> texture);
// Forgets every loaded texture (tests).
void Reset();

}  // namespace plat::Assets
