#include "engine/physics/physics_world_2d.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/object/game_object.h"
#include "engine/object/prefetch.h"
#include "engine/object/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/time/time.h"

namespace engine {

using physics::Aabb;
using physics::ConvexPiece;
using physics::GridEntry;
using physics::Manifold;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Depth of a body no anchor reaches; one more than it stays out of reach.
constexpr int32_t kNoLevel = 1 << 29;

Vec2 CosSin(float degrees) {
  float r = degrees * kDegToRad;
  return {std::cos(r), std::sin(r)};
}

Vec2 Rotate(Vec2 v, Vec2 cs) { return {cs.x * v.x - cs.y * v.y, cs.y * v.x + cs.x * v.y}; }

// A fixed direction per pair of bodies, for pushing apart two centres that coincide.
Vec2 PairDirection(int32_t a, int32_t b) {
  uint32_t hash = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
  float angle = static_cast<float>((hash * 2654435761u) >> 8) * (6.28318530718f / 16777216.0f);
  return {std::cos(angle), std::sin(angle)};
}

// The objects physics polls each step lie all over the heap: asking for the next ones early
// lets their cache misses overlap.
constexpr size_t kLookAhead = 8;

// Objects on a layer outside the table count as on the first layer.
int LayerOf(const GameObject* go) {
  int layer = go->layer();
  return layer >= 0 && layer < LayerTable::kCount ? layer : 0;
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(PhysicsSettings2D settings)
    : settings_(settings), grid_(settings.cellSize) {
  settings_.separationPasses = std::max(2, settings_.separationPasses);
  settings_.contactMargin = std::fmax(0.0f, settings_.contactMargin);
  bodies_.emplace_back();
  bodies_[0].type = Rigidbody2D::BodyType::Static;
  pos_.emplace_back();
  start_.emplace_back();
  predicted_.emplace_back();
  vel_.emplace_back();
  target_.emplace_back();
  rot_.emplace_back(1.0f, 0.0f);
  invMass_.push_back(0);
  damping_.push_back(0);
  angularVelocity_.push_back(0);
  motion_.push_back(0);
  proxies_.reserve(1024);
  circles_.reserve(1024);
  contacts_.reserve(1024);
  previous_.reserve(1024);
  bucketStart_.reserve(256);
  pendingExits_.reserve(64);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // Components that outlive the system forget it.
  for (Proxy& p : proxies_) {
    if (p.collider) {
      p.collider->physics_ = nullptr;
      p.collider->slot_ = -1;
    }
  }
  for (size_t i = 1; i < bodies_.size(); ++i) {
    if (Rigidbody2D* rb = bodies_[i].component) {
      rb->velocity_ = vel_[i];
      rb->angularVelocity_ = angularVelocity_[i];
      rb->physics_ = nullptr;
      rb->slot_ = -1;
    }
  }
}

PhysicsWorld2D* PhysicsWorld2D::Find() {
  return World::HasCurrent() ? World::Current().GetSystem<PhysicsWorld2D>() : nullptr;
}

void PhysicsWorld2D::BeginFrame() { silent_ = false; }

void PhysicsWorld2D::OnSceneUnloading() { silent_ = true; }

void PhysicsWorld2D::FixedStep() { Step(Time::fixedDeltaTime()); }

int PhysicsWorld2D::contactCount() const {
  int n = 0;
  for (const ContactRecord& r : contacts_) n += r.state != kEnded && !(r.flags & kDead);
  return n;
}

// ---- registration ----

bool PhysicsWorld2D::WantsFinder(const Proxy& p) const {
  return p.body > 0 && (motion_[p.body] & kMoves);
}

uint32_t PhysicsWorld2D::KeyOf(int32_t slot) const {
  const Proxy& p = proxies_[slot];
  bool centred = p.circle && p.body > 0 && circles_[slot].local == Vec2{};
  return GridEntry::Pack(static_cast<uint32_t>(slot), p.layer, p.finder, p.trigger, p.circle,
                         centred);
}

int32_t PhysicsWorld2D::FindBodyFor(const Collider2D* c) const {
  for (const Transform* t = &c->transform(); t; t = t->parent()) {
    for (const auto& comp : t->gameObject()->components()) {
      if (!comp->GetType().IsA(Rigidbody2D::StaticType())) continue;
      const auto* rb = static_cast<const Rigidbody2D*>(comp.get());
      if (rb->physics_ == this && rb->slot_ > 0) return rb->slot_;
    }
  }
  return 0;
}

void PhysicsWorld2D::Attach(int32_t slot, int32_t body) {
  Proxy& p = proxies_[slot];
  p.body = body;
  p.prevInBody = -1;
  p.nextInBody = -1;
  if (body > 0) {
    Body& b = bodies_[body];
    p.nextInBody = b.firstProxy;
    if (b.firstProxy >= 0) proxies_[b.firstProxy].prevInBody = slot;
    b.firstProxy = slot;
    if (p.transform != b.transform) ++b.childProxies;
  }
  p.finder = WantsFinder(p);
}

void PhysicsWorld2D::Detach(int32_t slot) {
  Proxy& p = proxies_[slot];
  if (p.body > 0) {
    Body& b = bodies_[p.body];
    if (p.prevInBody >= 0) {
      proxies_[p.prevInBody].nextInBody = p.nextInBody;
    } else {
      b.firstProxy = p.nextInBody;
    }
    if (p.nextInBody >= 0) proxies_[p.nextInBody].prevInBody = p.prevInBody;
    if (p.transform != b.transform) --b.childProxies;
  }
  const int32_t body = p.body;
  p.body = 0;
  p.prevInBody = p.nextInBody = -1;
  p.finder = false;
  UpdateSweepRadius(body);
}

void PhysicsWorld2D::Reattach(int32_t slot) {
  int32_t body = FindBodyFor(proxies_[slot].collider);
  if (body == proxies_[slot].body) return;
  // Another body owns the collider now: its contacts start over.
  EndContactsOf(slot);
  Detach(slot);
  Attach(slot, body);
  RebuildShape(slot);
}

void PhysicsWorld2D::AddCollider(Collider2D* c) {
  if (c->slot_ >= 0) return;
  int32_t slot;
  if (!freeProxies_.empty()) {
    slot = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    slot = static_cast<int32_t>(proxies_.size());
    proxies_.emplace_back();
    circles_.emplace_back();
    listens_.push_back(0);
    ranges_.emplace_back();
    previousRanges_.emplace_back();
    // The per-slot tables of a step grow with the slots; doubling keeps that out of steady play.
    if (ownerStart_.capacity() <= proxies_.size()) {
      const size_t room = 2 * (proxies_.size() + 1);
      ownerStart_.reserve(room);
      fill_.reserve(room);
      reverseStart_.reserve(room);
      wallSlots_.reserve(room);
      queryStamp_.reserve(room);
    }
    ReservePerStep();
  }
  Proxy& p = proxies_[slot];
  p = Proxy{};
  p.collider = c;
  p.object = c->gameObject();
  p.transform = &p.object->transform();
  world_ = &p.object->world();
  p.layer = LayerOf(p.object);
  p.trigger = c->isTrigger_;
  circles_[slot] = Circle{};
  ranges_[slot] = Range{};
  previousRanges_[slot] = Range{};
  RefreshListens(slot);
  c->physics_ = this;
  c->slot_ = slot;
  ++colliderCount_;
  Attach(slot, FindBodyFor(c));
  RebuildShape(slot);
  Settle();
}

void PhysicsWorld2D::ReservePerStep() {
  // Room for a crowd's worth of pairs per collider, so that steps do not allocate while a crowd
  // packs together.
  constexpr size_t kPairsPerCollider = 8;
  const size_t room = proxies_.size() * kPairsPerCollider;
  if (contacts_.capacity() >= room) return;
  const size_t grown = 2 * room;
  contacts_.reserve(grown);
  previous_.reserve(grown);
  found_.reserve(grown);
  sortedFound_.reserve(grown);
  circleConstraints_.reserve(grown);
  constraintOffsets_.reserve(grown);
  pieceConstraints_.reserve(grown);
  constraintBucket_.reserve(grown);
  lastPassOrder_.reserve(grown);
  reverse_.reserve(2 * grown);
  if (entryPairs_.size() < grown) entryPairs_.resize(grown);
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
  int32_t slot = c->slot_;
  if (slot < 0) return;
  EndContactsOf(slot);
  LeaveGrid(slot);
  Detach(slot);
  proxies_[slot] = Proxy{};
  circles_[slot] = Circle{};
  ranges_[slot] = Range{};
  freeProxies_.push_back(slot);
  c->slot_ = -1;
  c->physics_ = nullptr;
  c->localPieces_.clear();
  c->worldPieces_.clear();
  --colliderCount_;
  Settle();
}

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
  if (rb->slot_ >= 0) return;
  int32_t slot;
  if (!freeBodies_.empty()) {
    slot = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    slot = static_cast<int32_t>(bodies_.size());
    bodies_.emplace_back();
    pos_.emplace_back();
    start_.emplace_back();
    predicted_.emplace_back();
    vel_.emplace_back();
    target_.emplace_back();
    rot_.emplace_back();
    invMass_.push_back(0);
    damping_.push_back(0);
    angularVelocity_.push_back(0);
    motion_.push_back(0);
  }
  Body& b = bodies_[slot];
  b = Body{};
  b.component = rb;
  b.transform = &rb->transform();
  Vec3 p = b.transform->position();
  pos_[slot] = start_[slot] = predicted_[slot] = p.xy();
  b.z = p.z;
  SetRotation(slot, b.transform->rotation());
  vel_[slot] = rb->velocity_;
  angularVelocity_[slot] = rb->angularVelocity_;
  rb->physics_ = this;
  rb->slot_ = slot;
  ApplyBodySettings(slot);
  ++bodyCount_;
  // Colliders on this object and below it move with this body now.
  rb->gameObject()->ForEachInSubtree(Collider2D::StaticType(), false, [&](Component* comp) {
    auto* c = static_cast<Collider2D*>(comp);
    if (c->physics_ == this && c->slot_ >= 0) Reattach(c->slot_);
  });
  Settle();
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
  int32_t slot = rb->slot_;
  if (slot <= 0) return;
  rb->velocity_ = vel_[slot];
  rb->angularVelocity_ = angularVelocity_[slot];
  // Hidden from FindBodyFor, so the colliders fall back to the next body up or turn static.
  rb->slot_ = -1;
  while (bodies_[slot].firstProxy >= 0) {
    int32_t first = bodies_[slot].firstProxy;
    EndContactsOf(first);
    Detach(first);
    if (!proxies_[first].object->activeInHierarchy()) {
      // Its object is being switched off with the body, and the collider's own OnDisable comes
      // in the same pass: rebuilt as a static collider now, it would be in the grid only to be
      // taken out again (a pool's return does this for every bullet and monster).
      LeaveGrid(first);
      continue;
    }
    Attach(first, FindBodyFor(proxies_[first].collider));
    RebuildShape(first);
  }
  bodies_[slot] = Body{};
  invMass_[slot] = 0;
  vel_[slot] = {};
  motion_[slot] = 0;
  freeBodies_.push_back(slot);
  rb->physics_ = nullptr;
  --bodyCount_;
  Settle();
}

void PhysicsWorld2D::ApplyBodySettings(int32_t slot) {
  Body& b = bodies_[slot];
  const Rigidbody2D* rb = b.component;
  b.type = rb->bodyType_;
  b.simulated = rb->simulated_;
  bool dynamic = b.type == Rigidbody2D::BodyType::Dynamic;
  invMass_[slot] = dynamic ? 1.0f / rb->mass_ : 0.0f;
  damping_[slot] = dynamic ? rb->linearDamping_ : 0.0f;
  uint8_t motion = motion_[slot] & kHasTarget;
  if (b.simulated && b.type != Rigidbody2D::BodyType::Static) motion |= kMoves;
  if (dynamic) motion |= kDynamic;
  motion_[slot] = motion;
  if (b.type == Rigidbody2D::BodyType::Static) vel_[slot] = {};
}

void PhysicsWorld2D::OnBodySettingsChanged(Rigidbody2D* rb) {
  int32_t slot = rb->slot_;
  if (slot <= 0) return;
  ApplyBodySettings(slot);
  // Colliders whose part changes (finding pairs, being in the grid) start their contacts over.
  scratchSlots_.clear();
  for (int32_t p = bodies_[slot].firstProxy; p >= 0; p = proxies_[p].nextInBody) {
    scratchSlots_.push_back(p);
  }
  for (size_t i = 0; i < scratchSlots_.size(); ++i) {
    int32_t p = scratchSlots_[i];
    const Proxy& proxy = proxies_[p];
    if (proxy.body != slot) continue;
    bool finder = WantsFinder(proxy);
    bool inGrid = bodies_[slot].simulated && !proxy.collider->worldPieces_.empty();
    if (finder == proxy.finder && inGrid == proxy.inGrid) continue;
    EndContactsOf(p);
    RebuildShape(p);
  }
  Settle();
}

void PhysicsWorld2D::OnShapeChanged(Collider2D* c) {
  if (c->slot_ < 0) return;
  RebuildShape(c->slot_);
  Settle();
}

void PhysicsWorld2D::OnTriggerChanged(Collider2D* c) {
  int32_t slot = c->slot_;
  if (slot < 0) return;
  Proxy& p = proxies_[slot];
  p.trigger = c->isTrigger_;
  if (p.inGrid) grid_.Update(static_cast<uint32_t>(slot), KeyOf(slot), p.body, ProxyBounds(slot));
  UpdateSweepRadius(p.body);
}

// ---- shapes ----

void PhysicsWorld2D::SetRotation(int32_t body, float degrees) {
  bodies_[body].rotation = degrees;
  rot_[body] = CosSin(degrees);
}

void PhysicsWorld2D::RebuildShape(int32_t slot) {
  Proxy& p = proxies_[slot];
  Collider2D* c = p.collider;
  p.layer = LayerOf(p.object);
  p.finder = WantsFinder(p);
  c->worldPieces_.clear();
  c->BuildWorldPieces(c->worldPieces_);
  c->worldPieces_.erase(std::remove_if(c->worldPieces_.begin(), c->worldPieces_.end(),
                                       [](const ConvexPiece& piece) { return piece.count == 0; }),
                        c->worldPieces_.end());
  c->localPieces_.clear();
  if (p.body > 0) {
    // Relative to the body's transform (a pending teleport included), then placed where
    // physics holds the body, like every attached collider.
    const Transform* bt = bodies_[p.body].transform;
    Vec2 inverse = CosSin(-bt->rotation());
    Vec2 offset = -Rotate(bt->position().xy(), inverse);
    for (ConvexPiece& piece : c->worldPieces_) {
      c->localPieces_.push_back(piece.Transformed(offset, inverse));
      piece = c->localPieces_.back().Transformed(pos_[p.body], rot_[p.body]);
    }
  } else {
    c->localPieces_ = c->worldPieces_;
  }
  p.circle = c->worldPieces_.size() == 1 && c->worldPieces_[0].count == 1;
  p.innerRadius = c->worldPieces_.empty() ? 0.0f : c->worldPieces_[0].InnerRadius();
  circles_[slot] = p.circle ? Circle{c->localPieces_[0].v[0], c->localPieces_[0].radius} : Circle{};
  UpdateGrid(slot);
  Proxy& now = proxies_[slot];
  const bool movingPiece = now.finder && !now.circle && now.inGrid;
  if (movingPiece != now.countedMoving) {
    movingPieces_ += movingPiece ? 1 : -1;
    now.countedMoving = movingPiece;
  }
  UpdateSweepRadius(now.body);
}

void PhysicsWorld2D::UpdateSweepRadius(int32_t body) {
  if (body <= 0) return;
  float radius = kInf;
  float reach = 0;
  uint32_t layers = 0;
  for (int32_t s = bodies_[body].firstProxy; s >= 0; s = proxies_[s].nextInBody) {
    const Proxy& p = proxies_[s];
    if (p.trigger || !p.inGrid || p.innerRadius <= 0) continue;
    radius = physics::Min(radius, p.innerRadius);
    layers |= 1u << p.layer;
    for (const ConvexPiece& piece : p.collider->localPieces_) {
      for (int k = 0; k < piece.count; ++k) {
        reach = physics::Max(reach, piece.v[k].Magnitude() + piece.radius);
      }
    }
  }
  bodies_[body].sweepRadius = radius == kInf ? 0.0f : radius;
  bodies_[body].sweepReach = reach;
  bodies_[body].sweepLayers = layers;
}

Vec2 PhysicsWorld2D::CircleCenter(uint32_t slot) const {
  const Proxy& p = proxies_[slot];
  return p.body > 0 ? pos_[p.body] + Rotate(circles_[slot].local, rot_[p.body])
                    : circles_[slot].local;
}

void PhysicsWorld2D::PlaceMovingPieces() {
  if (movingPieces_ == 0) return;
  for (size_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& p = proxies_[i];
    if (!p.countedMoving) continue;
    Collider2D* c = p.collider;
    for (size_t k = 0; k < c->localPieces_.size(); ++k) {
      c->worldPieces_[k] = c->localPieces_[k].Transformed(pos_[p.body], rot_[p.body]);
    }
  }
}

void PhysicsWorld2D::RefreshMovingBounds() {
  gridStale_ = false;
  using Grid = physics::BroadphaseGrid;
  grid_.RefreshFinders([&](const GridEntry& e, Aabb& box) {
    if (!e.circle()) {
      box = ProxyBounds(static_cast<int32_t>(e.slot()));
      return static_cast<int>(Grid::kResized);
    }
    const Vec2 center =
        e.centred() ? pos_[e.body] : pos_[e.body] + Rotate(circles_[e.slot()].local, rot_[e.body]);
    const float r = (e.box.max.x - e.box.min.x) * 0.5f;
    box = {{center.x - r, center.y - r}, {center.x + r, center.y + r}};
    return static_cast<int>(Grid::kMoved);
  });
}

void PhysicsWorld2D::FreshenGrid() const {
  // Queries after a step bring the grid up to where the solver left the bodies; that is
  // bookkeeping of a cache, not a change a caller of a const query could see.
  if (gridStale_) const_cast<PhysicsWorld2D*>(this)->RefreshMovingBounds();
}

Aabb PhysicsWorld2D::ProxyBounds(int32_t slot) const {
  float half = settings_.contactMargin * 0.5f;
  if (proxies_[slot].circle) {
    Vec2 center = CircleCenter(static_cast<uint32_t>(slot));
    float r = circles_[slot].radius + half;
    return {{center.x - r, center.y - r}, {center.x + r, center.y + r}};
  }
  const auto& pieces = proxies_[slot].collider->worldPieces_;
  Aabb box = pieces[0].Bounds();
  for (size_t i = 1; i < pieces.size(); ++i) box = box.Union(pieces[i].Bounds());
  return box.Expanded(half);
}

void PhysicsWorld2D::LeaveGrid(int32_t slot) {
  Proxy& p = proxies_[slot];
  if (p.inGrid) grid_.Remove(static_cast<uint32_t>(slot));
  p.inGrid = false;
  if (p.countedMoving) --movingPieces_;
  p.countedMoving = false;
}

void PhysicsWorld2D::UpdateGrid(int32_t slot) {
  Proxy& p = proxies_[slot];
  bool want = !p.collider->worldPieces_.empty() && (p.body == 0 || bodies_[p.body].simulated);
  if (want) {
    if (p.inGrid) {
      grid_.Update(static_cast<uint32_t>(slot), KeyOf(slot), p.body, ProxyBounds(slot));
    } else {
      grid_.Insert(static_cast<uint32_t>(slot), KeyOf(slot), p.body, ProxyBounds(slot));
      p.inGrid = true;
    }
  } else if (p.inGrid) {
    grid_.Remove(static_cast<uint32_t>(slot));
    p.inGrid = false;
    EndContactsOf(slot);
  }
}

// ---- the step ----

void PhysicsWorld2D::Step(float dt) {
  if (dt <= 0) return;
  SyncFromTransforms();
  Integrate(dt);
  FindContacts();
  OrderConstraints();
  Separate();
  Finish(dt);
  DeliverContacts();
}

void PhysicsWorld2D::SyncFromTransforms() {
  for (size_t i = 1; i < bodies_.size(); ++i) {
    if (i + kLookAhead < bodies_.size() && bodies_[i + kLookAhead].transform) {
      Prefetch(bodies_[i + kLookAhead].transform);
    }
    Body& b = bodies_[i];
    b.teleported = false;
    if (!b.component || !b.transform->hasChanged()) continue;
    Vec3 p = b.transform->position();
    pos_[i] = p.xy();
    b.z = p.z;
    SetRotation(static_cast<int32_t>(i), b.transform->rotation());
    b.teleported = true;
    b.transform->ClearHasChanged();
  }
  // Several colliders may share a transform: its flag is cleared once all have seen it.
  movedTransforms_.clear();
  const uint64_t changes = world_ ? world_->componentChanges() : 0;
  const bool relisten = changes != listenedChanges_;
  listenedChanges_ = changes;
  uint32_t walls = 0;
  wallSlots_.clear();
  for (size_t i = 0; i < proxies_.size(); ++i) {
    if (i + kLookAhead < proxies_.size() && proxies_[i + kLookAhead].object) {
      const GameObject* ahead = proxies_[i + kLookAhead].object;
      Prefetch(&ahead->transform());
      if (relisten) Prefetch(&ahead->components());
    }
    Proxy& p = proxies_[i];
    if (!p.collider) continue;
    const auto slot = static_cast<int32_t>(i);
    if (relisten) RefreshListens(slot);
    const bool own = p.body > 0 && p.transform == bodies_[p.body].transform;
    // The body's own transform was read (and its flag cleared) above.
    const bool moved = !own && p.transform->hasChanged();
    if (moved) movedTransforms_.push_back(p.transform);
    if (moved && FindBodyFor(p.collider) != p.body) {
      // Moved or re-parented on its own: it belongs to another body now.
      Reattach(slot);
    } else if (moved || (p.body > 0 && bodies_[p.body].teleported)) {
      RebuildShape(slot);
    } else if (LayerOf(p.object) != p.layer) {
      p.layer = LayerOf(p.object);
      if (p.inGrid)
        grid_.Update(static_cast<uint32_t>(slot), KeyOf(slot), p.body, ProxyBounds(slot));
      UpdateSweepRadius(p.body);
    }
    if (p.inGrid && !p.trigger && invMass_[p.body] == 0) {
      walls |= 1u << p.layer;
      wallSlots_.push_back(slot);
    }
  }
  wallLayers_ = walls;
  for (Transform* t : movedTransforms_) t->ClearHasChanged();
}

void PhysicsWorld2D::Integrate(float dt) {
  const size_t n = bodies_.size();
  for (size_t i = 1; i < n; ++i) {
    start_[i] = pos_[i];
    const uint8_t motion = motion_[i];
    if (!(motion & kMoves)) {
      motion_[i] = motion & ~(kHasTarget | kMovedByTarget);
      predicted_[i] = pos_[i];
      continue;
    }
    if (motion & kDynamic) vel_[i] *= 1.0f / (1.0f + dt * damping_[i]);
    if (motion & kHasTarget) {
      pos_[i] = target_[i];
      motion_[i] = (motion & ~kHasTarget) | kMovedByTarget;
    } else {
      pos_[i] += vel_[i] * dt;
      motion_[i] = motion & ~kMovedByTarget;
    }
    predicted_[i] = pos_[i];
    if (angularVelocity_[i] != 0) {
      SetRotation(static_cast<int32_t>(i), bodies_[i].rotation + angularVelocity_[i] * dt);
    }
  }
  PlaceMovingPieces();
  RefreshMovingBounds();
}

void PhysicsWorld2D::PiecePair(const GridEntry& x, const GridEntry& y) {
  const float halfMargin = settings_.contactMargin * 0.5f;
  const int layerX = x.layer(), layerY = y.layer();
  const bool trigger = x.trigger() || y.trigger();
  const bool push = !trigger && ((matrix_.PushMask(layerX) >> layerY) & 1u) &&
                    (invMass_[x.body] > 0 || invMass_[y.body] > 0);
  const uint32_t slotX = x.slot(), slotY = y.slot();
  const ConvexPiece *px, *py;
  ConvexPiece scratchX, scratchY;
  const int nx = PiecesOf(slotX, px, scratchX);
  const int ny = PiecesOf(slotY, py, scratchY);
  bool touching = false;
  for (int ix = 0; ix < nx; ++ix) {
    const Aabb boxX = px[ix].Bounds().Expanded(halfMargin);
    for (int iy = 0; iy < ny; ++iy) {
      if (!boxX.Overlaps(py[iy].Bounds().Expanded(halfMargin))) continue;
      if (push) {
        pieceConstraints_.push_back(
            {x.body, y.body, slotX, slotY, static_cast<int16_t>(ix), static_cast<int16_t>(iy)});
      }
      Manifold m;
      touching = touching || physics::Collide(px[ix], {}, py[iy], {}, m);
    }
  }
  if (!touching || !(listens_[slotX] | listens_[slotY])) return;
  const uint32_t flag = trigger ? kFoundTrigger : 0u;
  found_.push_back(slotX < slotY ? Found{slotX, slotY | flag} : Found{slotY, slotX | flag});
}

int PhysicsWorld2D::PiecesOf(uint32_t slot, const ConvexPiece*& pieces,
                             ConvexPiece& scratch) const {
  const Proxy& p = proxies_[slot];
  if (p.circle) {
    // The centre the grid holds: where the body was when the pairs were found.
    scratch = ConvexPiece::Circle(grid_.EntryOf(slot).box.Center(), circles_[slot].radius);
    pieces = &scratch;
    return 1;
  }
  pieces = p.collider->worldPieces_.data();
  return static_cast<int>(p.collider->worldPieces_.size());
}

// Written without branches on whether the pair overlaps (in a crowd that goes either way at
// random): a pair apart gets a push of zero. Every pair has a dynamic body, so w > 0.
inline void PhysicsWorld2D::SolveCircle(const CircleConstraint& c, float wA, float wB) {
  Vec2 d = pos_[c.b] - pos_[c.a];
  if (c.offset >= 0) d += constraintOffsets_[c.offset].b - constraintOffsets_[c.offset].a;
  const float distSq = d.SqrMagnitude();
  if (distSq < 1e-12f) d = PairDirection(c.a, c.b) * 1e-6f;
  const float dist = std::sqrt(physics::Max(distSq, 1e-12f));
  const float k = physics::Max(0.0f, c.radius - dist) / ((wA + wB) * dist);
  pos_[c.a] -= d * (k * wA);
  pos_[c.b] += d * (k * wB);
}

void PhysicsWorld2D::FindContacts() {
  ++stamp_;
  contacts_.swap(previous_);
  ranges_.swap(previousRanges_);
  contacts_.clear();
  reverseValid_ = false;
  circleConstraints_.clear();
  constraintOffsets_.clear();
  pieceConstraints_.clear();
  found_.clear();
  const float margin = settings_.contactMargin;

  static_assert(LayerTable::kCount == std::tuple_size_v<physics::BroadphaseGrid::LayerMasks>);
  // The grid hands over only pairs whose layers touch.
  const size_t candidates = grid_.CollectPairs(matrix_.touchMasks(), entryPairs_);
  for (size_t i = 0; i < candidates; ++i) {
    const GridEntry& x = *entryPairs_[i].a;
    const GridEntry& y = *entryPairs_[i].b;
    const int layerX = x.layer(), layerY = y.layer();
    if (x.body == y.body) continue;
    if (!(x.circle() & y.circle())) {
      PiecePair(x, y);
      continue;
    }
    // Circles: the entries hold everything (centre and radius from the bounds).
    const bool trigger = x.trigger() | y.trigger();
    const bool push = (!trigger) & ((matrix_.PushMask(layerX) >> layerY) & 1u) &
                      ((invMass_[x.body] > 0) | (invMass_[y.body] > 0));
    const Vec2 cx = x.box.Center(), cy = y.box.Center();
    const float total = (x.box.max.x - x.box.min.x + y.box.max.x - y.box.min.x) * 0.5f - margin;
    const float distSq = (cy - cx).SqrMagnitude();
    if (push && distSq < (total + margin) * (total + margin)) {
      int32_t offset = -1;
      if (!(x.centred() & y.centred())) {
        offset = static_cast<int32_t>(constraintOffsets_.size());
        constraintOffsets_.push_back({cx - predicted_[x.body], cy - predicted_[y.body]});
      }
      // The first separation pass runs as the pairs are found.
      const CircleConstraint& c =
          circleConstraints_.emplace_back(CircleConstraint{x.body, y.body, total, offset});
      SolveCircle(c, invMass_[c.a], invMass_[c.b]);
    }
    // Contacts no component can hear are not kept (see RefreshListens). The collider in the
    // lower slot owns the pair.
    const uint32_t slotX = x.slot(), slotY = y.slot();
    if (distSq < total * total && (listens_[slotX] | listens_[slotY])) {
      const uint32_t flag = trigger ? kFoundTrigger : 0u;
      found_.push_back(slotX < slotY ? Found{slotX, slotY | flag} : Found{slotY, slotX | flag});
    }
  }

  // Sort the pairs by owner, then partner: two counting sorts (partner, then stably owner), as
  // one owner may hold thousands of pairs (a large trigger over the horde). Then walk each
  // owner's pairs along its list from the last step: begun, stayed and ended fall out of the
  // merge.
  const size_t slots = proxies_.size();
  auto countingSort = [&](const std::vector<Found>& from, std::vector<Found>& to, auto keyOf) {
    ownerStart_.assign(slots + 1, 0);
    for (const Found& f : from) ++ownerStart_[keyOf(f) + 1];
    for (size_t i = 0; i < slots; ++i) ownerStart_[i + 1] += ownerStart_[i];
    to.resize(from.size());
    fill_.assign(ownerStart_.begin(), ownerStart_.end() - 1);
    for (const Found& f : from) to[fill_[keyOf(f)]++] = f;
  };
  countingSort(found_, sortedFound_, [](const Found& f) { return f.partner & ~kFoundTrigger; });
  found_.swap(sortedFound_);
  countingSort(found_, sortedFound_, [](const Found& f) { return f.owner; });

  const uint32_t previousStamp = stamp_ - 1;
  for (size_t i = 0; i < slots; ++i) {
    const auto slot = static_cast<uint32_t>(i);
    const uint32_t fBegin = ownerStart_[i], fEnd = ownerStart_[i + 1];
    const Range before = previousRanges_[slot];
    uint32_t j = before.stamp == previousStamp ? before.begin : 0;
    const uint32_t jEnd = before.stamp == previousStamp ? before.begin + before.count : 0;
    if (fBegin == fEnd && j == jEnd) continue;
    auto skipGone = [&] {
      while (j < jEnd && (previous_[j].state == kEnded || (previous_[j].flags & kDead))) ++j;
    };
    auto ended = [&](const ContactRecord& old) {
      contacts_.push_back({old.a, old.b, kEnded,
                           static_cast<uint8_t>(old.flags & (kTrigger | kEnteredA | kEnteredB))});
    };
    const auto begin = static_cast<uint32_t>(contacts_.size());
    // Most often the collider touches what it touched: all of them stay.
    bool same = jEnd - j == fEnd - fBegin;
    for (uint32_t k = 0; same && k < fEnd - fBegin; ++k) {
      const ContactRecord& old = previous_[j + k];
      const uint32_t partner = sortedFound_[fBegin + k].partner;
      same = old.state != kEnded && !(old.flags & kDead) && old.b == (partner & ~kFoundTrigger) &&
             ((old.flags & kTrigger) != 0) == ((partner & kFoundTrigger) != 0);
    }
    if (same) {
      for (uint32_t k = 0; k < fEnd - fBegin; ++k) {
        const ContactRecord& old = previous_[j + k];
        contacts_.push_back({slot, old.b, kStay,
                             static_cast<uint8_t>(old.flags & (kTrigger | kEnteredA | kEnteredB))});
      }
      ranges_[slot] = {stamp_, begin, fEnd - fBegin};
      continue;
    }
    skipGone();
    uint32_t k = fBegin;
    while (k < fEnd || j < jEnd) {
      const uint32_t partner = k < fEnd ? sortedFound_[k].partner & ~kFoundTrigger : 0;
      const bool trigger = k < fEnd && (sortedFound_[k].partner & kFoundTrigger);
      if (j < jEnd && (k == fEnd || previous_[j].b < partner)) {
        ended(previous_[j]);
        ++j;
      } else if (j < jEnd && previous_[j].b == partner) {
        const ContactRecord& old = previous_[j];
        if (((old.flags & kTrigger) != 0) == trigger) {
          contacts_.push_back(
              {slot, partner, kStay,
               static_cast<uint8_t>(old.flags & (kTrigger | kEnteredA | kEnteredB))});
        } else {
          ended(old);
          contacts_.push_back(
              {slot, partner, kBegin, static_cast<uint8_t>(trigger ? kTrigger : 0)});
        }
        ++j;
        ++k;
      } else {
        contacts_.push_back({slot, partner, kBegin, static_cast<uint8_t>(trigger ? kTrigger : 0)});
        ++k;
      }
      skipGone();
    }
    ranges_[slot] = {stamp_, begin, static_cast<uint32_t>(contacts_.size()) - begin};
  }
}

void PhysicsWorld2D::OrderConstraints() {
  // The last pass visits the pushing pairs nearest to an anchor (a static or kinematic body, or
  // a much heavier dynamic one) first and lets the body nearer the anchor hold its place, so
  // that the pressure of a crowd goes outward instead of into overlap. Depths are those of the
  // last step, which a crowd changes slowly; one sweep in that order brings them up to date.
  const size_t bodyCount = bodies_.size();
  // Masses as inverses: a neighbour's smallest inverse mass is its heaviest neighbour.
  level_.resize(bodyCount, kNoLevel);
  heaviestNeighbour_.resize(bodyCount, kInf);
  if (nextLevel_.capacity() < bodyCount) {  // grown by doubling, so steady play allocates nothing
    nextLevel_.reserve(2 * bodyCount);
    nextHeaviest_.reserve(2 * bodyCount);
  }
  nextLevel_.assign(bodyCount, kNoLevel);
  nextHeaviest_.assign(bodyCount, kInf);
  const float ratio = settings_.anchorMassRatio;
  for (size_t b = 1; b < bodyCount; ++b) {
    if (heaviestNeighbour_[b] != kInf && heaviestNeighbour_[b] >= ratio * invMass_[b]) {
      nextLevel_[b] = 0;
    }
  }
  auto depth = [&](int32_t body) { return invMass_[body] > 0 ? level_[body] : 0; };
  const auto unreached = static_cast<uint32_t>(deepestLevel_) + 1;
  const size_t count = circleConstraints_.size();
  constraintBucket_.resize(count);
  // Grown ahead: the deepest depth creeps up a level at a time while a crowd gathers.
  if (bucketStart_.capacity() < unreached + 2) bucketStart_.reserve(2 * (unreached + 2));
  bucketStart_.assign(unreached + 2, 0);
  for (size_t i = 0; i < count; ++i) {
    const CircleConstraint& c = circleConstraints_[i];
    const int32_t d = std::min(depth(c.a), depth(c.b));
    const uint32_t bucket = d == kNoLevel ? unreached : static_cast<uint32_t>(d);
    constraintBucket_[i] = bucket;
    ++bucketStart_[bucket + 1];
  }
  for (uint32_t b = 0; b <= unreached; ++b) bucketStart_[b + 1] += bucketStart_[b];
  lastPassOrder_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    lastPassOrder_[bucketStart_[constraintBucket_[i]]++] = static_cast<uint32_t>(i);
  }
}

