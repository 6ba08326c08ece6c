/*
 * Drives the options panel: hooks the buttons up, turns clicks into new settings, applies them and
 * writes them on the labels. Start adds the listeners and then calls Refresh, which mostly runs
 * stored values through the same setters the clicks use, so both paths apply, draw and store
 * alike. Volumes are the exception in storage: they are read from and handed to the audio manager,
 * not the preferences. A language change takes a separate path that only redraws, from the mode
 * and size remembered when they were last shown.
 */
#include "game/ui/options/options_setter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "engine/tween/camera_shake.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/audio/audio_manager.h"
#include "game/combat/effects/screen_flash.h"
#include "game/core/notification_center.h"
#include "game/localisation/language_setter.h"
#include "game/player/joystick.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(OptionsSetter)
ENGINE_REGISTER_METHOD(OptionsSetter, Refresh)
ENGINE_REGISTER_METHOD(OptionsSetter, OnClickBGMVolume)
ENGINE_REGISTER_METHOD(OptionsSetter, OnClickSFXVolume)
ENGINE_REGISTER_METHOD(OptionsSetter, OnClickFullscreen)
ENGINE_REGISTER_METHOD(OptionsSetter, OnClickResolution)
ENGINE_REGISTER_METHOD(OptionsSetter, OnClickCameraShake)
ENGINE_REGISTER_METHOD(OptionsSetter, OnClickFixedJoystick)

