#pragma once
// The wheel's hum, on the wheel head: it loops while the head shows and grows with the speed
// of the spin it turns with, so the slow turn in the kiln is a murmur under the fire.
#include "platform/engine/Component.h"
#include "platform/services/Audio.h"
#include "workshop/RotateAround.h"

namespace Cobalune::Pottery {

class WheelHum : public plat::Component {
 public:
  plat::Ref<Demo::RotateAround> spin;      // configured per scene
  static constexpr float kFullSpeed = 90;  // degrees per second for the full hum
  static constexpr const char* kSound = "wheel";

  const plat::Audio::Loop& hum() const { return hum_; }

 protected:
  void OnEnable() override { hum_.Play(kSound, Level()); }
  void Update() override { hum_.SetVolume(Level()); }
  void OnDisable() override { hum_.Stop(); }

 private:
  float Level() const;

  plat::Audio::Loop hum_;
};

}  // namespace Cobalune::Pottery
