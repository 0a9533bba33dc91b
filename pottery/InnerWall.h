#pragma once
// Shows the pot hollow: on an object under the pot, with its own MeshFilter and MeshRenderer,
// it rebuilds the inside (InnerWallMesh) every time the pot's generator rebuilds the outside,
// and draws it with the pot's material, so design, colour and finish are the same clay.
//
//   GameObject& inside = world.CreateGameObject("Pottery Inside", &pot.transform());
//   inside.AddComponent<MeshFilter>();
//   inside.AddComponent<MeshRenderer>();
//   inside.AddComponent<InnerWall>([&](InnerWall& w) { w.pottery = &generator; });
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/MeshRenderer.h"
#include "pottery/InnerWallMesh.h"
#include "pottery/PotteryGenerator.h"

namespace Cobalune::Pottery {

class InnerWall : public plat::Component {
 public:
  // Configured per scene: the pot whose profile and material this follows.
  plat::Ref<PotteryGenerator> pottery;

  const std::shared_ptr<plat::Mesh>& mesh() const { return mesh_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Rebuild();  // after each rebuild of the outer mesh, in the same frame

  std::shared_ptr<plat::Mesh> mesh_;
  InnerWallMesh builder_;
  plat::Ref<PotteryGenerator> subscribed_;
};

}  // namespace Cobalune::Pottery