void PhysicsWorld2D::Separate() {
  auto solvePiece = [&](const PieceConstraint& c, float wA, float wB) {
    const ConvexPiece *pa, *pb;
    ConvexPiece scratchA, scratchB;
    PiecesOf(c.proxyA, pa, scratchA);
    PiecesOf(c.proxyB, pb, scratchB);
    Manifold m;
    if (wA + wB <= 0 || !physics::Collide(pa[c.pieceA], pos_[c.a] - predicted_[c.a], pb[c.pieceB],
                                          pos_[c.b] - predicted_[c.b], m)) {
      return;
    }
    const float k = -m.Deepest() / (wA + wB);
    pos_[c.a] -= m.normal * (k * wA);
    pos_[c.b] += m.normal * (k * wB);
  };
  auto solveCircle = [&](const CircleConstraint& c, float wA, float wB) { SolveCircle(c, wA, wB); };
  // The first pass over circle pairs ran as they were found; piece pairs have theirs here. The
  // middle passes take the circle pairs in four interleaved runs, so that consecutive pairs
  // rarely share a body and their square roots overlap in time.
  const int passes = settings_.separationPasses;
  const size_t count = circleConstraints_.size();
  const size_t quarter = (count + 3) / 4;
  for (const PieceConstraint& c : pieceConstraints_) solvePiece(c, invMass_[c.a], invMass_[c.b]);
  for (int pass = 1; pass + 1 < passes; ++pass) {
    for (const PieceConstraint& c : pieceConstraints_) solvePiece(c, invMass_[c.a], invMass_[c.b]);
    for (size_t i = 0; i < quarter; ++i) {
      for (size_t k = i; k < count; k += quarter) {
        const CircleConstraint& c = circleConstraints_[k];
        solveCircle(c, invMass_[c.a], invMass_[c.b]);
      }
    }
  }
  // The last pass, in order of depth, brings the depths up to date as it goes (a body reached
  // through a pair gets one more than the body it was reached from) and lets the body nearer
  // an anchor hold its place.
  // Without branches (they go either way at random in a crowd): a static or kinematic side
  // counts as depth 0, and what is written for it is never read.
  int32_t deepest = 1;
  auto reach = [&](int32_t a, int32_t b, float& wA, float& wB) {
    wA = invMass_[a];
    wB = invMass_[b];
    const bool dynA = wA > 0, dynB = wB > 0;
    const int32_t la = dynA ? nextLevel_[a] : 0, lb = dynB ? nextLevel_[b] : 0;
    const int32_t na = std::min(la, lb + 1), nb = std::min(lb, la + 1);
    nextLevel_[a] = na;
    nextLevel_[b] = nb;
    deepest = std::max(deepest, std::max(na < kNoLevel ? na : 0, nb < kNoLevel ? nb : 0));
    nextHeaviest_[a] = physics::Min(nextHeaviest_[a], dynB ? wB : kInf);
    nextHeaviest_[b] = physics::Min(nextHeaviest_[b], dynA ? wA : kInf);
    const bool both = dynA & dynB;
    wA = (both & (na < nb)) ? 0.0f : wA;
    wB = (both & (nb < na)) ? 0.0f : wB;
  };
  float wA, wB;
  for (const PieceConstraint& c : pieceConstraints_) {
    reach(c.a, c.b, wA, wB);
    solvePiece(c, wA, wB);
  }
  for (uint32_t index : lastPassOrder_) {
    const CircleConstraint& c = circleConstraints_[index];
    reach(c.a, c.b, wA, wB);
    SolveCircle(c, wA, wB);
  }
  level_.swap(nextLevel_);
  heaviestNeighbour_.swap(nextHeaviest_);
  deepestLevel_ = deepest;
}

