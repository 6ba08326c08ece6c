/*
 * Holds the shipped guns against a table of expected values, first as assets with texts and icons,
 * then in a battle for each gun. GunAsset finds a gun by its table name among the installed
 * content, so both tests build a BattleWorld before they call it. In the battle test the gun is
 * chosen by name, a finger fires it at a husk, and two logs collect the shots and hits that are
 * then compared with the table. The choice is static and is cleared at the end of each pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/input/scripted_input.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "game/audio/sound_effect_so.h"
#include "game/combat/projectiles/explosive_projectile.h"
#include "game/combat/projectiles/homing_projectile.h"
#include "game/core/object_pooler.h"
#include "game/localisation/localization_system.h"
#include "game/player/gun.h"
#include "game/player/gun_data.h"
#include "game/player/player_controller.h"
#include "game/player/shooter.h"
#include "game/progression/loadout/loadout.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/combat/projectiles/projectile_fixture.h"
#include "tests/game/player/gun_fixture.h"

namespace corvel::test {
namespace {

// The two special kinds are recognised differently: a homing bullet has a HomingProjectile
// component on its object, while an explosive one is itself a projectile of the derived class. A
// plain bullet must show neither.
enum class BulletKind { Plain, Homing, Explosive };

// Each gun's authored character: its text id, its barrels, what its bullets are.
struct GunTableCase {
  // The asset's name, which is also what SelectByNames accepts.
  const char* name;
  const char* id;  // gun_<id>_name, gun_<id>_desc
  const char* icon;
  // The number of barrels. Each raises its own shot event, so the events of whole volleys are a
  // multiple of it.
  int shooters;
  BulletKind kind;
  int piercing;
  bool summon;
  const char* burst;  // the pool its bullets leave behind when their flight ends, or none
};
constexpr GunTableCase kGunTable[] = {
    {"RevolverData", "revolver", "icon_gun_revolver", 1, BulletKind::Plain, 1, false, nullptr},
    {"ShotgunData", "shotgun", "icon_gun_shotgun", 1, BulletKind::Plain, 0, false, nullptr},
    {"CrossbowData", "crossbow", "icon_gun_crossbow", 1, BulletKind::Plain, 2, false, nullptr},
    {"FlameCannon", "flame_cannon", "icon_gun_flame", 1, BulletKind::Plain, 1, false, nullptr},
    {"DualSMGsData", "dual_smgs", "icon_gun_smg", 2, BulletKind::Plain, 0, false, nullptr},
    {"BatGunData", "bat_gun", "icon_gun_bat", 1, BulletKind::Homing, 0, true, nullptr},
    {"GrenadeLauncherData", "grenade_launcher", "icon_gun_grenade", 1, BulletKind::Explosive, 0,
     false, "GrenadeExplosion"},
};

// Gives null for an unknown name and also for a data asset of another kind. The type check has to
// come first, because the static_cast would accept any data asset.
const Player::GunData* GunAsset(std::string_view name) {
  auto* asset = engine::Assets().Find<engine::DataAsset>(name);
  return asset && asset->GetType().IsA(Player::GunData::StaticType())
             ? static_cast<const Player::GunData*>(asset)
             : nullptr;
}

TEST(Guns, EveryGunHasItsNameDescriptionAndIconInEveryLanguage) {
  Core::test::BattleWorld battle;  // the game's content, installed
  using Language = LocalizationSystem::Language;
  for (const GunTableCase& c : kGunTable) {
    SCOPED_TRACE(c.name);
    const Player::GunData* gun = GunAsset(c.name);
    ASSERT_NE(gun, nullptr);
    // For the shotgun this makes "gun_shotgun_", and so the keys gun_shotgun_name and
    // gun_shotgun_desc.
    const std::string key = std::string("gun_") + c.id + "_";
    EXPECT_EQ(gun->nameStringID.key, key + "name");
    EXPECT_EQ(gun->descriptionStringID.key, key + "desc");
    const engine::Sprite* icon = engine::Assets().Find<engine::Sprite>(c.icon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->frames.size(), 1u);
  }
  for (int i = 0; i < LocalizationSystem::kLanguageCount; ++i) {
    // Reads each language's dictionary directly, so the current language stays as it is and needs
    // no restoring.
    const TextDictionary& texts = LocalizationSystem::Dictionary(static_cast<Language>(i));
    // Starts empty for each language: two guns may not share a name within one, but a gun may keep
    // its name from one language to the next.
    std::set<std::string_view> names;
    for (const GunTableCase& c : kGunTable) {
      SCOPED_TRACE(testing::Message()
                   << c.name << " in " << LocalizationSystem::kColumnCodes[static_cast<size_t>(i)]);
      const Player::GunData* gun = GunAsset(c.name);
      auto name = texts.find(gun->nameStringID.key);
      auto description = texts.find(gun->descriptionStringID.key);
      ASSERT_TRUE(name != texts.end() && description != texts.end());
      EXPECT_FALSE(name->second.empty());
      EXPECT_GT(description->second.size(), 20u);
      EXPECT_TRUE(names.insert(name->second).second) << "a name is shared";
    }
  }
}

// What `--gun NAME` does: the gun's model, barrels, sound and bullets reach the battle, every
// volley fires numOfProjectiles bullets from each barrel, and they hit the monster in front.
TEST(Guns, EveryGunFiresItsOwnBulletsInABattle) {
  for (const GunTableCase& c : kGunTable) {
    SCOPED_TRACE(c.name);
    Core::test::BattleWorld battle;
    // The names stand for map, gun and hero, and an empty one asks for nothing. An empty reply
    // means that the choice was accepted. It must be made before combat starts, or the gun would
    // come up with its default data.
    ASSERT_EQ(SelectByNames({"", c.name, ""}), "");
    battle.StartCombat();
    const Player::GunData* data = GunAsset(c.name);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->piercing, c.piercing);
    EXPECT_EQ(data->isSummonGun, c.summon);
    const SoundEffectSO* sound = data->gunshotSFX.Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->clips.empty());

    auto* gun = battle.world.FindFirstOfType<Player::Gun>();
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->gunData(), data);
    ASSERT_EQ(gun->shooters.size(), static_cast<size_t>(c.shooters));
    ObjectPooler* pooler = ObjectPooler::SharedInstance;
    ASSERT_NE(pooler, nullptr);
    for (const auto& shooter : gun->shooters) {
      const engine::GameObject* flash = shooter->muzzleFlashTemplate.Get();
      ASSERT_NE(flash, nullptr);
      // The pooler looks its items up by name, so the flash template's own name has to be one of
      // them.
      EXPECT_NE(pooler->FindItem(flash->name()), nullptr) << flash->name() << " is not pooled";
    }
    EXPECT_NE(pooler->FindItem(data->bulletOPTag()), nullptr);
    if (c.burst) {
      EXPECT_NE(pooler->FindItem(c.burst), nullptr);
    }

    // A husk straight above the hero, so the barrels, which stand off the line the auto-aim draws
    // from the feet, still fire through it; the right finger on the trigger.
    const engine::Vec3 hero = Player::PlayerController::Instance->transform().position();
    ASSERT_NE(pooler->GetPooledObject("Husk", hero + engine::Vec3{0, 3, 0}), nullptr);
    // Both logs start before the finger goes down, so the first volley is counted. Being declared
    // after the battle, they are also destroyed before it.
    Player::test::ShotLog shots(gun);
    HitLog hits;
    battle.script().TouchDown(1, {1000, 300});
    int burstSeen = 0;
    for (int frame = 0; frame < 120; ++frame) {
      battle.Frames();
      // The highest count is kept because a burst may already be over when the loop ends.
      if (c.burst) burstSeen = std::max(burstSeen, pooler->GetPoolActiveCount(c.burst));
    }

    // Must come first: with no shots the remainder and the bullet count below would both be 0 and
    // pass.
    ASSERT_GT(shots.shotEvents, 0);
    EXPECT_EQ(shots.shotEvents % c.shooters, 0);
    // Three volleys from two barrels, for example, are 6 events, and each event must have brought
    // numOfProjectiles bullets.
    EXPECT_EQ(shots.bullets.size(), static_cast<size_t>(shots.shotEvents * data->numOfProjectiles));
    for (Projectile* bullet : shots.bullets) {
      const engine::GameObject* go = bullet->gameObject();
      ASSERT_EQ(go->name(), data->bulletOPTag());
      EXPECT_EQ(go->GetComponent<HomingProjectile>() != nullptr, c.kind == BulletKind::Homing);
      EXPECT_EQ(dynamic_cast<ExplosiveProjectile*>(bullet) != nullptr,
                c.kind == BulletKind::Explosive);
    }
    EXPECT_GT(hits.impacts(), 0) << "no bullet reached the husk";
    if (c.burst) {
      EXPECT_GT(burstSeen, 0) << "no shell burst";
    }
    Loadout::Clear();
  }
}

}  // namespace
}  // namespace corvel::test
