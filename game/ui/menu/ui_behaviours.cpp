/*
 * Small components that make menu objects react to the pointer, to selection and to toggles, by
 * changing scale, colour, sprite, animation or text. The ones that later restore a look save it in
 * Awake, before an event or a toggle's initial state can alter it. ToggleFollower holds the shared
 * toggle handling: Start subscribes and applies the present state, later changes arrive in
 * OnToggleChanged, and OnDestroy unsubscribes. References are checked at each use, so a component
 * with an unset target does nothing.
 */
#include "game/ui/menu/ui_behaviours.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/audio/sound_effect_so.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(PointerDetector)
ENGINE_REGISTER_COMPONENT(DoubleClickDetector)
ENGINE_REGISTER_COMPONENT(SelectOnClick)
ENGINE_REGISTER_COMPONENT(SelectOnHover)
ENGINE_REGISTER_COMPONENT(SelectorImage)
ENGINE_REGISTER_COMPONENT(ToggleOnSelect)
ENGINE_REGISTER_COMPONENT(ScaleOnPointerEnter)
ENGINE_REGISTER_COMPONENT(ScaleOnToggle)
ENGINE_REGISTER_COMPONENT(ColorTintOnToggle)
ENGINE_REGISTER_COMPONENT(TriggerAnimationOnToggle)
ENGINE_REGISTER_COMPONENT(UITab)
ENGINE_REGISTER_COMPONENT(SpriteSwapOnPointerEnter)
ENGINE_REGISTER_COMPONENT(ImageSpriteAnimation)
ENGINE_REGISTER_COMPONENT(SetTMPAtRuntime)
ENGINE_REGISTER_COMPONENT(SetTMPToInt)

void PointerDetector::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("onEnter", onEnter);
  a.Field("onExit", onExit);
}

void DoubleClickDetector::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("onDoubleClick", onDoubleClick);
}

void DoubleClickDetector::OnPointerClick(engine::PointerEventData& e) {
  // Tested for equality, so a third quick click, with a count of 3, does not raise the event
  // again.
  if (e.clickCount == 2) onDoubleClick.Invoke();
}

void SelectOnClick::Start() { selectable = gameObject()->GetComponent<engine::Selectable>(); }

void SelectOnClick::OnPointerClick(engine::PointerEventData&) {
  if (engine::Selectable* s = selectable.Get()) s->Select();
}

void SelectOnHover::Start() { selectable = gameObject()->GetComponent<engine::Selectable>(); }

void SelectOnHover::OnPointerEnter(engine::PointerEventData&) {
  if (engine::Selectable* s = selectable.Get()) s->Select();
}

void SelectorImage::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("img", img);
}

// Sets the image from the event system's present selection, because this object may be selected,
// or not, without a selection event having reached it yet. Without an event system the image
// starts hidden.
void SelectorImage::Start() {
  engine::EventSystem* events = engine::EventSystem::current();
  const bool selected = events && events->currentSelectedGameObject() == gameObject();
  if (engine::Graphic* g = img.Get()) g->SetEnabled(selected);
}

void SelectorImage::OnSelect() {
  if (engine::Graphic* g = img.Get()) g->SetEnabled(true);
}

void SelectorImage::OnDeselect() {
  if (engine::Graphic* g = img.Get()) g->SetEnabled(false);
}

void ToggleOnSelect::Start() { toggle = gameObject()->GetComponent<engine::Toggle>(); }

void ToggleOnSelect::OnSelect() {
  if (engine::Toggle* t = toggle.Get()) t->SetIsOn(true);
}

void ScaleOnPointerEnter::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("scaleTo", scaleTo);
  a.Field("IsEnable", IsEnable);
}

void ScaleOnPointerEnter::Awake() { _originalScale = transform().localScale(); }

void ScaleOnPointerEnter::OnPointerEnter(engine::PointerEventData&) {
  // scaleTo replaces the scale outright; it is not a factor on the original, unlike changeScale in
  // ScaleOnToggle.
  if (IsEnable) transform().SetLocalScale(scaleTo);
}