void PhysicsWorld2D::SweepAgainstWalls(size_t body) {
  // A dynamic body that moved far in one step is swept (half its inner radius wide) against
  // the static and kinematic shapes it is pushed by, and stopped at the first one it meets.
  const Body& b = bodies_[body];
  const float limit = 0.25f * b.sweepRadius;
  if ((pos_[body] - start_[body]).SqrMagnitude() <= limit * limit) return;
  // A crowd pressed around a kinematic hero moves fast everywhere, but only near the hero can
  // anything stop it: a body whose shapes stay clear of the bounds of every wall they push along
  // the whole move is not walked along (the slack covers the rounding of the ray's ends).
  constexpr float kSlack = 1e-3f;
  const float reach = b.sweepReach + kSlack;
  const Aabb path{{physics::Min(start_[body].x, pos_[body].x) - reach,
                   physics::Min(start_[body].y, pos_[body].y) - reach},
                  {physics::Max(start_[body].x, pos_[body].x) + reach,
                   physics::Max(start_[body].y, pos_[body].y) + reach}};
  bool near = false;
  for (uint32_t layers = b.sweepLayers; layers; layers &= layers - 1) {
    near = near || path.Overlaps(wallsPushedBy_[std::countr_zero(layers)]);
  }
  if (!near) return;
  const Vec2 shift = pos_[body] - predicted_[body];
  for (int32_t s = bodies_[body].firstProxy; s >= 0; s = proxies_[s].nextInBody) {
    const Proxy& p = proxies_[s];
    const Vec2 move = pos_[body] - start_[body];
    const float length = move.Magnitude();
    const uint32_t pushMask = matrix_.PushMask(p.layer) & wallLayers_;
    if (!pushMask || p.trigger || !p.inGrid || p.innerRadius <= 0 ||
        length <= 0.25f * p.innerRadius) {
      continue;
    }
    const Vec2 dir = move / length;
    const float core = 0.5f * p.innerRadius;
    const Vec2 end = (p.circle ? grid_.EntryOf(static_cast<uint32_t>(s)).box.Center()
                               : p.collider->worldPieces_[0].Centroid()) +
                     shift;
    const Vec2 from = end - move;
    float best = length;
    Vec2 normal;
    ForEachAlongRay(from, dir, length, core, pushMask, [&](const GridEntry& e) {
      if (e.trigger() || e.body == p.body || invMass_[e.body] > 0) return;
      physics::RayHit hit;
      if (RayCastProxy(e.slot(), from, dir, best, core, hit) && hit.distance > 0 &&
          hit.distance < best) {
        best = hit.distance;
        normal = hit.normal;
      }
    });
    if (best < length) pos_[body] += from + dir * best + normal * (p.innerRadius - core) - end;
  }
}

