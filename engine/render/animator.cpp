/*
 * Loads animation controllers from JSON and plays them on Animator components. Resolve turns the
 * names in a controller into indices, which playback relies on. A playing Animator holds a slot in
 * AnimatorSystem, whose entry keeps the running time and, through Watch, what the system needs to
 * decide when to call Visit. Visit takes at most one transition, and Apply then writes the current
 * frame and keys to the renderer and transform. Changes to state, speed or mode must end in Watch,
 * or the entry goes stale.
 */
#include "engine/render/animator.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/math/vector.h"
#include "engine/object/game_object.h"
#include "engine/render/animator_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

ENGINE_REGISTER_COMPONENT(engine::Animator);

namespace engine {

// An explicit frame list wins over the sprite: {0, 1, 2, 1} counts 4. The result is at least 1,
// even without a sprite, so callers can divide by it and take remainders.
int AnimationClip::FrameCount() const {
  if (!frames.empty()) return static_cast<int>(frames.size());
  const Sprite* s = sprite.Get();
  return s ? std::max(1, s->frameCount()) : 1;
}

// With a frame list, index must lie in 0..FrameCount() - 1, as nothing is checked here. Apply
// wraps or clamps it first. For frames {4, 5, 6}, index 1 gives sprite frame 5.
int AnimationClip::FrameAt(int index) const { return frames.empty() ? index : frames[index]; }

void AnimationClip::Fields(Archive& a) {
  a.Field("name", name);
  a.Field("sprite", sprite);
  a.Field("frames", frames);
  a.Field("fps", fps);
  a.Field("loop", loop);
  a.Field("positionKeys", positionKeys);
  a.Field("scaleKeys", scaleKeys);
}

namespace {
// The keyed value at time t (keys are [time, x, y], sorted by time).
Vec2 Sample(const std::vector<Vec3>& keys, float t, bool loop) {
  // keys must not be empty, and Apply tests that before calling.
  float length = keys.back().x;
  // Keys loop over the time of their own last key, not over the length of the sprite frames: with
  // a last key at 2 s, 2.5 s reads as 0.5 s. A length of 0 is left out because fmod by zero gives
  // NaN.
  if (loop && length > 0) t = std::fmod(t, length);
  if (t <= keys.front().x) return {keys.front().y, keys.front().z};
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].x) {
      const Vec3& a = keys[i - 1];
      const Vec3& b = keys[i];
      // For keys [0, 0, 0] and [2, 10, 4], time 0.5 gives f = 0.25 and the value (2.5, 1). Two
      // keys at the same time make a jump: the first ends one segment and the second starts the
      // next.
      float f = b.x > a.x ? (t - a.x) / (b.x - a.x) : 1;
      return {Lerp(a.y, b.y, f), Lerp(a.z, b.z, f)};
    }
  }
  return {keys.back().y, keys.back().z};
}
}  // namespace

void AnimatorState::Fields(Archive& a) {
  a.Field("name", name);
  a.Field("clip", clip);
  a.Field("speed", speed);
}

void AnimatorTransition::Fields(Archive& a) {
  a.Field("from", from);
  a.Field("to", to);
  a.Field("trigger", trigger);
  a.Field("exitTime", exitTime);
}

// Only authored data is listed. The indices and the trigger list are derived by Resolve, which has
// to run after reading.
void AnimatorController::Fields(Archive& a) {
  a.Field("defaultState", defaultState);
  a.Field("clips", clips);
  a.Field("states", states);
  a.Field("transitions", transitions);
}

int AnimatorController::StateIndex(std::string_view state) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) return static_cast<int>(i);
  }
  return -1;
}

// The index doubles as the trigger's bit position in Animator::triggers_. The list exists only
// once Resolve has run.
int AnimatorController::TriggerIndex(std::string_view trigger) const {
  for (size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i] == trigger) return static_cast<int>(i);
  }
  return -1;
}

