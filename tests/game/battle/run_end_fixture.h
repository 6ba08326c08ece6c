#pragma once

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "game/ui/hud/end_screen_uic.h"
#include "game/ui/menu/panel.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::Core::test {

// The battle's result screen.
inline UI::EndScreenUIC* EndScreen(BattleWorld& battle) {
  engine::GameObject* panel = battle.Find("Canvas/RunEndPanel");
  return panel ? panel->GetComponent<UI::EndScreenUIC>() : nullptr;
}

// Runs the closing sequence and the result screen's reveal until the buttons can be pressed.
inline void WaitForResultButtons(BattleWorld& battle) {
  UI::EndScreenUIC* screen = EndScreen(battle);
  ASSERT_NE(screen, nullptr);
  for (int guard = 0; guard < 900 && !screen->buttonsShown(); ++guard) battle.Frames();
  ASSERT_TRUE(screen->buttonsShown());
  battle.Frames(15);  // the buttons fade in
}

}  // namespace corvel::Core::test
