#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/object/world.h"
#include "engine/physics/broadphase_grid.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

constexpr uint32_t kAllLayers = ~0u;

struct PhysicsSettings2D {
  // Grid cell edge; at least the size of the small, numerous colliders (monsters, bullets).
  float cellSize = 1.0f;
  // Gauss-Seidel passes of the separation solver per step, at least 2: the first runs as the
  // pairs are found, the last propagates from the static and kinematic bodies outward (see
  // README.md).
  int separationPasses = 3;
  // Pairs closer than this are handed to the solver before they touch.
  float contactMargin = 0.02f;
  // A dynamic body at least this many times heavier than every dynamic body it touches holds
  // its place in the last pass, like a kinematic one.
  float anchorMassRatio = 10;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // distance / the ray's length

  explicit operator bool() const { return collider != nullptr; }
};

// The 2D physics of a world: bodies, colliders, contacts, queries and crowd separation. Add one
// to the World; Rigidbody2D and Collider2D components register with it while enabled. Each
// physics step (FixedStep, after the FixedUpdate hooks) moves the bodies, separates those that
// overlap and then delivers the contacts that began, stayed and ended.
class PhysicsWorld2D : public EngineSystem {
 public:
  explicit PhysicsWorld2D(PhysicsSettings2D settings = {});
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // The physics system of the current world, or null.
  static PhysicsWorld2D* Find();

  const PhysicsSettings2D& settings() const { return settings_; }
  const LayerMatrix& layerMatrix() const { return matrix_; }
  // Takes effect from the next step.
  void SetLayerMatrix(const LayerMatrix& matrix) { matrix_ = matrix; }

  void BeginFrame() override;
  void FixedStep() override;
  void OnSceneUnloading() override;
  // One step of `dt` seconds (FixedStep runs it with the fixed step length).
  void Step(float dt);

