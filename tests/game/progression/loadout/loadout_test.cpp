/*
 * Follows a chosen map, hero and gun from the selection into a running battle. The choice is
 * static, set directly or by name through SelectByNames, and the scene's components take it up as
 * the battle starts. The tests therefore choose first, run a frame with Frames(), and then read
 * the timer, spawners, gun and hero. Maps and heroes made by hand are declared before the battle
 * that uses them, because the selection holds only a pointer. The last test covers names that are
 * refused.
 */
#include "game/progression/loadout/loadout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/game_controller.h"
#include "game/battle/game_timer.h"
#include "game/combat/spawning/boss_spawner.h"
#include "game/combat/spawning/horde_spawner.h"
#include "game/combat/world/world_scroller.h"
#include "game/localisation/localization_system.h"
#include "game/player/character_data.h"
#include "game/player/gun.h"
#include "game/player/gun_data.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/progression/loadout/map_data.h"
#include "game/progression/loadout/map_initializer.h"
#include "game/progression/save/save_data.h"
#include "game/upgrades/powerups/powerup_generator.h"
#include "game/upgrades/powerups/powerup_pool_profile.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/support/every_asset.h"

namespace corvel::test {
namespace {

// Clears the static choice after each test, even when a failed ASSERT has left the body early, so
// that it does not carry over into the next one.
class LoadoutTest : public ::testing::Test {
 protected:
  void TearDown() override { Loadout::Clear(); }

