#pragma once
// The soft sound of clay under the fingers. It follows the drag: silent while the pointer is
// still, off the clay or not pressed, and louder the faster a held pointer moves over the clay
// (the shaping marker shows while the pointer is over it).
#include "platform/engine/Component.h"
#include "platform/services/Audio.h"

namespace Cobalune::Pottery {

class ShapingSound : public plat::Component {
 public:
  plat::Ref<plat::GameObject> selector;  // the shaping marker; configured per scene
  // Pointer speed, in screen heights per second, for the full sound.
  static constexpr float kFullSpeed = 1.2f;
  static constexpr const char* kSound = "shaping";

  // How loud a drag of `pixels` in `seconds` on a screen `height` pixels high sounds (0-1).
  static float Loudness(float pixels, float seconds, float height);

  const plat::Audio::Loop& sound() const { return sound_; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override { sound_.Stop(); }

 private:
  bool OnTheClay() const;

  plat::Audio::Loop sound_;
  plat::Vector3 last_{0};
  bool held_ = false;  // the pointer was on the clay and pressed last frame
};

}  // namespace Cobalune::Pottery