// Collects all the problems it finds instead of stopping at the first, and succeeds when it has
// added none, whatever errors held before. Run it again after changing clips, states or
// transitions, because the stored indices refer to positions in those lists.
bool AnimatorController::Resolve(const std::string& where, std::vector<std::string>& errors) {
  size_t before = errors.size();
  auto error = [&](const std::string& message) { errors.push_back(where + ": " + message); };
  for (const AnimationClip& clip : clips) {
    if (clip.fps <= 0) error(fmt::format("clip '{}': fps must be above 0", clip.name));
    for (const auto* keys : {&clip.positionKeys, &clip.scaleKeys}) {
      for (size_t k = 1; k < keys->size(); ++k) {
        // Equal times pass, since Sample handles them as a jump.
        if ((*keys)[k].x < (*keys)[k - 1].x) {
          error(fmt::format("clip '{}': keys must be in time order", clip.name));
        }
      }
    }
    const Sprite* s = clip.sprite.Get();
    if (!s) {
      if (clip.sprite.name().empty() && clip.positionKeys.empty() && clip.scaleKeys.empty()) {
        error(fmt::format("clip '{}' has no sprite and no keys", clip.name));
      }
      // Without a loaded sprite there is no frame count to check the list against. A sprite that
      // is named but not found raises no error here.
      continue;
    }
    for (int f : clip.frames) {
      if (f < 0 || f >= s->frameCount()) {
        error(fmt::format("clip '{}': sprite '{}' has no frame {} (it has {})", clip.name, s->name,
                          f, s->frameCount()));
      }
    }
  }
  if (states.empty()) error("no states");
  for (size_t i = 0; i < states.size(); ++i) {
    AnimatorState& state = states[i];
    // StateIndex finds the first match, so a later duplicate gets an index other than its own: in
    // idle, run, idle, the third state finds 0 instead of 2.
    if (StateIndex(state.name) != static_cast<int>(i)) {
      error(fmt::format("state '{}' is defined twice", state.name));
    }
    state.clipIndex = -1;
    for (size_t c = 0; c < clips.size(); ++c) {
      if (clips[c].name == state.clip) state.clipIndex = static_cast<int>(c);
    }
    if (state.clipIndex < 0) {
      error(fmt::format("state '{}' plays unknown clip '{}'", state.name, state.clip));
    }
  }
  if (defaultState.empty() && !states.empty()) defaultState = states[0].name;
  defaultStateIndex = StateIndex(defaultState);
  if (!states.empty() && defaultStateIndex < 0) {
    error(fmt::format("defaultState '{}' is not a state", defaultState));
  }
  // Triggers are numbered by first use in the transitions, so "jump", "hit", "jump" become 0, 1,
  // 0. Clearing first keeps a second Resolve from carrying over old names.
  triggers.clear();
  for (AnimatorTransition& t : transitions) {
    // -1 stands for "any state" during playback. An unknown name also gives -1, and the error
    // below tells the two apart.
    t.fromIndex = t.from == "*" ? -1 : StateIndex(t.from);
    t.toIndex = StateIndex(t.to);
    if (t.from != "*" && t.fromIndex < 0)
      error(fmt::format("transition from unknown state '{}'", t.from));
    if (t.toIndex < 0) error(fmt::format("transition to unknown state '{}'", t.to));
    // A negative exitTime means there is none. With neither condition the transition would fire on
    // the first visit.
    if (t.trigger.empty() && t.exitTime < 0) {
      error(
          fmt::format("transition from '{}' to '{}' needs a trigger or an exitTime", t.from, t.to));
    }
    t.triggerIndex = -1;
    if (!t.trigger.empty()) {
      t.triggerIndex = TriggerIndex(t.trigger);
      if (t.triggerIndex < 0) {
        triggers.push_back(t.trigger);
        t.triggerIndex = static_cast<int>(triggers.size()) - 1;
      }
    }
  }
  // An Animator keeps its set triggers as bits of one 64-bit integer.
  if (triggers.size() > 64) error(fmt::format("{} triggers; at most 64", triggers.size()));
  return errors.size() == before;
}

std::unique_ptr<AnimatorController> ReadAnimatorController(const nlohmann::json& json,
                                                           const std::string& file,
                                                           std::string name,
                                                           std::vector<std::string>& errors) {
  if (!json.is_object()) {
    errors.push_back(fmt::format("{}: not a JSON object", file));
    return nullptr;
  }
  auto controller = std::make_unique<AnimatorController>();
  controller->name = std::move(name);
  // errors may already hold messages from other files, so only growth from here on counts as
  // failure.
  size_t before = errors.size();
  LoadContext context(file, &errors);
  Archive reader = Archive::Reader(json, context, "");
  controller->Fields(reader);
  reader.CheckUnknownFields();
  // Resolve runs only after a clean read, so a misread field does not cause a second round of
  // errors about missing names.
  if (errors.size() != before || !controller->Resolve(file, errors)) return nullptr;
  return controller;
}

