/*
 * Checks the powerup data itself: pools, trees, texts and what chosen cards do to a hero. Data
 * looks assets up by name, and the tests either inspect their fields or apply them, directly
 * through ApplyAndNotify or through the generator's ApplyChoice, which also keeps track of what
 * was taken. The expected counts and stat values are tied to the data, so a change to a pool or a
 * card can call for a change here. The generator's Instance and TripleNextPowerup::count are
 * static and thus shared between tests in one process.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/data/content.h"
#include "engine/object/game_object.h"
#include "game/core/notification_center.h"
#include "game/localisation/localization_system.h"
#include "game/player/gun.h"
#include "game/player/gun_data.h"
#include "game/player/health.h"
#include "game/upgrades/powerups/attach_template_powerup.h"
#include "game/upgrades/powerups/powerup.h"
#include "game/upgrades/powerups/powerup_generator.h"
#include "game/upgrades/powerups/powerup_pool_profile.h"
#include "game/upgrades/powerups/powerup_tree_ui_data.h"
#include "game/upgrades/powerups/triple_next_powerup.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/player/player_fixture.h"

namespace corvel::test {
namespace {

using Player::test::HeroWorld;

// Finds the asset through the common base and checks its real type before the cast, so an absent
// name and an asset of another type both give null. Tests that dereference the result at once rely
// on the name being in the data.
template <class T>
T* Data(std::string_view name) {
  engine::DataAsset* asset = engine::Assets().Find<engine::DataAsset>(name);
  return asset && asset->GetType().IsA(T::StaticType()) ? static_cast<T*>(asset) : nullptr;
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The length is compared first because the subtraction is unsigned: a text of 2 characters
  // against "_name" would wrap around instead of giving -3.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

TEST(PowerupContentTest, GeneralPoolHoldsTheRepeatablesAndTheTreeStarts) {
  HeroWorld w;
  auto* general = Data<PowerupPoolProfile>("GeneralPool");
  ASSERT_NE(general, nullptr);
  int repeatables = 0;
  std::set<std::string> names;
  for (const auto& entry : general->powerupPool) {
    // An assertion and not an expectation, since the next line dereferences the entry.
    ASSERT_TRUE(entry);
    const Powerup& p = *entry.Get();
    names.insert(p.name());
    repeatables += p.isRepeatable ? 1 : 0;
    EXPECT_TRUE(p.icon) << p.name();
    EXPECT_TRUE(EndsWith(p.nameStringID.key, "_name")) << p.name();
    EXPECT_TRUE(EndsWith(p.descriptionStringID.key, "_desc")) << p.name();
    for (const auto& q : p.prereqs) EXPECT_TRUE(q) << p.name();
  }
  // The set swallows repeated names, so equal sizes mean that no name occurs twice in the pool.
  EXPECT_EQ(names.size(), general->powerupPool.size());
  EXPECT_EQ(repeatables, 16);
  for (const char* start : {"SplitShot", "DrumMagazine", "Insight", "Assassin"}) {
    EXPECT_TRUE(names.count(start)) << start;
  }
}

TEST(PowerupContentTest, TreesListTheirMembersAndTheMembersPointBack) {
  HeroWorld w;
  auto* trees = Data<PowerupTreePoolProfile>("PowerupTrees");
  ASSERT_NE(trees, nullptr);
  EXPECT_EQ(trees->treePool.size(), 13u);
  for (const auto& entry : trees->treePool) {
    ASSERT_TRUE(entry);
    const PowerupTreeUIData& tree = *entry.Get();
    EXPECT_TRUE(EndsWith(tree.nameStringID.key, "_name")) << tree.name();
    for (const auto* member :
         {&tree.startingPowerup, &tree.leftPowerup, &tree.rightPowerup, &tree.finalPowerup}) {
      // A tree may leave a slot empty. A filled slot must hold a powerup that refers to this very
      // tree object, as Level depends on both directions agreeing.
      if (*member) {
        EXPECT_EQ(member->Get()->powerupTreeUIData.Get(), &tree) << tree.name();
      }
    }
  }
  // One sample for each level: a starting powerup gives 0, a middle one 1 and a final one 2.
  EXPECT_EQ(Data<Powerup>("SplitShot")->Level(), 0);
  EXPECT_EQ(Data<Powerup>("TwinBarrels")->Level(), 1);
  EXPECT_EQ(Data<Powerup>("Power")->Level(), 2);
}

// Every name and description the powerup data uses has a text in every language.
TEST(PowerupContentTest, EveryPowerupAndTreeKeyHasATextInEveryLanguage) {
  HeroWorld w;
  LocalizationSystem::Reset();
  // Holds pointers into the loaded assets, not copies, so the profiles and trees must stay loaded
  // until the last loop ends.
  std::vector<const LocalizedString*> keys;
  for (const char* name : {"GeneralPool", "DevilPool"}) {
    auto* profile = Data<PowerupPoolProfile>(name);
    ASSERT_NE(profile, nullptr) << name;
    for (const auto& p : profile->powerupPool) {
      keys.push_back(&p->nameStringID);
      keys.push_back(&p->descriptionStringID);
    }
  }
  for (const auto& tree : Data<PowerupTreePoolProfile>("PowerupTrees")->treePool) {
    keys.push_back(&tree->nameStringID);
    for (const auto* member :
         {&tree->startingPowerup, &tree->leftPowerup, &tree->rightPowerup, &tree->finalPowerup}) {
      // Tree members add only their names here; descriptions are collected from the two pools
      // alone.
      if (*member) keys.push_back(&member->Get()->nameStringID);
    }
  }
  for (int i = 0; i < LocalizationSystem::kLanguageCount; ++i) {
    const TextDictionary& texts = LocalizationSystem::Dictionary(static_cast<Language>(i));
    for (const LocalizedString* key : keys) {
      // A key that is absent and a key with an empty text both fail, and the message gives the key
      // and the language column.
      auto it = texts.find(key->key);
      EXPECT_TRUE(it != texts.end() && !it->second.empty())
          << key->key << " in " << LocalizationSystem::kColumnCodes[static_cast<size_t>(i)];
    }
  }
  LocalizationSystem::Reset();
}

TEST(PowerupContentTest, DevilDealsTradeHeartsForDamage) {
  HeroWorld w;
  engine::GameObject& hero = *w.hero->gameObject();
  w.health->SetMaxHP(6);
  Data<Powerup>("BloodPrice")->ApplyAndNotify(hero);
  // The halving of the 6 HP comes with an attached template and shows only after a frame. The max
  // HP change of the next card is there at once, so no frames are run for it.
  w.Frames();
  EXPECT_EQ(w.health->HP, 3);
  EXPECT_FLOAT_EQ(w.hero->stats[StatType::BulletDamage].Modify(1), 3);
  Data<Powerup>("GlassHeart")->ApplyAndNotify(hero);
  EXPECT_EQ(w.health->maxHP(), 1);
  EXPECT_EQ(w.health->HP, 1);
  EXPECT_FLOAT_EQ(w.hero->stats[StatType::BulletDamage].Modify(1), 3.6f);
}

// Counts notifications whose sender is a Powerup and ignores other senders, so the count equals
// the number of announced applications.
struct Counter {
  void On(const AnyRef& sender) {
    if (sender.Is<Powerup>()) ++count;
  }
  int count = 0;
};

TEST(TripleNextPowerupTest, NextPowerupIsAppliedThreeTimesAndAssassinReturns) {
  HeroWorld w;
  auto* generator =
      engine::Instantiate(*engine::Assets().Find<engine::GameObject>("PowerupGenerator"))
          ->GetComponent<PowerupGenerator>();
  ASSERT_EQ(PowerupGenerator::Instance, generator);
  Powerup* assassin = Data<Powerup>("Assassin");
  Powerup* vitality = Data<Powerup>("Vitality");
  ASSERT_TRUE(assassin && vitality);
  engine::GameObject& hero = *w.hero->gameObject();

  // Choosing this card attaches a TripleNextPowerup below the hero. It must ignore the
  // announcement of the card that brought it, or the triple would be spent before the next choice.
  generator->ApplyChoice(*assassin, hero);
  auto* triple = hero.GetComponentInChildren<TripleNextPowerup>();
  ASSERT_NE(triple, nullptr);
  w.Frames();
  EXPECT_EQ(TripleNextPowerup::count, 1);
  // While a triple waits its count is 1, which keeps the card from being offered again.
  EXPECT_FALSE(generator->PrereqsMet(*assassin));
  EXPECT_FALSE(triple->used);  // the powerup that attached it did not set it off

  Counter counter;
  // Registered after the first choice, so only applications of the second card are counted.
  AddObserver(Handler::Of<&Counter::On>(&counter), Powerup::AppliedNotifcation);
  const int maxHP = w.health->maxHP();
  generator->ApplyChoice(*vitality, hero);
  // Removed with a handler built from the same method and object, before the counter goes out of
  // scope and leaves a dangling pointer.
  RemoveObserver(Handler::Of<&Counter::On>(&counter), Powerup::AppliedNotifcation);
  // The card gives +1 max HP per application; the choice and the two repeats make +3 and three
  // notifications.
  EXPECT_EQ(w.health->maxHP(), maxHP + 3);
  EXPECT_EQ(counter.count, 3);

  w.Frames();
  EXPECT_EQ(hero.GetComponentInChildren<TripleNextPowerup>(), nullptr);
  EXPECT_EQ(TripleNextPowerup::count, 0);
  EXPECT_TRUE(generator->PrereqsMet(*assassin));
}

// In the battle scene, the cards change what the hero and its gun do.
TEST(PowerupContentTest, PowerupsChangeTheGunAndTheHeroInBattle) {
  Core::test::ContentScope scope;
  Core::test::BattleWorld w;
  w.Frames(2);
  PowerupGenerator* generator = PowerupGenerator::Instance;
  ASSERT_NE(generator, nullptr);
  engine::GameObject* hero = w.world.Find("PlayerController");
  ASSERT_NE(hero, nullptr);
  auto* gun = hero->GetComponentInChildren<Player::Gun>(true);
  auto* health = hero->GetComponent<Player::Health>();
  ASSERT_TRUE(gun && gun->gunData() && health);
  // The values before the cards serve as the baseline, so most checks below do not depend on the
  // hero's starting numbers.
  const float cooldown = gun->shotCooldown();
  const int projectiles = gun->numOfProjectiles();
  const int ammo = gun->maxAmmo();
  const int maxHP = health->maxHP();

  for (const char* name : {"Haste", "SplitShot", "TwinBarrels", "DrumMagazine", "Vitality"}) {
    Powerup* p = Data<Powerup>(name);
    ASSERT_NE(p, nullptr) << name;
    generator->ApplyChoice(*p, *hero);
  }
  EXPECT_LT(gun->shotCooldown(), cooldown);
  // The expected value is double the baseline plus one: a gun that starts with 1 projectile ends
  // with 3.
  EXPECT_EQ(gun->numOfProjectiles(), 2 * projectiles + 1);
  EXPECT_EQ(gun->maxAmmo(), ammo + 2 * gun->gunData()->maxAmmo);
  EXPECT_EQ(health->maxHP(), maxHP + 1);
  // Five cards were chosen but three are recorded, because repeatable ones stay in the pool and
  // are not noted as taken.
  EXPECT_EQ(generator->takenPowerups.size(), 3u);
}

}  // namespace
}  // namespace corvel::test
