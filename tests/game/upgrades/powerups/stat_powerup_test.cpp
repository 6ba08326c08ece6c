/*
 * Applies stat powerups to a test hero and checks the stats, the parts of the hero that follow
 * them and the text on the card. A powerup is a list of StatChange entries, built here with
 * Fraction and Flat; Apply feeds them to the hero's stats and updates health and sizes at once, so
 * no frames are run in between. The description is built from the same entries, so the card and
 * the effect share one source.
 */
#include "game/upgrades/powerups/stat_powerup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/tag_layer_util.h"
#include "game/localisation/localization_system.h"
#include "game/player/player_xp.h"
#include "game/upgrades/powerups/derived_stats.h"
#include "game/upgrades/powerups/xp_up_powerup.h"
#include "tests/game/player/player_fixture.h"

namespace corvel::PowerupSystem::test {
namespace {

using Player::test::HeroWorld;

// The bool selects which of the two numbers counts: the float for a fraction of the base, the int
// for a flat amount. The other one is left at 0.
StatChange Fraction(StatType type, float value) { return {type, false, 0, value}; }
StatChange Flat(StatType type, int value) { return {type, true, value, 0}; }

TEST(StatPowerupTest, MaxHPFollowsTheStatAndNeverDropsBelowOne) {
  HeroWorld w;
  const int start = StartHP(*w.hero);
  ASSERT_GT(start, 1);
  ASSERT_EQ(w.health->maxHP(), start);
  // One point is taken first so that HP sits below the maximum. The +1 max HP must then lift HP by
  // one as well, back to the starting value, and not fill it up.
  w.health->HPChange(-1);

  StatPowerup vitality;
  vitality.statChanges = {Flat(StatType::MaxHP, 1)};
  vitality.Apply(*w.hero->gameObject());
  EXPECT_EQ(w.health->maxHP(), start + 1);
  EXPECT_EQ(w.health->HP, start);  // raised by the gain

  // A fifth more of five and a bit: floored, so no gain from a fraction below a whole point.
  StatPowerup fraction;
  // The fraction acts on the base, and the flat +1 is added outside it. With a start of 5, 1.1 * 5
  // = 5.5 floors to 5, and 1 more gives 6, the same maximum as before.
  fraction.statChanges = {Fraction(StatType::MaxHP, 0.1f)};
  fraction.Apply(*w.hero->gameObject());
  EXPECT_EQ(w.health->maxHP(), static_cast<int>(1.1f * start) + 1);

  StatPowerup glass;
  // Far more than the hero has: the maximum stops at 1 and HP is cut down to it, which must not
  // count as a death.
  glass.statChanges = {Flat(StatType::MaxHP, -99)};
  glass.Apply(*w.hero->gameObject());
  EXPECT_EQ(w.health->maxHP(), 1);
  EXPECT_EQ(w.health->HP, 1);
  EXPECT_FALSE(w.health->isDead());
}

TEST(StatPowerupTest, SizesArePushedToTheSpriteTheCollectorAndTheVision) {
  HeroWorld w;
  engine::GameObject* pickupper = w.world.CreateObject("Pickupper", &w.hero->transform());
  // The tags are in place before Apply, which pushes the new sizes out on the spot.
  pickupper->SetTag(std::string(TagLayerUtil::Pickupper));
  engine::GameObject* vision = w.world.CreateObject("Vision", &w.hero->transform());
  vision->SetTag(std::string(TagLayerUtil::PlayerVision));

  StatPowerup p;
  p.statChanges = {Fraction(StatType::CharacterSize, -0.1f), Fraction(StatType::PickupRange, 0.5f),
                   Fraction(StatType::VisionRange, 0.25f), Fraction(StatType::FireRate, 0.2f)};
  p.Apply(*w.hero->gameObject());
  EXPECT_FLOAT_EQ(w.hero->playerSprite->transform().localScale().x, 0.9f);
  EXPECT_FLOAT_EQ(pickupper->transform().localScale().y, 1.5f);
  EXPECT_FLOAT_EQ(vision->transform().localScale().z, 1.25f);
  // The inverse divides by the multiplier, so +20 % fire rate turns a time of 1 into 1 / 1.2,
  // about 0.83.
  EXPECT_FLOAT_EQ(w.hero->stats[StatType::FireRate].ModifyInverse(1), 1 / 1.2f);
}

TEST(StatPowerupTest, ChangesFollowTheStatChangeRule) {
  HeroWorld w;
  StatPowerup p;
  p.statChanges = {Flat(StatType::Projectiles, 1), Fraction(StatType::Spread, 0.2f),
                   Fraction(StatType::BulletDamage, -0.1f), Fraction(StatType::Knockback, 0)};
  p.Apply(*w.hero->gameObject());
  // The second application shows how changes combine. Flat amounts and increases add up: 1 + 2 = 3
  // and 10 * (1 + 0.2 + 0.2) = 14. Reductions multiply: 10 * 0.9 * 0.9 = 8.1, where adding them
  // would give 8. A fraction of zero leaves 10 as it is.
  p.Apply(*w.hero->gameObject());
  EXPECT_FLOAT_EQ(w.hero->stats[StatType::Projectiles].Modify(1), 3);
  EXPECT_FLOAT_EQ(w.hero->stats[StatType::Spread].Modify(10), 14);
  EXPECT_FLOAT_EQ(w.hero->stats[StatType::BulletDamage].Modify(10), 8.1f);
  EXPECT_FLOAT_EQ(w.hero->stats[StatType::Knockback].Modify(10), 10);
}

TEST(StatPowerupTest, XPPowerupRaisesTheExperienceMultiplierToo) {
  HeroWorld w;
  XPUpPowerup insight;
  insight.xpMultiplier = 0.25f;
  insight.statChanges = {Fraction(StatType::PickupRange, 0.1f)};
  insight.Apply(*w.hero->gameObject());
  auto* xp = w.hero->GetComponent<Player::PlayerXP>();
  // The multiplier has its own field next to the stat changes and lands on PlayerXP, not in the
  // hero's stats: 4 * 1.25 = 5.
  EXPECT_FLOAT_EQ(xp->xpMultiplier.Modify(4), 5);
  EXPECT_FLOAT_EQ(w.hero->stats[StatType::PickupRange].Modify(1), 1.1f);
}

// The card text with the labels as keys, so the rule shows without any language.
class DescriptionTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = LocalizationSystem::language;
    // 99 is not a real language, so no text is found and the keys themselves come out. The setting
    // is static, so it is saved first and put back in TearDown for the tests that follow.
    LocalizationSystem::language = static_cast<LocalizationSystem::Language>(99);
  }
  void TearDown() override { LocalizationSystem::language = saved_; }

