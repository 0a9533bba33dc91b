/*
 * Stores a material's values under property names and tells whether its shader declares a name.
 * Every setter goes through Slot, which adds an entry the first time a name is used; every getter
 * goes through Find, which adds nothing and leaves the getter to return a default on a miss.
 * Neither path consults the shader table, which serves HasProperty alone.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <array>

namespace plat {

namespace {
struct ShaderDeclaration {
  std::string_view shader;
  std::array<std::string_view, 6> properties;
};
// The array length of six fits the longest row, so a shader with more properties needs it raised.
constexpr ShaderDeclaration kShaders[] = {
    {"Pottery", {"_Diffusecolor", "_MainTex", "_BumpMap", "_NormalIntensity", "_SpecIntensity", "_Glossiness"}},
    {"Standard", {"_Color", "_MainTex", "_Glossiness"}},
    {"VertexLit", {"_Color", "_MainTex", "_Glossiness"}},
    {"Unlit", {"_Color", "_MainTex"}},
};
}  // namespace

Material::Material(std::string shader) : shader_(std::move(shader)) {}

// The base is default-constructed, so the name is carried over by hand below. Slots are copied by
// value but hold shared texture pointers: both materials then show the same texture objects. A new
// field must be added to this list too.
Material::Material(const Material& other)
    : Object(), blend(other.blend), cullBack(other.cullBack), renderQueue(other.renderQueue), shader_(other.shader_),
      properties_(other.properties_) {
  SetName(other.name());
}

bool Material::HasProperty(std::string_view name) const {
  for (const auto& declaration : kShaders) {
    if (declaration.shader != shader_) continue;
    return std::find(declaration.properties.begin(), declaration.properties.end(), name) != declaration.properties.end();
  }
  return false;
}

// The reference lasts only until the next new name, since push_back may move the slots; callers
// write through it at once.
Material::Property& Material::Slot(std::string_view name) {
  for (Property& p : properties_) {
    if (p.name == name) return p;
  }
  properties_.push_back(Property{std::string(name)});
  return properties_.back();
}

const Material::Property* Material::Find(std::string_view name) const {
  for (const Property& p : properties_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) { Slot(name).texture = std::move(texture); }

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
  const Property* p = Find(name);
  return p ? p->texture : nullptr;
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) { Slot(name).scale = scale; }

Vector2 Material::GetTextureScale(std::string_view name) const {
  const Property* p = Find(name);
  return p ? p->scale : Vector2{1, 1};
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) { Slot(name).offset = offset; }

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const Property* p = Find(name);
  return p ? p->offset : Vector2{0, 0};
}

void Material::SetFloat(std::string_view name, float value) { Slot(name).number = value; }

float Material::GetFloat(std::string_view name) const {
  const Property* p = Find(name);
  return p ? p->number : 0.0f;
}

void Material::SetColor(std::string_view name, const Color& value) { Slot(name).color = value; }

Color Material::GetColor(std::string_view name) const {
  const Property* p = Find(name);
  return p ? p->color : Color::White();
}

}  // namespace plat