void PhysicsWorld2D::Finish(float dt) {
  const float inverse = 1.0f / dt;
  // The walls stand where this step put them (kinematic ones moved in Integrate).
  constexpr Aabb kNowhere{{kInf, kInf}, {-kInf, -kInf}};
  std::array<Aabb, LayerTable::kCount> onLayer;
  onLayer.fill(kNowhere);
  for (const int32_t slot : wallSlots_) {
    Aabb& box = onLayer[proxies_[slot].layer];
    box = box.Union(grid_.EntryOf(static_cast<uint32_t>(slot)).box);
  }
  for (int layer = 0; layer < LayerTable::kCount; ++layer) {
    Aabb& pushed = wallsPushedBy_[layer];
    pushed = kNowhere;
    for (uint32_t walls = matrix_.PushMask(layer) & wallLayers_; walls; walls &= walls - 1) {
      pushed = pushed.Union(onLayer[std::countr_zero(walls)]);
    }
  }
  for (size_t i = 1; i < bodies_.size(); ++i) {
    if (i + kLookAhead < bodies_.size() && bodies_[i + kLookAhead].transform) {
      Prefetch(bodies_[i + kLookAhead].transform);
    }
    const uint8_t motion = motion_[i];
    if (!(motion & kMoves)) continue;
    if (motion & kDynamic) {
      if (wallLayers_) SweepAgainstWalls(i);
      if (!(motion & kMovedByTarget)) vel_[i] = (pos_[i] - start_[i]) * inverse;
    }
    Body& b = bodies_[i];
    const bool turned = angularVelocity_[i] != 0;
    if (pos_[i] == start_[i] && !turned) continue;
    b.transform->SetPosition({pos_[i].x, pos_[i].y, b.z});
    if (turned) b.transform->SetRotation(b.rotation);
    // These changes came from physics; only later writes count as moves.
    b.transform->ClearHasChanged();
    if (b.childProxies > 0) {
      for (int32_t s = b.firstProxy; s >= 0; s = proxies_[s].nextInBody) {
        proxies_[s].transform->ClearHasChanged();
      }
    }
  }
  PlaceMovingPieces();
  gridStale_ = true;
}

