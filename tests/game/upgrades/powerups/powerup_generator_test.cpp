/*
 * Checks how the generator draws choices from its pools, which powerups it lets through and what
 * it records once one is chosen. GeneratorWorld makes named powerups without stat changes, puts
 * them in a profile and has the generator copy that profile into its pools. The tests then draw
 * with GetRandom or GetRandomCharacterProfile, and take powerups with RemoveFromPool or
 * ApplyChoice, which in turn unlocks others. Drawing leaves the pool as it is, so a test can draw
 * hundreds of times from the same state. Names carry the meaning: the first letter often tells
 * which kind was drawn.
 */
#include "game/upgrades/powerups/powerup_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/random.h"
#include "game/upgrades/powerups/powerup_pool_profile.h"
#include "game/upgrades/powerups/powerup_tree_ui_data.h"
#include "game/upgrades/powerups/stat_powerup.h"
#include "game/upgrades/powerups/triple_next_powerup.h"

namespace corvel::test {
namespace {

using PowerupSystem::StatPowerup;

// Powerups that change nothing, a generator on a headless world and the profiles it copies.
struct GeneratorWorld {
  // The fixed seed makes the draws repeat from run to run. The triple count is static, so it is
  // cleared here and again in the destructor to keep one test from holding back a powerup in the
  // next.
  GeneratorWorld() : world(engine::WorldConfig{.headless = true}) {
    engine::Random::Seed(7);
    TripleNextPowerup::count = 0;
    generator = world.CreateObject("Generator")->AddComponent<PowerupGenerator>();
  }
  ~GeneratorWorld() { TripleNextPowerup::count = 0; }

  // The fixture owns the powerup and hands out a plain pointer. The pointer stays valid as more
  // are made, because the vector moves the unique_ptrs and not the powerups themselves.
  Powerup* Make(std::string name, bool repeatable = false) {
    auto p = std::make_unique<StatPowerup>();
    p->SetName(std::move(name));
    p->isRepeatable = repeatable;
    powerups.push_back(std::move(p));
    return powerups.back().get();
  }
  // With any set, one taken prerequisite is enough; otherwise all of them must have been taken.
  static void Require(Powerup* p, std::vector<Powerup*> prereqs, bool any) {
    p->anyPrereqFulfill = any;
    for (Powerup* q : prereqs) p->prereqs.emplace_back(q, q->name());
  }
  // The general pool becomes exactly these.
  void General(const std::vector<Powerup*>& pool) {
    // The profile is filled first and BuildPools comes last, since the generator works on a copy:
    // later edits to the profile do not reach its pools. Duplicates in the list are kept.
    general.powerupPool.clear();
    for (Powerup* p : pool) general.powerupPool.emplace_back(p, p->name());
    generator->profile.Set(&general, "General");
    generator->BuildPools();
  }
  // Every name drawn from the general pool over many draws of num.
  std::set<std::string> DrawnOver(int draws, int num) {
    // Gathers names over many draws, so a name that is missing from the result can be taken as
    // excluded and not just unlucky.
    std::set<std::string> seen;
    for (int i = 0; i < draws; ++i) {
      for (Powerup* p : generator->GetRandom(num)) seen.insert(p->name());
    }
    return seen;
  }

