/*
 * Clicks through the options page in a battle and on the title, and checks each setting in up to
 * three places: the label, the running value and the stored preference. OptionsPage builds the
 * world and walks it to the page, so a test starts with the page open. Settings outlive a page,
 * since they sit in the shared Preferences and in static switches; tests therefore begin with
 * ForgetSettings or with an OwnDataFolder. A restart is played by closing the page, reopening the
 * store from disk and opening a new page, in that order.
 */
#include "game/ui/options/options_setter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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
#include "game/progression/loadout/loadout.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/battle/menu_driver.h"
#include "tests/game/title/title_fixture.h"
#include "tests/game/ui/options/panel_fixture.h"

namespace corvel::UI {
namespace {

using Core::test::BattleWorld;

// Where an options page is: the battle's, opened from its pause menu, or the title's panel.
enum class Page { Battle, Title };
// Tests that must hold in both places loop over this and name the page in a trace, so a failure
// tells which one broke.
constexpr Page kPages[] = {Page::Battle, Page::Title};

const char* NameOf(Page page) { return page == Page::Battle ? "battle's page" : "title's panel"; }

// Builds the expected text from the localisation table instead of fixed English words. The lookup
// uses the language set at the time of the call, so call it while the page under test is open. For
// 100% music the result is the localised name, a space and "100%.".
std::string Label(std::string_view name, std::string_view value) {
  std::string label(LocalizationSystem::GetLocalizedValue(name));
  return label + " " + std::string(value);
}

std::string Switch(std::string_view name, bool on) {
  return Label(name, LocalizationSystem::GetLocalizedValue(on ? "options_on" : "options_off"));
}

// An options page open in English unless told otherwise: the battle's, from its pause menu, or
// the title's, from the main menu of the real title scene.
struct OptionsPage {
  // The initialisers run in the order the members are declared: the old language is saved, the
  // world is made, and only then can battle refer to it. The language is switched in the body,
  // after all of that.
  explicit OptionsPage(
      LocalizationSystem::Language language = LocalizationSystem::Language::English,
      Core::test::BattleOptions options = {}, Page page = Page::Battle)
      : world(Open(page, std::move(options))),
        battle(*world),
        prefix(page == Page::Battle ? "Canvas/OptionsMenu/" : "Canvas/OptionsPanel/") {
    LocalizationSystem::language = language;
    if (page == Page::Title) {
      // The cast holds because Open makes a TitleWorld for exactly this page value. Keep the two
      // conditions in step.
      auto& title = static_cast<TitleScreen::test::TitleWorld&>(battle);
      title.OpenMainMenu();
      title.Press(title.title()->optionsButton);
      EXPECT_EQ(title.titleState(), "OptionsMenuState");
      title.Seconds(0.3);
      return;
    }
    // Each step needs the state the one before it leads to: the pause button belongs to a running
    // combat, and the options button to the pause menu.
    battle.StartCombat();
    battle.Click("Canvas/HUD/PauseButton");
    battle.Click("Canvas/PauseMenu/OptionsButton");
    EXPECT_EQ(battle.state(), "OptionsState");
  }
  // The title's lists choose a hero and a gun of this world's content; the next world has its own.
  ~OptionsPage() {
    // The body runs before the members are destroyed, so the language is already back when the
    // world goes away.
    LocalizationSystem::language = saved;
    Loadout::Clear();
  }
  // The title's world is handed out and later deleted as a BattleWorld, which therefore needs a
  // virtual destructor. Callers get one type for both pages and can share the helpers below.
  static std::unique_ptr<BattleWorld> Open(Page page, Core::test::BattleOptions options) {
    if (page == Page::Title) return std::make_unique<TitleScreen::test::TitleWorld>(options);
    return std::make_unique<BattleWorld>(options);
  }
  std::string Path(std::string_view item) const { return prefix + std::string(item); }
  engine::GameObject* Find(std::string_view item) const { return battle.Find(Path(item)); }
  void Click(std::string_view item) { battle.Click(Path(item)); }
  // A button that is not found gives an empty string, so the comparison in the test fails with a
  // readable message where a null pointer would crash the run.
  std::string Text(std::string_view button) const {
    engine::GameObject* go = Find(button);
    return go ? go->GetComponent<engine::Text>()->text : std::string();
  }