// Returns the number of controllers added. A missing folder counts as zero without an error, and a
// bad file is reported and skipped while the others still load.
int LoadAnimatorControllers(const std::string& contentDir, std::vector<std::string>& errors) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(contentDir) / "animations";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return 0;
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Fixes the load order, which decides who keeps a name: the name is the file stem without its
  // folder, so a/hero.json wins over b/hero.json and the latter is reported.
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    // The false turns exceptions off, so a syntax error yields a discarded value.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
      errors.push_back(fmt::format("{}: not valid JSON", file.string()));
      continue;
    }
    auto controller = ReadAnimatorController(json, file.string(), file.stem().string(), errors);
    if (!controller) continue;
    // Copied because controller is moved away before the error message needs the name.
    std::string name = controller->name;
    if (!Assets().Add<AnimatorController>(name, std::move(controller))) {
      errors.push_back(
          fmt::format("{}: an animator controller named '{}' already exists", file.string(), name));
      continue;
    }
    ++loaded;
  }
  return loaded;
}

// ---- Animator ----

void Animator::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("controller", controller);
  a.Field("speed", speed_);
  a.Field("updateMode", updateMode_);
}

// Unlinks the renderer so that its driver_ does not point to a destroyed animator.
Animator::~Animator() { Bind(nullptr); }

void Animator::Bind(SpriteRenderer* r) {
  // Keeps the link mutual: a renderer's driver_ and that animator's target_ change together. The
  // old renderer is released only if this animator still drives it.
  if (target_ && target_->driver_ == this) target_->driver_ = nullptr;
  // Two animators on one renderer take turns; the one unlinked looks it up again.
  if (r && r->driver_ && r->driver_ != this) {
    r->driver_->target_ = nullptr;
    r->driver_->VisitNextFrame();
  }
  if (r) r->driver_ = this;
  target_ = r;
  // Forgetting what was shown makes the next Apply write to the new renderer even if sprite and
  // frame are unchanged.
  shownSprite_ = nullptr;
}

void Animator::Awake() { Bind(GetComponent<SpriteRenderer>()); }

// Enabling restarts from the default state with no triggers set. The default state's first frame
// is applied right away, but the clock runs only once Start has been called, so a first enable
// leaves StartPlaying to Start.
void Animator::OnEnable() {
  triggers_ = 0;
  if (const AnimatorController* c = controller.Get(); c && !c->states.empty()) {
    Enter(c->defaultStateIndex);
  } else {
    state_ = -1;
  }
  if (hasStarted_) StartPlaying();
}

void Animator::Start() {
  hasStarted_ = true;
  StartPlaying();
}

void Animator::OnDisable() { StopPlaying(); }

void Animator::StartPlaying() {
  // A slot of -1 means not playing. Returning here keeps a second call from adding the animator
  // twice.
  if (playSlot_ >= 0) return;
  system_ = gameObject()->world().GetSystem<AnimatorSystem>();
  if (!system_) return;
  playSlot_ = system_->Add(this);
  // The first frame looks at the component as a whole: what changed while it was not playing
  // (a sprite set on its renderer, say) is not in the entry.
  system_->At(playSlot_).time = time_;
  system_->At(playSlot_).visitNext = true;
  // Watch rebuilds the entry but carries time and visitNext over, so both must be written before
  // it.
  Watch();
}

void Animator::StopPlaying() {
  if (playSlot_ < 0) return;
  // The entry holds the running time, so it is saved before the slot goes away.
  time_ = system_->At(playSlot_).time;
  system_->Remove(playSlot_);
  playSlot_ = -1;
}

// While playing, the entry's time is the current one and time_ may lag behind.
float Animator::time() const { return playSlot_ >= 0 ? system_->At(playSlot_).time : time_; }

void Animator::SetTime(float seconds) {
  time_ = seconds;
  if (playSlot_ >= 0) system_->At(playSlot_).time = seconds;
}

void Animator::VisitNextFrame() {
  if (playSlot_ >= 0) system_->At(playSlot_).visitNext = true;
}

void Animator::SetSpeed(float value) {
  speed_ = value;
  // The entry holds its own copy of the speed, which would otherwise stay at the old value.
  Watch();
}

void Animator::SetUpdateMode(AnimatorUpdateMode mode) {
  updateMode_ = mode;
  Watch();
}

