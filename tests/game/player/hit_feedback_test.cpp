#include <gtest/gtest.h>

#include <string_view>

#include "engine/object/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/camera_shake.h"
#include "engine/ui/graphic.h"
#include "game/combat/effects/flash_sprite.h"
#include "game/combat/effects/screen_flash.h"
#include "game/player/health.h"
#include "game/ui/options/options_setter.h"
#include "tests/game/combat/effects/battle_scene_fixture.h"

namespace corvel::test {
namespace {

// The hit feedback of the real battle scene's hero, with the options behind it.
struct HitScene : BattleScene {
  HitScene() {
    health = hero->GetComponent<Player::Health>();
    body = Find("PlayerController/Body");
    blink = body ? body->GetComponent<FlashSprite>() : nullptr;
    panel = Find("Canvas/DamageFlash");
    engine::GameObject* options = Find("Options");
    setter = options ? options->GetComponent<UI::OptionsSetter>() : nullptr;
    EXPECT_NE(health, nullptr);
    EXPECT_NE(blink, nullptr);
    EXPECT_NE(panel, nullptr);
    EXPECT_NE(setter, nullptr);
  }
  ~HitScene() {
    if (setter) setter->SetCameraShake(true);
    engine::Preferences::Shared().DeleteKey(UI::OptionsSetter::kCameraShakeKey);
  }
  // A husk walks into the hero's body circle (0, 0.45) and is sent back once it has hit.
  void HitByAHusk() {
    engine::GameObject* husk = Take("Husk", {0.5f, 0.45f});
    ASSERT_NE(husk, nullptr);
    Frames();
    pooler->Release(&husk->transform());
  }
  // Counts the times something switches on over `seconds`, from the state it is in now.
  template <class IsOn>
  int Starts(double seconds, IsOn isOn) {
    int starts = 0;
    bool was = isOn();
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      Frames();
      if (isOn() && !was) ++starts;
      was = isOn();
    }
    return starts;
  }
  bool PanelShown() const { return panel->activeSelf(); }
  float PanelAlpha() const { return panel->GetComponent<engine::Graphic>()->tint.a; }

  Player::Health* health = nullptr;
  engine::GameObject* body = nullptr;
  FlashSprite* blink = nullptr;
  engine::GameObject* panel = nullptr;
  UI::OptionsSetter* setter = nullptr;
};

TEST(HitFeedback, TheHeroBlinksThroughItsRespite) {
  HitScene s;
  const int before = s.health->HP;
  s.HitByAHusk();
  ASSERT_EQ(s.health->HP, before - 1);
  ASSERT_TRUE(s.health->invincible());
  // The first blink is on: the body wears the flash material.
  EXPECT_TRUE(s.blink->enabled());
  EXPECT_EQ(s.body->GetComponent<engine::SpriteRenderer>()->sharedMaterial(),
            s.blink->flashMaterial.Get());
  // Three blinks over the 1.2 s respite in all, each one ending with the body's own look.
  EXPECT_EQ(1 + s.Starts(1.15, [&] { return s.blink->enabled(); }), 3);
  EXPECT_TRUE(s.health->invincible());
  s.Seconds(0.2);
  EXPECT_FALSE(s.health->invincible());
  EXPECT_FALSE(s.blink->enabled());
  EXPECT_NE(s.body->GetComponent<engine::SpriteRenderer>()->sharedMaterial(),
            s.blink->flashMaterial.Get());
}

TEST(HitFeedback, TheScreenFlashesRedOnceOnAHitAndTwiceOnDeath) {
  struct Case {
    const char* what;
    int hpLeft;  // before the husk's hit
    int flashes;
  };
  for (const Case c : {Case{"a hit", 3, 1}, Case{"the last hit", 1, 2}}) {
    SCOPED_TRACE(c.what);
    HitScene s;
    s.health->HPChange(c.hpLeft - s.health->HP);
    s.Seconds(0.5);  // a hurt without a contact flashes nothing
    ASSERT_FALSE(s.PanelShown());
    s.HitByAHusk();
    EXPECT_EQ(s.health->isDead(), c.flashes == 2);
    EXPECT_TRUE(s.PanelShown());
    EXPECT_FLOAT_EQ(s.PanelAlpha(), 1);
    EXPECT_EQ(1 + s.Starts(0.5, [&] { return s.PanelShown(); }), c.flashes);
    EXPECT_FALSE(s.PanelShown());
  }
}

// One switch for both: with it off no shake starts and the flash still shows, faintly.
TEST(HitFeedback, TheShakeSwitchStopsTheShakeAndDimsTheFlash) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    HitScene s;
    s.setter->SetCameraShake(on);
    engine::CameraShaker* shaker = engine::CameraShaker::Instance();
    ASSERT_NE(shaker, nullptr);
    ASSERT_EQ(shaker->activeCount(), 0);
    s.HitByAHusk();
    EXPECT_EQ(shaker->activeCount() > 0, on);
    EXPECT_TRUE(s.PanelShown());
    EXPECT_FLOAT_EQ(s.PanelAlpha(), on ? 1 : ScreenFlash::kReducedAlpha);
    EXPECT_EQ(engine::Preferences::Shared().GetInt(UI::OptionsSetter::kCameraShakeKey), on);
  }
}

}  // namespace
}  // namespace corvel::test