  // Has to stay the first member, so that it reads the language before anything here can change
  // it. In the same way world must stay above battle, which is bound to what it points at.
  LocalizationSystem::Language saved = LocalizationSystem::language;
  std::unique_ptr<BattleWorld> world;
  BattleWorld& battle;
  std::string prefix;
};

void ForgetSettings() {
  engine::Preferences& prefs = engine::Preferences::Shared();
  // A braced list in a range-for needs one element type, hence the two explicit conversions among
  // the string_view keys.
  for (std::string_view key : {OptionsSetter::kCameraShakeKey, OptionsSetter::kFullscreenKey,
                               OptionsSetter::kResolutionIndexKey, Joystick::FixedJoystickKey,
                               std::string_view(AudioManager::kMusicVolumeKey),
                               std::string_view(AudioManager::kSFXVolumeKey)}) {
    prefs.DeleteKey(key);
  }
  // Deleting a key does not touch the value already in use, so the two static switches are put
  // back by hand. A live AudioManager's volumes are not reset here.
  engine::CameraShaker::ShakeOn = true;
  ScreenFlash::FullStrength = true;
}

TEST(OptionsSetter, TheShakeButtonCyclesTheSettingWhichIsStoredAndAppliedAtTheNextBattle) {
  ForgetSettings();
  {
    OptionsPage page;
    EXPECT_EQ(page.Text("ShakeButton"), Switch("options_shake", true));
    page.Click("ShakeButton");
    EXPECT_EQ(page.Text("ShakeButton"), Switch("options_shake", false));
    EXPECT_FALSE(engine::CameraShaker::ShakeOn);
    EXPECT_FALSE(ScreenFlash::FullStrength);
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check. The later check for 1 passes 0 for the same reason.
    EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kCameraShakeKey, 1), 0);
    EXPECT_EQ(page.battle.state(), "OptionsState");
  }
  // Whatever the switches hold, the next battle applies what was stored before its first frame.
  engine::CameraShaker::ShakeOn = true;
  // The switches now contradict the stored 0. If the new battle did not read the store, they would
  // still be true inside the next block.
  ScreenFlash::FullStrength = true;
  {
    OptionsPage page;
    EXPECT_FALSE(engine::CameraShaker::ShakeOn);
    EXPECT_FALSE(ScreenFlash::FullStrength);
    EXPECT_EQ(page.Text("ShakeButton"), Switch("options_shake", false));
    page.Click("ShakeButton");
    EXPECT_TRUE(engine::CameraShaker::ShakeOn);
    EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kCameraShakeKey, 0), 1);
    page.Click("BackButton");
    EXPECT_EQ(page.battle.state(), "PauseState");
  }
  ForgetSettings();
}

TEST(OptionsSetter, VolumesCycleByQuartersAndAreStored) {
  ForgetSettings();
  OptionsPage page;
  // Taken after the page is made, because the world brings the manager with it. The pointer must
  // not be used once the page is gone.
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
    page.Click("MusicButton");
    EXPECT_FLOAT_EQ(audio->MusicVolume(), click.volume);
    // No volume can be -1, so this fallback shows up as a failure when nothing was stored.
    EXPECT_FLOAT_EQ(engine::Preferences::Shared().GetFloat(AudioManager::kMusicVolumeKey, -1),
                    click.volume);
    EXPECT_EQ(page.Text("MusicButton"), Label("options_music", click.shown));
  }
  page.Click("SoundButton");
  EXPECT_FLOAT_EQ(audio->SFXVolume(), 0);
  // The music went round to full in the loop above, so a 1 here shows that the sound button left
  // it alone.
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 1);
  // Only the effects are still silent. They are turned up before the keys are deleted, so that
  // anything this call stores is removed as well.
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
  // The observer holds the address of a local. It is removed below, with a handler built the same
  // way, before the local goes out of scope, because the page outlives it.
  AddObserver(Handler::Of<&Counter::On>(&told), Joystick::JoystickFixed);
  EXPECT_EQ(page.Text("JoystickButton"), Switch("options_fixed_joystick", false));
  // The setting starts off, so the first click stores 1 and the second 0. With one notice for each
  // click the counter ends at 2.
  for (const int stored : {1, 0}) {
    page.Click("JoystickButton");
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
  // Both members are initialised before this body runs: previous has noted the old folder and dir
  // exists by the time the store is pointed at it.
  OwnDataFolder() { engine::platform::SetDataFolder(dir.path()); }
  ~OwnDataFolder() {
    // Done while the temporary folder is still in use, so the deletions do not land in the
    // previous folder's preferences. The folder itself goes last, as a member.
    ForgetSettings();
    engine::platform::SetDataFolder(previous);
  }
  void Restart() {
    // Saving comes first, or changes still in memory would be lost on reopening. Tests that write
    // the file by hand call Restart straight after, so this save must not replace their text when
    // no setting has changed.
    engine::Preferences::Shared().Save();
    engine::platform::SetDataFolder(dir.path());
  }
  std::filesystem::path File() const { return dir / engine::Preferences::kFileName; }
  std::filesystem::path previous = engine::platform::DataFolder().path;
  engine::platform::testing::TempFolder dir;
};

