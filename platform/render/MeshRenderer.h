#pragma once
// MeshFilter holds the mesh an object shows; MeshRenderer draws it with a material.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Tracked.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace plat {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;
};

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Material> sharedMaterial;

  // This renderer's own material: copied from the shared one on first use, so changing it
  // changes no other object.
  const std::shared_ptr<Material>& material();

  static const std::vector<MeshRenderer*>& all() { return Tracked<MeshRenderer>::All(); }

 private:
  bool ownsMaterial_ = false;
  Tracked<MeshRenderer> tracked_{this};
};

}  // namespace plat