// Rebuilds the system's entry from the current state, so that frames in which nothing can change
// need no visit. It starts from a default entry, and the early returns rely on this: what they do
// not set stays at its default.
void Animator::Watch() {
  if (playSlot_ < 0) return;
  AnimatorSystem::Entry& e = system_->At(playSlot_);
  const float time = e.time;
  const bool visitNext = e.visitNext;  // asked for by others; a visit clears it
  e = AnimatorSystem::Entry{};
  e.animator = this;
  e.time = time;
  e.visitNext = visitNext;
  e.speed = speed_;
  e.unscaled = updateMode_ == AnimatorUpdateMode::UnscaledTime;
  const AnimatorController* c = controller.Get();
  if (!c || state_ < 0) return;
  e.stateSpeed = c->states[state_].speed;
  const AnimationClip* clip = Clip();
  // What the clock cannot foretell is looked at every frame: a state without a clip to time
  // (its transitions see a normalised time of 0), a clock running backwards, keys that move the
  // object, a renderer still to be found.
  if (!clip || clip->fps <= 0 || e.speed * e.stateSpeed < 0 || !clip->positionKeys.empty() ||
      !clip->scaleKeys.empty() || (clip->sprite && !target_)) {
    e.everyFrame = true;
    return;
  }
  const int count = clip->FrameCount();
  e.clipFps = clip->fps;
  e.clipFrames = static_cast<float>(count);
  // The index is not wrapped, unlike in Apply. At 12 fps, 0.5 s gives 6. In an 8-frame clip that
  // does not loop, 6 is still followed by a change, while 7 is the last.
  const int index = static_cast<int>(std::floor(time * clip->fps));
  // The frame shown changes with the index, bar a clip of one frame and one that does not loop
  // and has reached its last.
  if (count > 1 && (clip->loop || index < count - 1)) {
    e.frameFps = clip->fps;
    e.frameIndex = index;
  }
  // A transition waiting for a trigger is looked at when the trigger is set.
  for (const AnimatorTransition& t : c->transitions) {
    if ((t.fromIndex != -1 && t.fromIndex != state_) || t.toIndex < 0) continue;
    if (t.triggerIndex >= 0 && !(triggers_ & (uint64_t{1} << t.triggerIndex))) continue;
    if (t.exitTime < 0) {
      // Nothing is left to wait for. This happens when several triggers were set and one
      // transition used only its own.
      e.visitNext = true;
    } else {
      // Measured in normalised time, like exitTime. The earliest one wins: of 1.5 and 0.75, 0.75
      // is kept, and Visit then tests which transitions are ready.
      e.exitAt = std::min(e.exitAt, t.exitTime);
    }
  }
}

// Null when there is no controller, no valid state or no resolved clip. The pointer leads into the
// controller's clip list, so it should not be kept across changes to that list.
const AnimationClip* Animator::Clip() const {
  const AnimatorController* c = controller.Get();
  if (!c || state_ < 0 || state_ >= static_cast<int>(c->states.size())) return nullptr;
  int clip = c->states[state_].clipIndex;
  return clip >= 0 ? &c->clips[clip] : nullptr;
}

// The order matters: Apply and Watch find the clip through state_ and read the time just reset.
// Entering the current state again restarts it. While not playing, Watch does nothing and the pose
// is still applied.
void Animator::Enter(int state) {
  state_ = state;
  SetTime(0);
  Apply();
  Watch();
}

// Counts passes through the clip and is not wrapped: 8 frames at 4 fps last 2 s, so 3 s gives 1.5.
// An exitTime of 2 on a looping clip thus means after two passes.
float Animator::normalizedTime() const {
  const AnimationClip* clip = Clip();
  if (!clip || clip->fps <= 0) return 0;
  return time() * clip->fps / clip->FrameCount();
}

void Animator::Visit() {
  // Cleared before anything else, because Watch may ask for another visit further down. The slot
  // must be valid, so Visit is only for a playing animator.
  system_->At(playSlot_).visitNext = false;
  const AnimatorController* c = controller.Get();
  if (!c || state_ < 0) return;
  float progress = normalizedTime();
  auto ready = [&](const AnimatorTransition& t) {
    // Trigger and exit time must both hold. A trigger set early stays set until the exit time is
    // reached.
    if (t.triggerIndex >= 0 && !(triggers_ & (uint64_t{1} << t.triggerIndex))) return false;
    return t.exitTime < 0 || progress >= t.exitTime;
  };
  // Any-state transitions first, then the current state's, in authored order; one per step.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : c->transitions) {
      bool matches = pass == 0 ? t.fromIndex == -1 : t.fromIndex == state_;
      if (!matches || t.toIndex < 0 || !ready(t)) continue;
      // Only the trigger of the transition taken is used up, and others stay set for later visits.
      if (t.triggerIndex >= 0) triggers_ &= ~(uint64_t{1} << t.triggerIndex);
      Enter(t.toIndex);
      return;
    }
  }
  Apply();
  Watch();
}