bool ResolutionClickable(const OptionsPage& page) {
  return page.Find("ResolutionButton")->GetComponent<engine::Button>()->interactable();
}

TEST(OptionsSetter, ScreenModeAndWindowSizeAreStoredAndAppliedAfterARestart) {
  for (const Page where : kPages) {
    SCOPED_TRACE(NameOf(where));
    OwnDataFolder folder;
    {
      // The inner block closes this page before the restart, so the second page starts from the
      // store alone. The folder is declared outside it and outlives both pages.
      OptionsPage page(LocalizationSystem::Language::English, {.window = true}, where);
      // No choice stored yet: the mode the app started in stands and is what the labels show.
      EXPECT_FALSE(engine::Screen::fullscreen());
      EXPECT_EQ(engine::Screen::width(), 1280);
      EXPECT_EQ(page.Text("FullscreenButton"), Switch("options_fullscreen", false));
      EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", "1280x720"));
      EXPECT_TRUE(ResolutionClickable(page));

      page.Click("FullscreenButton");
      EXPECT_TRUE(engine::Screen::fullscreen());
      EXPECT_EQ(page.Text("FullscreenButton"), Switch("options_fullscreen", true));
      // Full screen has no window size to choose, so the label shows a dash and the button is
      // disabled until the window is back.
      EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", "-"));
      EXPECT_FALSE(ResolutionClickable(page));
      EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kFullscreenKey, -1), 1);

      // Back in a window: the stored size, the first of the list.
      page.Click("FullscreenButton");
      EXPECT_FALSE(engine::Screen::fullscreen());
      EXPECT_TRUE(ResolutionClickable(page));
      // The start size of 1280x720 is not one of the sizes on the list. With a mode stored and no
      // index, the window takes index 0, which is 800x450.
      EXPECT_EQ(engine::Screen::width(), 800);
      EXPECT_EQ(engine::Screen::height(), 450);
      EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", "800x450"));

      // One step from index 0 to 1, which gives 1200x675. The stored mode stays 0, for a window,
      // as both are needed for the size to hold after the restart.
      page.Click("ResolutionButton");
      EXPECT_EQ(engine::Screen::width(), 1200);
      EXPECT_EQ(engine::Screen::height(), 675);
      EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kResolutionIndexKey, -1), 1);
      EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kFullscreenKey, -1), 0);
    }
    folder.Restart();
    OptionsPage page(LocalizationSystem::Language::English, {.window = true}, where);
    EXPECT_FALSE(engine::Screen::fullscreen());
    EXPECT_EQ(engine::Screen::width(), 1200);
    EXPECT_EQ(engine::Screen::height(), 675);
    EXPECT_EQ(page.Text("FullscreenButton"), Switch("options_fullscreen", false));
    EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", "1200x675"));
  }
}

// Picking a window size before any screen mode chooses the window too, so the size holds after a
// restart.
TEST(OptionsSetter, AWindowSizePickedFirstIsKeptAfterARestart) {
  OwnDataFolder folder;
  {
    OptionsPage page(LocalizationSystem::Language::English, {.window = true});
    // With no index stored the step counts from the first size, so one click goes to index 1,
    // 1200x675, and not to 800x450.
    page.Click("ResolutionButton");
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
  // Index 2 is 1600x900, which differs from the configured 1280x720. The label and the screen can
  // then be told apart below.
  engine::platform::testing::Write(folder.File(), R"({"Fullscreen": 0, "ResolutionIndex": 2})");
  folder.Restart();
  OptionsPage page;
  EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", "1600x900"));
  page.Click("FullscreenButton");
  // In this run the label and the stored value are expected to change while the screen does not,
  // so the three checks at the end look at the screen itself.
  EXPECT_EQ(page.Text("FullscreenButton"), Switch("options_fullscreen", true));
  EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kFullscreenKey, -1), 1);
  page.Click("FullscreenButton");
  EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kFullscreenKey, -1), 0);
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);
  EXPECT_FALSE(engine::Screen::fullscreen());
}

