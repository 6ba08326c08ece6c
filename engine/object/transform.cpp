/*
 * Turns the local placement of objects in a tree into world placement and back. The setters here
 * write local values and mark the subtree dirty, and a later read brings dirty ancestors up to
 * date before the transform itself. Code that cleans a transform or clears its changed flag must
 * also clear childrenMarked_ above it, or the parent's next move would pass it by.
 */
#include "engine/object/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"

namespace engine {

namespace {
Vec2 RotateXY(Vec2 v, float degrees) { return v.Rotated(degrees); }
// An axis scaled to nothing gives 0 here, so the inverse conversions yield 0 on that axis instead
// of infinity.
float SafeInverse(float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; }
}  // namespace

void Transform::MarkChildren() {
  // A child whose own bit is already set flags itself and goes no deeper, so only unmarked
  // branches are walked.
  for (Transform* child : children_) child->MarkDirty();
  childrenMarked_ = true;
}

void Transform::ClearHasChanged() {
  hasChanged_ = false;
  // An ancestor holds the bit only while everything below it does, so the walk stops at the
  // first transform without it.
  for (Transform* t = parent_; t && t->childrenMarked_; t = t->parent_) t->childrenMarked_ = false;
}

void Transform::UpdateWorld() const {
  if (parent_) {
    if (parent_->dirty_) parent_->UpdateWorld();
    worldPosition_ = parent_->WorldPoint(localPosition_);
    worldRotation_ = parent_->worldRotation_ + localRotation_;
    worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
    // The parent is clean now, so nothing above it still counts this transform as marked.
    parent_->childrenMarked_ = false;
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  if (worldRotation_ != turnDegrees_) {
    // The same sums as Vec2::Rotated, so cached and uncached turns agree to the bit.
    float r = worldRotation_ * kPi / 180.0f;
    worldCos_ = std::cos(r);
    worldSin_ = std::sin(r);
    turnDegrees_ = worldRotation_;
  }
  dirty_ = false;
}

// Scales, then turns, then moves; the transform must be clean. With position (10, 0), rotation 90
// and scale 2, local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Transform::WorldPoint(Vec3 local) const {
  Vec3 scaled = Vec3::Scale(local, worldScale_);
  Vec2 turned = Turn(scaled.xy());
  return {worldPosition_.x + turned.x, worldPosition_.y + turned.y, worldPosition_.z + scaled.z};
}

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkDirty();
}

void Transform::RotateAround(Vec3 point, float degrees) {
  Vec3 p = position();
  Vec2 offset = RotateXY((p - point).xy(), degrees);
  SetPosition(Vec3(point.xy() + offset, p.z));
  SetRotation(rotation() + degrees);
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  MarkDirty();
}

Vec2 Transform::right() const { return TransformDirection({1, 0}); }
Vec2 Transform::up() const { return TransformDirection({0, 1}); }

Vec3 Transform::TransformPoint(Vec3 local) const {
  if (dirty_) UpdateWorld();
  return WorldPoint(local);
}

// Undoes WorldPoint step by step in the opposite order: move, turn, scale.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  if (dirty_) UpdateWorld();
  Vec3 d = world - worldPosition_;
  Vec2 turned = TurnBack(d.xy());
  return {turned.x * SafeInverse(worldScale_.x), turned.y * SafeInverse(worldScale_.y),
          d.z * SafeInverse(worldScale_.z)};
}

Vec2 Transform::TransformDirection(Vec2 local) const {
  if (dirty_) UpdateWorld();
  return Turn(local);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // Read before the links change: afterwards the same calls would work through the new parent.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = worldRot - parent_->rotation();
      Vec3 ps = parent_->lossyScale();
      localScale_ = {worldScale.x * SafeInverse(ps.x), worldScale.y * SafeInverse(ps.y),
                     worldScale.z * SafeInverse(ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // The reads above left this transform clean, while the new parent's childrenMarked_ may be set
  // already; marking makes that bit true for the new child too.
  MarkDirty();
  owner_->OnParentChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Each name picks the first child that matches, with no way back: for "a/b" with two children
// called a, only the first is searched for b. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_->name() == head) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}

// The walk begins at the transform itself, so it counts as its own child; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

}  // namespace engine