// ---- contacts ----

void PhysicsWorld2D::RefreshListens(int32_t slot) {
  Proxy& p = proxies_[slot];
  // The component list changed if a component was added or its size changed (removals only
  // shorten it); neither needs a look at the components themselves.
  const auto& components = p.object->components();
  const auto size = static_cast<uint32_t>(components.size());
  const uint32_t added = p.object->componentsAdded();
  if (size == p.listenerSize && added == p.listenerAdds) return;
  uint8_t listens = 0;
  for (const auto& c : components) {
    const TypeInfo& type = c->GetType();
    if (type.hasContactHooks) listens |= kHearsContacts;
    if (type.hasStayHooks) listens |= kHearsStays;
  }
  listens_[slot] = listens;
  p.listenerSize = size;
  p.listenerAdds = added;
}

void PhysicsWorld2D::ContactManifold(uint32_t a, uint32_t b, Manifold& m) const {
  m = Manifold{};
  if (proxies_[a].circle && proxies_[b].circle) {
    const Vec2 ca = CircleCenter(a), cb = CircleCenter(b);
    const float ra = circles_[a].radius, rb = circles_[b].radius;
    const Vec2 d = cb - ca;
    const float dist = d.Magnitude();
    const Vec2 n = dist > 1e-6f ? d / dist : PairDirection(proxies_[a].body, proxies_[b].body);
    m.pointCount = 1;
    m.normal = n;
    m.points[0] = ((ca + n * ra) + (cb - n * rb)) * 0.5f;
    m.separations[0] = dist - ra - rb;
    return;
  }
  // The deepest piece pair; pairs the solver has just pushed apart are measured grown by the
  // contact margin, so that they still give a point and a normal.
  for (float grow : {0.0f, settings_.contactMargin}) {
    bool any = false;
    for (const ConvexPiece& pa : proxies_[a].collider->worldPieces_) {
      ConvexPiece grown = pa;
      grown.radius += grow;
      for (const ConvexPiece& pb : proxies_[b].collider->worldPieces_) {
        Manifold candidate;
        if (physics::Collide(grown, {}, pb, {}, candidate) &&
            (!any || candidate.Deepest() < m.Deepest())) {
          m = candidate;
          any = true;
        }
      }
    }
    if (any) {
      for (int k = 0; k < m.pointCount; ++k) m.separations[k] += grow;
      return;
    }
  }
}