  // Finds a data asset by name and gives null when there is none or when it is of another kind.
  // The type check makes the static_cast valid, so T has to be a class derived from DataAsset.
  template <class T>
  T* Asset(const char* name) {
    auto* asset = engine::Assets().Find<engine::DataAsset>(name);
    return asset && asset->GetType().IsA(T::StaticType()) ? static_cast<T*>(asset) : nullptr;
  }
};

TEST_F(LoadoutTest, WithoutASelectedMapTheBattlePlaysTheDefaultMap) {
  Core::test::BattleWorld battle;
  // The map is taken up during the frame, so the checks come after it.
  battle.Frames();
  auto* init = battle.world.FindFirstOfType<MapInitializer>();
  ASSERT_NE(init, nullptr);
  const MapData* ashen = Asset<MapData>("AshenMoor");
  ASSERT_NE(ashen, nullptr);
  EXPECT_EQ(init->map(), ashen);
  EXPECT_FLOAT_EQ(Core::GameTimer::SharedInstance->timeLimit, 1200);
  EXPECT_EQ(battle.world.FindFirstOfType<HordeSpawner>()->spawnSessions().size(),
            ashen->spawnSessions.size());
  EXPECT_EQ(battle.world.FindFirstOfType<BossSpawner>()->bossSpawns().size(), 1u);
}

TEST_F(LoadoutTest, SelectedMapGivesTheSchedulesAndTheTimeLimit) {
  Core::test::BattleWorld battle;
  // The three names are map, gun and hero. Choosing after the world is built still works here,
  // since no frame has run yet.
  ASSERT_EQ(SelectByNames({"TrainingYard", "", ""}), "");
  battle.Frames();
  const MapData* yard = Asset<MapData>("TrainingYard");
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(SelectedMap::MapData, yard);
  EXPECT_TRUE(yard->achievementsDisabled);
  // Differs from the 1200 of the default map, so a choice that was ignored would show.
  EXPECT_FLOAT_EQ(Core::GameTimer::SharedInstance->timeLimit, 300);
  const auto& sessions = battle.world.FindFirstOfType<HordeSpawner>()->spawnSessions();
  // Asserted, as the loop uses one index for both lists.
  ASSERT_EQ(sessions.size(), yard->spawnSessions.size());
  for (size_t i = 0; i < sessions.size(); ++i) {
    EXPECT_EQ(sessions[i].objectPoolTag, yard->spawnSessions[i].objectPoolTag);
  }
}

TEST_F(LoadoutTest, SelectedMapSetsTheCamerasHeightAndTheTimeLimit) {
  MapData map;  // outlives the battle that points at it
  map.cameraHeight = 300;
  map.timeLimit = 77;
  // The cameras are set up as the scene wakes, so the map is chosen before it loads.
  SelectedMap::MapData = &map;
  // The screen's shape decides the camera's width: 300 * 1280 / 720 is 533.3.
  Core::test::BattleWorld battle({.width = 1280, .height = 720});
  battle.Frames();
  Core::GameController* controller = battle.controller();
  ASSERT_NE(controller, nullptr);
  ASSERT_FALSE(controller->PixelPerfectCameras.empty());
  const engine::Camera* camera = controller->PixelPerfectCameras.front().Get();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->referenceHeight, 300);
  EXPECT_EQ(camera->referenceWidth, 532);  // 533.3 floored, made even
  EXPECT_FLOAT_EQ(Core::GameTimer::SharedInstance->timeLimit, 77);
  // The hand-made map has no sessions, and the spawner must then have none either instead of
  // falling back on those of the default map.
  EXPECT_TRUE(battle.world.FindFirstOfType<HordeSpawner>()->spawnSessions().empty());
}

// Each shipped map lays its own ground on all four tiles and colours the fog; a map that names
// no ground keeps the scene's. Ashen Moor's ground is the scene's own moor.
TEST_F(LoadoutTest, EveryMapLaysItsGroundOnEveryTileAndColoursTheFog) {
  MapData bare;  // outlives the battles that point at it
  std::vector<std::string> names;
  {
    Core::test::BattleWorld content;
    // Names are kept rather than pointers, because this world ends with the block and each pass
    // below looks its map up in a world of its own.
    for (const MapData* map : EveryAsset<MapData>()) names.push_back(map->name());
  }
  ASSERT_GE(names.size(), 3u);
  // An empty name stands for the hand-made map in the loop.
  names.emplace_back();  // the bare map
  for (const std::string& name : names) {
    SCOPED_TRACE(name.empty() ? "a map without a ground" : name);
    Core::test::BattleWorld battle;
    const MapData* map = name.empty() ? &bare : Asset<MapData>(name.c_str());
    ASSERT_NE(map, nullptr);
    SelectedMap::MapData = map;
    const auto* scroller = battle.world.FindFirstOfType<WorldScroller>();
    auto* fog = battle.world.FindFirstOfType<engine::FogOfWar>();
    ASSERT_TRUE(scroller && fog);
    ASSERT_EQ(scroller->tiles.size(), 4u);
    // The scene's own sprite and fog are read before the first frame, which is when the map's
    // ground replaces them.
    const engine::Sprite* sceneSprite =
        scroller->tiles.front()->GetComponent<engine::SpriteRenderer>()->sprite.Get();
    const engine::Color sceneFog = fog->color;
    const engine::Sprite* sprite =
        map->ground.tileSprite ? map->ground.tileSprite.Get() : sceneSprite;
    // A fog colour with zero alpha counts as not given, and the scene's colour stays, just as a
    // missing tile sprite leaves the scene's sprite.
    const engine::Color dark = map->ground.fogColor.a > 0 ? map->ground.fogColor : sceneFog;
    if (name == "AshenMoor") {
      EXPECT_EQ(sprite, sceneSprite);
      EXPECT_EQ(dark, sceneFog);
    } else if (!name.empty()) {
      // Without this difference the tile check below would pass even if the map's ground were
      // never laid.
      EXPECT_NE(sprite, sceneSprite);
    }
    battle.Frames();
    for (const engine::Ref<engine::GameObject>& tile : scroller->tiles) {
      ASSERT_TRUE(tile);
      EXPECT_EQ(tile->GetComponent<engine::SpriteRenderer>()->sprite.Get(), sprite) << tile->name();
    }
    EXPECT_EQ(fog->color, dark);
    Loadout::Clear();
  }
}

TEST_F(LoadoutTest, ChosenHeroAndGunReachTheHero) {
  Core::test::BattleWorld battle;
  ASSERT_EQ(SelectByNames({"", "ShotgunData", "Mirel"}), "");
  battle.Frames();
  Player::PlayerController* hero = Player::PlayerController::Instance;
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->loadedCharacter.Get(), Asset<CharacterData>("Mirel"));
  auto* gun = battle.world.FindFirstOfType<Player::Gun>();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->gunData(), Asset<Player::GunData>("ShotgunData"));
}