void Animator::Apply() {
  const AnimationClip* clip = Clip();
  if (!clip) return;
  const float t = time();
  int count = clip->FrameCount();
  int index = static_cast<int>(std::floor(t * clip->fps));
  // C++ remainders keep the sign, hence the second step: with 4 frames, index -1 becomes 3 and 9
  // becomes 1. A clip that does not loop holds its ends, so 9 becomes 3.
  index = clip->loop ? ((index % count) + count) % count : std::clamp(index, 0, count - 1);
  frame_ = clip->FrameAt(index);
  if (!clip->positionKeys.empty()) {
    Vec2 p = Sample(clip->positionKeys, t, clip->loop);
    // Keys hold only x and y, so the current z is kept.
    transform().SetLocalPosition({p.x, p.y, transform().localPosition().z});
  }
  if (!clip->scaleKeys.empty()) {
    Vec2 s = Sample(clip->scaleKeys, t, clip->loop);
    transform().SetLocalScale({s.x, s.y, transform().localScale().z});
  }
  if (!clip->sprite) return;
  // The renderer may have been added after Awake, or taken over by another animator in Bind.
  if (!target_) Bind(GetComponent<SpriteRenderer>());
  SpriteRenderer* r = target_;
  Sprite* s = clip->sprite.Get();
  // Unchanged frames write nothing, so a sprite set on the renderer from elsewhere stays until the
  // frame changes or Bind clears shownSprite_.
  if (!r || (s == shownSprite_ && frame_ == shownFrame_)) return;
  if (r->sprite.Get() != s) r->SetSprite(s, frame_);
  r->frame = frame_;
  shownSprite_ = s;
  shownFrame_ = frame_;
}

void Animator::WarnUnknown(std::string_view what, std::string_view name) const {
  Log::Warningf("Animator on '{}': controller '{}' has no {} '{}'", gameObject()->name(),
                controller.Get() ? controller->name : std::string(), what, name);
}

void Animator::SetTrigger(std::string_view trigger) {
  const AnimatorController* c = controller.Get();
  if (!c) return;
  int index = c->TriggerIndex(trigger);
  if (index < 0) {
    WarnUnknown("trigger", trigger);
    return;
  }
  // The bit stays set until a transition uses it, ResetTrigger clears it, or the animator is
  // enabled again or given another controller.
  triggers_ |= uint64_t{1} << index;
  VisitNextFrame();
}

void Animator::ResetTrigger(std::string_view trigger) {
  const AnimatorController* c = controller.Get();
  if (!c) return;
  int index = c->TriggerIndex(trigger);
  // The entry needs no update: a visit it still asks for tests the bit again and finds it clear.
  if (index >= 0) triggers_ &= ~(uint64_t{1} << index);
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  const AnimatorController* c = controller.Get();
  int index = c ? c->TriggerIndex(trigger) : -1;
  return index >= 0 && (triggers_ & (uint64_t{1} << index));
}

// Jumps straight to the state without looking at transitions. Triggers already set are kept and
// can move it on at the next visit.
void Animator::Play(std::string_view state) {
  const AnimatorController* c = controller.Get();
  if (!c) return;
  int index = c->StateIndex(state);
  if (index < 0) {
    WarnUnknown("state", state);
    return;
  }
  Enter(index);
}

void Animator::SetController(AnimatorController* value) {
  controller.Set(value, value ? value->name : std::string());
  // Trigger bits and the state index are positions in the old controller's lists and mean nothing
  // in the new one.
  triggers_ = 0;
  state_ = -1;
  if (value && !value->states.empty()) {
    Enter(value->defaultStateIndex);
  } else {
    Watch();
  }
}

const std::string& Animator::currentStateName() const {
  // Gives the returned reference something lasting to point to when there is no state.
  static const std::string none;
  const AnimatorController* c = controller.Get();
  return c && state_ >= 0 ? c->states[state_].name : none;
}

bool Animator::IsInState(std::string_view state) const { return currentStateName() == state; }

const Sprite* Animator::currentSprite() const {
  const AnimationClip* clip = Clip();
  return clip ? clip->sprite.Get() : nullptr;
}

// The sprite's frame number after the frame list has been applied, not the position in that list.
// It keeps its last value when there is no clip.
int Animator::currentFrame() const { return frame_; }

}  // namespace engine
