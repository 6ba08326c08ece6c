#pragma once

#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/localisation/localized_string.h"

namespace engine {
class Archive;
class GameObject;
class Text;
}  // namespace engine

namespace corvel {
class AudioManager;
}

namespace corvel::UI {

// The component behind an options panel: each option is a button that cycles its setting and a
// label showing the option's name and value. Settings live in the preferences store and are
// applied the moment they change and again whenever the panel refreshes (first at its first
// frame, so put it on an object that is active when the scene starts).
class OptionsSetter : public engine::Component {
  ENGINE_COMPONENT(OptionsSetter, engine::Component)
 public:
  static constexpr std::string_view kCameraShakeKey = "CameraShake";
  static constexpr float kVolumeStep = 0.25f;

  LocalizedString bgmLabel;
  LocalizedString sfxLabel;
  LocalizedString cameraShakeLabel;
  LocalizedString FixedJoystickLabel;
  LocalizedString onString;
  LocalizedString offString;
  engine::Ref<engine::Text> bgmTMP;
  engine::Ref<engine::Text> sfxTMP;
  engine::Ref<engine::Text> cameraShakeTMP;
  engine::Ref<engine::Text> fixedJoystickTMP;
  engine::Ref<engine::GameObject> languageButton;
  bool ShowLanguageBtn = true;

  void Fields(engine::Archive& a) override;
  void Start() override;

  // Applies every stored setting and redraws every label.
  void Refresh();
  void SetBGM(float volume);
  void SetSFX(float volume);
  // Volumes cycle 0, 0.25, 0.5, 0.75, 1, 0, ...
  void OnClickBGMVolume();
  void OnClickSFXVolume();
  // One switch for camera shakes and bright full-screen flashes: off stops the shakes and
  // leaves the flashes faint.
  void SetCameraShake(bool isOn);
  void OnClickCameraShake();
  // Posts "UpdateJoystickFixed" so the touch joystick reads the setting again.
  void SetFixedJoystick(bool isOn);
  void OnClickFixedJoystick();

 private:
  void ShowSwitch(engine::Text* text, const LocalizedString& label, bool isOn) const;
  void ShowVolume(engine::Text* text, const LocalizedString& label, float volume) const;

  AudioManager* AM = nullptr;
};

}  // namespace corvel::UI
