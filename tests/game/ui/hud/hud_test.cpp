/*
 * Drives the interface of a running battle and checks what it shows: hearts, clock, experience
 * bar, powerup icons and result screen, and also which monsters are returned to their pools when
 * they stray. The tests either call a component's handlers directly or change the game object it
 * listens to, then let frames pass where the result needs them. Two of them stop the global time
 * scale and set it back to 1 at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/battle/game_timer.h"
#include "game/battle/score.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"
#include "game/player/health.h"
#include "game/player/player_xp.h"
#include "game/ui/hud/despawn_range.h"
#include "game/ui/hud/end_screen_uic.h"
#include "game/ui/hud/health_ui.h"
#include "game/ui/hud/powerup_list_ui.h"
#include "game/ui/hud/ui_bar.h"
#include "game/ui/menu/panel.h"
#include "game/ui/menu/powerup_menu.h"
#include "game/upgrades/powerups/powerup.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::UI {
namespace {

using Core::test::BattleWorld;

// Gives null when the path is missing or, as GetComponent reports it, when the object lacks the
// component, so callers assert before use.
template <class T>
T* At(BattleWorld& battle, std::string_view path) {
  engine::GameObject* go = battle.Find(path);
  return go ? go->GetComponent<T>() : nullptr;
}

// "F" for a full heart, "E" for an empty one, in the order shown.
std::string Row(const HealthUI& ui) {
  std::string row;
  for (const engine::GameObject* heart : ui.hearts) {
    // The list must hold only hearts on show; spare copies stay among the children but not in this
    // list.
    EXPECT_TRUE(heart->activeSelf());
    row += heart->name() == "HeartFull" ? "F" : "E";
  }
  return row;
}

TEST(HealthUI, FullHeartsThenEmptyOnesAndNoNewCopiesWhenHPComesBack) {
  BattleWorld battle;
  battle.StartCombat();
  HealthUI* ui = At<HealthUI>(battle, "Canvas/HUD/Status/Hearts");
  ASSERT_NE(ui, nullptr);
  // A new battle starts at full health, so the row is one F for each point of the maximum.
  EXPECT_EQ(Row(*ui), std::string(battle.controller()->playerHealth->maxHP(), 'F'));

  struct Case {
    int hp, mhp;
    const char* row;
  };
  // The order matters, as all cases run on one row of hearts: it grows to seven, empties, and
  // returns to its first state. Health above the maximum still shows in full, so 7 of 5 gives
  // seven full hearts and no empty one.
  const Case cases[] = {{3, 5, "FFFEE"}, {7, 5, "FFFFFFF"}, {0, 2, "EE"},
                        {5, 5, "FFFFF"}, {0, 0, ""},        {3, 5, "FFFEE"}};
  for (const Case& c : cases) {
    // The maximum goes first, so the row is read only once both numbers belong to the same case.
    ui->OnMaxHPChanged(c.mhp);
    ui->OnHpChanged(c.hp);
    EXPECT_EQ(Row(*ui), c.row) << c.hp << " of " << c.mhp;
  }
  // Seven hearts were the most ever shown: a full and an empty copy for each place.
  EXPECT_EQ(ui->transform().childCount(), 14);
}

TEST(HealthUI, FollowsTheHeroHealth) {
  BattleWorld battle;
  battle.StartCombat();
  Player::Health* health = battle.controller()->playerHealth.Get();
  health->SetMaxHP(5);
  // Raising the maximum to 5 also leaves the hero at 5, so losing 2 gives three full hearts and
  // two empty ones.
  health->HPChange(-2);
  battle.Frames();
  EXPECT_EQ(Row(*At<HealthUI>(battle, "Canvas/HUD/Status/Hearts")), "FFFEE");
}

// The hearts a change just emptied pop and settle back; the others keep still.
TEST(HealthUI, TheHeartsJustEmptiedPopAndSettle) {
  struct Case {
    int change;
    const char* popped;  // "P" where a heart grows, "-" where it stays
  };
  // From 5 of 5, losing 1 empties the last heart and losing 2 the last two. Healing empties none,
  // so nothing may pop.
  for (const Case c : {Case{-1, "----P"}, Case{-2, "---PP"}, Case{+1, "-----"}}) {
    SCOPED_TRACE(c.change);
    BattleWorld battle;
    battle.StartCombat();
    Player::Health* health = battle.controller()->playerHealth.Get();
    health->SetMaxHP(5);
    // Healing needs a missing point: the hero drops to 4 first, and the change under test brings
    // him back to 5.
    if (c.change > 0) health->HPChange(-1);
    battle.Seconds(1.5);  // past the hit's own pop
    HealthUI* ui = At<HealthUI>(battle, "Canvas/HUD/Status/Hearts");
    health->HPChange(c.change);
    battle.Frames(3);
    std::string popped;
    for (const engine::GameObject* heart : ui->hearts) {
      // Three frames in, a popping heart is already more than 5% larger, while one at rest is at
      // 1.
      popped += heart->transform().localScale().x > 1.05f ? "P" : "-";
    }
    EXPECT_EQ(popped, c.popped);
    battle.Seconds(0.3);
    for (const engine::GameObject* heart : ui->hearts) {
      EXPECT_FLOAT_EQ(heart->transform().localScale().x, 1);
    }
  }
}

TEST(TimerUI, ShowsTheTimeLeft) {
  BattleWorld battle;
  battle.StartCombat();
  Core::GameTimer* timer = Core::GameTimer::SharedInstance;
  ASSERT_NE(timer, nullptr);
  timer->timeLimit = 300;
  // 300 - 125.3 leaves 174.7 s; the fraction is dropped, and 174 s is 2 minutes 54 seconds.
  timer->timer = 125.3f;
  engine::Time::SetTimeScale(0);  // the clock stands still while we read it
  battle.Frames();
  std::string shown;
  // Each character has a text of its own, so the clock is read by joining the five in order.
  for (const char* slot : {"M0", "M1", "Colon", "S0", "S1"}) {
    engine::Text* text =
        At<engine::Text>(battle, std::string("Canvas/HUD/Status/Countdown/") + slot);
    ASSERT_NE(text, nullptr) << slot;
    shown += text->text;
  }
  EXPECT_EQ(shown, "02:54");
  engine::Time::SetTimeScale(1);
}

TEST(UIBar, FollowsTheExperienceAndKeepsAValueThatCameBeforeItsMaximum) {
  BattleWorld battle;
  battle.StartCombat();
  Player::PlayerXP* xp = battle.controller()->playerXP.Get();
  auto* slider = At<engine::Slider>(battle, "Canvas/HUD/Status/XPBar");
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->maxValue(), xp->xpToLevel());
  xp->GainXP(2);
  EXPECT_EQ(slider->value(), xp->xp);

  UIBar* bar = At<UIBar>(battle, "Canvas/HUD/Status/XPBar");
  bar->SetMaxInt(1);
  // 6 is beyond the maximum of 1 at this moment. The bar must remember it and not settle for the
  // clipped value, so that raising the maximum to 10 brings 6 back.
  bar->SetValueInt(6);
  bar->SetMax(10);
  EXPECT_EQ(slider->value(), 6);
  EXPECT_EQ(slider->maxValue(), 10);
}

TEST(PowerupListUI, OneIconPerTakeInOrderAlsoInAListThatStartsLate) {
  BattleWorld battle;
  battle.StartCombat();
  auto* first = static_cast<Powerup*>(engine::Assets().Find<engine::DataAsset>("Haste"));
  auto* second = static_cast<Powerup*>(engine::Assets().Find<engine::DataAsset>("Assassin"));
  ASSERT_TRUE(first && second);
  battle.Frames();  // the HUD, shown as combat began, starts listening
  // The first powerup is posted twice, and the repeat must get its own icon at the end instead of
  // joining the earlier one.
  for (Powerup* p : {first, second, first}) PostNotification(p, Powerup::AppliedNotifcation);

  auto icons = [&](std::string_view path) {
    std::vector<Powerup*> shown;
    engine::GameObject* list = battle.Find(path);
    for (engine::Transform* child : list->transform().children()) {
      PowerupIcon* icon = child->gameObject()->GetComponent<PowerupIcon>();
      // A child without an icon becomes a null entry, so it spoils the comparison instead of being
      // passed over.
      shown.push_back(icon ? icon->data() : nullptr);
    }
    return shown;
  };
  const std::vector<Powerup*> expected{first, second, first};
  EXPECT_EQ(icons("Canvas/HUD/Status/Powerups"), expected);

  // The pause and result panel is hidden until now: it catches up when it first shows.
  battle.Find("Canvas/PowerupListUI")->SetActive(true);
  battle.Frames();
  EXPECT_EQ(icons("Canvas/PowerupListUI"), expected);
}

TEST(EndScreenUIC, WritesTheScoreAndRevealsItInRealTime) {
  BattleWorld battle;
  battle.StartCombat();
  EndScreenUIC* screen = At<EndScreenUIC>(battle, "Canvas/RunEndPanel");
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->scorePanels.size(), 4u);
  Core::Score score;
  score.timeSurvivedString = "02:05";
  score.timeSurvivedScore = 126;
  // The count and its points are separate fields that happen to be equal here; the levels, 30
  // against 3000, show that each goes to its own label.
  score.enemiesKilled = score.enemiesKilledScore = 1234;
  score.levelsEarned = 30;
  score.levelsEarnedScore = 3000;
  screen->SetScores(score);
  EXPECT_EQ(screen->timeSurvivedTMP->text,
            std::string(screen->timeSurvivedLabel.value()) + " <color=#F5D6C1>(02:05)</color>");
  EXPECT_EQ(screen->enemiesKilledTMP->text,
            std::string(screen->enemiesKilledLabel.value()) + " <color=#F5D6C1>(1234)</color>");
  EXPECT_EQ(screen->levelsEarnedTMP->text,
            std::string(screen->levelsEarnedLabel.value()) + " <color=#F5D6C1>(30)</color>");
  EXPECT_EQ(screen->timeSurvivedScoreTMP->text, "126");
  EXPECT_EQ(screen->levelsEarnedScoreTMP->text, "3000");
  // The sum of the three scores: 126 + 1234 + 3000.
  EXPECT_EQ(screen->totalScoreTMP->text, "4360");

  engine::Time::SetTimeScale(0);  // the reveal runs while the game is paused
  screen->Show(false);
  EXPECT_TRUE(screen->youDiedPanel->shown());
  EXPECT_FALSE(screen->youSurvivedPanel->shown());
  // 1.5 s, then four rows 0.1 s apart, then 1 s: the buttons at 2.9 s.
  battle.Seconds(1.45);
  EXPECT_FALSE(screen->scorePanels[0]->shown());
  battle.Seconds(0.1);
  EXPECT_TRUE(screen->scorePanels[0]->shown());
  // At 1.55 s only the first row is due; the fourth follows at 1.8 s.
  EXPECT_FALSE(screen->scorePanels[3]->shown());
  battle.Seconds(1.25);  // 2.8 s
  EXPECT_TRUE(screen->scorePanels[3]->shown());
  EXPECT_FALSE(screen->buttonsShown());
  EXPECT_FALSE(screen->quitButtonPanel->shown());
  battle.Seconds(0.15);  // 2.95 s
  EXPECT_TRUE(screen->buttonsShown());
  EXPECT_TRUE(screen->quitButtonPanel->shown());
  EXPECT_TRUE(screen->screenCoverPanel->shown());

  screen->Hide();
  EXPECT_FALSE(screen->youDiedPanel->shown());
  for (const auto& row : screen->scorePanels) EXPECT_FALSE(row->shown());
  EXPECT_FALSE(screen->quitButtonPanel->shown());
  EXPECT_TRUE(screen->screenCoverPanel->shown());  // the cover stays
  engine::Time::SetTimeScale(1);
}

TEST(DespawnRange, WhichTagsGoBack) {
  const struct {
    const char* tag;
    // The whole tag has to match: EnemyChampion and ChampionEnemy both contain Enemy, yet neither
    // goes back.
    bool despawns;
  } cases[] = {{"Enemy", true},          {"EnemyChampion", false}, {"EnemyPassive", false},
               {"ChampionEnemy", false}, {"Player", false},        {"", false}};
  for (const auto& c : cases) EXPECT_EQ(DespawnRange::Despawns(c.tag), c.despawns) << c.tag;
}

// A monster that wanders out of the range goes back to its pool: no longer counted as taken
// (so spawning goes on and auto-aim forgets it); a champion stays, and so does the passive
// Reliquary with the chest and heart it drops.
TEST(DespawnRange, ReturnsOrdinaryMonstersToTheirPool) {
  const struct {
    const char* monster;
    bool stays;
  } cases[] = {{"Husk", false}, {"Brute", true}, {"Reliquary", true}};
  BattleWorld battle;
  battle.StartCombat();
  ObjectPooler* pooler = ObjectPooler::SharedInstance;
  ASSERT_NE(pooler, nullptr);
  std::vector<engine::Transform*> monsters;
  for (const auto& c : cases) {
    // The size is read before the new entry is added, so the monsters stand at heights 0, 3 and 6,
    // apart from one another.
    monsters.push_back(pooler->GetPooledObject(c.monster, {6, 3.0f * monsters.size(), 0}));
    ASSERT_NE(monsters.back(), nullptr) << c.monster;
  }
  battle.Frames(3);
  // All three are moved equally far along x, so what differs in the outcome comes from the kind of
  // monster and not from the distance.
  for (size_t i = 0; i < monsters.size(); ++i) monsters[i]->SetPosition({500, 50.0f * i, 0});
  battle.Frames(3);
  // Looks for this very object in the active list of its own pool, because other monsters of the
  // same kind may be out as well.
  auto taken = [&](const char* tag, engine::Transform* t) {
    for (const auto& e : pooler->PoolMap().Find(tag)->ActiveList()) {
      if (e.item == t) return true;
    }
    return false;
  };
  for (size_t i = 0; i < monsters.size(); ++i) {
    EXPECT_EQ(monsters[i]->gameObject()->activeSelf(), cases[i].stays) << cases[i].monster;
    // Being switched off is not enough: the pool's own record must agree, or the monster would
    // still count as taken.
    EXPECT_EQ(taken(cases[i].monster, monsters[i]), cases[i].stays) << cases[i].monster;
  }
}

}  // namespace
}  // namespace corvel::UI
