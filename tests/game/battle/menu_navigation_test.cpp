#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/input/input_devices.h"
#include "engine/object/game_object.h"
#include "engine/platform/video_image.h"
#include "engine/render/render_system.h"
#include "engine/time/time.h"
#include "engine/tween/camera_shake.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/player/gamepad_cursor.h"
#include "game/player/input_detector.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/battle/menu_driver.h"

namespace corvel::Core::test {
namespace {

TEST(MenuNavigation, ThePauseMenuAndItsPagesAreDrivenToTheirEnd) {
  for (const MenuDevice& device : kMenuDevices) {
    SCOPED_TRACE(device.name);
    BattleWorld battle;
    MenuDriver menu(battle, device);
    battle.StartCombat();

    menu.Pause();
    ASSERT_EQ(battle.state(), "PauseState");
    EXPECT_EQ(menu.Selected(), "PauseMenu/ResumeButton");
    EXPECT_TRUE(menu.SelectionShows());

    menu.Down();
    EXPECT_EQ(menu.Selected(), "PauseMenu/OptionsButton");
    EXPECT_TRUE(menu.SelectionShows());
    menu.Confirm();
    ASSERT_EQ(battle.state(), "OptionsState");
    // The options start from the top; confirming one cycles it and stays on the page.
    EXPECT_EQ(menu.Selected(), "OptionsMenu/MusicButton");
    EXPECT_TRUE(menu.SelectionShows());
    for (int i = 0; i < 4; ++i) menu.Down();
    EXPECT_EQ(menu.Selected(), "OptionsMenu/ShakeButton");
    for (const bool on : {false, true}) {
      menu.Confirm();
      EXPECT_EQ(engine::CameraShaker::ShakeOn, on);
      EXPECT_EQ(battle.state(), "OptionsState");
    }
    menu.Down();
    menu.Down();
    EXPECT_EQ(menu.Selected(), "OptionsMenu/BackButton");
    menu.Back();
    ASSERT_EQ(battle.state(), "PauseState");
    EXPECT_EQ(engine::Time::timeScale(), 0);

    // Back on the pause menu the keys start from the top again; the HUD behind it is out of
    // reach.
    menu.Down();
    menu.Down();
    EXPECT_EQ(menu.Selected(), "PauseMenu/SynergiesButton");
    menu.Confirm();
    ASSERT_EQ(battle.state(), "SynergyUIState");
    EXPECT_EQ(menu.Selected(), "LevelUpMenu/SynergiesPanel/BackButton");
    menu.Back();
    ASSERT_EQ(battle.state(), "PauseState");

    menu.Down();
    menu.Down();
    menu.Down();
    menu.Down();  // past the last button the selection stays
    EXPECT_EQ(menu.Selected(), "PauseMenu/GiveUpButton");
    menu.Up();
    menu.Up();
    menu.Up();
    EXPECT_EQ(menu.Selected(), "PauseMenu/ResumeButton");

    // Back closes the pause menu and the fight goes on.
    menu.Back();
    EXPECT_EQ(battle.state(), "CombatState");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(battle.Shown("Canvas/PauseMenu"));
    EXPECT_EQ(menu.Selected(), "");

    // Resume by confirming it, too.
    menu.Pause();
    ASSERT_EQ(battle.state(), "PauseState");
    menu.Confirm();
    EXPECT_EQ(battle.state(), "CombatState");
  }
}

// The pad's Start pauses on a phone too (where Escape does not), and the key that paused resumes.
TEST(MenuNavigation, ThePauseKeyAlsoResumesAndThePadsStartWorksEverywhere) {
  struct Case {
    bool touchMode;
    const MenuDevice& device;
    bool pauses;
  };
  const Case cases[] = {
      {false, kMenuDevices[0], true},
      {false, kMenuDevices[2], true},
      {true, kMenuDevices[0], false},
      {true, kMenuDevices[2], true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device.name) + (c.touchMode ? ", touch" : ", editor"));
    BattleWorld battle({.touchMode = c.touchMode});
    MenuDriver menu(battle, c.device);
    battle.StartCombat();
    menu.Pause();
    EXPECT_EQ(battle.state(), c.pauses ? "PauseState" : "CombatState");
    menu.Pause();
    EXPECT_EQ(battle.state(), "CombatState");
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
}

Player::GamepadCursor* PadPointer(BattleWorld& battle) {
  engine::GameObject* go = battle.Find("Canvas/GamepadCursor");
  return go ? go->GetComponent<Player::GamepadCursor>() : nullptr;
}

bool Over(BattleWorld& battle, const Player::GamepadCursor& pointer, std::string_view path) {
  engine::Mouse* mouse = pointer.virtualMouse();
  engine::GameObject* go = battle.Find(path);
  return mouse && go &&
         go->GetComponent<engine::RectTransform>()->screenRect().Contains(mouse->position());
}

// The pad's pointer sits on what the pad selects, shows only there, presses nothing itself, and
// goes away while the keys or the mouse are in use.
TEST(MenuNavigation, ThePadsPointerRidesTheSelection) {
  BattleWorld battle;
  MenuDriver pad(battle, kMenuDevices[2]);
  MenuDriver keys(battle, kMenuDevices[0]);
  battle.StartCombat();
  Player::GamepadCursor* pointer = PadPointer(battle);
  ASSERT_NE(pointer, nullptr);
  auto* image = pointer->cursorTransform->GetComponent<engine::Image>();
  // No pad used yet: no virtual mouse hovers anything, and no image is drawn.
  EXPECT_FALSE(pointer->isActiveAndEnabled());
  EXPECT_EQ(pointer->virtualMouse(), nullptr);
  EXPECT_FALSE(image->enabled());

  pad.Pause();
  ASSERT_EQ(battle.state(), "PauseState");
  EXPECT_TRUE(pointer->isActiveAndEnabled());
  EXPECT_TRUE(image->enabled());
  EXPECT_TRUE(Over(battle, *pointer, "Canvas/PauseMenu/ResumeButton"));
  pad.Down();
  EXPECT_TRUE(Over(battle, *pointer, "Canvas/PauseMenu/OptionsButton"));
  // One press of A opens the options once: no click of the pointer follows the submit.
  pad.Confirm();
  battle.Frames(10);
  EXPECT_EQ(battle.state(), "OptionsState");
  EXPECT_TRUE(Over(battle, *pointer, "Canvas/OptionsMenu/MusicButton"));
  pad.Back();
  EXPECT_EQ(battle.state(), "PauseState");

  keys.Down();
  EXPECT_FALSE(pointer->isActiveAndEnabled());
  EXPECT_EQ(pointer->virtualMouse(), nullptr);
  EXPECT_FALSE(image->enabled());
  pad.Up();
  ASSERT_TRUE(pointer->isActiveAndEnabled());
  battle.Frames(2);
  EXPECT_TRUE(Over(battle, *pointer, "Canvas/PauseMenu/ResumeButton"));

  // In the fight the pad steers the hero; its menu pointer hides.
  pad.Confirm();
  ASSERT_EQ(battle.state(), "CombatState");
  EXPECT_FALSE(image->enabled());
}

// The detector outlives the scene; the next battle's listeners are the ones it calls.
TEST(MenuNavigation, TheDeviceInUseIsToldToTheNextBattleToo) {
  BattleWorld battle;
  MenuDriver pad(battle, kMenuDevices[2]);
  MenuDriver keys(battle, kMenuDevices[0]);
  battle.StartCombat();
  Player::InputDetector* detector = Player::InputDetector::Instance;
  ASSERT_NE(detector, nullptr);
  pad.Pause();
  EXPECT_TRUE(detector->usingGamepad);
  battle.world.LoadScene("Battle");
  battle.Frames(2);
  EXPECT_EQ(Player::InputDetector::Instance, detector);
  Player::GamepadCursor* pointer = PadPointer(battle);
  ASSERT_NE(pointer, nullptr);
  EXPECT_TRUE(pointer->isActiveAndEnabled());
  keys.Down();
  EXPECT_FALSE(detector->usingGamepad);
  EXPECT_FALSE(pointer->isActiveAndEnabled());
  pad.Down();
  EXPECT_TRUE(pointer->isActiveAndEnabled());
}

// On screen: the selected button is marked unlike the others, and the pad's pointer is drawn at
// its left edge.
TEST(MenuNavigation, TheSelectionIsDrawnWhereThePlayerSeesIt) {
  BattleWorld battle({.window = true});
  ASSERT_TRUE(battle.render->hasWindow());
  MenuDriver pad(battle, kMenuDevices[2]);
  battle.StartCombat();
  pad.Pause();
  pad.Down();
  battle.Frames(2);
  engine::platform::Image image;
  ASSERT_TRUE(battle.render->ReadFrame(image));
  std::string shot = (std::filesystem::temp_directory_path() / "pause_menu_selection.png").string();
  std::string error;
  engine::platform::SavePng(shot, image, error);
  SCOPED_TRACE("picture: " + shot);

  // Image rows run from the top; screen y from the bottom.
  auto at = [&](engine::Vec2 p) { return image.At(int(p.x), image.height - 1 - int(p.y)); };
  auto rect = [&](std::string_view path) {
    return battle.Find(path)->GetComponent<engine::RectTransform>()->screenRect();
  };
  const engine::Rect selected = rect("Canvas/PauseMenu/OptionsButton");
  const engine::Rect other = rect("Canvas/PauseMenu/SynergiesButton");
  // The bottom edge of each button, clear of the label and the pointer: the selected one's is
  // marked in amber.
  const uint8_t* lit = at({selected.xMax() - 20, selected.y + 1});
  const uint8_t* plain = at({other.xMax() - 20, other.y + 1});
  const int difference =
      std::abs(lit[0] - plain[0]) + std::abs(lit[1] - plain[1]) + std::abs(lit[2] - plain[2]);
  EXPECT_GT(difference, 200);
  // The pointer's amber fill, just left of where it rides.
  const engine::Vec2 tip{selected.x + 10, selected.center().y};
  int amber = 0;
  for (int dx = 2; dx < 14; ++dx) {
    const uint8_t* p = at({tip.x - dx, tip.y});
    amber += p[0] > 0xE0 && p[1] > 0xB0 && p[2] < 0x90 ? 1 : 0;
  }
  EXPECT_GT(amber, 2);
}

}  // namespace
}  // namespace corvel::Core::test
