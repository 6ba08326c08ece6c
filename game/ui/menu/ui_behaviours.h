/*
 * Menu components that react to pointer, selection and toggle events. Those built on UiBehaviour
 * name the events they handle in a mask and override the matching handlers; the two detectors turn
 * such events into scene events, and the rest act on what their fields refer to. Those built on
 * ToggleFollower share its listening and supply only their reaction, through OnToggleChanged and,
 * where the starting value matters, ApplyInitial. The last few animate an image or fill in a text
 * and handle no input.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/data/scene_event.h"
#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
class Animator;
class Graphic;
class Image;
class Selectable;
class Sprite;
class Text;
class Toggle;
}  // namespace engine

namespace corvel {
class SoundEffectSO;
}

// Small single-purpose pieces that menus are assembled from in the scene.
namespace corvel::UI {

class PointerDetector : public engine::UiBehaviour {
  ENGINE_COMPONENT(PointerDetector, engine::UiBehaviour)
 public:
  // Raised without the pointer data, so listeners learn that the pointer came or went but not
  // where.
  engine::SceneEvent<> onEnter;
  engine::SceneEvent<> onExit;

  void Fields(engine::Archive& a) override;
  // The mask names the same events as the handlers overridden below; keep the two in step when
  // adding or dropping a handler.
  uint32_t handledEvents() const override { return kPointerEnter | kPointerExit; }
  void OnPointerEnter(engine::PointerEventData&) override { onEnter.Invoke(); }
  void OnPointerExit(engine::PointerEventData&) override { onExit.Invoke(); }
};

class DoubleClickDetector : public engine::UiBehaviour {
  ENGINE_COMPONENT(DoubleClickDetector, engine::UiBehaviour)
 public:
  engine::SceneEvent<> onDoubleClick;

  void Fields(engine::Archive& a) override;
  // There is no double-click bit here: the handler gets each plain click. The class keeps no click
  // count or time of its own, so telling a second click from a first has to rest on the event
  // passed in.
  uint32_t handledEvents() const override { return kPointerClick; }
  void OnPointerClick(engine::PointerEventData& e) override;
};

class SelectOnClick : public engine::UiBehaviour {
  ENGINE_COMPONENT(SelectOnClick, engine::UiBehaviour)
 public:
  // Not listed in a Fields override, so it is not one of the values this class reads from the
  // scene.
  engine::Ref<engine::Selectable> selectable;

  void Start() override;
  uint32_t handledEvents() const override { return kPointerClick; }
  void OnPointerClick(engine::PointerEventData& e) override;
};

class SelectOnHover : public engine::UiBehaviour {
  ENGINE_COMPONENT(SelectOnHover, engine::UiBehaviour)
 public:
  engine::Ref<engine::Selectable> selectable;

  void Start() override;
  // Entering is handled and leaving is not, so moving the pointer away does not undo the selection
  // here.
  uint32_t handledEvents() const override { return kPointerEnter; }
  void OnPointerEnter(engine::PointerEventData& e) override;
};

class SelectorImage : public engine::UiBehaviour {
  ENGINE_COMPONENT(SelectorImage, engine::UiBehaviour)
 public:
  engine::Ref<engine::Graphic> img;

  void Fields(engine::Archive& a) override;
  // Shown from the start only if its object is already selected.
  void Start() override;
  uint32_t handledEvents() const override { return kSelect | kDeselect; }
  void OnSelect() override;
  void OnDeselect() override;
};

class ToggleOnSelect : public engine::UiBehaviour {
  ENGINE_COMPONENT(ToggleOnSelect, engine::UiBehaviour)
 public:
  engine::Ref<engine::Toggle> toggle;

  void Start() override;
  // Losing the selection is not handled, so this class leaves the toggle as it is when another
  // object is selected.
  uint32_t handledEvents() const override { return kSelect; }
  void OnSelect() override;
};

class ScaleOnPointerEnter : public engine::UiBehaviour {
  ENGINE_COMPONENT(ScaleOnPointerEnter, engine::UiBehaviour)
 public:
  // Both scales start at one on each axis, so a scaleTo left at its default asks for no
  // enlargement.
  engine::Vec3 scaleTo = engine::Vec3::One();
  engine::Vec3 _originalScale = engine::Vec3::One();
  bool IsEnable = true;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  uint32_t handledEvents() const override { return kPointerEnter | kPointerExit; }
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
};

// Base of the behaviours that follow a toggle's value: listens from its start to its end.
class ToggleFollower : public engine::Component {
  ENGINE_COMPONENT(ToggleFollower, engine::Component)
 public:
  engine::Ref<engine::Toggle> toggle;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;

 protected:
  // Pure virtual, so every follower must say how it reacts. ApplyInitial is separate because a
  // follower may want to treat the starting value differently or ignore it.
  virtual void OnToggleChanged(bool isOn) = 0;
  // Called once before the first frame with the toggle's value.
  virtual void ApplyInitial(bool) {}

 private:
  // Private and apart from toggle: assigning another toggle to the public field does not change
  // this reference.
  engine::Ref<engine::Toggle> _listening;
};

class ScaleOnToggle : public ToggleFollower {
  ENGINE_COMPONENT(ScaleOnToggle, ToggleFollower)
 public:
  float changeScale = 1.3f;
  engine::Vec3 _originalScale = engine::Vec3::One();

  void Fields(engine::Archive& a) override;
  void Awake() override;

 protected:
  // ApplyInitial is not overridden here, so a toggle that is already on at the start does not
  // reach this method by that route; a later change does.
  void OnToggleChanged(bool isOn) override;
};

class ColorTintOnToggle : public ToggleFollower {
  ENGINE_COMPONENT(ColorTintOnToggle, ToggleFollower)
 public:
  engine::Ref<engine::Graphic> targetGraphic;
  engine::Color toggleOnColor = engine::Color::White();
  engine::Color _originalColor = engine::Color::White();

  void Fields(engine::Archive& a) override;
  void Awake() override;

 protected:
  void OnToggleChanged(bool isOn) override;
  // A toggle its menu turned on before this started shows its colour from the first frame.
  void ApplyInitial(bool isOn) override { OnToggleChanged(isOn); }
};

class TriggerAnimationOnToggle : public ToggleFollower {
  ENGINE_COMPONENT(TriggerAnimationOnToggle, ToggleFollower)
 public:
  engine::Ref<engine::Animator> animator;
  std::string onTrigger;
  std::string offTrigger;

  void Fields(engine::Archive& a) override;

 protected:
  // As in ScaleOnToggle, the starting value is ignored: no trigger is asked for just because the
  // menu opened with the toggle on.
  void OnToggleChanged(bool isOn) override;
};

class UITab : public ToggleFollower {
  ENGINE_COMPONENT(UITab, ToggleFollower)
 public:
  std::vector<engine::Ref<engine::GameObject>> selectObj;
  std::vector<engine::Ref<engine::GameObject>> unselectObj;
  engine::SceneEvent<> OnTabSelect;
  engine::AssetRef<SoundEffectSO> clickSFX;

  void Fields(engine::Archive& a) override;

  void SetSelectObj(engine::GameObject* obj);
  void SetUnselectObj(engine::GameObject* obj);
  void SetSelect();

 protected:
  void OnToggleChanged(bool isOn) override;
  // Goes to Apply and not to OnToggleChanged, so whatever a change does beyond Apply is left out
  // for the starting value.
  void ApplyInitial(bool isOn) override { Apply(isOn); }

 private:
  void Apply(bool isOn);
};

class SpriteSwapOnPointerEnter : public engine::UiBehaviour {
  ENGINE_COMPONENT(SpriteSwapOnPointerEnter, engine::UiBehaviour)
 public:
  engine::Ref<engine::Image> targetImage;
  engine::AssetRef<engine::Sprite> mouseOverSprite;
  // A plain pointer, null at first, that keeps nothing alive: the sprite must outlast this
  // component's use of it.
  engine::Sprite* _originalSprite = nullptr;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  uint32_t handledEvents() const override { return kPointerEnter | kPointerExit; }
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
};

class ImageSpriteAnimation : public engine::Component {
  ENGINE_COMPONENT(ImageSpriteAnimation, engine::Component)
 public:
  engine::Ref<engine::Image> image;
  float secPerFrame = 0.1f;
  std::vector<engine::AssetRef<engine::Sprite>> sprites;
  bool isLooping = false;
  float delayBetweenLoops = 0;
  // Keeps hold of the routine after OnEnable returns, since Animate is a coroutine that runs on
  // across frames.
  engine::RoutineHandle animationRoutine;

  void Fields(engine::Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Animate();
};

class SetTMPAtRuntime : public engine::Component {
  ENGINE_COMPONENT(SetTMPAtRuntime, engine::Component)
 public:
  engine::Ref<engine::Text> tmp;
  std::string text;

  void Fields(engine::Archive& a) override;
  void Start() override;
};

class SetTMPToInt : public engine::Component {
  ENGINE_COMPONENT(SetTMPToInt, engine::Component)
 public:
  engine::Ref<engine::Text> tmp;
  // With 3, Format turns 7 into 007 and -7 into -007, while 1234 stays whole. The default of 0
  // adds no zeros.
  int minDigits = 0;

  void Fields(engine::Archive& a) override;
  void SetToInt(int value);
  // At least minDigits digits, zeros in front; the sign stays in front of them.
  static void Format(int value, int minDigits, std::string& out);
};

}  // namespace corvel::UI