TEST(OptionsSetter, StoredValuesOutOfRangeAreClampedToTheirLists) {
  // The sizes run from index 0 to 3. Index 3 is valid and wraps to 0 on a click; -4 becomes 0 and
  // steps to 1; 42 becomes 3 and wraps to 0. Volumes are held between 0 and 1, so 7.5 shows as
  // 100% and -0.25 as 0%.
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
    // The label could be limited on its own, so the volume in use is checked too.
    const float music = AudioManager::Instance->MusicVolume();
    EXPECT_TRUE(music >= 0 && music <= 1) << music;
    // The step has to start from the clamped index. From 42 the page shows the last size, and the
    // click then stores 0 and not 43.
    page.Click("ResolutionButton");
    EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", c.sizeAfterClick));
    EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kResolutionIndexKey, -1),
              c.storedAfterClick);
  }
}

TEST(OptionsSetter, ACorruptPreferencesFileIsKeptAsideAndTheDefaultsApply) {
  for (const Page where : kPages) {
    SCOPED_TRACE(NameOf(where));
    OwnDataFolder folder;
    // The text breaks off before the last value, so it is not valid JSON. The entries ahead of the
    // break must not count either: the shake is stored as 0 here, yet has to come up on.
    const char* corrupt = R"({"CameraShake": 0, "Fullscreen": 0, "MusicVolume": )";
    engine::platform::testing::Write(folder.File(), corrupt);
    folder.Restart();
    OptionsPage page(LocalizationSystem::Language::English, {}, where);
    // The copy has to match the broken text to the letter, so nothing the player had is lost when
    // the store starts afresh.
    EXPECT_EQ(engine::platform::testing::Read(folder.dir / "preferences.json.corrupt-1"), corrupt);
    EXPECT_TRUE(engine::CameraShaker::ShakeOn);
    EXPECT_EQ(page.Text("ShakeButton"), Switch("options_shake", true));
    EXPECT_EQ(page.Text("MusicButton"), Label("options_music", "100%."));
    EXPECT_EQ(page.Text("JoystickButton"), Switch("options_fixed_joystick", false));
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_FALSE(engine::Screen::fullscreen());
    // The store works on: the next change is written to a fresh file.
    page.Click("ShakeButton");
    // Reopens the store from disk, so the 0 must come from the new file and not from memory.
    folder.Restart();
    EXPECT_EQ(engine::Preferences::Shared().GetInt(OptionsSetter::kCameraShakeKey, -1), 0);
  }
}

// The title's panel is one more place for the same settings: what is chosen there is applied
// again at the next start, on the title and in the battle alike.
TEST(OptionsSetter, ChoicesOnTheTitlePanelAreThereAfterARestart) {
  OwnDataFolder folder;
  {
    OptionsPage page(LocalizationSystem::Language::English, {}, Page::Title);
    // From the defaults, one click takes the music from 100% to 0%, and two take the sound through
    // 0% to 25%. The others turn the shake off, fix the joystick and move to the second size.
    for (const char* click : {"MusicButton", "SoundButton", "SoundButton", "ShakeButton",
                              "JoystickButton", "ResolutionButton"}) {
      page.Click(click);
    }
    EXPECT_EQ(page.Text("MusicButton"), Label("options_music", "0%."));
    EXPECT_EQ(page.Text("SoundButton"), Label("options_sound", "25%."));
  }
  folder.Restart();
  for (const Page where : kPages) {
    SCOPED_TRACE(NameOf(where));
    // Set against the stored choice on every pass, so a false below can only come from the new
    // page reading the store.
    engine::CameraShaker::ShakeOn = true;
    ScreenFlash::FullStrength = true;
    OptionsPage page(LocalizationSystem::Language::English, {}, where);
    EXPECT_FLOAT_EQ(AudioManager::Instance->MusicVolume(), 0);
    EXPECT_FLOAT_EQ(AudioManager::Instance->SFXVolume(), 0.25f);
    EXPECT_FALSE(engine::CameraShaker::ShakeOn);
    EXPECT_FALSE(ScreenFlash::FullStrength);
    EXPECT_EQ(page.Text("MusicButton"), Label("options_music", "0%."));
    EXPECT_EQ(page.Text("SoundButton"), Label("options_sound", "25%."));
    EXPECT_EQ(page.Text("ShakeButton"), Switch("options_shake", false));
    EXPECT_EQ(page.Text("JoystickButton"), Switch("options_fixed_joystick", true));
    EXPECT_EQ(page.Text("FullscreenButton"), Switch("options_fullscreen", false));
    EXPECT_EQ(page.Text("ResolutionButton"), Label("options_resolution", "1200x675"));
  }
}

