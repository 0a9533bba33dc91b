/*
 * Keeps only local values and works out world ones by recursing up the parent chain on each call,
 * with nothing cached. The world setters convert back through the parent before storing. The
 * hierarchy is linked both ways, parent_ up and children_ down, and SetParent changes both
 * together while keeping it free of loops.
 */
#include "platform/engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace plat {

Matrix4 Transform::LocalMatrix() const {
  const Matrix4 t = glm::translate(Matrix4(1), localPosition_);
  const Matrix4 r = glm::mat4_cast(localRotation_);
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
  // (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
  return glm::scale(t * r, localScale_);
}

Matrix4 Transform::localToWorldMatrix() const { return parent_ ? parent_->localToWorldMatrix() * LocalMatrix() : LocalMatrix(); }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetPosition(const Vector3& worldPosition) {
  // Needs a nonzero scale on every axis up the parent chain, or the matrix has no inverse.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation;
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion turn = Euler(eulerDegrees);
  if (space == Space::Self) {
    localRotation_ = localRotation_ * turn;
  } else {
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    SetRotation(turn * rotation());
  }
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  const Vector3 forward = glm::normalize(worldTarget - position());
  SetRotation(glm::quatLookAtLH(forward, worldUp));
}

bool Transform::IsSelfOrAncestorOf(const Transform& other) const {
  for (const Transform* t = &other; t; t = t->parent_) {
    if (t == this) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent) {
  if (parent && IsSelfOrAncestorOf(*parent)) {
    // The hierarchy would become a loop, and every walk up it would never end.
    Debug::LogError("'" + owner_.name() + "' cannot be put under '" + parent->gameObject().name() +
                    "': it is that object or holds it");
    return;
  }
  // Setting the same parent again moves this child to the end of the list.
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == childName) return child;
  }
  return nullptr;
}

}  // namespace plat