Collision2D PhysicsWorld2D::Describe(uint32_t self, uint32_t other, bool trigger, const Manifold* m,
                                     bool flip) const {
  const Proxy& me = proxies_[self];
  const Proxy& them = proxies_[other];
  Collision2D collision;
  collision.collider = them.collider;
  collision.gameObject = them.object;
  collision.rigidbody = them.body > 0 ? bodies_[them.body].component : nullptr;
  collision.otherCollider = me.collider;
  collision.otherRigidbody = me.body > 0 ? bodies_[me.body].component : nullptr;
  collision.relativeVelocity = vel_[them.body] - vel_[me.body];
  collision.isTrigger = trigger;
  if (m) {
    collision.contactCount = m->pointCount;
    const Vec2 normal = flip ? -m->normal : m->normal;
    for (int k = 0; k < m->pointCount; ++k) {
      collision.contacts[k] = {m->points[k], normal, m->separations[k]};
    }
  }
  return collision;
}

void PhysicsWorld2D::Notify(GameObject* go, Hook hook, const Collision2D& collision) {
  const size_t count = go->components().size();
  for (size_t k = 0; k < count && k < go->components().size(); ++k) {
    // An object switched off by an earlier component hears no more of this contact.
    if (!go->activeInHierarchy()) return;
    Component* component = go->components()[k].get();
    if (component->GetType().hasContactHooks) (component->*hook)(collision);
  }
}

