/*
 * Keeps the pot's inside in step with its outside by rebuilding on the pot's change event while
 * enabled.
 */
#include "pottery/InnerWall.h"
#include "platform/engine/Debug.h"

namespace Cobalune::Pottery {

void InnerWall::Awake() {
  mesh_ = std::make_shared<plat::Mesh>();
  mesh_->SetName("Inner wall");
  mesh_->MarkDynamic();
  if (auto* filter = GetComponent<plat::MeshFilter>()) {
    // The filter shares this mesh, so later rebuilds show without assigning it again.
    filter->sharedMesh = mesh_;
  } else {
    plat::Debug::LogError("InnerWall on '" + gameObject().name() + "' has no MeshFilter to show the inside");
  }
}

void InnerWall::OnEnable() {
  if (!pottery) return;
  // Remembered so that OnDisable unsubscribes from this same pot even if the public field has been
  // pointed at another since.
  subscribed_ = pottery;
  pottery->OnPotteryChange.Add(this, &InnerWall::Rebuild);
  // Changes made while disabled raised no call here, so catch up now.
  Rebuild();
}

void InnerWall::OnDisable() {
  if (subscribed_) subscribed_->OnPotteryChange.Remove(this, &InnerWall::Rebuild);
  subscribed_ = nullptr;
}

void InnerWall::Rebuild() {
  if (!pottery) return;
  builder_.Build(pottery->meshData, *mesh_);
  // The pot's material may be swapped (a finish, a renderer's own copy): follow it.
  plat::MeshRenderer* outside = pottery->MeshRenderer();
  plat::MeshRenderer* inside = GetComponent<plat::MeshRenderer>();
  if (outside && inside && inside->sharedMaterial != outside->sharedMaterial) inside->sharedMaterial = outside->sharedMaterial;
}

}  // namespace Cobalune::Pottery
