#pragma once
// A light. Directional lights shine along their object's forward axis; point lights from
// their position, fading to nothing at their range.
#include "platform/engine/Component.h"
#include "platform/engine/Tracked.h"
#include "platform/math/Math.h"

namespace plat {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;

  static const std::vector<Light*>& all() { return Tracked<Light>::All(); }

 private:
  Tracked<Light> tracked_{this};
};

// Scene-wide lighting that no object owns.
struct RenderSettings {
  static Color& ambientLight();
};

}  // namespace plat