void PhysicsWorld2D::Settle() {
  // Exits wait while contacts are delivered (until the contact being told is done) and while a
  // change is under way (until physics is whole again); then they are told.
  if (!delivering_) FlushExits();
}

void PhysicsWorld2D::FlushExits() {
  if (flushing_) return;
  flushing_ = true;
  // Exit callbacks may end further contacts; those join the end of the list.
  for (size_t k = 0; k < pendingExits_.size(); ++k) {
    const PendingExit exit = pendingExits_[k];
    Notify(exit.receiver, exit.hook, exit.collision);
  }
  pendingExits_.clear();
  flushing_ = false;
}

void PhysicsWorld2D::DeliverContacts() {
  FlushExits();  // contacts ended earlier in the step
  delivering_ = true;
  for (size_t i = 0; i < contacts_.size(); ++i) {
    const ContactRecord r = contacts_[i];
    if (r.flags & kDead) continue;
    const bool trigger = (r.flags & kTrigger) != 0;
    // The objects that hear of it, taken before any callback: one may take the other collider
    // away (objects themselves stay until the end of the frame).
    auto hearer = [&](uint32_t slot, bool entered) -> GameObject* {
      if (!entered || !listens_[slot]) return nullptr;
      GameObject* go = proxies_[slot].object;
      return go->activeInHierarchy() ? go : nullptr;
    };
    if (r.state == kEnded) {
      contacts_[i].flags |= kDelivered;
      const Hook hook = trigger ? &Component::OnTriggerExit2D : &Component::OnCollisionExit2D;
      GameObject* toA = hearer(r.a, r.flags & kEnteredA);
      GameObject* toB = hearer(r.b, r.flags & kEnteredB);
      if (!toA && !toB) continue;
      const Collision2D forA = toA ? Describe(r.a, r.b, trigger, nullptr, true) : Collision2D{};
      const Collision2D forB = toB ? Describe(r.b, r.a, trigger, nullptr, false) : Collision2D{};
      if (toA) Notify(toA, hook, forA);
      if (toB) Notify(toB, hook, forB);
    } else {
      const bool begin = r.state == kBegin;
      if (begin) contacts_[i].flags |= kEnteredA | kEnteredB;
      // A lasting contact is told only to objects with a stay hook.
      GameObject* toA = begin || (listens_[r.a] & kHearsStays)
                            ? hearer(r.a, begin || (r.flags & kEnteredA))
                            : nullptr;
      GameObject* toB = begin || (listens_[r.b] & kHearsStays)
                            ? hearer(r.b, begin || (r.flags & kEnteredB))
                            : nullptr;
      if (!toA && !toB) continue;
      Manifold m;
      ContactManifold(r.a, r.b, m);
      const Hook hook =
          begin ? (trigger ? &Component::OnTriggerEnter2D : &Component::OnCollisionEnter2D)
                : (trigger ? &Component::OnTriggerStay2D : &Component::OnCollisionStay2D);
      const Collision2D forA = toA ? Describe(r.a, r.b, trigger, &m, true) : Collision2D{};
      const Collision2D forB = toB ? Describe(r.b, r.a, trigger, &m, false) : Collision2D{};
      if (toA) Notify(toA, hook, forA);
      if (toB) Notify(toB, hook, forB);
    }
    // Contacts ended by these callbacks end after this one has been told to both sides.
    FlushExits();
  }
  delivering_ = false;
}

void PhysicsWorld2D::BuildReverseIndex() {
  const size_t n = proxies_.size();
  reverseStart_.assign(n + 1, 0);
  for (const ContactRecord& r : contacts_) {
    ++reverseStart_[r.a + 1];
    ++reverseStart_[r.b + 1];
  }
  for (size_t i = 0; i < n; ++i) reverseStart_[i + 1] += reverseStart_[i];
  reverse_.resize(reverseStart_[n]);
  fill_.assign(reverseStart_.begin(), reverseStart_.end() - 1);
  for (size_t i = 0; i < contacts_.size(); ++i) {
    reverse_[fill_[contacts_[i].a]++] = static_cast<uint32_t>(i);
    reverse_[fill_[contacts_[i].b]++] = static_cast<uint32_t>(i);
  }
  reverseValid_ = true;
}

void PhysicsWorld2D::EndContactsOf(int32_t slot) {
  if (contacts_.empty()) return;
  if (!reverseValid_) BuildReverseIndex();
  if (static_cast<size_t>(slot) + 1 >= reverseStart_.size()) return;
  for (uint32_t k = reverseStart_[slot]; k < reverseStart_[slot + 1]; ++k) {
    ContactRecord& r = contacts_[reverse_[k]];
    const uint8_t flags = r.flags;
    if (flags & kDead) continue;
    r.flags |= kDead;
    // Nothing to tell when the scene is torn down, for an exit already told and for a contact
    // whose beginning was never told.
    if (silent_ || (r.state == kEnded && (flags & kDelivered))) continue;
    const bool trigger = (flags & kTrigger) != 0;
    const Hook hook = trigger ? &Component::OnTriggerExit2D : &Component::OnCollisionExit2D;
    if ((flags & kEnteredA) && listens_[r.a]) {
      pendingExits_.push_back(
          {Describe(r.a, r.b, trigger, nullptr, true), proxies_[r.a].object, hook});
    }
    if ((flags & kEnteredB) && listens_[r.b]) {
      pendingExits_.push_back(
          {Describe(r.b, r.a, trigger, nullptr, false), proxies_[r.b].object, hook});
    }
  }
}

// ---- queries ----

