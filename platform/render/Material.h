#pragma once
// A shader and its named properties: textures with tiling and offset, floats and colours.
//
// Shaders the GL backend draws with, and the properties each declares:
//   "Pottery"      _Diffusecolor _MainTex _BumpMap _NormalIntensity _SpecIntensity _Glossiness
//   "Standard"     _Color _MainTex _Glossiness                    (lit scenery)
//   "VertexLit"    _Color _MainTex _Glossiness                    (the same, lit at the corners:
//                                                                  large surfaces, light even across)
//   "Unlit"        _Color _MainTex                                (backdrops, sprites, markers)
// HasProperty answers from that list; setting an undeclared property is kept but unused.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "platform/render/Texture2D.h"

namespace plat {

enum class BlendMode { Opaque, Transparent, Additive };

class Material : public Object {
 public:
  explicit Material(std::string shader);
  Material(const Material& other);  // a copy with the same properties

  const std::string& shader() const { return shader_; }
  bool HasProperty(std::string_view name) const;

  void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
  std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
  void SetTextureScale(std::string_view name, const Vector2& scale);
  Vector2 GetTextureScale(std::string_view name) const;
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);
  Color GetColor(std::string_view name) const;

  // "_Color", the main colour.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }

  BlendMode blend = BlendMode::Opaque;
  bool cullBack = true;
  // Transparent materials draw after opaque ones, in increasing queue order, then far to near.
  int renderQueue = 0;

  // A named slot holds a texture (with tiling and offset), a float and a colour at once.
  struct Property {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
    float number = 0;
    Color color = Color::White();
  };
  // Every property set so far, in the order first set (diagnostics such as a scenario's dump).
  const std::vector<Property>& properties() const { return properties_; }

 private:
  Property& Slot(std::string_view name);
  const Property* Find(std::string_view name) const;

  std::string shader_;
  std::vector<Property> properties_;
};

}  // namespace plat
