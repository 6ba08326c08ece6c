#include "game/ui/options/options_setter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/object/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/tween/camera_shake.h"
#include "engine/ui/graphic.h"
#include "game/audio/audio_manager.h"
#include "game/combat/effects/screen_flash.h"
#include "game/core/notification_center.h"
#include "game/localisation/localization_system.h"
#include "game/player/joystick.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::UI {
namespace {

using Core::test::BattleWorld;

constexpr const char* kPage = "Canvas/OptionsMenu/";

std::string Label(std::string_view name, std::string_view value) {
  std::string label(LocalizationSystem::GetLocalizedValue(name));
  return label + " " + std::string(value);
}

std::string Switch(std::string_view name, bool on) {
  return Label(name, LocalizationSystem::GetLocalizedValue(on ? "options_on" : "options_off"));
}

// The battle paused on its options page, in English.
struct OptionsPage {
  OptionsPage() {
    LocalizationSystem::language = LocalizationSystem::Language::English;
    battle.StartCombat();
    battle.Click("Canvas/HUD/PauseButton");
    battle.Click("Canvas/PauseMenu/OptionsButton");
    EXPECT_EQ(battle.state(), "OptionsState");
  }
  ~OptionsPage() { LocalizationSystem::language = saved; }
  std::string Text(std::string_view button) const {
    engine::GameObject* go = battle.Find(std::string(kPage) + std::string(button));
    return go ? go->GetComponent<engine::Text>()->text : std::string();
  }

  LocalizationSystem::Language saved = LocalizationSystem::language;
  BattleWorld battle;
};

void ForgetSettings() {
  engine::Preferences& prefs = engine::Preferences::Shared();
  for (std::string_view key : {OptionsSetter::kCameraShakeKey, Joystick::FixedJoystickKey,
                               std::string_view(AudioManager::kMusicVolumeKey),
                               std::string_view(AudioManager::kSFXVolumeKey)}) {
    prefs.DeleteKey(key);
  }
  engine::CameraShaker::ShakeOn = true;
  ScreenFlash::FullStrength = true;
}

TEST(OptionsSetter, TheShakeButtonCyclesTheSettingWhichIsStoredAndAppliedAtTheNextBattle) {
  ForgetSettings();
  {
    OptionsPage page;
    EXPECT_EQ(page.Text("ShakeButton"), Switch("options_shake", true));
    page.battle.Click(std::string(kPage) + "ShakeButton");
    EXPECT_EQ(page.Text("ShakeButton"), Switch("options_shake", false));
    EXPECT_FALSE(engine::CameraShaker::ShakeOn);
    EXPECT_FALSE(ScreenFlash::FullStrength);
    EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kCameraShakeKey, 1), 0);
    EXPECT_EQ(page.battle.state(), "OptionsState");
  }
  // Whatever the switches hold, the next battle applies what was stored before its first frame.
  engine::CameraShaker::ShakeOn = true;
  ScreenFlash::FullStrength = true;
  {
    OptionsPage page;
    EXPECT_FALSE(engine::CameraShaker::ShakeOn);
    EXPECT_FALSE(ScreenFlash::FullStrength);
    EXPECT_EQ(page.Text("ShakeButton"), Switch("options_shake", false));
    page.battle.Click(std::string(kPage) + "ShakeButton");
    EXPECT_TRUE(engine::CameraShaker::ShakeOn);
    EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kCameraShakeKey, 0), 1);
    page.battle.Click(std::string(kPage) + "BackButton");
    EXPECT_EQ(page.battle.state(), "PauseState");
  }
  ForgetSettings();
}

TEST(OptionsSetter, VolumesCycleByQuartersAndAreStored) {
  ForgetSettings();
  OptionsPage page;
  AudioManager* audio = AudioManager::Instance;
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(page.Text("MusicButton"), Label("options_music", "100%."));
  EXPECT_EQ(page.Text("SoundButton"), Label("options_sound", "100%."));
  // From full volume one click silences the music; then it climbs by quarters.
  const struct {
    float volume;
    const char* shown;
  } clicks[] = {{0, "0%."}, {0.25f, "25%."}, {0.5f, "50%."}, {0.75f, "75%."}, {1, "100%."}};
  for (const auto& click : clicks) {
    page.battle.Click(std::string(kPage) + "MusicButton");
    EXPECT_FLOAT_EQ(audio->MusicVolume(), click.volume);
    EXPECT_FLOAT_EQ(engine::Preferences::Shared().GetFloat(AudioManager::kMusicVolumeKey, -1),
                    click.volume);
    EXPECT_EQ(page.Text("MusicButton"), Label("options_music", click.shown));
  }
  page.battle.Click(std::string(kPage) + "SoundButton");
  EXPECT_FLOAT_EQ(audio->SFXVolume(), 0);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 1);
  audio->SetSFXVolume(1);
  ForgetSettings();
}

TEST(OptionsSetter, TheFixedJoystickButtonTogglesAndTellsTheJoysticksEachTime) {
  ForgetSettings();
  OptionsPage page;
  struct Counter {
    int n = 0;
    void On() { ++n; }
  } told;
  AddObserver(Handler::Of<&Counter::On>(&told), Joystick::JoystickFixed);
  EXPECT_EQ(page.Text("JoystickButton"), Switch("options_fixed_joystick", false));
  for (const int stored : {1, 0}) {
    page.battle.Click(std::string(kPage) + "JoystickButton");
    EXPECT_EQ(engine::Preferences::Shared().GetInt(Joystick::FixedJoystickKey, -1), stored);
    EXPECT_EQ(page.Text("JoystickButton"), Switch("options_fixed_joystick", stored == 1));
  }
  RemoveObserver(Handler::Of<&Counter::On>(&told), Joystick::JoystickFixed);
  EXPECT_EQ(told.n, 2);
  ForgetSettings();
}

}  // namespace
}  // namespace corvel::UI