// Queries test candidates from their grid entries (and the dense pose and circle arrays), so that
// a candidate left out costs no visit to its proxy.
bool PhysicsWorld2D::Accepts(const GridEntry& e, uint32_t layerMask, bool includeTriggers) const {
  return ((layerMask >> e.layer()) & 1u) && (includeTriggers || !e.trigger());
}

bool PhysicsWorld2D::OverlapsPiece(const GridEntry& e, const ConvexPiece& shape) const {
  const uint32_t slot = e.slot();
  if (e.circle() && shape.count == 1) {
    // The centre exactly as CircleCenter gives it (the bounds' centre is rounded).
    const Vec2 center = e.centred() ? pos_[e.body] : CircleCenter(slot);
    const float total = circles_[slot].radius + shape.radius;
    return (center - shape.v[0]).SqrMagnitude() < total * total;
  }
  const ConvexPiece* pieces;
  ConvexPiece scratch;
  int n = PiecesOf(slot, pieces, scratch);
  Manifold m;
  for (int i = 0; i < n; ++i) {
    if (physics::Collide(shape, {}, pieces[i], {}, m)) return true;
  }
  return false;
}

int PhysicsWorld2D::OverlapShape(const ConvexPiece& shape, uint32_t layerMask,
                                 std::span<Collider2D*> results, bool includeTriggers) const {
  if (results.empty() || shape.count == 0) return 0;
  FreshenGrid();
  size_t count = 0;
  grid_.Query(shape.Bounds(), layerMask, [&](const GridEntry& e) {
    if (!Accepts(e, layerMask, includeTriggers) || !OverlapsPiece(e, shape)) return true;
    results[count++] = proxies_[e.slot()].collider;
    return count < results.size();
  });
  return static_cast<int>(count);
}

int PhysicsWorld2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask,
                                  std::span<Collider2D*> results, bool includeTriggers) const {
  return OverlapShape(ConvexPiece::Circle(center, std::fmax(0.0f, radius)), layerMask, results,
                      includeTriggers);
}

int PhysicsWorld2D::OverlapCircleAll(Vec2 center, float radius,
                                     std::vector<Collider2D*>& results) const {
  results.clear();
  ConvexPiece shape = ConvexPiece::Circle(center, std::fmax(0.0f, radius));
  grid_.Query(shape.Bounds(), kAllLayers, [&](const GridEntry& e) {
    if (OverlapsPiece(e, shape)) results.push_back(proxies_[e.slot()].collider);
    return true;
  });
  return static_cast<int>(results.size());
}

int PhysicsWorld2D::OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t layerMask,
                               std::span<Collider2D*> results, bool includeTriggers) const {
  Vec2 h = size * 0.5f;
  Vec2 cs = CosSin(angle);
  Vec2 corners[4] = {center + Rotate({-h.x, -h.y}, cs), center + Rotate({h.x, -h.y}, cs),
                     center + Rotate({h.x, h.y}, cs), center + Rotate({-h.x, h.y}, cs)};
  return OverlapShape(ConvexPiece::Polygon(corners), layerMask, results, includeTriggers);
}

int PhysicsWorld2D::OverlapPoint(Vec2 point, uint32_t layerMask, std::span<Collider2D*> results,
                                 bool includeTriggers) const {
  return OverlapShape(ConvexPiece::Circle(point, 0), layerMask, results, includeTriggers);
}

bool PhysicsWorld2D::RayCastProxy(uint32_t slot, Vec2 origin, Vec2 dir, float length, float inflate,
                                  physics::RayHit& hit) const {
  const ConvexPiece* pieces;
  ConvexPiece scratch;
  int n = PiecesOf(slot, pieces, scratch);
  bool any = false;
  for (int i = 0; i < n; ++i) {
    physics::RayHit h;
    if (physics::RayCast(pieces[i], origin, dir, length, inflate, h) &&
        (!any || h.distance < hit.distance)) {
      hit = h;
      any = true;
    }
  }
  return any;
}

template <class Fn>
void PhysicsWorld2D::ForEachAlongRay(Vec2 origin, Vec2 dir, float length, float inflate,
                                     uint32_t layers, Fn&& fn) const {
  FreshenGrid();
  queryStamp_.resize(proxies_.size(), 0);
  const uint32_t stamp = ++queryCounter_;
  const float stride = grid_.cellSize() * 2;
  for (float s = 0;; s += stride) {
    float e = physics::Min(s + stride, length);
    Vec2 a = origin + dir * s, b = origin + dir * e;
    Aabb box{{physics::Min(a.x, b.x), physics::Min(a.y, b.y)},
             {physics::Max(a.x, b.x), physics::Max(a.y, b.y)}};
    grid_.Query(box.Expanded(inflate + 1e-4f), layers, [&](const GridEntry& entry) {
      uint32_t slot = entry.slot();
      if (queryStamp_[slot] == stamp) return true;
      queryStamp_[slot] = stamp;
      fn(entry);
      return true;
    });
    if (e >= length) break;
  }
}

bool PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                             RaycastHit2D& hit, bool includeTriggers) const {
  hit = RaycastHit2D{};
  return RaycastAll(origin, direction, distance, layerMask, std::span<RaycastHit2D>(&hit, 1),
                    includeTriggers) > 0;
}

int PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                               std::span<RaycastHit2D> results, bool includeTriggers) const {
  Vec2 dir = direction.Normalized();
  if (results.empty() || distance < 0 || dir == Vec2{}) return 0;
  size_t count = 0;
  ForEachAlongRay(origin, dir, distance, 0, layerMask, [&](const GridEntry& e) {
    if (!Accepts(e, layerMask, includeTriggers)) return;
    physics::RayHit h;
    if (!RayCastProxy(e.slot(), origin, dir, distance, 0, h)) return;
    // Keep the nearest hits, in order; equal distances keep the order they were found in.
    size_t at = count;
    while (at > 0 && results[at - 1].distance > h.distance) --at;
    if (at >= results.size()) return;
    size_t last = std::min(count, results.size() - 1);
    for (size_t k = last; k > at; --k) results[k] = results[k - 1];
    results[at] = {proxies_[e.slot()].collider, origin + dir * h.distance, h.normal, h.distance,
                   distance > 0 ? h.distance / distance : 0.0f};
    count = std::min(count + 1, results.size());
  });
  return static_cast<int>(count);
}

Collider2D* PhysicsWorld2D::Closest(Vec2 point, float maxDistance, uint32_t layerMask,
                                    float* distance, bool includeTriggers) const {
  if (maxDistance < 0) return nullptr;
  FreshenGrid();
  float best = kInf;
  uint32_t bestSlot = 0;
  Collider2D* found = nullptr;
  // Grow the searched square until the best distance found lies inside it.
  for (float reach = std::fmin(maxDistance, grid_.cellSize());;
       reach = std::fmin(reach * 2, maxDistance)) {
    Aabb box{{point.x - reach, point.y - reach}, {point.x + reach, point.y + reach}};
    grid_.Query(box.Expanded(1e-4f), layerMask, [&](const GridEntry& e) {
      if (!Accepts(e, layerMask, includeTriggers)) return true;
      uint32_t slot = e.slot();
      float d;
      if (proxies_[slot].circle) {
        d = std::fmax(0.0f, Vec2::Distance(point, CircleCenter(slot)) - circles_[slot].radius);
      } else {
        d = kInf;
        for (const ConvexPiece& piece : proxies_[slot].collider->worldPieces_) {
          d = std::fmin(d, physics::DistanceToPoint(piece, point));
        }
      }
      if (d <= maxDistance && (d < best || (d == best && slot < bestSlot))) {
        best = d;
        bestSlot = slot;
        found = proxies_[slot].collider;
      }
      return true;
    });
    if (best <= reach || reach >= maxDistance) break;
  }
  if (distance && found) *distance = best;
  return found;
}

}  // namespace engine