// Keys and pads reach every row of the title's panel, the language button included, and a
// cancel leaves it for the main menu.
TEST(OptionsSetter, KeysAndPadsDriveTheTitlePanel) {
  for (const Core::test::MenuDevice& device : Core::test::kMenuDevices) {
    SCOPED_TRACE(device.name);
    // This test drives the title without OptionsPage, so it has to clear the settings and the
    // loadout itself before each device.
    ForgetSettings();
    Loadout::Clear();
    TitleScreen::test::TitleWorld title;
    Core::test::MenuDriver menu(title, device);
    title.OpenMainMenu();
    title.Press(title.title()->optionsButton);
    title.Seconds(0.3);
    const std::string rows[] = {"MusicButton",      "SoundButton", "FullscreenButton",
                                "ResolutionButton", "ShakeButton", "JoystickButton",
                                "LanguageButton",   "BackButton"};
    // The rows are listed from top to bottom, so an index is also a position on the panel: 0 is
    // the music and 7 is Back.
    const int last = static_cast<int>(std::size(rows)) - 1;
    // Keys start at the top; a pad starts on Back, as the title's options screen has it.
    int at = device.gamepad ? last : 0;
    EXPECT_EQ(menu.Selected(), "OptionsPanel/" + rows[at]);
    EXPECT_TRUE(menu.SelectionShows());
    const int step = device.gamepad ? -1 : 1;
    // The start row is already checked, so the walk begins one step on and ends when the index
    // leaves the list. Keys finish on Back, a pad on the music row.
    for (at += step; at >= 0 && at <= last; at += step) {
      device.gamepad ? menu.Up() : menu.Down();
      EXPECT_EQ(menu.Selected(), "OptionsPanel/" + rows[at]);
    }
    // From the far end to the joystick row, which a confirm switches.
    for (int i = 0; i < (device.gamepad ? 5 : 2); ++i) device.gamepad ? menu.Down() : menu.Up();
    EXPECT_EQ(menu.Selected(), "OptionsPanel/JoystickButton");
    menu.Confirm();
    // The key was deleted at the top of the loop, so the first confirm has to turn the setting on.
    EXPECT_EQ(engine::Preferences::Shared().GetInt(Joystick::FixedJoystickKey, -1), 1);
    menu.Back();
    EXPECT_EQ(title.titleState(), "TitleMainMenuState");
  }
  ForgetSettings();
}

// The title's panel opens the language menu; the battle's page has no way there.
TEST(OptionsSetter, OnlyTheTitlePanelShowsTheLanguageButton) {
  for (const Page where : kPages) {
    SCOPED_TRACE(NameOf(where));
    OptionsPage page(LocalizationSystem::Language::German, {}, where);
    engine::GameObject* button = page.Find("LanguageButton");
    ASSERT_NE(button, nullptr);
    // Both pages contain the button, so finding it proves nothing. What differs is whether it is
    // active.
    EXPECT_EQ(button->activeInHierarchy(), where == Page::Title);
    if (where == Page::Title) {
      EXPECT_EQ(page.Text("LanguageButton"), "Sprache");
    }
  }
}

// Drawn in a window, in the widest and the tallest script: every label fits its button and no
// two items of the page overlap. The pictures are kept for a look.
TEST(OptionsSetter, ThePageIsLaidOutWithoutOverlapsInEveryScript) {
  OwnDataFolder folder;
  const struct {
    LocalizationSystem::Language language;
    const char* code;
  } cases[] = {{LocalizationSystem::Language::English, "en"},
               {LocalizationSystem::Language::Japanese, "jp"},
               {LocalizationSystem::Language::Russian, "ru"}};
  for (const Page where : kPages) {
    std::vector<std::string> items;
    for (const char* item : {"Title", "MusicButton", "SoundButton", "FullscreenButton",
                             "ResolutionButton", "ShakeButton", "JoystickButton"}) {
      items.push_back(item);
    }
    // Left out for the battle's page, where the button exists but is not active and takes up no
    // room.
    if (where == Page::Title) items.push_back("LanguageButton");
    items.push_back("BackButton");
    for (const auto& c : cases) {
      SCOPED_TRACE(NameOf(where));
      OptionsPage page(c.language, {.window = true}, where);
      std::vector<std::string> paths;
      for (const std::string& item : items) paths.push_back(page.Path(item));
      // Page and language both go into the picture's name, such as options_page_en.png and
      // options_panel_en.png, so the six pictures do not overwrite one another.
      test::ExpectLaidOut(page.battle, paths,
                          std::string(where == Page::Battle ? "options_page_" : "options_panel_") +
                              c.code + ".png");
    }
  }
}

}  // namespace
}  // namespace corvel::UI
