#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "engine/object/world.h"
#include "engine/tween/easing.h"

namespace engine {

class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;

// Names a running tween; 0 names none. Ids are never reused while the process runs.
using TweenId = int64_t;

class TweenSystem;

// Returned by the start calls to finish setting a tween up; every setter is harmless on a tween
// that has already ended or could not start.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenSystem* system, TweenId id) : system_(system), id_(id) {}

  TweenId id() const { return id_; }
  TweenHandle& SetEase(Ease ease);
  // Real (unscaled) time: runs while the game is paused.
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);
  // There and back, `loops` times (each leg takes the duration); 0 or less: forever.
  TweenHandle& SetLoopPingPong(int loops = 0);
  // From the start again, `loops` times in all; 0 or less: forever.
  TweenHandle& SetRepeat(int loops = 0);
  TweenHandle& SetDelay(float seconds);
  // After the last step, once the tween has stopped counting as running.
  TweenHandle& SetOnComplete(std::function<void()> onComplete);

 private:
  TweenSystem* system_ = nullptr;
  TweenId id_ = 0;
};

// Tweens of transforms, rect transforms and canvas groups, advanced once per frame after the
// Update hooks. Storage grows on demand up to the capacity set by Init and is reused, so steady
// play allocates nothing. A tween whose target is destroyed ends without its callback.
class TweenSystem : public EngineSystem {
 public:
  static constexpr int kDefaultCapacity = 10000;

  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The live tween system (the one of the current world), or null.
  static TweenSystem* Instance();

  void Update() override;

  // Most tweens that may run at once; starts beyond it log an error and do nothing.
  void Init(int capacity);
  int capacity() const { return capacity_; }
  int activeCount() const { return active_; }

  TweenHandle Scale(GameObject* target, Vec3 to, float duration);
  TweenHandle ScaleX(GameObject* target, float to, float duration);
  TweenHandle ScaleY(GameObject* target, float to, float duration);
  // World position.
  TweenHandle Move(GameObject* target, Vec3 to, float duration);
  // Toward another object, following it while it moves.
  TweenHandle Move(GameObject* target, GameObject* follow, float duration);
  TweenHandle MoveLocal(GameObject* target, Vec3 to, float duration);
  TweenHandle MoveLocalY(GameObject* target, float to, float duration);
  TweenHandle MoveAnchored(RectTransform* target, Vec2 to, float duration);
  TweenHandle Alpha(CanvasGroup* target, float to, float duration);
  // A plain number handed to onUpdate every step; ends with `owner` when that is destroyed.
  TweenHandle Value(Object* owner, float from, float to, float duration,
                    std::function<void(float)> onUpdate);

  bool IsTweening(TweenId id) const;
  // Stops it where it is; with callComplete its completion callback runs.
  void Cancel(TweenId id, bool callComplete = false);
  // Every tween of that object (its transform, rect transform or canvas group).
  void Cancel(GameObject* target);
  void CancelAll();

 private:
  friend class TweenHandle;
  enum class Kind : uint8_t {
    Scale,
    ScaleX,
    ScaleY,
    Move,
    MoveFollow,
    MoveLocal,
    MoveLocalY,
    Anchored,
    Alpha,
    Value
  };
  struct Tween {
    uint32_t generation = 0;
    bool live = false;
    bool listed = false;  // has its entry in running_ (kept across reuse of the slot)
    uint32_t pass = 0;    // the Update pass it started in
    Kind kind = Kind::Scale;
    Ease ease = Ease::Linear;
    bool realTime = false;
    bool pingPong = false;
    int loops = 1;  // legs to run (ping-pong counts both legs); 0: forever
    int legsDone = 0;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Vec3 from;
    Vec3 to;
    Ref<Object> target;  // the object moved (GameObject, RectTransform or CanvasGroup)
    Ref<Object> follow;  // the object followed
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
  };

  TweenHandle Start(Kind kind, Object* target, Vec3 from, Vec3 to, float duration);
  Tween* Find(TweenId id);
  const Tween* Find(TweenId id) const;
  // False when the target has gone.
  bool ReadStart(Tween& t);
  bool Apply(Tween& t, float progress);
  void Free(uint32_t slot);

  std::vector<Tween> slots_;
  std::vector<uint32_t> free_;
  // Each slot at most once: a slot freed and taken again before the list is compacted keeps its
  // entry, so a reused slot is never advanced twice in one pass.
  std::vector<uint32_t> running_;
  uint32_t pass_ = 0;
  int capacity_ = kDefaultCapacity;
  int active_ = 0;
  bool reportedFull_ = false;
  TweenSystem* previous_;
};

// The current world's tweens, for game code; every call is harmless when there is no system.
namespace Tweens {
void Init(int capacity);
TweenHandle Scale(GameObject* target, Vec3 to, float duration);
TweenHandle ScaleX(GameObject* target, float to, float duration);
TweenHandle ScaleY(GameObject* target, float to, float duration);
TweenHandle Move(GameObject* target, Vec3 to, float duration);
TweenHandle Move(GameObject* target, GameObject* follow, float duration);
TweenHandle MoveLocal(GameObject* target, Vec3 to, float duration);
TweenHandle MoveLocalY(GameObject* target, float to, float duration);
TweenHandle MoveAnchored(RectTransform* target, Vec2 to, float duration);
TweenHandle Alpha(CanvasGroup* target, float to, float duration);
TweenHandle Value(Object* owner, float from, float to, float duration,
                  std::function<void(float)> onUpdate);
bool IsTweening(TweenId id);
void Cancel(TweenId id, bool callComplete = false);
void Cancel(GameObject* target);
}  // namespace Tweens

}  // namespace engine
