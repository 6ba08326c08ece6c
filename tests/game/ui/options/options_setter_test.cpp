#include "game/ui/options/options_setter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/object/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/platform/video_image.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/tween/camera_shake.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/audio/audio_manager.h"
#include "game/combat/effects/screen_flash.h"
#include "game/core/notification_center.h"
#include "game/localisation/localization_system.h"
#include "game/player/joystick.h"
#include "tests/engine/platform/temp_folder.h"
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
  explicit OptionsPage(
      LocalizationSystem::Language language = LocalizationSystem::Language::English,
      Core::test::BattleOptions options = {})
      : battle(std::move(options)) {
    LocalizationSystem::language = language;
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
  for (std::string_view key : {OptionsSetter::kCameraShakeKey, OptionsSetter::kFullscreenKey,
                               OptionsSetter::kResolutionIndexKey, Joystick::FixedJoystickKey,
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

// A data folder of its own, so a test can write the preferences file by hand and "restart" by
// opening the store again from disk.
struct OwnDataFolder {
  OwnDataFolder() { engine::platform::SetDataFolder(dir.path()); }
  ~OwnDataFolder() {
    ForgetSettings();
    engine::platform::SetDataFolder(previous);
  }
  void Restart() {
    engine::Preferences::Shared().Save();
    engine::platform::SetDataFolder(dir.path());
  }
  std::filesystem::path File() const { return dir / engine::Preferences::kFileName; }
  std::filesystem::path previous = engine::platform::DataFolder().path;
  engine::platform::testing::TempFolder dir;
};

bool ResolutionClickable(const OptionsPage& page) {
  return page.battle.Find(std::string(kPage) + "ResolutionButton")
      ->GetComponent<engine::Button>()
      ->interactable();
}

TEST(OptionsSetter, ScreenModeAndWindowSizeAreStoredAndAppliedAfterARestart) {
  OwnDataFolder folder;
  {
    OptionsPage page(LocalizationSystem::Language::English, {.window = true});
    // No choice stored yet: the mode the app started in stands and is what the labels show.
    EXPECT_FALSE(engine::Screen::fullscreen());
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(page.Text("FullscreenButton"), Switch("options_fullscreen", false));
    EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", "1280x720"));
    EXPECT_TRUE(ResolutionClickable(page));

    page.battle.Click(std::string(kPage) + "FullscreenButton");
    EXPECT_TRUE(engine::Screen::fullscreen());
    EXPECT_EQ(page.Text("FullscreenButton"), Switch("options_fullscreen", true));
    EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", "-"));
    EXPECT_FALSE(ResolutionClickable(page));
    EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kFullscreenKey, -1), 1);

    // Back in a window: the stored size, the first of the list.
    page.battle.Click(std::string(kPage) + "FullscreenButton");
    EXPECT_FALSE(engine::Screen::fullscreen());
    EXPECT_TRUE(ResolutionClickable(page));
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(engine::Screen::height(), 450);
    EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", "800x450"));

    page.battle.Click(std::string(kPage) + "ResolutionButton");
    EXPECT_EQ(engine::Screen::width(), 1200);
    EXPECT_EQ(engine::Screen::height(), 675);
    EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kResolutionIndexKey, -1), 1);
    EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kFullscreenKey, -1), 0);
  }
  folder.Restart();
  OptionsPage page(LocalizationSystem::Language::English, {.window = true});
  EXPECT_FALSE(engine::Screen::fullscreen());
  EXPECT_EQ(engine::Screen::width(), 1200);
  EXPECT_EQ(engine::Screen::height(), 675);
  EXPECT_EQ(page.Text("FullscreenButton"), Switch("options_fullscreen", false));
  EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", "1200x675"));
}

// Picking a window size before any screen mode chooses the window too, so the size holds after a
// restart.
TEST(OptionsSetter, AWindowSizePickedFirstIsKeptAfterARestart) {
  OwnDataFolder folder;
  {
    OptionsPage page(LocalizationSystem::Language::English, {.window = true});
    page.battle.Click(std::string(kPage) + "ResolutionButton");
    EXPECT_EQ(engine::Screen::width(), 1200);
  }
  folder.Restart();
  OptionsPage page(LocalizationSystem::Language::English, {.window = true});
  EXPECT_EQ(engine::Screen::width(), 1200);
  EXPECT_EQ(engine::Screen::height(), 675);
  EXPECT_FALSE(engine::Screen::fullscreen());
}

// A headless run shows and stores the choices but keeps its configured size, so its outcome never
// depends on them.
TEST(OptionsSetter, HeadlessRunsKeepTheirSizeWhateverIsStored) {
  OwnDataFolder folder;
  engine::platform::testing::Write(folder.File(), R"({"Fullscreen": 0, "ResolutionIndex": 2})");
  folder.Restart();
  OptionsPage page;
  EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", "1600x900"));
  page.battle.Click(std::string(kPage) + "FullscreenButton");
  EXPECT_EQ(page.Text("FullscreenButton"), Switch("options_fullscreen", true));
  EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kFullscreenKey, -1), 1);
  page.battle.Click(std::string(kPage) + "FullscreenButton");
  EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kFullscreenKey, -1), 0);
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);
  EXPECT_FALSE(engine::Screen::fullscreen());
}

