/*
 * Holds the shipped heroes against a table of hit points and speeds, and checks their texts, their
 * art and how the numbers carry into a battle. HeroAsset finds a hero by its table name among the
 * content a BattleWorld installs, so each test builds one first. The table repeats values authored
 * in the assets, which means that a change of balance has to be made in both places. The current
 * language and the chosen hero are static, so the tests that change them put them back or clear
 * them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/input/scripted_input.h"
#include "engine/render/animator.h"
#include "engine/render/sprite.h"
#include "game/localisation/localization_system.h"
#include "game/player/character_data.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/progression/loadout/loadout.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::test {
namespace {

// Each hero's authored character: hit points and speeds.
struct HeroTableCase {
  // The asset's name; in lower case it is also the id inside the text keys, so the table needs no
  // separate id.
  const char* name;
  int startHP;
  // In world units per second: the battle test expects one second of steering to cover this
  // distance.
  float moveSpeed;
  // The share of moveSpeed left while shooting. For Mirel, 3 * 0.35 gives 1.05 units per second.
  float shootMoveSpeedMultiplier;
};
constexpr HeroTableCase kHeroTable[] = {
    {"Mirel", 5, 3, 0.35f},     {"Kestra", 3, 3.8f, 0.4f},   {"Velka", 4, 3.3f, 0.45f},
    {"Oriel", 5, 2.7f, 0.55f},  {"Juniper", 4, 3.2f, 0.35f}, {"Rook", 8, 2.4f, 0.3f},
    {"Brenna", 6, 2.8f, 0.35f},
};

// Gives null for an unknown name or for a data asset that is not a hero, which the type check must
// settle before the static_cast.
const CharacterData* HeroAsset(std::string_view name) {
  auto* asset = engine::Assets().Find<engine::DataAsset>(name);
  return asset && asset->GetType().IsA(CharacterData::StaticType())
             ? static_cast<const CharacterData*>(asset)
             : nullptr;
}

// "hero_<id>_" with the asset name in lower case as the id.
std::string HeroKey(std::string_view name) {
  std::string key = "hero_";
  // Changes the letters A to Z and passes other characters through: "Mirel" gives "hero_mirel_".
  // The arithmetic is done in int, hence the cast back to char.
  for (char ch : name) key += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return key + "_";
}

// The distance the hero covers in `seconds` of play.
float DistanceCovered(Core::test::BattleWorld& battle, double seconds) {
  // Measures the straight line from start to end, which equals the path walked only while the hero
  // keeps one direction.
  const engine::Vec3 start = Player::PlayerController::Instance->transform().position();
  battle.Seconds(seconds);
  return (Player::PlayerController::Instance->transform().position() - start).xy().Magnitude();
}

TEST(Heroes, EveryHeroHasItsNameAndDescriptionInEveryLanguage) {
  Core::test::BattleWorld battle;  // the game's content, installed
  using Language = LocalizationSystem::Language;
  // The hero's name and description follow this static setting, so it is remembered here and put
  // back after the loop for the tests that come later.
  const Language before = LocalizationSystem::language;
  for (int language = 0; language < 12; ++language) {
    LocalizationSystem::language = static_cast<Language>(language);
    // A fresh set for each language, so a clash counts only between two heroes in the same
    // language.
    std::set<std::string> names;
    for (const HeroTableCase& c : kHeroTable) {
      SCOPED_TRACE(testing::Message() << c.name << " in language " << language);
      const CharacterData* hero = HeroAsset(c.name);
      ASSERT_NE(hero, nullptr);
      EXPECT_EQ(hero->nameStringID.key, HeroKey(c.name) + "name");
      EXPECT_EQ(hero->descriptionStringID.key, HeroKey(c.name) + "desc");
      EXPECT_FALSE(hero->nameString().empty());
      EXPECT_GT(hero->description().size(), 20u);
      EXPECT_TRUE(names.insert(std::string(hero->nameString())).second) << "a name is shared";
    }
  }
  LocalizationSystem::language = before;
}

// Each hero animates through the states and triggers the hero's movement sets, with sprites of its
// own that stand in the hero template as Mirel's do, and has a portrait apart from them.
TEST(Heroes, EveryHeroHasItsOwnArtShapedLikeMirels) {
  Core::test::BattleWorld battle;
  const auto* reference = engine::Assets().Find<engine::AnimatorController>("HeroController");
  const auto* mirelIdle = engine::Assets().Find<engine::Sprite>("hero_mirel_idle");
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(mirelIdle, nullptr);
  // Shared by all the heroes and by clips and portraits alike. A sprite used by two heroes, by two
  // clips of one hero, or as both clip and portrait fails to insert.
  std::set<const engine::Sprite*> seen;
  for (const HeroTableCase& c : kHeroTable) {
    SCOPED_TRACE(c.name);
    const CharacterData* hero = HeroAsset(c.name);
    ASSERT_NE(hero, nullptr);
    const engine::AnimatorController* controller = hero->animController.Get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->defaultState, reference->defaultState);
    EXPECT_EQ(controller->triggers, reference->triggers);
    // The sizes are asserted before the loops because one index reads both controllers.
    ASSERT_EQ(controller->states.size(), reference->states.size());
    for (size_t i = 0; i < controller->states.size(); ++i) {
      EXPECT_EQ(controller->states[i].name, reference->states[i].name);
    }
    ASSERT_EQ(controller->transitions.size(), reference->transitions.size());
    for (size_t i = 0; i < controller->transitions.size(); ++i) {
      const engine::AnimatorTransition& t = controller->transitions[i];
      const engine::AnimatorTransition& r = reference->transitions[i];
      // Each transition is joined into one string such as "from>to:trigger", so a mismatch prints
      // all three parts. The order of the transitions has to match as well.
      EXPECT_EQ(t.from + ">" + t.to + ":" + t.trigger, r.from + ">" + r.to + ":" + r.trigger);
    }
    for (const engine::AnimationClip& clip : controller->clips) {
      SCOPED_TRACE(clip.name);
      const engine::Sprite* sprite = clip.sprite.Get();
      ASSERT_NE(sprite, nullptr);
      EXPECT_TRUE(seen.insert(sprite).second) << sprite->name << " is another hero's";
      EXPECT_EQ(sprite->width, mirelIdle->width);
      EXPECT_EQ(sprite->height, mirelIdle->height);
      EXPECT_EQ(sprite->pivot, mirelIdle->pivot);
      EXPECT_GE(sprite->frameCount(), 2);
    }
    const engine::Sprite* portrait = hero->portrait.Get();
    ASSERT_NE(portrait, nullptr);
    EXPECT_TRUE(seen.insert(portrait).second) << portrait->name << " is shown elsewhere";
    // A portrait is square and wider than the idle sprite, unlike the clips' sprites, which must
    // have exactly the idle sprite's size.
    EXPECT_EQ(portrait->width, portrait->height);
    EXPECT_GT(portrait->width, mirelIdle->width);
  }
}

// What `--hero NAME` does: the chosen hero's hit points, its speed and its speed while shooting
// carry into the battle.
TEST(Heroes, EveryHeroStartsABattleWithItsHitPointsAndSpeeds) {
  for (const HeroTableCase& c : kHeroTable) {
    SCOPED_TRACE(c.name);
    Core::test::BattleWorld battle;
    ASSERT_EQ(SelectByNames({"", "", c.name}), "");
    battle.StartCombat();
    Player::PlayerController* player = Player::PlayerController::Instance;
    ASSERT_NE(player, nullptr);
    const CharacterData* hero = HeroAsset(c.name);
    ASSERT_EQ(player->loadedCharacter.Get(), hero);
    // The asset is compared with the table first and the running hero after it, so a failure tells
    // a changed asset from a value that did not reach the battle.
    EXPECT_EQ(hero->startHP, c.startHP);
    EXPECT_FLOAT_EQ(hero->MoveSpeed, c.moveSpeed);
    EXPECT_FLOAT_EQ(hero->ShootMoveSpeedMultiplier, c.shootMoveSpeedMultiplier);
    EXPECT_EQ(player->playerHealth->maxHP(), c.startHP);
    EXPECT_EQ(player->playerHealth->HP, c.startHP);
    EXPECT_EQ(player->playerAnimator->controller.Get(), hero->animController.Get());

    // The left finger steers; the right one then shoots while the hero keeps moving.
    battle.script().TouchDown(2, {200, 300}).Wait(1).TouchMove(2, {260, 300});
    // The finger lands and then moves 60 to the right, and this drag is what steers. The frame
    // after it lets the hero start moving before the distance is measured.
    battle.Play();
    battle.Frames();
    EXPECT_NEAR(DistanceCovered(battle, 1), c.moveSpeed, 0.02f);
    battle.script().TouchDown(1, {1000, 300});
    battle.Play();
    battle.Frames();
    // The left finger is still down, so the hero keeps walking at the reduced speed. For Kestra a
    // quarter of a second gives 3.8 * 0.4 * 0.25 = 0.38 units.
    EXPECT_NEAR(DistanceCovered(battle, 0.25), c.moveSpeed * c.shootMoveSpeedMultiplier * 0.25f,
                0.01f);
    Loadout::Clear();
  }
}

}  // namespace
}  // namespace corvel::test
