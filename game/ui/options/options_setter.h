#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/localisation/localized_string.h"

namespace engine {
class Archive;
class GameObject;
class Button;
class Text;
}  // namespace engine

namespace corvel {
class AudioManager;
}

namespace corvel::UI {

// The component behind an options panel: each option is a button that cycles its setting and a
// label showing the option's name and value. Settings live in the preferences store and are
// applied the moment they change and again whenever the panel refreshes (first at its first
// frame, so put it on an object that is active when the scene starts). Each label's object is
// its option's button: the setter listens to it, so the buttons need no bindings of their own
// and one page of buttons serves a setter wherever it sits. The labels follow the language.
class OptionsSetter : public engine::Component {
  ENGINE_COMPONENT(OptionsSetter, engine::Component)
 public:
  static constexpr std::string_view kCameraShakeKey = "CameraShake";
  static constexpr std::string_view kFullscreenKey = "Fullscreen";
  static constexpr std::string_view kResolutionIndexKey = "ResolutionIndex";
  struct Resolution {
    int width;
    int height;
  };
  static constexpr float kVolumeStep = 0.25f;

  LocalizedString bgmLabel;
  LocalizedString sfxLabel;
  LocalizedString fullscreenLabel;
  LocalizedString resolutionLabel;
  LocalizedString cameraShakeLabel;
  LocalizedString FixedJoystickLabel;
  LocalizedString onString;
  LocalizedString offString;
  engine::Ref<engine::Text> bgmTMP;
  engine::Ref<engine::Text> sfxTMP;
  engine::Ref<engine::Text> fullscreenTMP;
  engine::Ref<engine::Text> resolutionTMP;
  engine::Ref<engine::Text> cameraShakeTMP;
  engine::Ref<engine::Text> fixedJoystickTMP;
  engine::Ref<engine::Button> resolutionButton;
  engine::Ref<engine::GameObject> languageButton;
  bool ShowLanguageBtn = true;
  static constexpr std::array<Resolution, 4> SupportedResolutions{
      {{800, 450}, {1200, 675}, {1600, 900}, {1920, 1080}}};

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;

  // Applies every stored setting and redraws every label.
  void Refresh();
  void SetBGM(float volume);
  void SetSFX(float volume);
  // Volumes cycle 0, 0.25, 0.5, 0.75, 1, 0, ...
  void OnClickBGMVolume();
  void OnClickSFXVolume();
  // On: the display's own resolution, with the window size greyed out; off: the stored window
  // size. The choice is stored.
  void SetFullscreen(bool isFS);
  void OnClickFullscreen();
  void DisableResolution();
  // Windowed at SupportedResolutions[index].
  void SetResolution(int32_t index);
  // Steps to the next window size, back to the first past the last, and stores it.
  void OnClickResolution();
  // One switch for camera shakes and bright full-screen flashes: off stops the shakes and
  // leaves the flashes faint.
  void SetCameraShake(bool isOn);
  void OnClickCameraShake();
  // Posts "UpdateJoystickFixed" so the touch joystick reads the setting again.
  void SetFixedJoystick(bool isOn);
  void OnClickFixedJoystick();
  // Draws every label again in the current language, changing no setting.
  void OnLanguageChanged();

 private:
  void ShowSwitch(engine::Text* text, const LocalizedString& label, bool isOn) const;
  void ShowVolume(engine::Text* text, const LocalizedString& label, float volume) const;
  void ShowResolution(int width, int height);
  void ShowNoResolution() const;

  // The stored index, clamped to the list: a hand-edited or older file may hold any number.
  static int32_t StoredResolutionIndex();

  int32_t _resolutionIndex = 0;
  // The mode and window size shown, which a headless run does not apply.
  bool _isFullscreen = false;
  Resolution _shownSize{};
  bool _listening = false;
  AudioManager* AM = nullptr;
};

}  // namespace corvel::UI
