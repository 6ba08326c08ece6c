/*
 * Checks that the difficulty selector stays between level 0 and the highest unlocked level, and
 * that its labels and Loadout::difficultyLevel move together. Selector gathers the controller with
 * its texts and buttons, and its ExpectShows compares them all for one level. The first test moves
 * the level with clicks, the second through Init and SetDifficulty.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "game/combat/spawning/difficulty_mod_list.h"
#include "game/combat/spawning/difficulty_modifier.h"
#include "game/progression/loadout/loadout.h"
#include "game/title/difficulty_controller.h"
#include "tests/game/ui/menu/loadout_panels_fixture.h"

namespace corvel::TitleScreen {
namespace {

using UI::test::LoadoutPanels;

// Holds plain pointers into the panels it was built from, so it must not outlive that
// LoadoutPanels.
struct Selector {
  explicit Selector(LoadoutPanels& panels)
      : controller(panels.InMode<DifficultyController>("Difficulty")),
        label(panels.InMode<engine::Text>("Difficulty/Label")),
        unlocked(panels.InMode<engine::Text>("Difficulty/Unlocked")),
        description(panels.InMode<engine::Text>("Difficulty/Description")),
        harder(panels.mode->transform().Find("Difficulty/Harder")->gameObject()),
        easier(panels.mode->transform().Find("Difficulty/Easier")->gameObject()) {}

  // The shown level agrees with the loadout, and its description is its modifier's.
  void ExpectShows(int level) const {
    EXPECT_EQ(controller->difficulty, level);
    EXPECT_EQ(Loadout::difficultyLevel, level);
    EXPECT_EQ(label->text, "Darkness " + std::to_string(level));
    // Levels index the modifier list directly and level 0 has an entry too, so reaching level 15
    // needs at least 16 entries.
    const DifficultyModifier* mod = controller->modList->mods[level].Get();
    // Guards the dereference below. A failure leaves only this helper, and the calling test
    // carries on.
    ASSERT_NE(mod, nullptr);
    EXPECT_EQ(description->text, mod->description());
  }

  DifficultyController* controller;
  engine::Text* label;
  engine::Text* unlocked;
  engine::Text* description;
  engine::GameObject* harder;
  engine::GameObject* easier;
};

TEST(DifficultyController, HarderAndEasierRangeOverTheUnlockedLevelsAndSetTheLoadout) {
  LoadoutPanels panels;
  Selector selector(panels);
  // Switched off first, so that finding it active afterwards shows that Init turned it on.
  selector.controller->gameObject()->SetActive(false);
  selector.controller->Init(3);
  EXPECT_TRUE(selector.controller->gameObject()->activeInHierarchy());
  EXPECT_EQ(selector.unlocked->text, "Unlocked 3/15");
  // Init(3) widens the range without moving the choice, which is still 0.
  selector.ExpectShows(0);

  panels.Show(panels.mode);
  for (int level = 1; level <= 3; ++level) {
    panels.Click(selector.harder);
    selector.ExpectShows(level);
  }
  panels.Click(selector.harder);  // at the highest unlocked level already
  selector.ExpectShows(3);
  for (int level = 2; level >= 0; --level) {
    panels.Click(selector.easier);
    selector.ExpectShows(level);
  }
  // Already at 0, so another press must leave the level there rather than go negative.
  panels.Click(selector.easier);
  selector.ExpectShows(0);
}

// Two limits apply in turn: the unlocked count is held within 0 to 15, then the earlier choice
// within that result. An unlocked count of 3 with 9 chosen gives 3, while -2 with 4 chosen gives a
// highest level of 0 and so shows 0.
TEST(DifficultyController, InitKeepsItsRangeWithinTheLevelsThereAreAndTheChoiceWithinIt) {
  struct Case {
    const char* what;
    int unlocked;      // the save's difficultyUnlocked
    int chosenBefore;  // Loadout::difficultyLevel, as a return from a run leaves it
    int highest;       // the highest level the selector then reaches
    int shown;
  };
  const Case cases[] = {
      {"a first launch", 0, 0, 0, 0},
      {"a return from a run keeps the level played", 7, 5, 7, 5},
      {"a level beyond the unlocked ones comes down to the highest", 3, 9, 3, 3},
      {"every level unlocked", 15, 15, 15, 15},
      {"more than there are", 40, 0, 15, 0},
      {"a negative save", -2, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadoutPanels panels;
    Selector selector(panels);
    // Set before Init, which starts from the level it finds here.
    Loadout::difficultyLevel = c.chosenBefore;
    selector.controller->Init(c.unlocked);
    EXPECT_EQ(selector.controller->maxDifficulty(), c.highest);
    EXPECT_EQ(selector.unlocked->text, "Unlocked " + std::to_string(c.highest) + "/15");
    selector.ExpectShows(c.shown);
    // One step past each end must stop at that end. With a highest level of 3, asking for 4 shows
    // 3 and asking for -1 shows 0.
    selector.controller->SetDifficulty(c.highest + 1);
    selector.ExpectShows(c.highest);
    selector.controller->SetDifficulty(-1);
    selector.ExpectShows(0);
  }
}

}  // namespace
}  // namespace corvel::TitleScreen
