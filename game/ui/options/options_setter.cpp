#include "game/ui/options/options_setter.h"

#include <cmath>
#include <string>

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/tween/camera_shake.h"
#include "engine/ui/graphic.h"
#include "game/audio/audio_manager.h"
#include "game/combat/effects/screen_flash.h"
#include "game/core/notification_center.h"
#include "game/player/joystick.h"

namespace corvel::UI {

ENGINE_REGISTER_COMPONENT(OptionsSetter)
ENGINE_REGISTER_METHOD(OptionsSetter, Refresh)
ENGINE_REGISTER_METHOD(OptionsSetter, OnClickBGMVolume)
ENGINE_REGISTER_METHOD(OptionsSetter, OnClickSFXVolume)
ENGINE_REGISTER_METHOD(OptionsSetter, OnClickCameraShake)
ENGINE_REGISTER_METHOD(OptionsSetter, OnClickFixedJoystick)

namespace {
float NextVolume(float volume) {
  const float next = volume + OptionsSetter::kVolumeStep;
  return next > 1 ? 0 : next;
}
}  // namespace

void OptionsSetter::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("bgmLabel", bgmLabel);
  a.Field("sfxLabel", sfxLabel);
  a.Field("cameraShakeLabel", cameraShakeLabel);
  a.Field("FixedJoystickLabel", FixedJoystickLabel);
  a.Field("onString", onString);
  a.Field("offString", offString);
  a.Field("bgmTMP", bgmTMP);
  a.Field("sfxTMP", sfxTMP);
  a.Field("cameraShakeTMP", cameraShakeTMP);
  a.Field("fixedJoystickTMP", fixedJoystickTMP);
  a.Field("languageButton", languageButton);
  a.Field("ShowLanguageBtn", ShowLanguageBtn);
}

void OptionsSetter::Start() {
  AM = AudioManager::Instance;
  Refresh();
}

void OptionsSetter::Refresh() {
  if (AM) {
    SetBGM(AM->MusicVolume());
    SetSFX(AM->SFXVolume());
  }
  const engine::Preferences& prefs = engine::Preferences::Shared();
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
  shown += std::to_string(static_cast<int>(std::lround(volume * 100)));
  shown += "%.";
  text->SetText(shown);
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

void OptionsSetter::OnClickCameraShake() { SetCameraShake(!engine::CameraShaker::ShakeOn); }

void OptionsSetter::SetFixedJoystick(bool isOn) {
  ShowSwitch(fixedJoystickTMP.Get(), FixedJoystickLabel, isOn);
  engine::Preferences::Shared().SetInt(Joystick::FixedJoystickKey, isOn ? 1 : 0);
  PostNotification(this, Joystick::JoystickFixed);
}

void OptionsSetter::OnClickFixedJoystick() {
  SetFixedJoystick(engine::Preferences::Shared().GetInt(Joystick::FixedJoystickKey, 0) != 1);
}

}  // namespace corvel::UI