void ScaleOnPointerEnter::OnPointerExit(engine::PointerEventData&) {
  if (IsEnable) transform().SetLocalScale(_originalScale);
}

void ToggleFollower::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("toggle", toggle);
}

void ToggleFollower::Start() {
  // A toggle named in the scene takes precedence over the one on this object.
  if (!toggle) toggle = gameObject()->GetComponent<engine::Toggle>();
  engine::Toggle* t = toggle.Get();
  // A set _listening means the listener is already in place, so running Start again cannot add a
  // second one.
  if (!t || _listening) return;
  // Kept apart from toggle, so that OnDestroy removes the listener from the toggle it was added to
  // even if toggle has since been pointed elsewhere.
  _listening = toggle;
  t->onValueChanged.AddListener(this, [this](bool isOn) { OnToggleChanged(isOn); });
  // The listener hears only later changes, so the state the toggle already has is passed on here.
  ApplyInitial(t->isOn());
}

void ToggleFollower::OnDestroy() {
  // The listener captures this object, so it must not outlive it on a toggle that remains.
  if (engine::Toggle* t = _listening.Get()) t->onValueChanged.RemoveListener(this);
  _listening = {};
}

void ScaleOnToggle::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("changeScale", changeScale);
}

void ScaleOnToggle::Awake() { _originalScale = transform().localScale(); }

void ScaleOnToggle::OnToggleChanged(bool isOn) {
  // Worked out from the saved scale each time, so repeated toggling does not accumulate: an
  // original of 2 with a changeScale of 1.5 gives 3 when on and 2 again when off.
  transform().SetLocalScale(isOn ? _originalScale * changeScale : _originalScale);
}

void ColorTintOnToggle::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("targetGraphic", targetGraphic);
  a.Field("toggleOnColor", toggleOnColor);
}

void ColorTintOnToggle::Awake() {
  if (engine::Graphic* g = targetGraphic.Get()) _originalColor = g->color;
}

void ColorTintOnToggle::OnToggleChanged(bool isOn) {
  if (engine::Graphic* g = targetGraphic.Get()) g->color = isOn ? toggleOnColor : _originalColor;
}

void TriggerAnimationOnToggle::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("animator", animator);
  a.Field("onTrigger", onTrigger);
  a.Field("offTrigger", offTrigger);
}

void TriggerAnimationOnToggle::OnToggleChanged(bool isOn) {
  engine::Animator* anim = animator.Get();
  if (!anim) return;
  // A trigger stays set until a transition uses it. Clearing the opposite one first keeps a quick
  // on and off from leaving a stale trigger that would play afterwards.
  anim->ResetTrigger(isOn ? offTrigger : onTrigger);
  anim->SetTrigger(isOn ? onTrigger : offTrigger);
}

void UITab::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("selectObj", selectObj);
  a.Field("unselectObj", unselectObj);
  a.Field("OnTabSelect", OnTabSelect);
  a.Field("clickSFX", clickSFX);
}

// The two lists are always given opposite states: selectObj is active while the tab is on,
// unselectObj while it is off.
void UITab::Apply(bool isOn) {
  for (const auto& obj : selectObj) {
    if (engine::GameObject* go = obj.Get()) go->SetActive(isOn);
  }
  for (const auto& obj : unselectObj) {
    if (engine::GameObject* go = obj.Get()) go->SetActive(!isOn);
  }
}

void UITab::OnToggleChanged(bool isOn) {
  // The objects are switched before OnTabSelect is raised, so its listeners find the tab's
  // contents already active. Turning off only switches the objects, with no sound or event.
  Apply(isOn);
  if (!isOn) return;
  if (SoundEffectSO* sound = clickSFX.Get()) sound->Play();
  OnTabSelect.Invoke();
}

