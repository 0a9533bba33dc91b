#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.
#include <vector>

#include "platform/math/Math.h"

namespace plat {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = Euler(degrees); }

  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(const Vector3& worldPosition);
  void SetRotation(const Quaternion& worldRotation);

  Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
  Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
  Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }

  // Turns by Euler angles in degrees, about the local axes (Self) or the world's.
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = {0, 1, 0});

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }
  Vector3 InverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1)); }

  Transform* parent() const { return parent_; }
  // Keeps the local values (the object moves with its new parent). A parent that is this
  // object or one under it is refused with a log line.
  void SetParent(Transform* parent);
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;

 private:
  Matrix4 LocalMatrix() const;
  bool IsSelfOrAncestorOf(const Transform& other) const;

  GameObject& owner_;
  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace plat
