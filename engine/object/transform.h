#pragma once

#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class GameObject;

// Position, rotation (degrees about the view axis) and scale of a scene object, relative to its
// parent. World values are cached and recomputed lazily after a change up the chain.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 local);

  float rotation() const;  // world, degrees
  void SetRotation(float worldDegrees);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  // Adds to the rotation about the view axis (x and y rotations have no effect in 2D).
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }
  // Turns the object about a world point by degrees, counter-clockwise.
  void RotateAround(Vec3 point, float degrees);

  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);
  Vec3 lossyScale() const;

  // World axes of the object (unit length).
  Vec2 right() const;
  Vec2 up() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec2 TransformDirection(Vec2 local) const;

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_[index]; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  // Direct child with that name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  // Set whenever this transform or one above it changes; readers such as physics clear it.
  bool hasChanged = true;

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void UpdateWorld() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::One();

  mutable bool dirty_ = true;
  mutable Vec3 worldPosition_;
  mutable float worldRotation_ = 0;
  mutable Vec3 worldScale_ = Vec3::One();
};

}  // namespace engine