void UITab::SetSelectObj(engine::GameObject* obj) {
  selectObj.emplace_back(obj);
  // An object added at run time takes the tab's present state at once. If no toggle has been found
  // yet, it is only stored in the list.
  if (engine::Toggle* t = toggle.Get()) Apply(t->isOn());
}

void UITab::SetUnselectObj(engine::GameObject* obj) {
  unselectObj.emplace_back(obj);
  if (engine::Toggle* t = toggle.Get()) Apply(t->isOn());
}

void UITab::SetSelect() {
  if (engine::Toggle* t = toggle.Get()) t->SetIsOn(true);
}

void SpriteSwapOnPointerEnter::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("targetImage", targetImage);
  a.Field("mouseOverSprite", mouseOverSprite);
}

void SpriteSwapOnPointerEnter::Awake() {
  if (engine::Image* image = targetImage.Get()) _originalSprite = image->sprite.Get();
}

void SpriteSwapOnPointerEnter::OnPointerEnter(engine::PointerEventData&) {
  if (engine::Image* image = targetImage.Get()) image->sprite = mouseOverSprite;
}

void SpriteSwapOnPointerEnter::OnPointerExit(engine::PointerEventData&) {
  if (engine::Image* image = targetImage.Get()) {
    // The image may have had no sprite at Awake; the null is then put back with an empty name.
    image->sprite.Set(_originalSprite, _originalSprite ? _originalSprite->name : std::string());
  }
}

void ImageSpriteAnimation::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("image", image);
  a.Field("secPerFrame", secPerFrame);
  a.Field("sprites", sprites);
  a.Field("isLooping", isLooping);
  a.Field("delayBetweenLoops", delayBetweenLoops);
}

// Each enabling starts a new routine, so the animation begins again from the first sprite.
void ImageSpriteAnimation::OnEnable() { animationRoutine = StartRoutine(Animate()); }

void ImageSpriteAnimation::OnDisable() { StopRoutine(animationRoutine); }

// Waits in real time, so it keeps running while game time is stopped. With four sprites, a
// secPerFrame of 0.1 and a delayBetweenLoops of 1, a pass takes 0.4 seconds and the last sprite
// then stays for 1 more second. Without looping it ends after one pass, leaving the last sprite
// shown.
engine::Routine ImageSpriteAnimation::Animate() {
  while (true) {
    for (const auto& sprite : sprites) {
      if (engine::Image* img = image.Get()) img->sprite = sprite;
      co_await engine::WaitForSecondsRealtime(secPerFrame);
    }
    if (!isLooping) co_return;
    co_await engine::WaitForSecondsRealtime(delayBetweenLoops);
  }
}

void SetTMPAtRuntime::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("tmp", tmp);
  a.Field("text", text);
}

void SetTMPAtRuntime::Start() {
  if (engine::Text* label = tmp.Get()) label->SetText(text);
}

void SetTMPToInt::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("tmp", tmp);
  a.Field("minDigits", minDigits);
}

void SetTMPToInt::Format(int value, int minDigits, std::string& out) {
  out.clear();
  // Widened before taking the absolute value, because the lowest int has no positive counterpart
  // in int.
  long long magnitude = std::llabs(static_cast<long long>(value));
  if (value < 0) out.push_back('-');
  // The sign is written separately so that minDigits counts digits alone: -5 with a minDigits of 2
  // gives -05, where a width that included the sign would give -5. The width is kept at 1 or more,
  // as fmt rejects a negative one.
  fmt::format_to(std::back_inserter(out), "{:0{}d}", magnitude, minDigits > 0 ? minDigits : 1);
}

void SetTMPToInt::SetToInt(int value) {
  // Formats straight into the label's own string, which Format clears first, so no temporary
  // string is needed.
  if (engine::Text* label = tmp.Get()) Format(value, minDigits, label->text);
}

}  // namespace corvel::UI

ENGINE_REGISTER_METHOD(corvel::UI::UITab, SetSelect)
ENGINE_REGISTER_METHOD(corvel::UI::SetTMPToInt, SetToInt)