 private:
  LocalizationSystem::Language saved_{};
};

struct DescriptionCase {
  std::vector<StatChange> changes;
  std::string expected;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DescriptionRuleTest : public DescriptionTest,
                            public testing::WithParamInterface<DescriptionCase> {};

TEST_P(DescriptionRuleTest, LinesPerChangeThenTheDescription) {
  StatPowerup p;
  p.statChanges = GetParam().changes;
  p.descriptionStringID = "pu_test_desc";
  EXPECT_EQ(p.description(), GetParam().expected);
}

// Fractions are shown as percent and flat amounts as they are. Increases get a plus sign and one
// colour, reductions keep their minus sign and get another. The line break belongs to the value,
// which is why a zero entry has none.
INSTANTIATE_TEST_SUITE_P(
    Cards, DescriptionRuleTest,
    testing::Values(
        DescriptionCase{{Fraction(StatType::FireRate, 0.25f), Flat(StatType::MaxAmmo, 2)},
                        "fire_rate_label <color=#f5d6c1>+25%</color><br>"
                        "max_ammo_label <color=#f5d6c1>+2</color><br>pu_test_desc"},
        // Rounded to the nearest whole percent: 0.53 and 0.29 sit just below in single precision.
        DescriptionCase{{Fraction(StatType::BulletDamage, 0.53f)},
                        "bullet_damage_label <color=#f5d6c1>+53%</color><br>pu_test_desc"},
        DescriptionCase{{Fraction(StatType::Spread, 0.29f), Fraction(StatType::MoveSpeed, 0.07f)},
                        "spread_label <color=#f5d6c1>+29%</color><br>"
                        "move_speed_label <color=#f5d6c1>+7%</color><br>pu_test_desc"},
        DescriptionCase{{Fraction(StatType::CharacterSize, -0.1f), Flat(StatType::MaxHP, -99)},
                        "character_size_label <color=#fd5161>-10%</color><br>"
                        "max_hp_label <color=#fd5161>-99</color><br>pu_test_desc"},
        // A zero entry leaves its label and a space, and the next label follows on the same line.
        DescriptionCase{
            {Fraction(StatType::Bounce, 0), Flat(StatType::Piercing, 0), Flat(StatType::Bounce, 1)},
            "bounce_label piercing_label bounce_label <color=#f5d6c1>+1</color><br>"
            "pu_test_desc"}));

}  // namespace
}  // namespace corvel::PowerupSystem::test
