/*
 * Goes through the rune assets and checks that they can be shown, priced and attached. The content
 * comes from EveryAsset, so a new rune is covered without a change here, and its texts are looked
 * up in the dictionary of each language.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "game/localisation/localization_system.h"
#include "game/progression/runes/rune.h"
#include "game/progression/runes/rune_data.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/support/every_asset.h"

namespace corvel::test {
namespace {

TEST(RuneContentTest, EveryRuneHasAnIconTextsAPriceAndATemplateWithARune) {
  Core::test::BattleWorld battle;
  LocalizationSystem::Reset();
  const auto runes = EveryAsset<RuneSystem::RuneData>();
  // An empty list would skip the loop and pass without checking a rune.
  ASSERT_FALSE(runes.empty());
  for (const RuneSystem::RuneData* rune : runes) {
    SCOPED_TRACE(rune->name());
    EXPECT_TRUE(rune->icon);
    EXPECT_GT(rune->costPerLevel, 0);
    EXPECT_GE(rune->maxLevel, 1);
    EXPECT_EQ(rune->level, 0);
    // Stops here on a missing template, since the next line dereferences it.
    ASSERT_TRUE(rune->runeTemplate);
    EXPECT_NE(rune->runeTemplate->GetComponent<RuneSystem::Rune>(), nullptr);
    for (int i = 0; i < LocalizationSystem::kLanguageCount; ++i) {
      const auto& texts =
          LocalizationSystem::Dictionary(static_cast<LocalizationSystem::Language>(i));
      for (const std::string& key : {rune->nameStringID.key, rune->descriptionStringID.key}) {
        auto it = texts.find(key);
        EXPECT_TRUE(it != texts.end() && !it->second.empty())
            << key << " in " << LocalizationSystem::kColumnCodes[static_cast<size_t>(i)];
      }
    }
  }
  LocalizationSystem::Reset();
}

}  // namespace
}  // namespace corvel::test