namespace {
// Headless runs keep their configured size whatever the player chose, so a run's outcome never
// depends on the screen settings.
void ApplyScreen(int width, int height, bool fullscreen) {
  if (engine::Screen::hasWindow()) engine::Screen::SetResolution(width, height, fullscreen);
}

// From 0.75 the step gives exactly 1, which is kept; from 1 it gives 1.25, which wraps to 0. A
// volume between steps, such as 0.9, also wraps. The step of 0.25 is exact in binary, so rounding
// cannot push the sum past 1 early.
float NextVolume(float volume) {
  const float next = volume + OptionsSetter::kVolumeStep;
  return next > 1 ? 0 : next;
}

// Each option's label sits on the button that cycles it.
struct OptionButton {
  // Pointers to members, so one constant table serves every setter; each use binds them to its own
  // instance.
  engine::Ref<engine::Text> OptionsSetter::*label;
  void (OptionsSetter::*onClick)();
};
// Start and OnDestroy both walk this table, so what one adds the other removes. A new option needs
// a row here or its button does nothing through this setter.
constexpr OptionButton kOptionButtons[] = {
    {&OptionsSetter::bgmTMP, &OptionsSetter::OnClickBGMVolume},
    {&OptionsSetter::sfxTMP, &OptionsSetter::OnClickSFXVolume},
    {&OptionsSetter::fullscreenTMP, &OptionsSetter::OnClickFullscreen},
    {&OptionsSetter::resolutionTMP, &OptionsSetter::OnClickResolution},
    {&OptionsSetter::cameraShakeTMP, &OptionsSetter::OnClickCameraShake},
    {&OptionsSetter::fixedJoystickTMP, &OptionsSetter::OnClickFixedJoystick}};

// Null for an unset label, which lets a panel leave out an option: the callers skip it.
engine::Button* ButtonOf(engine::Text* label) {
  return label ? label->gameObject()->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

void OptionsSetter::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("bgmLabel", bgmLabel);
  a.Field("sfxLabel", sfxLabel);
  a.Field("fullscreenLabel", fullscreenLabel);
  a.Field("resolutionLabel", resolutionLabel);
  a.Field("cameraShakeLabel", cameraShakeLabel);
  a.Field("FixedJoystickLabel", FixedJoystickLabel);
  a.Field("onString", onString);
  a.Field("offString", offString);
  a.Field("bgmTMP", bgmTMP);
  a.Field("sfxTMP", sfxTMP);
  a.Field("fullscreenTMP", fullscreenTMP);
  a.Field("resolutionTMP", resolutionTMP);
  a.Field("cameraShakeTMP", cameraShakeTMP);
  a.Field("fixedJoystickTMP", fixedJoystickTMP);
  a.Field("resolutionButton", resolutionButton);
  a.Field("languageButton", languageButton);
  a.Field("ShowLanguageBtn", ShowLanguageBtn);
}

void OptionsSetter::Start() {
  // May be null. The label-only and click paths check it, so without a manager the volume buttons
  // do nothing while the other options still work.
  AM = AudioManager::Instance;
  // Guards against listening twice, which would make one click advance a setting two steps, say
  // from 0.25 to 0.75.
  if (!_listening) {
    for (const OptionButton& option : kOptionButtons) {
      if (engine::Button* button = ButtonOf((this->*option.label).Get())) {
        // The first argument marks the listener as this setter's, which is how OnDestroy removes
        // it. The lambda holds this, so it must not outlive the component.
        button->onClick.AddListener(this, [this, onClick = option.onClick] { (this->*onClick)(); });
      }
    }
    AddObserver(Handler::Of<&OptionsSetter::OnLanguageChanged>(this), LanguageSetter::ChangedEvent);
    _listening = true;
  }
  Refresh();
}

void OptionsSetter::OnDestroy() {
  // A setter destroyed before its Start has added nothing, so there is nothing to take back.
  if (!_listening) return;
  for (const OptionButton& option : kOptionButtons) {
    if (engine::Button* button = ButtonOf((this->*option.label).Get())) {
      button->onClick.RemoveListener(this);
    }
  }
  RemoveObserver(Handler::Of<&OptionsSetter::OnLanguageChanged>(this),
                 LanguageSetter::ChangedEvent);
  _listening = false;
}

// Does not call Refresh, which would also set the screen size, write preferences and post the
// joystick notification.
void OptionsSetter::OnLanguageChanged() {
  if (AM) {
    ShowVolume(bgmTMP.Get(), bgmLabel, AM->MusicVolume());
    ShowVolume(sfxTMP.Get(), sfxLabel, AM->SFXVolume());
  }
  ShowSwitch(fullscreenTMP.Get(), fullscreenLabel, _isFullscreen);
  if (_isFullscreen) {
    ShowNoResolution();
  } else {
    // Uses the remembered size, not the stored index, because the window may have started at a
    // size outside the list.
    ShowResolution(_shownSize.width, _shownSize.height);
  }
  ShowSwitch(cameraShakeTMP.Get(), cameraShakeLabel, engine::CameraShaker::ShakeOn);
  ShowSwitch(fixedJoystickTMP.Get(), FixedJoystickLabel,
             engine::Preferences::Shared().GetInt(Joystick::FixedJoystickKey, 0) == 1);
}

void OptionsSetter::Refresh() {
  if (AM) {
    SetBGM(AM->MusicVolume());
    SetSFX(AM->SFXVolume());
  }
  const engine::Preferences& prefs = engine::Preferences::Shared();
  // Must come before SetFullscreen, which in windowed mode applies the size at this index.
  _resolutionIndex = StoredResolutionIndex();
  // Asks whether the key exists because a default value could not tell "never chosen" from a real
  // choice. The other branch writes no key, so the question stays open until the player picks.
  if (prefs.HasKey(kFullscreenKey)) {
    SetFullscreen(prefs.GetInt(kFullscreenKey, 1) == 1);
  } else {
    // Until the player picks a screen mode the one the app was started in stands, so a windowed
    // desktop run is never thrown into full screen unasked.
    const bool isFS = _isFullscreen = engine::Screen::fullscreen();
    ShowSwitch(fullscreenTMP.Get(), fullscreenLabel, isFS);
    if (isFS) {
      DisableResolution();
    } else {
      if (engine::Button* button = resolutionButton.Get()) button->SetInteractable(true);
      ShowResolution(engine::Screen::width(), engine::Screen::height());
    }
  }
  // With nothing stored, shakes start on and the fixed joystick starts off. Both setters write the
  // value back, so the keys exist after the first refresh.
  SetCameraShake(prefs.GetInt(kCameraShakeKey, 1) == 1);
  SetFixedJoystick(prefs.GetInt(Joystick::FixedJoystickKey, 0) == 1);
  if (engine::GameObject* button = languageButton.Get()) button->SetActive(ShowLanguageBtn);
}

void OptionsSetter::ShowSwitch(engine::Text* text, const LocalizedString& label, bool isOn) const {
  if (!text) return;
  std::string shown(label.value());
  shown += ' ';
  shown += (isOn ? onString : offString).value();
  text->SetText(shown);
}

void OptionsSetter::ShowVolume(engine::Text* text, const LocalizedString& label,
                               float volume) const {
  if (!text) return;
  std::string shown(label.value());
  shown += ' ';
  // Rounds to the nearest percent: 0.749 gives 74.9 and shows 75, where the cast alone would cut
  // it to 74.
  shown += std::to_string(static_cast<int>(std::lround(volume * 100)));
  shown += "%.";
  text->SetText(shown);
}

void OptionsSetter::ShowResolution(int width, int height) {
  // Remembered before the label check, so the size is known even when there is no label to draw.
  _shownSize = {width, height};
  engine::Text* text = resolutionTMP.Get();
  if (!text) return;
  std::string shown(resolutionLabel.value());
  shown += ' ';
  shown += std::to_string(width);
  shown += 'x';
  shown += std::to_string(height);
  text->SetText(shown);
}

int32_t OptionsSetter::StoredResolutionIndex() {
  const int stored = engine::Preferences::Shared().GetInt(kResolutionIndexKey, 0);
  // With four sizes, a stored 7 becomes 3 and a stored -2 becomes 0.
  return std::clamp(stored, 0, static_cast<int>(SupportedResolutions.size()) - 1);
}

void OptionsSetter::SetFullscreen(bool isFS) {
  _isFullscreen = isFS;
  ShowSwitch(fullscreenTMP.Get(), fullscreenLabel, isFS);
  if (isFS) {
    DisableResolution();
    int width = 0;
    int height = 0;
    engine::Screen::DisplayResolution(width, height);
    ApplyScreen(width, height, true);
  } else {
    // Undoes DisableResolution, which greyed the button out when full screen was entered.
    if (engine::Button* button = resolutionButton.Get()) button->SetInteractable(true);
    SetResolution(_resolutionIndex);
  }
  engine::Preferences::Shared().SetInt(kFullscreenKey, isFS ? 1 : 0);
}

void OptionsSetter::OnClickFullscreen() { SetFullscreen(!_isFullscreen); }

void OptionsSetter::DisableResolution() {
  if (engine::Button* button = resolutionButton.Get()) button->SetInteractable(false);
  ShowNoResolution();
}

void OptionsSetter::ShowNoResolution() const {
  engine::Text* text = resolutionTMP.Get();
  if (!text) return;
  std::string shown(resolutionLabel.value());
  // A dash stands in for the size. The remembered size is left alone.
  shown += " -";
  text->SetText(shown);
}

void OptionsSetter::SetResolution(int32_t index) {
  // Clamped here as well because any caller may pass an index. Neither the index member nor the
  // preferences change here; that is the caller's part.
  const Resolution& size = SupportedResolutions[std::clamp(
      index, 0, static_cast<int32_t>(SupportedResolutions.size()) - 1)];
  ApplyScreen(size.width, size.height, false);
  ShowResolution(size.width, size.height);
}

void OptionsSetter::OnClickResolution() {
  // From index 3 the sum is 4, and the remainder by 4 brings it back to 0, the 800x450 window.
  _resolutionIndex = (_resolutionIndex + 1) % static_cast<int32_t>(SupportedResolutions.size());
  engine::Preferences& prefs = engine::Preferences::Shared();
  prefs.SetInt(kResolutionIndexKey, _resolutionIndex);
  // Only a window has a size to pick: picking one is choosing the windowed mode too.
  prefs.SetInt(kFullscreenKey, 0);
  SetResolution(_resolutionIndex);
}

void OptionsSetter::SetBGM(float volume) {
  ShowVolume(bgmTMP.Get(), bgmLabel, volume);
  if (AM) AM->SetMusicVolume(volume);
}

void OptionsSetter::SetSFX(float volume) {
  ShowVolume(sfxTMP.Get(), sfxLabel, volume);
  if (AM) AM->SetSFXVolume(volume);
}

void OptionsSetter::OnClickBGMVolume() {
  // Steps from the manager's current volume, so a change made elsewhere is taken into account.
  if (AM) SetBGM(NextVolume(AM->MusicVolume()));
}

void OptionsSetter::OnClickSFXVolume() {
  if (AM) SetSFX(NextVolume(AM->SFXVolume()));
}

void OptionsSetter::SetCameraShake(bool isOn) {
  ShowSwitch(cameraShakeTMP.Get(), cameraShakeLabel, isOn);
  engine::CameraShaker::ShakeOn = isOn;
  ScreenFlash::FullStrength = isOn;
  engine::Preferences::Shared().SetInt(kCameraShakeKey, isOn ? 1 : 0);
}

// Flips the live flag, which SetCameraShake keeps equal to the stored value.
void OptionsSetter::OnClickCameraShake() { SetCameraShake(!engine::CameraShaker::ShakeOn); }

void OptionsSetter::SetFixedJoystick(bool isOn) {
  ShowSwitch(fixedJoystickTMP.Get(), FixedJoystickLabel, isOn);
  // Stored before the notification goes out, because observers read the setting again when it
  // arrives.
  engine::Preferences::Shared().SetInt(Joystick::FixedJoystickKey, isOn ? 1 : 0);
  PostNotification(this, Joystick::JoystickFixed);
}

void OptionsSetter::OnClickFixedJoystick() {
  // No member mirrors this setting, so the preference itself is read and flipped. Anything other
  // than 1 counts as off and turns on.
  SetFixedJoystick(engine::Preferences::Shared().GetInt(Joystick::FixedJoystickKey, 0) != 1);
}

}  // namespace corvel::UI