TEST_F(LoadoutTest, ChoosingByNameRecordsThePlacesInTheTitlesLists) {
  // The places count from 0, so 6 is the seventh entry. No frame is run: choosing by name is
  // enough to record them.
  struct Case {
    LoadoutNames names;
    int characterIndex;
    int gunIndex;
  } cases[] = {
      {{"", "RevolverData", "Mirel"}, 0, 0},
      {{"", "CrossbowData", "Velka"}, 2, 2},
      {{"", "GrenadeLauncherData", "Brenna"}, 6, 6},
  };
  Core::test::BattleWorld battle;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.hero + " " + c.names.gun);
    ASSERT_EQ(SelectByNames(c.names), "");
    EXPECT_EQ(Loadout::CharacterIndex, c.characterIndex);
    EXPECT_EQ(Loadout::GunIndex, c.gunIndex);
  }
  // A won run then raises the highest clears of the hero and gun played.
  SaveData save;
  // The last case is still chosen, so the victory goes to hero 6. Its entry becomes 0, while the
  // entry of hero 0 keeps the mark for a hero without a clear.
  save.RecordVictory(0, Loadout::CharacterIndex, Loadout::GunIndex);
  ASSERT_EQ(save.characterHighestClear.size(), 7u);
  EXPECT_EQ(save.characterHighestClear[6], 0);
  EXPECT_EQ(save.characterHighestClear[0], SaveLimits::kNeverCleared);
}

// The hero's object named `name` directly under its root, or null.
engine::GameObject* RootChild(const Player::PlayerController& hero, std::string_view name) {
  // Starts at the root, so it does not matter how deep the controller sits. The walk covers one
  // level, and the first match is returned.
  for (engine::Transform* child : hero.transform().root()->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
  }
  return nullptr;
}

// The two cases lie on either side of the default hero's 5 hit points, so both raising and
// lowering them is covered. They also differ in whether there is a passive and a pool, which
// checks that a missing part is accepted.
TEST_F(LoadoutTest, ChosenHeroGivesTheBattleEveryPartOfItsDescription) {
  struct Case {
    const char* what;
    int startHP;
    float moveSpeed;
    const char* animController;
    const char* passive;  // a hero-attached template, or none
    const char* pool;
  } cases[] = {
      {"more HP than the hero template, a passive, an own pool", 8, 4.5f, "Husk", "AssassinMark",
       "DevilPool"},
      {"fewer HP, no passive, no own pool", 3, 2.5f, "HeroController", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterData hero;  // outlives the battle that points at it
    Core::test::BattleWorld battle;
    hero.startHP = c.startHP;
    hero.MoveSpeed = c.moveSpeed;
    // The reference is given both the object and its name.
    hero.animController.Set(engine::Assets().Find<engine::AnimatorController>(c.animController),
                            c.animController);
    ASSERT_TRUE(hero.animController);
    if (c.passive) {
      hero.passiveTemplate.Set(engine::Assets().Find<engine::GameObject>(c.passive), c.passive);
      ASSERT_TRUE(hero.passiveTemplate);
    }
    const PowerupPoolProfile* pool = c.pool ? Asset<PowerupPoolProfile>(c.pool) : nullptr;
    // Null is right for the case without a pool, so the lookup is asserted only when a pool was
    // named.
    if (c.pool) {
      ASSERT_NE(pool, nullptr);
    }
    // The reference wants a pointer to non-const, though the test itself only reads the pool.
    hero.exclusivePowerups.Set(const_cast<PowerupPoolProfile*>(pool), c.pool ? c.pool : "");

    Loadout::CharacterSelection = &hero;
    battle.Frames();
    Player::PlayerController* player = Player::PlayerController::Instance;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->loadedCharacter.Get(), &hero);
    // Read from the player, so it shows the speed in play and not just the value stored in the
    // description.
    EXPECT_FLOAT_EQ(player->movementSpeed(), c.moveSpeed);
    const Player::Health* health = player->playerHealth.Get();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->maxHP(), c.startHP);
    EXPECT_EQ(health->HP, c.startHP);
    ASSERT_NE(player->playerAnimator.Get(), nullptr);
    EXPECT_EQ(player->playerAnimator->controller.Get(), hero.animController.Get());
    engine::GameObject* passive = RootChild(*player, "AssassinMark");
    // Works in both directions: the passive must be there when the hero has one and must be absent
    // when it has none.
    EXPECT_EQ(passive != nullptr, c.passive != nullptr);
    if (passive) {
      // Attached with no offset, so it sits exactly on its parent.
      EXPECT_EQ(passive->transform().localPosition(), engine::Vec3(0, 0, 0));
    }
    auto* generator = battle.world.FindFirstOfType<PowerupGenerator>();
    ASSERT_NE(generator, nullptr);
    // True in both cases: a chosen hero brings a pool of its own even when it names none, and that
    // pool is then empty. Without a chosen hero the generator reports no such pool, as the next
    // test checks.
    EXPECT_TRUE(generator->hasCharacterPool());
    EXPECT_EQ(generator->characterPool.size(), pool ? pool->powerupPool.size() : 0u);
    // Done while `hero` still exists, so the selection is not left pointing at a destroyed object
    // between passes.
    Loadout::Clear();
  }
}

