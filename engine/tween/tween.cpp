/*
 * Runs timed changes of transforms, rect transforms, canvas groups and plain numbers. A start
 * method records the present value and fills a slot through Start; the handle it returns finds
 * that slot again by id, so options can be set after the start. Update turns elapsed time into
 * eased progress, Apply writes the result to the target, and the slots of ended tweens go back to
 * a free list. The functions in Tweens forward to the current system and do nothing without one.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
TweenSystem* currentTweens = nullptr;

// Puts the generation in the upper 32 bits and the slot in the lower 32, the layout that Find and
// Cancel take apart. Slot 3 in generation 1 gives 0x100000003. Start counts generations from 1, so
// slot 0 gets a nonzero id too and 0 can mean no tween.
TweenId MakeId(uint32_t slot, uint32_t generation) {
  return (static_cast<TweenId>(generation) << 32) | slot;
}
}  // namespace

// Looks the tween up by id rather than through a kept pointer, since slots_ can move when it grows
// and the slot may have passed to another tween. The other setters do the same.
TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* t = system_ ? system_->Find(id_) : nullptr) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (auto* t = system_ ? system_->Find(id_) : nullptr) t->realTime = ignore;
  return *this;
}

TweenHandle& TweenHandle::SetLoopPingPong(int loops) {
  if (auto* t = system_ ? system_->Find(id_) : nullptr) {
    t->pingPong = true;
    // Counted in legs, two for each trip there and back: 3 loops give 6 legs. Update takes 0 as
    // endless.
    t->loops = loops <= 0 ? 0 : loops * 2;
  }
  return *this;
}

TweenHandle& TweenHandle::SetRepeat(int loops) {
  if (auto* t = system_ ? system_->Find(id_) : nullptr) {
    t->pingPong = false;
    t->loops = loops <= 0 ? 0 : loops;
  }
  return *this;
}

// Update counts the delay down before it adds elapsed time, so a delay set on a tween already
// under way holds it where it is.
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* t = system_ ? system_->Find(id_) : nullptr) t->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
  if (auto* t = system_ ? system_->Find(id_) : nullptr) t->onComplete = std::move(onComplete);
  return *this;
}

// The newest system becomes the current one and remembers the one it displaced, which the
// destructor puts back.
TweenSystem::TweenSystem() : previous_(currentTweens) { currentTweens = this; }

TweenSystem::~TweenSystem() {
  // Ending a system that is not the current one must not unseat the one that is.
  if (currentTweens == this) currentTweens = previous_;
}

TweenSystem* TweenSystem::Instance() { return currentTweens; }

// May be called while tweens run: a capacity below the active count ends none of them and just
// refuses new starts until enough have finished. Clearing reportedFull_ lets the next overflow be
// logged again.
void TweenSystem::Init(int capacity) {
  capacity_ = std::max(1, capacity);
  reportedFull_ = false;
}

// Gives null for an id that is 0, negative, out of range, ended, or from an earlier use of the
// slot. The pointer is good until slots_ next grows, so don't keep it across a start.
TweenSystem::Tween* TweenSystem::Find(TweenId id) {
  if (id <= 0) return nullptr;
  auto slot = static_cast<uint32_t>(id & 0xffffffff);
  auto generation = static_cast<uint32_t>(id >> 32);
  if (slot >= slots_.size()) return nullptr;
  Tween& t = slots_[slot];
  return t.live && t.generation == generation ? &t : nullptr;
}

const TweenSystem::Tween* TweenSystem::Find(TweenId id) const {
  return const_cast<TweenSystem*>(this)->Find(id);
}

bool TweenSystem::IsTweening(TweenId id) const { return Find(id) != nullptr; }

// Takes a slot, resets it and returns its handle. Without a target, or at full capacity, the
// handle is empty and its setters do nothing. The target is not touched here; the first value is
// written by a later Update.
TweenHandle TweenSystem::Start(Kind kind, Object* target, Vec3 from, Vec3 to, float duration) {
  if (!target) {
    Log::Error("A tween needs a target object");
    return {};
  }
  if (active_ >= capacity_) {
    // Logged once per Init, so a game that keeps starting tweens at the limit does not flood the
    // log.
    if (!reportedFull_) {
      Log::Errorf("Tween capacity of {} reached; raise it with Init", capacity_);
      reportedFull_ = true;
    }
    return {};
  }
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    // Grows by doubling, so a peak is paid for once and reused after; the slot lists grow with
    // it, as each holds every slot at most once.
    if (slots_.size() == slots_.capacity()) {
      slots_.reserve(std::min<size_t>(std::max<size_t>(64, slots_.size() * 2), capacity_));
      running_.reserve(slots_.capacity());
      free_.reserve(slots_.capacity());
    }
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Tween& t = slots_[slot];
  // Both are read before the reset below wipes them. The raised generation makes ids of the slot's
  // former tween stale, and listed tells whether running_ still has an entry for the slot.
  const uint32_t generation = t.generation + 1;
  const bool listed = t.listed;
  t = Tween{};
  t.generation = generation;
  t.live = true;
  t.listed = true;
  // Update skips a tween marked with its own pass number. One started between updates carries the
  // number of the previous pass and is advanced in the next.
  t.pass = pass_;
  t.kind = kind;
  t.duration = std::max(0.0f, duration);
  t.from = from;
  t.to = to;
  t.target = target;
  if (!listed) running_.push_back(slot);
  ++active_;
  return TweenHandle(this, MakeId(slot, generation));
}

// Returns a slot to the free list and drops its callbacks with whatever they captured. The entry
// in running_ stays until Update sweeps it out, so slots can be freed while walking that list. The
// slot must be live: freeing it twice would list it twice and count active_ down twice.
void TweenSystem::Free(uint32_t slot) {
  Tween& t = slots_[slot];
  t.live = false;
  t.onComplete = nullptr;
  t.onUpdate = nullptr;
  free_.push_back(slot);
  --active_;
}

// The start value is read now, not when a delay runs out. A null target gets a placeholder value,
// and Start then rejects it.
TweenHandle TweenSystem::Scale(GameObject* target, Vec3 to, float duration) {
  return Start(Kind::Scale, target, target ? target->transform().localScale() : Vec3{}, to,
               duration);
}

TweenHandle TweenSystem::ScaleX(GameObject* target, float to, float duration) {
  Vec3 from = target ? target->transform().localScale() : Vec3{};
  return Start(Kind::ScaleX, target, from, {to, 0, 0}, duration);
}

TweenHandle TweenSystem::ScaleY(GameObject* target, float to, float duration) {
  Vec3 from = target ? target->transform().localScale() : Vec3{};
  return Start(Kind::ScaleY, target, from, {0, to, 0}, duration);
}

TweenHandle TweenSystem::Move(GameObject* target, Vec3 to, float duration) {
  return Start(Kind::Move, target, target ? target->transform().position() : Vec3{}, to, duration);
}

TweenHandle TweenSystem::Move(GameObject* target, GameObject* follow, float duration) {
  if (!follow) {
    Log::Error("A tween needs an object to follow");
    return {};
  }
  TweenHandle h = Start(Kind::MoveFollow, target, target ? target->transform().position() : Vec3{},
                        follow->transform().position(), duration);
  // Start does not take the followed object, so it is set through the id; a refused start has id
  // 0, for which Find gives null.
  if (Tween* t = Find(h.id())) t->follow = follow;
  return h;
}

TweenHandle TweenSystem::MoveLocal(GameObject* target, Vec3 to, float duration) {
  return Start(Kind::MoveLocal, target, target ? target->transform().localPosition() : Vec3{}, to,
               duration);
}

TweenHandle TweenSystem::MoveLocalY(GameObject* target, float to, float duration) {
  Vec3 from = target ? target->transform().localPosition() : Vec3{};
  return Start(Kind::MoveLocalY, target, from, {0, to, 0}, duration);
}

TweenHandle TweenSystem::MoveAnchored(RectTransform* target, Vec2 to, float duration) {
  return Start(Kind::Anchored, target, target ? Vec3(target->anchoredPosition()) : Vec3{}, Vec3(to),
               duration);
}

TweenHandle TweenSystem::Alpha(CanvasGroup* target, float to, float duration) {
  // Alpha and Value keep their single number in x, where Apply reads it.
  return Start(Kind::Alpha, target, {target ? target->alpha : 0, 0, 0}, {to, 0, 0}, duration);
}

TweenHandle TweenSystem::Value(Object* owner, float from, float to, float duration,
                               std::function<void(float)> onUpdate) {
  TweenHandle h = Start(Kind::Value, owner, {from, 0, 0}, {to, 0, 0}, duration);
  if (Tween* t = Find(h.id())) t->onUpdate = std::move(onUpdate);
  return h;
}

// Writes the value at progress p to the target. The casts rely on each start method pairing its
// kind with the right target type. Back and elastic curves take p outside 0..1, which carries
// positions and whole scales past their end points.
bool TweenSystem::Apply(Tween& t, float p) {
  Object* target = t.target.Get();
  if (!target) return false;
  switch (t.kind) {
    case Kind::Scale: {
      auto* go = static_cast<GameObject*>(target);
      go->transform().SetLocalScale(t.from + (t.to - t.from) * p);
      return true;
    }
    case Kind::ScaleX:
    case Kind::ScaleY: {
      auto* go = static_cast<GameObject*>(target);
      // Reads the current scale and changes one axis, so a ScaleX and a ScaleY tween can run on
      // one object together.
      Vec3 s = go->transform().localScale();
      if (t.kind == Kind::ScaleX) {
        s.x = Lerp(t.from.x, t.to.x, p);
      } else {
        s.y = Lerp(t.from.y, t.to.y, p);
      }
      go->transform().SetLocalScale(s);
      return true;
    }
    case Kind::Move:
    case Kind::MoveFollow: {
      auto* go = static_cast<GameObject*>(target);
      if (t.kind == Kind::MoveFollow) {
        // The end point moves with the followed object; a vanished one leaves it where it was.
        if (auto* f = static_cast<GameObject*>(t.follow.Get())) t.to = f->transform().position();
      }
      // The start point stays fixed, so progress 0.5 is halfway between it and where the followed
      // object is now.
      go->transform().SetPosition(t.from + (t.to - t.from) * p);
      return true;
    }
    case Kind::MoveLocal: {
      auto* go = static_cast<GameObject*>(target);
      go->transform().SetLocalPosition(t.from + (t.to - t.from) * p);
      return true;
    }
    case Kind::MoveLocalY: {
      auto* go = static_cast<GameObject*>(target);
      // x and z come from the current position, which leaves them free for other movement.
      Vec3 l = go->transform().localPosition();
      l.y = Lerp(t.from.y, t.to.y, p);
      go->transform().SetLocalPosition(l);
      return true;
    }
    case Kind::Anchored: {
      auto* rt = static_cast<RectTransform*>(target);
      rt->SetAnchoredPosition((t.from + (t.to - t.from) * p).xy());
      return true;
    }
    case Kind::Alpha:
      static_cast<CanvasGroup*>(target)->alpha = Lerp(t.from.x, t.to.x, p);
      return true;
    case Kind::Value:
      if (t.onUpdate) t.onUpdate(Lerp(t.from.x, t.to.x, p));
      return true;
  }
  return true;
}

// Takes each tween through its delay, leg count, easing and Apply. Ended slots leave running_ in
// one sweep after the loop, as removing them earlier would shift the indexes in use.
void TweenSystem::Update() {
  const float scaled = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  // Tweens started during this pass (by callbacks) begin next frame.
  ++pass_;
  // Walks by index up to the count at the start, since callbacks may append to running_ and move
  // its storage. The pass check covers a slot that is freed and reused further along the list.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    uint32_t slot = running_[i];
    Tween* t = &slots_[slot];
    if (!t->live || t->pass == pass_) continue;
    float dt = t->realTime ? real : scaled;
    // Time left over from the delay counts toward the tween: a delay of 0.1 s and a frame of 0.25
    // s give 0.15 s of elapsed time.
    if (t->delay > 0) {
      t->delay -= dt;
      if (t->delay > 0) continue;
      dt = -t->delay;
      t->delay = 0;
    }
    t->elapsed += dt;
    bool done = false;
    float legT;
    // Takes off whole legs, so one long frame can finish several. With duration 1, elapsed 2.5 and
    // 4 legs to run, legsDone reaches 2 and legT is 0.5; with 2 legs to run, the second one ends
    // the tween.
    for (;;) {
      // A zero duration counts as a finished leg, which also avoids dividing by zero.
      legT = t->duration > 0 ? t->elapsed / t->duration : 1;
      if (legT < 1) break;
      ++t->legsDone;
      if (t->loops != 0 && t->legsDone >= t->loops) {
        done = true;
        break;
      }
      if (t->duration <= 0) {
        legT = 0;
        break;  // a zero-length loop only turns once per frame
      }
      t->elapsed -= t->duration;
    }
    float progress;
    if (done) {
      progress = t->pingPong ? 0 : 1;  // a ping-pong ends where it started
    } else {
      // Odd legs of a ping-pong run backwards.
      bool backwards = t->pingPong && t->legsDone % 2 == 1;
      progress = Evaluate(t->ease, backwards ? 1 - legT : legT);
    }
    if (!Apply(*t, progress)) {
      Free(slot);
      continue;
    }
    if (done) {
      // Moved out first because Free clears it. With the slot freed before the call, IsTweening is
      // already false for this id and the callback can start a tween even when the capacity was
      // reached.
      std::function<void()> complete = std::move(t->onComplete);
      Free(slot);
      if (complete) complete();  // may start tweens, which may reuse this slot
    }
  }
  // Clearing listed makes the next use of the slot add a new entry. A slot that a callback has
  // reused is live again and keeps the one it has.
  std::erase_if(running_, [this](uint32_t s) {
    Tween& t = slots_[s];
    if (!t.live) t.listed = false;
    return !t.live;
  });
}

// An id that has ended is ignored. The target keeps the last value written to it, and the callback
// runs last, after the slot is free.
void TweenSystem::Cancel(TweenId id, bool callComplete) {
  Tween* t = Find(id);
  if (!t) return;
  std::function<void()> complete = std::move(t->onComplete);
  Free(static_cast<uint32_t>(id & 0xffffffff));
  if (callComplete && complete) complete();
}

// No completion callbacks run. Anchored and Alpha tweens hold a component, so they are matched
// through its game object; the other kinds compare the target itself, so a Value tween matches
// when its owner is this very object.
void TweenSystem::Cancel(GameObject* target) {
  if (!target) return;
  for (uint32_t slot : running_) {
    Tween& t = slots_[slot];
    if (!t.live) continue;
    Object* o = t.target.Get();
    bool mine = o == target;
    if (!mine && o && (t.kind == Kind::Anchored || t.kind == Kind::Alpha)) {
      mine = static_cast<Component*>(o)->gameObject() == target;
    }
    if (mine) Free(slot);
  }
}

// No completion callbacks run, and the entries in running_ wait for the next Update to sweep them
// out.
void TweenSystem::CancelAll() {
  for (uint32_t slot : running_) {
    if (slots_[slot].live) Free(slot);
  }
}

namespace Tweens {

// Without a system the number is not remembered; one created later starts with the default
// capacity.
void Init(int capacity) {
  if (auto* s = TweenSystem::Instance()) s->Init(capacity);
}
TweenHandle Scale(GameObject* target, Vec3 to, float duration) {
  auto* s = TweenSystem::Instance();
  return s ? s->Scale(target, to, duration) : TweenHandle{};
}
TweenHandle ScaleX(GameObject* target, float to, float duration) {
  auto* s = TweenSystem::Instance();
  return s ? s->ScaleX(target, to, duration) : TweenHandle{};
}
TweenHandle ScaleY(GameObject* target, float to, float duration) {
  auto* s = TweenSystem::Instance();
  return s ? s->ScaleY(target, to, duration) : TweenHandle{};
}
TweenHandle Move(GameObject* target, Vec3 to, float duration) {
  auto* s = TweenSystem::Instance();
  return s ? s->Move(target, to, duration) : TweenHandle{};
}
TweenHandle Move(GameObject* target, GameObject* follow, float duration) {
  auto* s = TweenSystem::Instance();
  return s ? s->Move(target, follow, duration) : TweenHandle{};
}
TweenHandle MoveLocal(GameObject* target, Vec3 to, float duration) {
  auto* s = TweenSystem::Instance();
  return s ? s->MoveLocal(target, to, duration) : TweenHandle{};
}
TweenHandle MoveLocalY(GameObject* target, float to, float duration) {
  auto* s = TweenSystem::Instance();
  return s ? s->MoveLocalY(target, to, duration) : TweenHandle{};
}
TweenHandle MoveAnchored(RectTransform* target, Vec2 to, float duration) {
  auto* s = TweenSystem::Instance();
  return s ? s->MoveAnchored(target, to, duration) : TweenHandle{};
}
TweenHandle Alpha(CanvasGroup* target, float to, float duration) {
  auto* s = TweenSystem::Instance();
  return s ? s->Alpha(target, to, duration) : TweenHandle{};
}
TweenHandle Value(Object* owner, float from, float to, float duration,
                  std::function<void(float)> onUpdate) {
  auto* s = TweenSystem::Instance();
  return s ? s->Value(owner, from, to, duration, std::move(onUpdate)) : TweenHandle{};
}
bool IsTweening(TweenId id) {
  auto* s = TweenSystem::Instance();
  return s && s->IsTweening(id);
}
void Cancel(TweenId id, bool callComplete) {
  if (auto* s = TweenSystem::Instance()) s->Cancel(id, callComplete);
}
void Cancel(GameObject* target) {
  if (auto* s = TweenSystem::Instance()) s->Cancel(target);
}

}  // namespace Tweens

}  // namespace engine
