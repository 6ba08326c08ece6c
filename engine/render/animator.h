#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/archive.h"
#include "engine/data/asset_database.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {

class Archive;
class AnimatorSystem;
class Sprite;
class SpriteRenderer;

// Frames of one sprite shown at a steady rate.
struct AnimationClip {
  std::string name;
  AssetRef<Sprite> sprite;
  std::vector<int> frames;  // frame numbers of the sprite; empty: all of them in order
  float fps = 12;
  bool loop = true;
  // Optional keys [seconds, x, y] moving the object's local position and scale while the clip
  // plays (linear between keys; they loop with the clip's own length, the last key's time).
  std::vector<Vec3> positionKeys;
  std::vector<Vec3> scaleKeys;

  int FrameCount() const;
  int FrameAt(int index) const;
  void Fields(Archive& a);
};

struct AnimatorState {
  std::string name;
  std::string clip;
  float speed = 1;
  int clipIndex = -1;
  void Fields(Archive& a);
};

// Leaves `from` ("*": any state) for `to` when its trigger is set (which it consumes) and/or
// once the state has played `exitTime` times its clip's length (1 = once through).
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::string trigger;
  float exitTime = -1;  // below 0: none
  int fromIndex = -1;   // -1 for any state
  int toIndex = -1;
  int triggerIndex = -1;
  void Fields(Archive& a);
};

// States, clips and transitions of an animator, authored as content/animations/<Name>.json:
//   {"defaultState": "Idle",
//    "clips": [{"name": "Idle", "sprite": "Hero", "frames": [0, 1], "fps": 4}],
//    "states": [{"name": "Idle", "clip": "Idle"}],
//    "transitions": [{"from": "*", "to": "Hurt", "trigger": "Hit"},
//                    {"from": "Hurt", "to": "Idle", "exitTime": 1}]}
class AnimatorController {
 public:
  std::string name;
  std::string defaultState;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  // Every trigger named by a transition, in first-use order (at most 64).
  std::vector<std::string> triggers;
  int defaultStateIndex = 0;

  void Fields(Archive& a);
  // Links names to indices; appends a message per broken reference. Call after loading.
  bool Resolve(const std::string& where, std::vector<std::string>& errors);
  int StateIndex(std::string_view state) const;
  int TriggerIndex(std::string_view trigger) const;
};

// Reads one controller from its JSON form; null (with messages naming the file) when broken.
std::unique_ptr<AnimatorController> ReadAnimatorController(const nlohmann::json& json,
                                                           const std::string& file,
                                                           std::string name,
                                                           std::vector<std::string>& errors);

// Loads every <contentDir>/animations/**/*.json as an AnimatorController asset named after its
// file (sprites must be loaded first). Returns the number loaded.
int LoadAnimatorControllers(const std::string& contentDir, std::vector<std::string>& errors);

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an AnimatorController on the object's SpriteRenderer. Triggers stay set until a
// transition uses them or they are reset. Enabling the object starts over in the default state.
// From its first frame on, the world's AnimatorSystem runs it (installed with the presentation).
//
// A horde's animators are visited thousands of times a frame, each a cache miss away: what a
// visit reads and writes fills the line that follows the component's own (hence the alignment),
// with the controller's asset last, just before its cold name.
class alignas(64) Animator : public Component {
  ENGINE_COMPONENT(Animator, Component)

  AnimatorSystem* system_ = nullptr;
  SpriteRenderer* target_ = nullptr;
  // What target_ was last given; null after a bind or a SetSprite from elsewhere, so the next
  // Apply writes again.
  const Sprite* shownSprite_ = nullptr;
  uint64_t triggers_ = 0;
  int playSlot_ = -1;  // the entry in system_ while it plays
  int state_ = -1;
  int frame_ = 0;
  int shownFrame_ = 0;
  float speed_ = 1;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;

 public:
  AssetRef<AnimatorController> controller;

  float speed() const { return speed_; }
  void SetSpeed(float value);  // 0 freezes the animation
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode);

  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;
  // Jumps to the state's start.
  void Play(std::string_view state);
  // Swaps the controller at run time and starts its default state.
  void SetController(AnimatorController* value);

  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const;
  // Times through the state's clip so far (1.5 = once and a half).
  float normalizedTime() const;
  const Sprite* currentSprite() const;
  int currentFrame() const;

  ~Animator() override;
  void Fields(Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  friend class SpriteRenderer;
  friend class AnimatorSystem;
  void StartPlaying();
  void StopPlaying();
  // The system's visit on a frame where the time it keeps has brought a change: takes the first
  // ready transition or shows the frame for the time.
  void Visit();
  // Tells the system what to watch for from here on (after any change to the state, triggers,
  // speed, clip or renderer).
  void Watch();
  void VisitNextFrame();
  float time() const;
  void SetTime(float seconds);
  void Enter(int state);
  // Drives r (null: none). The renderer knows its driver, so whichever of the two goes first
  // unlinks the other: the pointer needs no handle lookup every frame.
  void Bind(SpriteRenderer* r);
  // Sets the frame for the current time; the renderer is written only when what it should show
  // differs from what this animator last gave it (most frames it does not, and the renderer is
  // a cache miss away).
  void Apply();
  const AnimationClip* Clip() const;
  void WarnUnknown(std::string_view what, std::string_view name) const;

  float time_ = 0;  // seconds in the current state, while the system does not keep them
  bool hasStarted_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorUpdateMode, "Normal", "UnscaledTime");
