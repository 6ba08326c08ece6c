#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "engine/math/vector.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One point of a contact as the receiving component sees it.
struct ContactPoint2D {
  Vec2 point;
  // Unit normal pointing away from the other collider, toward the receiver.
  Vec2 normal;
  // Negative while the shapes overlap.
  float separation = 0;
};

// A contact record, as handed to OnCollision*2D and OnTrigger*2D. Every field is filled from
// the receiver's point of view: `collider` and `gameObject` are the other side, `otherCollider`
// is the receiver's own collider. A plain value: copying it keeps a snapshot of the contact.
struct Collision2D {
  static constexpr int kMaxContacts = 2;

  Collider2D* collider = nullptr;         // the other collider
  GameObject* gameObject = nullptr;       // the other collider's object (tag, layer)
  Rigidbody2D* rigidbody = nullptr;       // the body the other collider moves with, if any
  Collider2D* otherCollider = nullptr;    // the receiver's own collider
  Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body, if any
  Vec2 relativeVelocity;                  // other body's velocity minus the receiver's
  bool isTrigger = false;                 // a trigger contact (no pushing)
  int contactCount = 0;                   // 0 for trigger contacts that ended
  std::array<ContactPoint2D, kMaxContacts> contacts{};

  const ContactPoint2D& GetContact(int index) const { return contacts[index]; }
  // Copies up to out.size() contact points into `out`; returns how many were copied.
  int GetContacts(std::span<ContactPoint2D> out) const {
    int n = std::min(contactCount, static_cast<int>(out.size()));
    std::copy_n(contacts.begin(), n, out.begin());
    return n;
  }
};

}  // namespace engine