TEST_F(LoadoutTest, WithoutAChosenHeroTheHeroKeepsTheSceneDefaults) {
  Core::test::BattleWorld battle;
  battle.Frames();
  Player::PlayerController* player = Player::PlayerController::Instance;
  ASSERT_NE(player, nullptr);
  // Mirel is loaded as the default, yet this does not count as a choice: the generator below has
  // no character pool.
  EXPECT_EQ(player->loadedCharacter.Get(), Asset<CharacterData>("Mirel"));
  EXPECT_EQ(player->playerHealth->maxHP(), 5);
  EXPECT_EQ(player->playerAnimator->controller.name(), "HeroController");
  EXPECT_FALSE(battle.world.FindFirstOfType<PowerupGenerator>()->hasCharacterPool());
}

TEST_F(LoadoutTest, MirelIsAuthoredInFullAndKeepsFiveHitPoints) {
  Core::test::BattleWorld battle;
  const CharacterData* mirel = Asset<CharacterData>("Mirel");
  ASSERT_NE(mirel, nullptr);
  using Language = LocalizationSystem::Language;
  // The texts follow the static language, so it is restored before the battle part begins.
  const Language before = LocalizationSystem::language;
  struct Name {
    Language language;
    std::string_view text;
  } names[] = {
      {Language::English, "Mirel"}, {Language::Japanese, "ミレル"}, {Language::Russian, "Мирел"}};
  for (const Name& n : names) {
    LocalizationSystem::language = n.language;
    EXPECT_EQ(mirel->nameString(), n.text);
    EXPECT_FALSE(mirel->description().empty());
  }
  LocalizationSystem::language = before;
  EXPECT_TRUE(mirel->portrait);
  EXPECT_EQ(mirel->animController.name(), "HeroController");
  ASSERT_EQ(SelectByNames({"", "", "Mirel"}), "");
  battle.Frames();
  EXPECT_EQ(Player::PlayerController::Instance->playerHealth->maxHP(), 5);
  EXPECT_EQ(Player::PlayerController::Instance->playerHealth->HP, 5);
}

TEST_F(LoadoutTest, WithoutAChosenGunTheGunLoadsItsDefault) {
  Core::test::BattleWorld battle;
  battle.Frames();
  auto* gun = battle.world.FindFirstOfType<Player::Gun>();
  ASSERT_NE(gun, nullptr);
  // Compared with the gun's own default instead of a fixed name, so another default gun would not
  // break the test.
  EXPECT_EQ(gun->gunData(), gun->defaultGun.Get());
}

// The first case fails on the map, the second on the hero after a valid map, and the third on a
// gun name that belongs to a map. The known names are listed alphabetically.
TEST_F(LoadoutTest, UnknownNameIsRefusedListingTheKnownOnesAndNothingIsChosen) {
  Core::test::BattleWorld battle;
  struct Case {
    LoadoutNames names;
    std::string message;
  } cases[] = {
      {{"Moon", "", ""},
       "there is no map named 'Moon' (known: AshenMoor, FrozenHollow, TrainingYard)"},
      {{"TrainingYard", "", "Nobody"},
       "there is no hero named 'Nobody' (known: Brenna, Juniper, Kestra, Mirel, Oriel, Rook, "
       "Velka)"},
      // A data asset of another kind is not a gun.
      {{"", "AshenMoor", ""}, "there is no gun named 'AshenMoor' (known: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string error = SelectByNames(c.names);
    // Only the beginning is compared, which lets the gun case stop before its list of names.
    EXPECT_EQ(error.substr(0, c.message.size()), c.message);
    // Matters most in the second case: TrainingYard exists, but the unknown hero must keep it from
    // being chosen. A choice is taken whole or not at all.
    EXPECT_EQ(SelectedMap::MapData, nullptr);
    EXPECT_EQ(Loadout::CharacterSelection, nullptr);
    EXPECT_EQ(Loadout::GunSelection, nullptr);
  }
  // Makes up for the shortened message above by checking that a real gun appears in the list.
  EXPECT_NE(SelectByNames({"", "Laser", ""}).find("RevolverData"), std::string::npos);
}

}  // namespace
}  // namespace corvel::test