  engine::World world;
  PowerupGenerator* generator = nullptr;
  PowerupPoolProfile general;
  std::vector<std::unique_ptr<Powerup>> powerups;
};

bool AllDistinct(const std::vector<Powerup*>& drawn) {
  // Compares addresses, not names: a powerup drawn twice is kept once in the set and makes the
  // sizes differ.
  std::set<Powerup*> unique(drawn.begin(), drawn.end());
  return unique.size() == drawn.size();
}

TEST(PowerupGeneratorTest, RepeatablesAreHeldBackUntilTheOthersRunShort) {
  GeneratorWorld w;
  std::vector<Powerup*> pool;
  for (int i = 0; i < 10; ++i) pool.push_back(w.Make("N" + std::to_string(i)));
  for (int i = 0; i < 3; ++i) pool.push_back(w.Make("R" + std::to_string(i), true));
  w.General(pool);
  EXPECT_EQ(w.generator->numRepeatables(), 3);

  // Ten non-repeatables can fill five choices alone, so none of the three repeatables may appear.
  for (const std::string& name : w.DrawnOver(300, 5)) EXPECT_EQ(name[0], 'N') << name;

  // Six taken: four non-repeatables left, fewer than the five choices, so repeatables come in.
  for (int i = 0; i < 6; ++i) w.generator->RemoveFromPool(pool[static_cast<size_t>(i)]);
  std::set<std::string> seen = w.DrawnOver(300, 5);
  // The four non-repeatables left plus the three repeatables make seven names; an eighth would
  // mean that a taken powerup is still drawn.
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_TRUE(seen.count("R0") && seen.count("R1") && seen.count("R2"));
}

TEST(PowerupGeneratorTest, EveryDrawIsDistinctEvenWithDuplicatedEntries) {
  GeneratorWorld w;
  Powerup* a = w.Make("A");
  Powerup* b = w.Make("B");
  // Nine entries but only six different powerups. A draw of five must pass over the extra copies
  // of A and still find enough others.
  w.General({a, a, a, a, b, w.Make("C"), w.Make("D"), w.Make("E"), w.Make("F")});
  for (int i = 0; i < 200; ++i) {
    std::vector<Powerup*> drawn = w.generator->GetRandom(5);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_TRUE(AllDistinct(drawn));
  }
}

// One row of the truth table: the prerequisite mode, which of the two prerequisites is taken, and
// whether the dependant may then be drawn.
struct PrereqCase {
  const char* what;
  bool any;
  bool takeA;
  bool takeB;
  bool eligible;
};

class PrereqTest : public testing::TestWithParam<PrereqCase> {};

TEST_P(PrereqTest, DependantIsDrawnOnlyWhenItsPrerequisitesWereTakenAtLevelUps) {
  const PrereqCase& c = GetParam();
  GeneratorWorld w;
  Powerup* a = w.Make("A");
  Powerup* b = w.Make("B");
  Powerup* dependant = w.Make("AB");
  GeneratorWorld::Require(dependant, {a, b}, c.any);
  w.General({a, b, dependant, w.Make("X"), w.Make("Y")});
  // Removal from the general pool is what marks a powerup as taken, and PrereqsMet looks at that
  // record.
  if (c.takeA) w.generator->RemoveFromPool(a);
  if (c.takeB) w.generator->RemoveFromPool(b);
  EXPECT_EQ(w.generator->PrereqsMet(*dependant), c.eligible);
  // The rule must hold in the draw as well as in PrereqsMet. With at most five entries and one
  // drawn at a time, 100 draws are ample for an eligible powerup to turn up.
  EXPECT_EQ(w.DrawnOver(100, 1).count("AB") == 1, c.eligible);
}

INSTANTIATE_TEST_SUITE_P(Rules, PrereqTest,
                         testing::Values(PrereqCase{"all, none taken", false, false, false, false},
                                         PrereqCase{"all, only A", false, true, false, false},
                                         PrereqCase{"all, both", false, true, true, true},
                                         PrereqCase{"any, none taken", true, false, false, false},
                                         PrereqCase{"any, only A", true, true, false, true},
                                         PrereqCase{"any, only B", true, false, true, true}));

TEST(PowerupGeneratorTest, APrerequisiteFromAChestUnlocksNothing) {
  GeneratorWorld w;
  Powerup* a = w.Make("A");
  Powerup* dependant = w.Make("AFollow");
  GeneratorWorld::Require(dependant, {a}, false);
  PowerupPoolProfile hero;
  hero.powerupPool.emplace_back(a, "A");
  w.General({a, dependant, w.Make("X")});
  w.generator->SetCharacterPowerupPool(&hero);
  // Takes the powerup out of the hero's own pool only. The list of taken powerups stays empty, so
  // the dependant remains locked although its prerequisite was handed out.
  w.generator->RemoveFromCharacterPool(a);
  EXPECT_TRUE(w.generator->characterPool.empty());
  EXPECT_TRUE(w.generator->takenPowerups.empty());
  EXPECT_FALSE(w.generator->PrereqsMet(*dependant));
}

// The draw may neither spin nor read past the pool when it cannot fill the choices asked for.
struct ShortPoolCase {
  const char* what;
  int nonRepeatables;
  int repeatables;
  int lockedNonRepeatables;  // with a prerequisite nobody took
  int num;
  size_t expected;
};

class ShortPoolTest : public testing::TestWithParam<ShortPoolCase> {};

TEST_P(ShortPoolTest, DrawStopsWithWhatThePoolCanGive) {
  const ShortPoolCase& c = GetParam();
  GeneratorWorld w;
  // Left out of the pool and never taken, so whatever requires it stays locked for the whole test.
  Powerup* never = w.Make("Never");
  std::vector<Powerup*> pool;
  for (int i = 0; i < c.nonRepeatables; ++i) pool.push_back(w.Make("N" + std::to_string(i)));
  for (int i = 0; i < c.repeatables; ++i) pool.push_back(w.Make("R" + std::to_string(i), true));
  for (int i = 0; i < c.lockedNonRepeatables; ++i) {
    Powerup* locked = w.Make("L" + std::to_string(i));
    GeneratorWorld::Require(locked, {never}, false);
    pool.push_back(locked);
  }
  w.General(pool);
  for (int i = 0; i < 20; ++i) {
    std::vector<Powerup*> drawn = w.generator->GetRandom(c.num);
    ASSERT_EQ(drawn.size(), c.expected) << c.what;
    EXPECT_TRUE(AllDistinct(drawn));
    for (Powerup* p : drawn) EXPECT_NE(p->name()[0], 'L') << c.what;
  }
}

// The numbers follow the field order of the struct. In the last row nine entries are eligible, so
// the result of five comes from the limit on choices and not from the pool running out; the two
// rows before it have six eligible entries and still give one.
INSTANTIATE_TEST_SUITE_P(
    Mend, ShortPoolTest,
    testing::Values(ShortPoolCase{"empty pool", 0, 0, 0, 5, 0},
                    ShortPoolCase{"fewer entries than choices", 3, 0, 0, 5, 3},
                    // 8 non-repeatables, only 2 eligible: repeatables fill the rest after all.
                    ShortPoolCase{"starved by prerequisites", 2, 2, 6, 5, 4},
                    ShortPoolCase{"only locked entries", 0, 0, 7, 5, 0},
                    ShortPoolCase{"choices below one ask for one", 6, 0, 0, 0, 1},
                    ShortPoolCase{"negative choices ask for one", 6, 0, 0, -3, 1},
                    ShortPoolCase{"choices above five ask for five", 9, 0, 0, 8, 5}));

TEST(PowerupGeneratorTest, StarvedNonRepeatablesComeFirstAndRepeatablesFillTheRest) {
  GeneratorWorld w;
  Powerup* never = w.Make("Never");
  // Two eligible non-repeatables and three repeatables exactly fill five choices. The six locked
  // ones added below bring the non-repeatables to eight, so a plain count would suggest that no
  // repeatables are needed.
  std::vector<Powerup*> pool{w.Make("N0"), w.Make("N1"), w.Make("R0", true), w.Make("R1", true),
                             w.Make("R2", true)};
  for (int i = 0; i < 6; ++i) {
    Powerup* locked = w.Make("L" + std::to_string(i));
    GeneratorWorld::Require(locked, {never}, false);
    pool.push_back(locked);
  }
  w.General(pool);
  for (int i = 0; i < 50; ++i) {
    std::vector<Powerup*> drawn = w.generator->GetRandom(5);
    ASSERT_EQ(drawn.size(), 5u);
    // Order matters here, not just content: the eligible non-repeatables take the first two places
    // and the repeatables the other three.
    EXPECT_EQ(drawn[0]->name()[0], 'N');
    EXPECT_EQ(drawn[1]->name()[0], 'N');
    for (size_t k = 2; k < 5; ++k) EXPECT_EQ(drawn[k]->name()[0], 'R');
  }
}

TEST(PowerupGeneratorTest, TakenNonRepeatableLeavesThePoolAndRepeatableStays) {
  GeneratorWorld w;
  engine::GameObject* hero = w.world.CreateObject("Hero");
  Powerup* once = w.Make("Once");
  Powerup* again = w.Make("Again", true);
  w.General({once, again});
  // ApplyChoice applies the powerup and then updates the pool: a non-repeatable moves to the taken
  // list, a repeatable stays where it is and is not recorded.
  w.generator->ApplyChoice(*once, *hero);
  w.generator->ApplyChoice(*again, *hero);
  EXPECT_EQ(w.generator->powerupPool, (std::vector<Powerup*>{again}));
  EXPECT_EQ(w.generator->takenPowerups, (std::vector<Powerup*>{once}));
}

TEST(PowerupGeneratorTest, ChestDrawsFromTheHeroPoolOnlyWhenItCanSupplyTheChoice) {
  GeneratorWorld w;
  Powerup* general = w.Make("General");
  Powerup* own = w.Make("Own");
  w.General({general});
  // No hero pool has been set yet, and an empty one set below is treated the same way: the draw
  // falls back to the general pool.
  EXPECT_EQ(w.generator->GetRandomCharacterProfile(1), (std::vector<Powerup*>{general}));
  PowerupPoolProfile empty;
  w.generator->SetCharacterPowerupPool(&empty);
  EXPECT_EQ(w.generator->GetRandomCharacterProfile(1), (std::vector<Powerup*>{general}));
  PowerupPoolProfile hero;
  hero.powerupPool.emplace_back(own, "Own");
  w.generator->SetCharacterPowerupPool(&hero);
  EXPECT_EQ(w.generator->GetRandomCharacterProfile(1), (std::vector<Powerup*>{own}));
  // The hero pool has one entry and two are asked for, so the whole draw moves to the general pool
  // instead of mixing both. That pool also holds just one, hence the size of 1.
  EXPECT_EQ(w.generator->GetRandomCharacterProfile(2).size(), 1u);  // from the general pool
  EXPECT_EQ(w.generator->GetRandomCharacterProfile(2)[0], general);
}

TEST(PowerupGeneratorTest, PoolsAreCopiesAndAddedPowerupsJoinTheGeneralPool) {
  GeneratorWorld w;
  Powerup* a = w.Make("A");
  Powerup* r = w.Make("R", true);
  w.General({a, r});
  w.generator->RemoveFromPool(a);
  EXPECT_EQ(w.general.powerupPool.size(), 2u);
  Powerup* extra = w.Make("Extra", true);
  w.generator->AddToPool({extra, extra});
  // Added powerups go to the end and duplicates are kept. The repeatable count stays at 1, as it
  // was when the pools were built, so AddToPool does not change it.
  EXPECT_EQ(w.generator->powerupPool, (std::vector<Powerup*>{r, extra, extra}));
  EXPECT_EQ(w.generator->numRepeatables(), 1);
}

TEST(PowerupGeneratorTest, AssassinIsHeldBackWhileATripleWaits) {
  GeneratorWorld w;
  Powerup* assassin = w.Make("Assassin", true);
  Powerup* other = w.Make("Other", true);
  w.General({assassin});
  EXPECT_TRUE(w.generator->PrereqsMet(*assassin));
  // Stands in for a waiting triple without attaching one. Both powerups are repeatable
  // StatPowerups without prerequisites, yet only the one named Assassin is held back, and as the
  // sole pool entry it leaves the draw empty.
  TripleNextPowerup::count = 1;
  EXPECT_FALSE(w.generator->PrereqsMet(*assassin));
  EXPECT_TRUE(w.generator->PrereqsMet(*other));
  EXPECT_TRUE(w.generator->GetRandom(5).empty());
}

TEST(PowerupGeneratorTest, SecondGeneratorRemovesItselfAndRerollStartsOff) {
  GeneratorWorld w;
  PowerupGenerator::CanReroll = true;
  engine::GameObject* second = w.world.CreateObject("Second");
  // The first generator keeps the Instance, and the newcomer queues its own object for
  // destruction.
  second->AddComponent<PowerupGenerator>();
  EXPECT_EQ(PowerupGenerator::Instance, w.generator);
  EXPECT_TRUE(second->destroyQueued());
  PowerupGenerator::CanReroll = false;
  w.generator->gameObject()->Destroy();
  // Destroy only queues the object; the flush carries it out and frees Instance for the third
  // generator. The fixture's generator pointer must not be used from here on.
  w.world.FlushEndOfFrame();
  engine::GameObject* third = w.world.CreateObject("Third");
  // Set to true just before the component is added, so the false read afterwards can only come
  // from the new generator starting up.
  PowerupGenerator::CanReroll = true;
  EXPECT_EQ(third->AddComponent<PowerupGenerator>(), PowerupGenerator::Instance);
  EXPECT_FALSE(PowerupGenerator::CanReroll);
}

TEST(PowerupTest, LevelComesFromThePlaceInTheTree) {
  GeneratorWorld w;
  Powerup* start = w.Make("S");
  Powerup* left = w.Make("L");
  Powerup* final = w.Make("F");
  Powerup* outside = w.Make("O");
  PowerupTreeUIData tree;
  tree.startingPowerup.Set(start, "S");
  tree.leftPowerup.Set(left, "L");
  tree.finalPowerup.Set(final, "F");
  // The link is needed both ways: the powerup names its tree, and the tree's slots tell which
  // place it has. The one outside has no tree and gets level 2, the same as a final powerup.
  for (Powerup* p : {start, left, final}) p->powerupTreeUIData.Set(&tree, "Tree");
  EXPECT_EQ(start->Level(), 0);
  EXPECT_EQ(left->Level(), 1);
  EXPECT_EQ(final->Level(), 2);
  EXPECT_EQ(outside->Level(), 2);
}

}  // namespace
}  // namespace corvel::test
