#pragma once

#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class GameObject;

// Position, rotation (degrees about the view axis) and scale of a scene object, relative to its
// parent. World values are cached and recomputed lazily after a change up the chain; reading a
// clean transform is a couple of loads, so the hot readers stay inline.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vec3 position() const {
    if (dirty_) UpdateWorld();
    return worldPosition_;
  }
  void SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
  }
  // The world position, worked out from the parent and left uncached when this transform is not
  // clean. For a child read every frame whose parent moves every physics step (a trail on a
  // moving object): a cached read leaves the child clean, so each move of the parent walks down
  // to mark it again, into memory nothing else reads in between.
  Vec3 PeekPosition() const {
    if (!dirty_) return worldPosition_;
    if (!parent_) return localPosition_;
    // Where the parent is, without reading its turn and scale: none moves a zero offset.
    if (localPosition_ == Vec3{}) return parent_->position();
    return parent_->TransformPoint(localPosition_);
  }
  Vec3 localPosition() const { return localPosition_; }
  // A clean transform under a clean parent works its world position out at once: only the
  // position changed, and physics writes every moving body back this way each step, so the
  // passes that read positions after it find them clean and touch nothing else of it.
  void SetLocalPosition(Vec3 local) {
    localPosition_ = local;
    if (dirty_ || (parent_ && parent_->dirty_)) {
      MarkDirty();
      return;
    }
    worldPosition_ = parent_ ? parent_->WorldPoint(local) : local;
    hasChanged_ = true;
    if (!childrenMarked_) MarkChildren();
  }

  float rotation() const {  // world, degrees
    if (dirty_) UpdateWorld();
    return worldRotation_;
  }
  void SetRotation(float worldDegrees);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  // Adds to the rotation about the view axis (x and y rotations have no effect in 2D).
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }
  // Turns the object about a world point by degrees, counter-clockwise.
  void RotateAround(Vec3 point, float degrees);

  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);
  Vec3 lossyScale() const {
    if (dirty_) UpdateWorld();
    return worldScale_;
  }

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
  bool hasChanged() const { return hasChanged_; }
  void ClearHasChanged();

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty() {
    dirty_ = true;
    hasChanged_ = true;
    if (!childrenMarked_) MarkChildren();
  }
  void MarkChildren();
  // Recomputes the world values of a dirty transform (and of its dirty parents).
  void UpdateWorld() const;
  // A vector turned by the cached world rotation, forwards or back; the transform must be clean.
  Vec2 Turn(Vec2 v) const {
    return {v.x * worldCos_ - v.y * worldSin_, v.x * worldSin_ + v.y * worldCos_};
  }
  Vec2 TurnBack(Vec2 v) const {
    return {v.x * worldCos_ + v.y * worldSin_, v.x * -worldSin_ + v.y * worldCos_};
  }
  Vec3 WorldPoint(Vec3 local) const;

  // What the per-frame passes read and write of a moving object comes first: the parent, the
  // flags and both positions share the object's first cache line with its layer and activity
  // (the transform sits near the start of its GameObject), the rest the next.
  Transform* parent_ = nullptr;
  mutable bool dirty_ = true;
  bool hasChanged_ = true;
  // Every child is dirty, flagged as changed and has this bit set itself, so the whole subtree
  // is marked and moving this transform again costs nothing more: physics moves every monster
  // each step, and walking its children each time touched memory nobody reads. Cleared up the
  // chain when a child is read or its flag is cleared; a new transform has no children, so it
  // starts set.
  bool childrenMarked_ = true;
  mutable Vec3 worldPosition_;
  Vec3 localPosition_;
  mutable float worldRotation_ = 0;
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::One();
  mutable Vec3 worldScale_ = Vec3::One();
  // Cosine and sine of turnDegrees_, worked out again only when the world rotation changes: most
  // objects never turn, and every child's world position and every move of a child would
  // otherwise cost a sine and a cosine.
  mutable float turnDegrees_ = 0;
  mutable float worldCos_ = 1;
  mutable float worldSin_ = 0;
  GameObject* owner_;
  std::vector<Transform*> children_;
};

}  // namespace engine
