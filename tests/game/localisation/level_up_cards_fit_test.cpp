/*
 * Opens a real level-up menu, then puts each powerup asset into its first card in each language
 * and measures the name and description against their boxes. The measuring repeats the text layout
 * at the canvas's scale with the renderer's own fonts, so no picture has to be drawn or compared.
 * The language is static state: it is set before the card is filled and put back to Chinese at the
 * end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/asset_database.h"
#include "engine/render/font_cache.h"
#include "engine/render/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/localisation/localization_system.h"
#include "game/player/player_xp.h"
#include "game/ui/menu/powerup_menu.h"
#include "game/upgrades/powerups/powerup.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel {
namespace {

// Lays a label out as it is drawn: at the canvas's scale, in its rectangle on the screen.
engine::TextLayout LaidInItsBox(engine::FontCache& fonts, const engine::Text& label, float scale,
                                engine::Vec2& box) {
  // The label's object must have a RectTransform. Its screen rectangle is already in screen units,
  // so the box needs no scaling, while the font sizes do.
  const engine::Rect rect = label.gameObject()->GetComponent<engine::RectTransform>()->screenRect();
  box = {rect.width, rect.height};
  // A copy, so the scaling below does not build up on the label from one call to the next.
  engine::TextStyle style = label.style;
  style.fontSize *= scale;
  // The minimum scales with the font size. Otherwise the text could shrink further, or less far,
  // than it does on screen.
  style.minFontSize *= scale;
  engine::TextLayout layout;
  engine::LayoutTextInBox(fonts, label.text, style, box, layout);
  return layout;
}

// Every powerup's name and description fit a level-up card whole, in every language: long
// translations are drawn smaller, never over the next label or out of the card.
TEST(LevelUpCards, EveryPowerupFitsItsCardInEveryLanguage) {
  Core::test::BattleWorld battle;
  battle.StartCombat();
  Player::PlayerXP* xp = battle.controller()->playerXP.Get();
  // One point more than the level needs, so the level-up is certain and the powerup menu opens.
  xp->GainXP(xp->xpToLevel() + 1);
  ASSERT_EQ(battle.state(), "PowerupMenuState");
  // Gives the menu time to open before the boxes are measured.
  battle.Seconds(0.75);
  engine::GameObject* card = battle.Find("Canvas/LevelUpMenu/PowerupMenuPanel/Cards/Card0");
  ASSERT_NE(card, nullptr);
  auto* binding = card->GetComponent<UI::PowerupDescription>();
  auto* canvas = battle.Find("Canvas")->GetComponent<engine::Canvas>();
  ASSERT_TRUE(binding && binding->nameTMP && binding->descriptionTMP && canvas);
  engine::FontCache& fonts = battle.render->fonts();

  int checked = 0;
  for (int l = 0; l < LocalizationSystem::kLanguageCount; ++l) {
    // Set before SetData, which fills the labels from the current language.
    LocalizationSystem::language = static_cast<Language>(l);
    for (const std::string& name : engine::Assets().Names<engine::DataAsset>()) {
      engine::DataAsset* asset = engine::Assets().Find<engine::DataAsset>(name);
      // The database holds other kinds of data too. This check is what makes the static_cast below
      // valid.
      if (!asset->GetType().IsA(Powerup::StaticType())) continue;
      binding->SetData(static_cast<Powerup*>(asset));
      for (const engine::Text* label : {binding->nameTMP.Get(), binding->descriptionTMP.Get()}) {
        engine::Vec2 box;
        const engine::TextLayout layout = LaidInItsBox(fonts, *label, canvas->scaleFactor(), box);
        // Half a pixel of slack absorbs rounding: a box 40 high accepts a layout of 40.5 but not
        // 40.6. A word cut in two fails even when the sizes fit.
        EXPECT_TRUE(layout.height <= box.y + 0.5f && layout.width <= box.x + 0.5f &&
                    !layout.wordCut)
            << name << " in " << LocalizationSystem::kColumnCodes[l] << ": \"" << label->text
            << "\" takes " << layout.width << "x" << layout.height << " at " << layout.pixelSize
            << " px in a box of " << box.x << "x" << box.y;
        ++checked;
      }
    }
  }
  LocalizationSystem::language = Language::Chinese;
  // Without this the test would pass if no powerup were loaded at all.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace corvel