TEST(OptionsSetter, StoredValuesOutOfRangeAreClampedToTheirLists) {
  const struct {
    const char* file;
    const char* shownSize;
    const char* sizeAfterClick;
    int storedAfterClick;
    const char* music;
    const char* sound;
  } cases[] = {
      {R"({"Fullscreen": 0, "ResolutionIndex": 3, "MusicVolume": 0.5, "SFXVolume": 1.0})",
       "1920x1080", "800x450", 0, "50%.", "100%."},
      {R"({"Fullscreen": 0, "ResolutionIndex": -4, "MusicVolume": 7.5, "SFXVolume": -2.0})",
       "800x450", "1200x675", 1, "100%.", "0%."},
      {R"({"Fullscreen": 0, "ResolutionIndex": 42, "MusicVolume": -0.25, "SFXVolume": 1.5})",
       "1920x1080", "800x450", 0, "0%.", "100%."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    OwnDataFolder folder;
    engine::platform::testing::Write(folder.File(), c.file);
    folder.Restart();
    OptionsPage page(LocalizationSystem::Language::English, {.window = true});
    EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", c.shownSize));
    EXPECT_EQ(page.Text("MusicButton"), Label("options_music", c.music));
    EXPECT_EQ(page.Text("SoundButton"), Label("options_sound", c.sound));
    const float music = AudioManager::Instance->MusicVolume();
    EXPECT_TRUE(music >= 0 && music <= 1) << music;
    page.battle.Click(std::string(kPage) + "ResolutionButton");
    EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", c.sizeAfterClick));
    EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kResolutionIndexKey, -1),
              c.storedAfterClick);
  }
}

TEST(OptionsSetter, ACorruptPreferencesFileIsKeptAsideAndTheDefaultsApply) {
  OwnDataFolder folder;
  const char* corrupt = R"({"CameraShake": 0, "Fullscreen": 0, "MusicVolume": )";
  engine::platform::testing::Write(folder.File(), corrupt);
  folder.Restart();
  OptionsPage page;
  EXPECT_EQ(engine::platform::testing::Read(folder.dir / "preferences.json.corrupt-1"), corrupt);
  EXPECT_TRUE(engine::CameraShaker::ShakeOn);
  EXPECT_EQ(page.Text("ShakeButton"), Switch("options_shake", true));
  EXPECT_EQ(page.Text("MusicButton"), Label("options_music", "100%."));
  EXPECT_EQ(page.Text("JoystickButton"), Switch("options_fixed_joystick", false));
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_FALSE(engine::Screen::fullscreen());
  // The store works on: the next change is written to a fresh file.
  page.battle.Click(std::string(kPage) + "ShakeButton");
  folder.Restart();
  EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kCameraShakeKey, -1), 0);
}

// Drawn in a window, in the widest and the tallest script: every label fits its button and no
// two items of the page overlap. The pictures are kept for a look.
TEST(OptionsSetter, ThePageIsLaidOutWithoutOverlapsInEveryScript) {
  OwnDataFolder folder;
  const struct {
    LocalizationSystem::Language language;
    const char* picture;
  } cases[] = {{LocalizationSystem::Language::English, "options_page_en.png"},
               {LocalizationSystem::Language::Japanese, "options_page_jp.png"},
               {LocalizationSystem::Language::Russian, "options_page_ru.png"}};
  const char* items[] = {
      "Title",       "MusicButton",    "SoundButton", "FullscreenButton", "ResolutionButton",
      "ShakeButton", "JoystickButton", "BackButton"};
  for (const auto& c : cases) {
    OptionsPage page(c.language, {.window = true});
    ASSERT_TRUE(page.battle.render->hasWindow());
    page.battle.Frames(2);
    engine::platform::Image image;
    ASSERT_TRUE(page.battle.render->ReadFrame(image));
    const std::string shot = (std::filesystem::temp_directory_path() / c.picture).string();
    std::string error;
    engine::platform::SavePng(shot, image, error);
    SCOPED_TRACE("picture: " + shot);
    engine::Rect rects[std::size(items)];
    for (size_t i = 0; i < std::size(items); ++i) {
      SCOPED_TRACE(items[i]);
      engine::GameObject* go = page.battle.Find(std::string(kPage) + items[i]);
      ASSERT_NE(go, nullptr);
      auto* rect = go->GetComponent<engine::RectTransform>();
      rects[i] = rect->screenRect();
      const engine::Text* text = go->GetComponent<engine::Text>();
      EXPECT_FALSE(text->text.empty());
      EXPECT_LE(text->PreferredSize().x, rect->sizeDelta().x) << text->text;
      EXPECT_GE(rects[i].x, 0);
      EXPECT_LE(rects[i].xMax(), engine::Screen::width());
      EXPECT_GE(rects[i].y, 0);
      EXPECT_LE(rects[i].yMax(), engine::Screen::height());
      for (size_t j = 0; j < i; ++j) {
        const bool apart = rects[i].xMax() <= rects[j].x || rects[j].xMax() <= rects[i].x ||
                           rects[i].yMax() <= rects[j].y || rects[j].yMax() <= rects[i].y;
        EXPECT_TRUE(apart) << items[j];
      }
    }
  }
}

}  // namespace
}  // namespace corvel::UI