  // Queries see the colliders where the last step (or their registration) left them. They
  // allocate nothing (OverlapCircleAll only grows the caller's vector), report each collider at
  // most once and list colliders in a deterministic order. Triggers are included unless
  // includeTriggers is false.
  // Colliders overlapping the circle, on layers in the mask; returns how many were written.
  int OverlapCircle(Vec2 center, float radius, uint32_t layerMask, std::span<Collider2D*> results,
                    bool includeTriggers = true) const;
  // Every collider overlapping the circle, whatever its layer; `results` is replaced.
  int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results) const;
  // A box of `size` around `center`, turned by `angle` degrees.
  int OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t layerMask,
                 std::span<Collider2D*> results, bool includeTriggers = true) const;
  int OverlapPoint(Vec2 point, uint32_t layerMask, std::span<Collider2D*> results,
                   bool includeTriggers = true) const;
  // The first collider along the ray (direction need not be unit length).
  bool Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, RaycastHit2D& hit,
               bool includeTriggers = true) const;
  // The nearest results.size() colliders along the ray, nearest first.
  int RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                 std::span<RaycastHit2D> results, bool includeTriggers = true) const;
  // The collider whose surface is nearest to `point` within maxDistance (0 inside a shape),
  // or null; ties are broken the same way every run. `distance` receives the distance.
  Collider2D* Closest(Vec2 point, float maxDistance, uint32_t layerMask, float* distance = nullptr,
                      bool includeTriggers = true) const;

  int bodyCount() const { return bodyCount_; }
  int colliderCount() const { return colliderCount_; }
  // Contacts touching in the last step that some component may hear of (contacts between
  // objects made only of physics components are not kept).
  int contactCount() const;
  // Pairs handed to the separation solver in the last step: pushing pairs within the contact
  // margin, whether or not they overlapped.
  int pushingPairCount() const {
    return static_cast<int>(circleConstraints_.size() + pieceConstraints_.size());
  }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  enum : uint8_t { kBegin, kStay, kEnded };
  enum : uint8_t {
    kTrigger = 1,
    kEnteredA = 2,  // side a has been told the contact began
    kEnteredB = 4,
    kDead = 8,  // ended early (a collider left); nothing more is delivered
    kDelivered = 16,
  };
  // Motion flags of a body, kept apart from the rest for the per-step loops.
  enum : uint8_t { kMoves = 1, kDynamic = 2, kHasTarget = 4, kMovedByTarget = 8 };

  struct Proxy {
    Collider2D* collider = nullptr;
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    int32_t body = 0;  // 0: static
    int32_t prevInBody = -1;
    int32_t nextInBody = -1;
    int layer = 0;
    bool trigger = false;
    bool finder = false;  // moves with a dynamic or kinematic body: its pairs are looked for
    bool circle = false;  // one circle, handled from `circles_` and the grid entry alone
    bool inGrid = false;
    bool countedMoving = false;  // counted in movingPieces_
    float innerRadius = 0;
    // What listens_ was worked out from: the component count and adds of its object.
    uint32_t listenerSize = ~0u;
    uint32_t listenerAdds = 0;
  };
  struct Circle {
    Vec2 local;  // centre in the body's frame (world when static)
    float radius = 0;
  };
  struct Body {
    Rigidbody2D* component = nullptr;
    Transform* transform = nullptr;
    float z = 0;
    float rotation = 0;  // degrees
    int32_t firstProxy = -1;
    int32_t childProxies = 0;  // attached colliders on other objects than the body's
    float sweepRadius = 0;     // smallest inner radius of its solid colliders
    float sweepReach = 0;      // how far those colliders reach from the body's origin
    uint32_t sweepLayers = 0;  // and their layers
    Rigidbody2D::BodyType type = Rigidbody2D::BodyType::Dynamic;
    bool simulated = true;
    bool teleported = false;
  };
  struct ContactRecord {
    uint32_t a;  // the collider in the lower slot
    uint32_t b;
    uint8_t state;
    uint8_t flags;
  };
  struct Found {
    uint32_t owner;
    uint32_t partner;  // with kFoundTrigger when either collider is a trigger
  };
  static constexpr uint32_t kFoundTrigger = 1u << 31;
  struct Range {
    uint32_t stamp = 0;
    uint32_t begin = 0;
    uint32_t count = 0;
  };
  struct CircleConstraint {
    int32_t a, b;    // bodies (0: static)
    float radius;    // sum of the radii
    int32_t offset;  // index into constraintOffsets_, or -1 when both circles are centred
  };
  struct PieceConstraint {
    int32_t a, b;
    uint32_t proxyA, proxyB;
    int16_t pieceA, pieceB;
  };
  struct Offsets {
    Vec2 a, b;
  };

  // Registration, called by the components.
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void ReservePerStep();
  void OnShapeChanged(Collider2D* c);
  void OnTriggerChanged(Collider2D* c);
  void OnBodySettingsChanged(Rigidbody2D* rb);
  void ApplyBodySettings(int32_t slot);

  int32_t FindBodyFor(const Collider2D* c) const;
  void Attach(int32_t slot, int32_t body);
  void Detach(int32_t slot);
  void Reattach(int32_t slot);
  bool WantsFinder(const Proxy& p) const;
  // Shape from the transforms (body frame for attached colliders), bounds into the grid.
  void RebuildShape(int32_t slot);
  // World pieces of moving colliders that are not circles, from their bodies' poses.
  void PlaceMovingPieces();
  // Grid bounds of every moving collider from its body's pose, cell by cell.
  void RefreshMovingBounds();
  // Before a query: the grid as the last step left the bodies.
  void FreshenGrid() const;
  void UpdateSweepRadius(int32_t body);
  Vec2 CircleCenter(uint32_t slot) const;
  void UpdateGrid(int32_t slot);
  // Out of the grid and of the moving pieces' count; its contacts are ended by the caller.
  void LeaveGrid(int32_t slot);
  physics::Aabb ProxyBounds(int32_t slot) const;
  void SetRotation(int32_t body, float degrees);
  uint32_t KeyOf(int32_t slot) const;

  // The step.
  void SyncFromTransforms();
  void Integrate(float dt);
  void FindContacts();
  // A pair of which one is not a circle: constraints per overlapping piece pair.
  void PiecePair(const physics::GridEntry& x, const physics::GridEntry& y);
  void OrderConstraints();
  void SolveCircle(const CircleConstraint& c, float wA, float wB);
  void Separate();
  void SweepAgainstWalls(size_t body);
  // Sweeps fast bodies, works out velocities and writes the bodies back to their transforms.
  void Finish(float dt);
  void DeliverContacts();

  // Contacts. Ending them only queues the exits (see Settle).
  void EndContactsOf(int32_t slot);
  void BuildReverseIndex();
  using Hook = void (Component::*)(const Collision2D&);
  // The record one side is handed (no contact points for exits: `m` is null then).
  Collision2D Describe(uint32_t self, uint32_t other, bool trigger, const physics::Manifold* m,
                       bool flip) const;
  // Calls the hook on every component of the object, while it stays active.
  static void Notify(GameObject* go, Hook hook, const Collision2D& collision);
  void FlushExits();
  // At the end of each change made from outside: tells the exits it caused.
  void Settle();
  // Works out again whether the collider's object has components that may hear contacts,
  // when its list of components changed.
  void RefreshListens(int32_t slot);
  // The contact between two colliders as their shapes are now (normal from a to b).
  void ContactManifold(uint32_t a, uint32_t b, physics::Manifold& m) const;

  // Queries.
  int PiecesOf(uint32_t slot, const physics::ConvexPiece*& pieces,
               physics::ConvexPiece& scratch) const;
  bool Accepts(const physics::GridEntry& e, uint32_t layerMask, bool includeTriggers) const;
  bool OverlapsPiece(const physics::GridEntry& e, const physics::ConvexPiece& shape) const;
  int OverlapShape(const physics::ConvexPiece& shape, uint32_t layerMask,
                   std::span<Collider2D*> results, bool includeTriggers) const;
  bool RayCastProxy(uint32_t slot, Vec2 origin, Vec2 dir, float length, float inflate,
                    physics::RayHit& hit) const;
  // Entries on a layer in `layers` near the ray, each once.
  template <class Fn>
  void ForEachAlongRay(Vec2 origin, Vec2 dir, float length, float inflate, uint32_t layers,
                       Fn&& fn) const;

  PhysicsSettings2D settings_;
  LayerMatrix matrix_;
  physics::BroadphaseGrid grid_;
  bool silent_ = false;     // scene teardown: contacts end without callbacks
  bool gridStale_ = false;  // bodies moved since the grid bounds were refreshed
  // Layers holding a solid collider of a static or kinematic body, as of this step's start: the
  // only ones a fast body can be swept against.
  uint32_t wallLayers_ = 0;
  // Those solid colliders, and per layer the bounds of the ones it pushes where they stand in
  // this step: a fast body whose path stays clear of them needs no ray walk.
  std::vector<int32_t> wallSlots_;
  std::array<physics::Aabb, LayerTable::kCount> wallsPushedBy_{};

  std::vector<Proxy> proxies_;
  std::vector<Circle> circles_;
  // Per collider: what its object's components hear (kHearsContacts, kHearsStays).
  static constexpr uint8_t kHearsContacts = 1;
  static constexpr uint8_t kHearsStays = 2;
  std::vector<uint8_t> listens_;
  // The colliders' world, and its count of component changes when listens_ was last brought up
  // to date: a step reads the objects' component lists only when that count has moved.
  const World* world_ = nullptr;
  uint64_t listenedChanges_ = 0;
  std::vector<int32_t> freeProxies_;
  int colliderCount_ = 0;
  int movingPieces_ = 0;  // finders that are not circles

  // Bodies, slot 0 being the static world. Per-step data in arrays of their own.
  std::vector<Body> bodies_;
  std::vector<Vec2> pos_, start_, predicted_, vel_, target_;
  std::vector<Vec2> rot_;  // cosine and sine of the rotation
  std::vector<float> invMass_, damping_, angularVelocity_;
  std::vector<uint8_t> motion_;
  std::vector<int32_t> freeBodies_;
  int bodyCount_ = 0;

  std::vector<Transform*> movedTransforms_;
  std::vector<ContactRecord> contacts_, previous_;
  std::vector<Range> ranges_, previousRanges_;
  uint32_t stamp_ = 1;
  std::vector<physics::BroadphaseGrid::EntryPair> entryPairs_;
  std::vector<Found> found_, sortedFound_;
  std::vector<uint32_t> ownerStart_, fill_;
  bool reverseValid_ = false;
  bool delivering_ = false;
  bool flushing_ = false;
  struct PendingExit {
    Collision2D collision;
    GameObject* receiver;
    Hook hook;
  };
  std::vector<PendingExit> pendingExits_;
  std::vector<uint32_t> reverseStart_, reverse_;

  std::vector<CircleConstraint> circleConstraints_;
  std::vector<Offsets> constraintOffsets_;
  std::vector<PieceConstraint> pieceConstraints_;
  std::vector<int32_t> level_, nextLevel_, scratchSlots_;  // depth of each body from an anchor
  int32_t deepestLevel_ = 0;
  std::vector<float> heaviestNeighbour_, nextHeaviest_;  // smallest inverse mass around
  std::vector<uint32_t> bucketStart_, constraintBucket_, lastPassOrder_;

  mutable std::vector<uint32_t> queryStamp_;
  mutable uint32_t queryCounter_ = 0;
};

}  // namespace engine
