#pragma once
// Keeps its object spinning about its local vertical axis (the pot on the wheel).
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace Cobalune::Pottery::Demo {

class RotateAround : public plat::Component {
 public:
  float _speed = 0;  // degrees per second

 protected:
  void Update() override { transform().Rotate({0, _speed * plat::Time::deltaTime(), 0}); }
};

}  // namespace Cobalune::Pottery::Demo
