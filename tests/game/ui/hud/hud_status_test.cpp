/*
 * Checks the battle's interface against the real scene: the numbers and labels it writes, and
 * whether its parts fit their places without covering one another. The tests start a combat,
 * change the run through the game's own objects or notifications, then read texts and screen
 * rectangles back by scene path. Language, Darkness level and time scale are global state, so the
 * tests that change them put them back, the first two through scope objects. Those scopes are
 * declared ahead of the battle, which is therefore built under their settings and destroyed before
 * they undo them.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/data/asset_database.h"
#include "engine/object/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/battle/score.h"
#include "game/core/notification_center.h"
#include "game/core/object_pooler.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/localization_system.h"
#include "game/player/ammo.h"
#include "game/player/health.h"
#include "game/player/player_xp.h"
#include "game/progression/loadout/loadout.h"
#include "game/ui/hud/end_screen_uic.h"
#include "game/ui/hud/number_label.h"
#include "game/ui/menu/panel.h"
#include "game/upgrades/powerups/powerup.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::UI::status_test {
namespace {

using Core::test::BattleWorld;
using Language = LocalizationSystem::Language;

constexpr std::string_view kStatus = "Canvas/HUD/Status/";
constexpr std::string_view kLevelUp = "Canvas/LevelUpMenu/PowerupMenuPanel/";

// A wrong path fails the test but yields an empty rectangle, so the remaining checks still run.
engine::Rect ScreenRect(const BattleWorld& battle, std::string_view path) {
  engine::GameObject* go = battle.Find(path);
  EXPECT_NE(go, nullptr) << path;
  return go ? go->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
}

// The comparisons are strict, so parts that merely touch do not overlap: spans 0 to 10 and 10 to
// 20 give false, because 10 < 10 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Path(std::string_view prefix, std::string_view rest) {
  return std::string(prefix) + std::string(rest);
}

// Puts the language back as it was, and forgets a stored choice, whatever a test set.
struct LanguageScope {
  // Read when the scope is created, so the scope has to come before the first language change of a
  // test.
  Language saved = LocalizationSystem::language;
  ~LanguageScope() {
    LocalizationSystem::language = saved;
    engine::Preferences::Shared().DeleteKey(LanguageSetter::kPrefsKey);
  }
};

// Reads the text of a label whether or not it is visible; battle.Shown is what the Darkness test
// asks about visibility.
std::string Shown(const BattleWorld& battle, std::string_view path) {
  engine::GameObject* go = battle.Find(path);
  EXPECT_NE(go, nullptr) << path;
  return go ? go->GetComponent<engine::Text>()->text : std::string();
}

// The battle scene's LanguageSetter, which the language buttons of a title would call.
LanguageSetter& Setter(const BattleWorld& battle) {
  return *battle.Find("LanguageSetter")->GetComponent<LanguageSetter>();
}

// Sets the battle's Darkness level for one test.
struct DarknessScope {
  // Has to be created before the BattleWorld that should run at this level. The destructor goes
  // back to 0, not to an earlier value, so these scopes do not nest.
  explicit DarknessScope(int level) { Loadout::difficultyLevel = level; }
  ~DarknessScope() { Loadout::difficultyLevel = 0; }
};

constexpr std::string_view kAmmoCount = "Canvas/MouseAmmoUI/AmmoBars/Count";

// Beside the experience bar the level and the kills, under the hero the magazine: each follows
// the run, and the labels follow the language.
TEST(HudNumbers, LevelKillsAndMagazineFollowTheRunAndTheLanguage) {
  LanguageScope language;
  BattleWorld battle;
  battle.StartCombat();
  Setter(battle).SetEN();
  battle.Frames();
  const std::string level = Path(kStatus, "Level");
  const std::string kills = Path(kStatus, "Kills/Count");
  auto* ammo = battle.controller()->player->GetComponent<Player::Ammo>();
  ASSERT_NE(ammo, nullptr);
  // Read from the hero and not written as a number, so the test holds when the magazine size
  // changes.
  const int max = ammo->maxAmmo();
  EXPECT_EQ(Shown(battle, level), "Lv 1");
  EXPECT_EQ(Shown(battle, kills), "0");
  EXPECT_EQ(Shown(battle, kAmmoCount), fmt::format("{}/{}", max, max));

  // Ammunition, level and language changes are read back with no frame in between, so those labels
  // must update at once; the kill count is read after a frame step.
  ammo->UseAmmo(2);
  EXPECT_EQ(Shown(battle, kAmmoCount), fmt::format("{}/{}", max - 2, max));
  for (int i = 0; i < 3; ++i) {
    engine::Transform* husk = ObjectPooler::SharedInstance->GetPooledObject("Husk", {6, 0, 0});
    ASSERT_NE(husk, nullptr);
    husk->gameObject()->GetComponent<Player::Health>()->AutoKill(true);
  }
  battle.Frames();
  EXPECT_EQ(Shown(battle, kills), "3");

  Player::PlayerXP* xp = battle.controller()->playerXP.Get();
  // One point more than the level asks for, which must raise the hero by exactly one level, from 1
  // to 2.
  xp->GainXP(xp->xpToLevel() + 1);
  EXPECT_EQ(Shown(battle, level), "Lv 2");

  Setter(battle).SetTR();
  EXPECT_EQ(Shown(battle, level), "Sv 2");
  Setter(battle).SetCH();
  EXPECT_EQ(Shown(battle, level), "等级 2");
  // The kill count is a bare number, so changing the language must leave it alone.
  EXPECT_EQ(Shown(battle, kills), "3");
}

// The Darkness level shows beside the clock only above 0, in the language of the moment.
TEST(HudNumbers, DarknessShowsOnlyAboveZero) {
  LanguageScope language;
  for (int level : {0, 1, 15}) {
    SCOPED_TRACE(level);
    // Created anew in each round ahead of the battle, so each of the three battles starts at its
    // own level.
    DarknessScope darkness(level);
    BattleWorld battle;
    battle.StartCombat();
    Setter(battle).SetEN();
    battle.Frames();
    const std::string path = Path(kStatus, "Darkness");
    EXPECT_EQ(battle.Shown(path), level > 0);
    // At 0 the label is hidden, so its wording is not checked.
    if (level == 0) continue;
    EXPECT_EQ(Shown(battle, path), fmt::format("Darkness {}", level));
    Setter(battle).SetFR();
    EXPECT_EQ(Shown(battle, path), fmt::format("Ténèbres {}", level));
  }
}

// The fill of each bar covers its track exactly when full, and nothing of it when empty; the
// frame shows around the track.
TEST(HudLayout, EachBarFillsItsTrackExactly) {
  BattleWorld battle;
  battle.StartCombat();
  // The reload bar lies under this object, which is switched on by hand because no reload is under
  // way.
  battle.Find("Canvas/MouseAmmoUI/AmmoBars/Reload")->SetActive(true);
  for (const std::string& bar :
       {Path(kStatus, "XPBar"), std::string("Canvas/MouseAmmoUI/AmmoBars/AmmoBar"),
        std::string("Canvas/MouseAmmoUI/AmmoBars/Reload/ReloadBar")}) {
    SCOPED_TRACE(bar);
    auto* slider = battle.Find(bar)->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    const engine::Rect outer = ScreenRect(battle, bar);
    const engine::Rect track = ScreenRect(battle, bar + "/Frame/Track");
    // All four edges must lie strictly inside, which leaves room for the frame on each side.
    EXPECT_GT(track.x, outer.x);
    EXPECT_GT(track.y, outer.y);
    EXPECT_LT(track.xMax(), outer.xMax());
    EXPECT_LT(track.yMax(), outer.yMax());

    slider->SetMaxValue(8);
    // Set on the slider itself, so the hero's real experience and ammunition play no part in the
    // measurement.
    slider->SetValueWithoutNotify(8);
    engine::Rect fill = ScreenRect(battle, bar + "/Frame/Track/Fill");
    EXPECT_FLOAT_EQ(fill.x, track.x);
    EXPECT_FLOAT_EQ(fill.y, track.y);
    EXPECT_FLOAT_EQ(fill.width, track.width);
    EXPECT_FLOAT_EQ(fill.height, track.height);

    // 2 of 8 is a quarter, so the fill keeps its left edge and shrinks to track.width / 4.
    slider->SetValueWithoutNotify(2);
    fill = ScreenRect(battle, bar + "/Frame/Track/Fill");
    EXPECT_FLOAT_EQ(fill.x, track.x);
    EXPECT_NEAR(fill.width, track.width / 4, 0.01f);

    slider->SetValueWithoutNotify(0);
    EXPECT_FLOAT_EQ(ScreenRect(battle, bar + "/Frame/Track/Fill").width, 0);
  }
}

// The HUD's parts, and the powerup row of the pause and result screens over it, each keep to
// their own place; the pause and result screens' parts keep clear of that row too.
TEST(HudLayout, NoPartLiesOverAnother) {
  DarknessScope darkness(3);  // so its label is shown
  BattleWorld battle;
  battle.StartCombat();
  battle.Click("Canvas/HUD/PauseButton");  // the pause menu and its powerup row, laid out
  ASSERT_EQ(battle.state(), "PauseState");
  const std::vector<std::string> hud = {
      Path(kStatus, "Level"),    Path(kStatus, "XPBar"),     Path(kStatus, "Kills"),
      Path(kStatus, "Hearts"),   Path(kStatus, "Countdown"), Path(kStatus, "Darkness"),
      Path(kStatus, "Powerups"), "Canvas/HUD/PauseButton",   "Canvas/PowerupListUI"};
  // Starting j at i + 1 takes each pair once and never a part with itself: nine parts make 36
  // pairs.
  for (size_t i = 0; i < hud.size(); ++i) {
    for (size_t j = i + 1; j < hud.size(); ++j) {
      EXPECT_FALSE(Overlap(ScreenRect(battle, hud[i]), ScreenRect(battle, hud[j])))
          << hud[i] << " and " << hud[j];
    }
  }
  // A long run's powerups: the icons of the HUD and of the pause row stay inside their places.
  auto* haste = static_cast<Powerup*>(engine::Assets().Find<engine::DataAsset>("Haste"));
  ASSERT_NE(haste, nullptr);
  // The same powerup posted 30 times stands in for a long run, since each notification adds an
  // icon even for a repeat.
  for (int i = 0; i < 30; ++i) PostNotification(haste, Powerup::AppliedNotifcation);
  battle.Frames();
  for (const std::string& list : {Path(kStatus, "Powerups"), std::string("Canvas/PowerupListUI")}) {
    const engine::Rect place = ScreenRect(battle, list);
    engine::Transform& icons = battle.Find(list)->transform();
    EXPECT_EQ(icons.childCount(), 30) << list;
    for (engine::Transform* icon : icons.children()) {
      const engine::Rect r =
          icon->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
      // With both opposite corners inside, the whole upright rectangle is inside.
      EXPECT_TRUE(place.Contains(r.min()) && place.Contains(r.max())) << list;
    }
  }
  const engine::Rect row = ScreenRect(battle, "Canvas/PowerupListUI");
  for (const char* part :
       {"Canvas/PauseMenu/Title", "Canvas/PauseMenu/ResumeButton", "Canvas/PauseMenu/OptionsButton",
        "Canvas/PauseMenu/SynergiesButton", "Canvas/PauseMenu/GiveUpButton",
        "Canvas/RunEndPanel/YouSurvived", "Canvas/RunEndPanel/Rows/Time",
        "Canvas/RunEndPanel/Rows/Total", "Canvas/RunEndPanel/Buttons", "Canvas/HUD/Version"}) {
    // The result screen's parts are measured here without ending the run; only their rectangles
    // matter, not whether they are visible.
    EXPECT_FALSE(Overlap(row, ScreenRect(battle, part))) << part;
  }
}

// The widest numbers the counters meet fit their places in every language.
TEST(HudLayout, CountersFitInEveryLanguage) {
  LanguageScope language;
  DarknessScope darkness(15);
  BattleWorld battle;
  battle.StartCombat();
  const struct {
    std::string path;
    int value;
  } counters[] = {{Path(kStatus, "Level"), 99},
                  {Path(kStatus, "Kills/Count"), 99999},
                  {Path(kStatus, "Darkness"), 15},
                  {"Canvas/MouseAmmoUI/AmmoBars/Count", 999}};
  // Walks the languages by index, so a newly added one is covered as soon as kLanguageCount grows.
  for (size_t l = 0; l < LocalizationSystem::kLanguageCount; ++l) {
    LocalizationSystem::language = static_cast<Language>(l);
    for (const auto& c : counters) {
      SCOPED_TRACE(c.path + " in " + std::string(LocalizationSystem::kColumnCodes[l]));
      engine::GameObject* go = battle.Find(c.path);
      ASSERT_NE(go, nullptr);
      auto* label = go->GetComponent<NumberLabel>();
      // The magazine label writes value and maximum, so both are set to reach its widest text,
      // 999/999.
      label->SetMax(c.value);
      label->SetValue(c.value);
      // The language was assigned directly and not through the LanguageSetter, so the label is
      // told by hand to rebuild its text.
      label->OnLanguageChanged();
      const auto* text = go->GetComponent<engine::Text>();
      // No wrapping width is passed here, unlike for the descriptions below, because a counter has
      // to fit across its box.
      EXPECT_LE(text->PreferredSize().x, go->GetComponent<engine::RectTransform>()->rect().width)
          << text->text;
    }
  }
}

// Goes through the names of all data assets and keeps those whose type is Powerup or derives from
// it, so new powerups join the layout test without being listed.
std::vector<Powerup*> EveryPowerup() {
  std::vector<Powerup*> all;
  for (const std::string& name : engine::Assets().Names<engine::DataAsset>()) {
    engine::DataAsset* asset = engine::Assets().Find<engine::DataAsset>(name);
    // The type check must come before the cast: the database also hands out other kinds of data
    // asset, and static_cast would not notice.
    if (asset && asset->GetType().IsA(Powerup::StaticType())) {
      all.push_back(static_cast<Powerup*>(asset));
    }
  }
  return all;
}

// Every powerup's description, in every language, wraps inside its box on a card and beside the
// cards, and that box keeps clear of the buttons below it.
TEST(LevelUpLayout, EveryDescriptionFitsItsBoxAboveTheButtons) {
  LanguageScope language;
  BattleWorld battle;
  battle.StartCombat();
  const std::vector<Powerup*> powerups = EveryPowerup();
  // Guards against an empty or nearly empty list, with which the loops below would pass without
  // testing much.
  ASSERT_GT(powerups.size(), 20u);
  const std::string boxes[] = {Path(kLevelUp, "Details/Description"),
                               Path(kLevelUp, "Cards/Card0/Description")};
  for (const std::string& box : boxes) {
    engine::GameObject* go = battle.Find(box);
    ASSERT_NE(go, nullptr) << box;
    auto* text = go->GetComponent<engine::Text>();
    const engine::Rect rect = go->GetComponent<engine::RectTransform>()->rect();
    for (size_t l = 0; l < LocalizationSystem::kLanguageCount; ++l) {
      LocalizationSystem::language = static_cast<Language>(l);
      for (Powerup* powerup : powerups) {
        text->SetText(powerup->description());
        // Given the width of the box, the text reports the height it needs once wrapped, and that
        // height is what must fit.
        const engine::Vec2 wants = text->PreferredSize(rect.width);
        EXPECT_LE(wants.y, rect.height)
            << box << ", " << powerup->name() << " in " << LocalizationSystem::kColumnCodes[l]
            << ": " << text->text;
      }
    }
  }

  // Where the menu's show leaves them, the first card chosen (and so grown).
  Player::PlayerXP* xp = battle.controller()->playerXP.Get();
  // Levelling up is what opens the menu; the second that follows lets it finish showing before
  // anything is measured.
  xp->GainXP(xp->xpToLevel() + 1);
  battle.Seconds(1);
  ASSERT_EQ(battle.state(), "PowerupMenuState");
  const engine::Rect details = ScreenRect(battle, Path(kLevelUp, "Details"));
  for (const char* other : {"ConfirmButton", "RerollButton", "Title", "Cards/Card0", "Cards/Card1",
                            "Cards/Card2", "Cards/Card3", "Cards/Card4"}) {
    EXPECT_FALSE(Overlap(details, ScreenRect(battle, Path(kLevelUp, other)))) << other;
  }
  const engine::Rect title = ScreenRect(battle, Path(kLevelUp, "Title"));
  // Only the first card is compared with the title, because it is the grown one and so reaches
  // highest.
  EXPECT_FALSE(Overlap(title, ScreenRect(battle, Path(kLevelUp, "Cards/Card0"))));
}

// The synergies page names each powerup taken beside its icon.
TEST(SynergiesLayout, EachEntryShowsItsName) {
  LanguageScope language;
  BattleWorld battle;
  battle.StartCombat();
  Setter(battle).SetEN();
  // The page is opened before the powerups are taken, so its entries are added while it is
  // showing.
  battle.Find("Canvas/LevelUpMenu/SynergiesPanel")->SetActive(true);
  battle.Frames();
  std::vector<std::string> taken;
  for (const char* name : {"SplitShot", "Haste", "Vitality"}) {
    auto* p = static_cast<Powerup*>(engine::Assets().Find<engine::DataAsset>(name));
    ASSERT_NE(p, nullptr) << name;
    PostNotification(p, Powerup::AppliedNotifcation);
    // Kept in the order taken, which the page's entries must match as well as the names.
    taken.push_back(p->nameString());
  }
  battle.Frames();
  engine::GameObject* list = battle.Find("Canvas/LevelUpMenu/SynergiesPanel/List");
  std::vector<std::string> names;
  std::vector<engine::Rect> rects;
  for (engine::Transform* entry : list->transform().children()) {
    engine::Transform* name = entry->Find("Name");
    ASSERT_NE(name, nullptr);
    names.push_back(name->gameObject()->GetComponent<engine::Text>()->text);
    rects.push_back(entry->gameObject()->GetComponent<engine::RectTransform>()->screenRect());
  }
  EXPECT_EQ(names, taken);
  // A fixed English name as well, because the comparison above would also pass if both sides
  // returned the same wrong text.
  EXPECT_EQ(names[0], "Split Shot");
  // Comparing neighbours is enough for a list whose entries follow one another in order.
  for (size_t i = 1; i < rects.size(); ++i) EXPECT_FALSE(Overlap(rects[i - 1], rects[i])) << i;
}

// After a victory the lit circle fills the screen: the score rows come only over a dark cover.
TEST(EndScreenLayout, RowsAppearOnlyOnceTheCoverIsDark) {
  BattleWorld battle;
  battle.StartCombat();
  engine::GameObject* panel = battle.Find("Canvas/RunEndPanel");
  EndScreenUIC* screen = panel->GetComponent<EndScreenUIC>();
  const engine::CanvasGroup* cover = screen->screenCoverPanel->canvasGroup.Get();
  ASSERT_NE(cover, nullptr);
  screen->SetScores(Core::Score{});
  // Stops game time, so the reveal has to run on real time, as it does over a paused battle.
  engine::Time::SetTimeScale(0);
  screen->Show(true);
  bool rowSeen = false;
  // Ends when the buttons appear, the last step of the reveal; the limit of 240 frames keeps a
  // reveal that never finishes from hanging the test.
  for (int frame = 0; frame < 240 && !screen->buttonsShown(); ++frame) {
    battle.Frames();
    for (const auto& row : screen->scorePanels) {
      if (!row->shown()) continue;
      rowSeen = true;
      // Checked on every frame in which a row is visible, so a row that comes even one frame
      // before full cover is caught.
      EXPECT_GE(cover->alpha, 1.0f) << "frame " << frame;
    }
  }
  // Without this the test would pass if no row had ever appeared.
  EXPECT_TRUE(rowSeen);
  EXPECT_TRUE(screen->buttonsShown());
  // The time scale is global and would otherwise stay at 0 for the tests that follow.
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace corvel::UI::status_test
