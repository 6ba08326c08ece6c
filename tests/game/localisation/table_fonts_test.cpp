/*
 * Lays out the whole translation table with a given set of fonts and lists the letters that none
 * of them has. The first test runs this walk over the default fonts and expects an empty list. The
 * second leaves only the CJK fonts in, to prove that the walk does notice missing letters and
 * names the right key, column and code point.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/font_cache.h"
#include "engine/render/render_system.h"
#include "engine/render/text_layout.h"
#include "game/localisation/localization_system.h"

namespace corvel {
namespace {

// The key is a copy, so the list does not depend on the dictionaries staying loaded. The column
// only views the fixed column codes.
struct MissingLetter {
  std::string key;
  std::string_view column;
  char32_t codepoint;
};

// Lays out every text of the table in every language, as the UI draws it, and lists each
// character that no font of the chain has.
std::vector<MissingLetter> LettersNoFontHas(engine::FontCache& fonts) {
  std::vector<MissingLetter> missing;
  engine::TextLayout layout;
  // Neither the size nor line breaks matter for whether a font has a letter, so one size without
  // wrapping will do.
  const engine::TextStyle style{.fontSize = 24, .wrap = false};
  for (int l = 0; l < LocalizationSystem::kLanguageCount; ++l) {
    const TextDictionary& texts = LocalizationSystem::Dictionary(static_cast<Language>(l));
    // An empty dictionary would have no missing letters and so would pass unnoticed.
    EXPECT_FALSE(texts.empty()) << LocalizationSystem::kColumnCodes[l];
    for (const auto& [key, text] : texts) {
      engine::LayoutText(fonts, text, style, 0, layout);
      for (const engine::LaidGlyph& g : layout.glyphs) {
        // A letter is listed once for each place it stands in, so the same one can come up many
        // times.
        if (g.glyph->missing) {
          missing.push_back({key, LocalizationSystem::kColumnCodes[l], g.codepoint});
        }
      }
    }
  }
  return missing;
}

// At least four hex digits, padded with zeros: the dotless i, 0x131, gives "U+0131". Even the
// largest 32-bit value needs only 11 characters with the closing zero, so it fits the buffer.
std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

class TableFonts : public ::testing::Test {
 protected:
  // Starts from a freshly reset table, and the teardown leaves the same behind for other tests.
  void SetUp() override { LocalizationSystem::Reset(); }
  void TearDown() override { LocalizationSystem::Reset(); }
};

TEST_F(TableFonts, EveryCharacterOfEveryLanguageIsInTheFontChain) {
  engine::FontCache fonts;
  fonts.SetFonts(engine::PresentationOptions{}.fonts);
  ASSERT_TRUE(fonts.available()) << "install fonts-noto-core and fonts-noto-cjk (scripts/setup)";
  for (const MissingLetter& m : LettersNoFontHas(fonts)) {
    ADD_FAILURE() << "\"" << m.key << "\" in column " << m.column << ": " << CodePoint(m.codepoint)
                  << " is in no font of the chain";
  }
}

// The CJK font alone lacks Latin Extended-A: the walk names what Turkish and Polish then lose.
TEST_F(TableFonts, TheWalkNamesTheKeyLanguageAndCodePointOfALetterNoFontHas) {
  std::vector<engine::FontSource> cjkOnly;
  // Filters the default chain instead of naming a font file, so the test follows the fonts that
  // the game uses.
  for (const engine::FontSource& source : engine::DefaultFontChain()) {
    if (source.script == engine::FontScript::Cjk) cjkOnly.push_back(source);
  }
  engine::FontCache fonts;
  fonts.SetFonts(cjkOnly);
  ASSERT_TRUE(fonts.available());
  const std::vector<MissingLetter> missing = LettersNoFontHas(fonts);
  // All three parts must match in one entry, so the right letter under a wrong key or column does
  // not count.
  auto found = [&](std::string_view key, std::string_view column, char32_t c) {
    for (const MissingLetter& m : missing) {
      if (m.key == key && m.column == column && m.codepoint == c) return true;
    }
    return false;
  };
  EXPECT_TRUE(found("pause_title", "tr", U'ı'));      // "Duraklatıldı"
  EXPECT_TRUE(found("ui_end_you_died", "pl", U'ą'));  // "Zginąłeś"
  EXPECT_TRUE(found("ui_end_you_died", "pl", U'ł'));
  // Every other language is whole in it.
  for (const MissingLetter& m : missing) {
    EXPECT_TRUE(m.column == "pl" || m.column == "tr")
        << m.key << " " << m.column << " " << CodePoint(m.codepoint);
  }
}

}  // namespace
}  // namespace corvel
