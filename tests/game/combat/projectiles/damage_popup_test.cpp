/*
 * Follows one damage popup through its life: a spawner on a monster takes it from the pool, it
 * rises and grows, and it goes back once its lifetime is over.
 */
#include "game/combat/projectiles/damage_popup.h"

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/text_mesh.h"
#include "game/combat/projectiles/damage_popup_spawner.h"
#include "tests/game/combat/projectiles/projectile_fixture.h"

namespace corvel::test {
namespace {

TEST(DamagePopup, ShowsTheAmountRisesSwellsAndGoesBackToItsPool) {
  CombatWorld w;
  Player::Health* monster = w.Monster({3, 2});
  auto* spawner = monster->gameObject()->AddComponent<DamagePopupSpawner>();
  // Damage arrives as a negative change, while the popup shows the amount without its sign.
  spawner->OnDamageTaken(-27);
  ASSERT_EQ(w.pooler->GetPoolActiveCount("DamagePopup"), 1);
  DamagePopup* popup = nullptr;
  // The spawner does not hand the popup back, so it is looked up in the whole world.
  for (engine::GameObject* root : w.world.roots()) {
    root->ForEachInSubtree(DamagePopup::StaticType(), false,
                           [&](engine::Component* c) { popup = static_cast<DamagePopup*>(c); });
  }
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->tmp->text, "27");
  const engine::Vec3 start = popup->transform().position();
  EXPECT_NEAR(start.x, 3, 0.5f + 1e-5f);
  EXPECT_NEAR(start.y, 2, 0.5f + 1e-5f);

  w.Seconds(popup->lifetime * 0.25f);
  EXPECT_GT(popup->transform().position().y, start.y);
  EXPECT_GT(popup->transform().localScale().x, 1);
  w.Seconds(popup->lifetime);
  EXPECT_EQ(w.pooler->GetPoolActiveCount("DamagePopup"), 0);
}

}  // namespace
}  // namespace corvel::test
