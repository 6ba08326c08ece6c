/*
 * Checks the text path from number patterns through glyph layout to the queue of screen drawing.
 * Layout takes its glyphs from a font cache that holds a chain of fonts, and most checks compare
 * two layouts with each other instead of with fixed widths, so they do not depend on exact font
 * metrics. The rules covered are the choice of font per character, line breaking, shrinking to a
 * box, colour tags and what happens when a glyph or a font is absent. The last tests go through
 * the render system and expect the same measurements with and without a window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log.h"
#include "engine/render/font_cache.h"
#include "engine/render/number_format.h"
#include "engine/render/screen_draw.h"
#include "engine/render/text_layout.h"
#include "tests/engine/render/render_harness.h"

namespace engine {
namespace {

// One row of the table: the value formatted with the pattern must give exactly the expected
// string.
struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

// Empty on purpose: it only carries the FormatCase parameter to the test body.
class NumberFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormats, MatchTheMenuPatterns) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatNumber(c.value, c.pattern).str(), c.expected) << c.value << " " << c.pattern;
}

// The rows fix the rounding rules. Halves go away from zero, so 2.25 gives 2.3 and -2.25 gives
// -2.3. The double nearest to 2.675 lies slightly below it, yet 2.68 is expected, so cutting the
// binary value is not enough. A negative value that rounds to zero loses its sign, as -0.04 does.
// A 0 pads but never truncates (7 becomes 07, 123 stays), while # drops digits that are not
// needed, along with the point in the case of 2. Percent patterns multiply by 100, and other
// characters are copied.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberFormats,
    ::testing::Values(FormatCase{7, "00", "07"}, FormatCase{123, "00", "123"},
                      FormatCase{59.6, "00", "60"}, FormatCase{2.25, "0.0", "2.3"},
                      FormatCase{-2.25, "0.0", "-2.3"}, FormatCase{0.04, "0.0", "0.0"},
                      FormatCase{-0.04, "0.0", "0.0"}, FormatCase{0.256, "0%", "26%"},
                      FormatCase{0.256, "P0", "26%"}, FormatCase{1.5, "P1", "150.0%"},
                      FormatCase{1234567, "#,0", "1,234,567"}, FormatCase{1234.5, "N1", "1,234.5"},
                      FormatCase{2.675, "F2", "2.68"}, FormatCase{5, "D3", "005"},
                      FormatCase{1.5, "0.##", "1.5"}, FormatCase{2, "0.##", "2"},
                      FormatCase{0.5, "#.0", ".5"}, FormatCase{12, "x0 s", "x12 s"},
                      FormatCase{3.25, "", "3.25"}));

class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayoutTest() { fonts.SetFonts(DefaultFontChain()); }
  // A maxWidth of 0 means no limit, so the text breaks only where it contains a line break itself.
  TextLayout Layout(std::string_view text, float maxWidth = 0, TextStyle style = {}) {
    TextLayout layout;
    LayoutText(fonts, text, style, maxWidth, layout);
    return layout;
  }
  FontCache fonts;
};

TEST_F(TextLayoutTest, EachScriptIsDrawnByItsOwnFontOfTheChain) {
  ASSERT_TRUE(fonts.available()) << "install fonts-noto-core and fonts-noto-cjk";
  struct Case {
    const char* text;
    FontScript script;
  };
  const Case cases[] = {
      {"Corvel", FontScript::Alphabetic},
      {"Zażółć gęślą jaźń", FontScript::Alphabetic},  // Polish
      {"Duraklatıldı Şİğ", FontScript::Alphabetic},   // Turkish
      {"Œuvre Ćwierć", FontScript::Alphabetic},
      {"Привет ёЖ", FontScript::Alphabetic},
      {"Καλημέρα", FontScript::Alphabetic},
      {"你好世界", FontScript::Cjk},
      {"こんにちは、レベル！", FontScript::Cjk},
      {"안녕하세요", FontScript::Cjk},
  };
  for (const Case& c : cases) {
    TextLayout layout = Layout(c.text);
    for (const LaidGlyph& g : layout.glyphs) {
      // The codepoint is cast to an integer so that the trace shows it as a hexadecimal number.
      SCOPED_TRACE(::testing::Message()
                   << c.text << " U+" << std::hex << static_cast<uint32_t>(g.codepoint));
      EXPECT_FALSE(g.glyph->missing);
      EXPECT_GT(g.glyph->advance, 0);
      // A space needs a glyph with an advance like any other character, but it has nothing to draw
      // and may come from either script's font.
      if (g.codepoint == ' ') continue;
      EXPECT_FALSE(g.glyph->empty);
      // A glyph keeps the index of its font in the chain, which leads back to the script that font
      // was listed for.
      EXPECT_EQ(fonts.chain()[g.glyph->font].script, c.script);
    }
  }
}

TEST_F(TextLayoutTest, EveryLanguageSharesOneLineHeightAndBaseline) {
  TextLayout latin = Layout("Pauza");
  TextLayout chinese = Layout("暂停");
  TextLayout mixed = Layout("Wave 3 第三波");
  // Compared exactly: the height must follow from the chain and the size, not from the font a text
  // happens to use, or labels would shift when the language changes.
  EXPECT_EQ(latin.lineHeight, chinese.lineHeight);
  EXPECT_EQ(latin.height, chinese.height);
  EXPECT_EQ(mixed.height, latin.height);
  ASSERT_EQ(mixed.lines.size(), 1u);
  // Kerning only pairs glyphs of one font, so the pen never steps back across the change.
  for (size_t k = 1; k < mixed.glyphs.size(); ++k) {
    EXPECT_GT(mixed.glyphs[k].x, mixed.glyphs[k - 1].x);
  }
}

TEST_F(TextLayoutTest, ACodepointNoFontHasIsMarkedAndTakesTheReplacementBox) {
  // Egyptian hieroglyphs are in neither font.
  TextLayout layout = Layout("a\U00013000b");
  // \U takes exactly eight digits, so the b after them is a letter of its own. The text has six
  // bytes in UTF-8 but three codepoints, and each gets one glyph.
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_FALSE(layout.glyphs[0].glyph->missing);
  EXPECT_TRUE(layout.glyphs[1].glyph->missing);
  // The missing character still shows as a box and moves the pen, so the text after it does not
  // slide over it.
  EXPECT_FALSE(layout.glyphs[1].glyph->empty);
  EXPECT_GT(layout.glyphs[1].glyph->advance, 0);
  EXPECT_FALSE(layout.glyphs[2].glyph->missing);
}

TEST_F(TextLayoutTest, ALongTextShrinksToFitItsBoxDownToTheSmallestSizeAllowed) {
  const char* kLong = "Twoje przywołańce atakują mocniej i szybciej, a wrogowie giną prędzej.";
  const char* kWord = "Nachladegeschwindigkeit";
  struct Case {
    const char* text;
    Vec2 box;
    bool wrap;
    // 0 switches shrinking off: the third case keeps size 24 in the very box that makes the second
    // one shrink.
    float minFontSize;
    int expectedSize;  // 0: smaller than 24 and fitting
  };
  const Case cases[] = {
      {"Pauza", {200, 40}, true, 10, 24},  // fits as it is
      {kLong, {180, 80}, true, 10, 0},     // too many lines
      {kLong, {180, 80}, true, 0, 24},     // no minimum: it overflows as authored
      {kLong, {180, 20}, true, 14, 14},    // stops at the minimum, even overflowing
      {kLong, {300, 40}, false, 6, 0},     // one line too wide
      {kWord, {200, 200}, true, 8, 0},     // a long word shrinks rather than being cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.text << " in " << c.box.x << "x" << c.box.y);
    TextStyle style{.fontSize = 24, .wrap = c.wrap, .minFontSize = c.minFontSize};
    TextLayout layout;
    LayoutTextInBox(fonts, c.text, style, c.box, layout);
    // Cases with a fixed size check nothing else, because two of them overflow their box by
    // design.
    if (c.expectedSize > 0) {
      EXPECT_EQ(layout.pixelSize, c.expectedSize);
      continue;
    }
    EXPECT_LT(layout.pixelSize, 24);
    // Half a pixel of slack, used again below, so that rounding does not decide whether a text
    // fits.
    EXPECT_LE(layout.height, c.box.y + 0.5f);
    EXPECT_LE(layout.width, c.box.x + 0.5f);
    EXPECT_FALSE(layout.wordCut);
    // The largest size that fits: one pixel more would not.
    TextLayout larger;
    // If the result was 17, for example, the text is laid out again at 18, with the box's width as
    // the limit only when wrapping. That layout has to be too high, too wide or have a cut word;
    // otherwise the shrinking went further than needed.
    LayoutText(fonts, c.text, TextStyle{.fontSize = layout.pixelSize + 1.0f, .wrap = c.wrap},
               c.wrap ? c.box.x : 0, larger);
    EXPECT_TRUE(larger.height > c.box.y + 0.5f || larger.width > c.box.x + 0.5f || larger.wordCut);
  }
}

TEST(FontChainTest, AFontThatDoesNotOpenIsReportedOnceAndTheOthersStandIn) {
  // Has to exist before SetFonts and the layouts, so that it catches an error whichever of them
  // reports it.
  LogCapture capture;
  FontCache fonts;
  std::vector<FontSource> chain = DefaultFontChain();
  const std::string absent = "/nonexistent/NotoSans-Regular.ttf";
  chain[0].path = absent;
  fonts.SetFonts(chain);
  TextLayout layout;
  // Three sizes, so a font that is tried again for every size would be reported three times
  // instead of once.
  for (float size : {16.0f, 24.0f, 40.0f}) {
    LayoutText(fonts, "Duraklatıldı", TextStyle{.fontSize = size}, 0, layout);
    ASSERT_EQ(layout.glyphs.size(), 12u);
  }
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, absent));
  // The CJK font draws the Latin letters it has; the dotless i it lacks stays a box.
  EXPECT_FALSE(layout.glyphs[0].glyph->missing);
  // Index 1 in the chain, the entry after the one whose path was replaced. Index 8 below is the
  // first dotless i of the word's 12 letters.
  EXPECT_EQ(layout.glyphs[0].glyph->font, 1);
  EXPECT_TRUE(layout.glyphs[8].glyph->missing);
  EXPECT_GT(layout.width, 0);

  // Now no font of the chain opens. The layout still holds the 12 glyphs of the loop above, so
  // this also shows that LayoutText clears old results when it has nothing to lay out.
  fonts.SetFonts({{absent, 0, FontScript::Alphabetic}});
  EXPECT_FALSE(fonts.available());
  LayoutText(fonts, "Pauza", TextStyle{}, 0, layout);
  EXPECT_TRUE(layout.glyphs.empty());
  EXPECT_EQ(layout.width, 0);
}

TEST_F(TextLayoutTest, RichTextTagsColourGlyphsAndTakeNoRoom) {
  TextLayout plain = Layout("Level 3");
  TextLayout rich = Layout("Level <color=#FF0000>3</color>");
  EXPECT_FLOAT_EQ(rich.width, plain.width);
  // Only the seven characters of "Level 3" become glyphs, the tags none, so index 6 is the
  // coloured digit.
  ASSERT_EQ(rich.glyphs.size(), 7u);
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(rich.glyphs[6].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(rich.glyphs[0].color, Color::White());
  // Nested colours come back to the enclosing one; unknown tags are drawn as written.
  TextLayout nested = Layout("<color=#00FF00>a<color=#0000FF>b</color>c</color><b>");
  // a, b and c, then the three characters of the unknown tag at the end.
  ASSERT_EQ(nested.glyphs.size(), 6u);
  EXPECT_EQ(nested.glyphs[1].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(nested.glyphs[2].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(nested.glyphs[3].codepoint, U'<');
  TextStyle literal;
  literal.richText = false;
  // With rich text off the tag is four ordinary characters; with it on, the next test expects the
  // same tag to break the line.
  EXPECT_EQ(Layout("<br>", 0, literal).glyphs.size(), 4u);
}

TEST_F(TextLayoutTest, LineBreaksWrapAtSpacesAndAnywhereInChineseAndJapanese) {
  EXPECT_EQ(Layout("one<br>two\nthree").lines.size(), 3u);
  TextLayout one = Layout("Survive the night");
  // Three quarters of the full width has room for "Survive the" but not for the last word.
  TextLayout wrapped = Layout("Survive the night", one.width * 0.75f);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  // The space at the break belongs to neither the count nor the start of the second line.
  EXPECT_EQ(wrapped.lines[1].count, 5);  // "night"
  EXPECT_LE(wrapped.width, one.width * 0.75f);
  EXPECT_FALSE(wrapped.wordCut);
  // A further line adds one lineHeight to the height of a single line.
  EXPECT_FLOAT_EQ(wrapped.height, wrapped.lineHeight + one.height);
  // Room for four characters, with one pixel to spare against rounding. There are no spaces, and a
  // break between two characters does not count as a cut word.
  TextLayout cjk = Layout("你好世界你好世界", Layout("你好世界").width + 1);
  ASSERT_EQ(cjk.lines.size(), 2u);
  EXPECT_EQ(cjk.lines[0].count, 4);
  EXPECT_FALSE(cjk.wordCut);
  // A closing mark never starts a line: the character before it goes along.
  for (const char* text : {"你好世界，再见", "你好世界。", "こんにちっ", "升级升级!"}) {
    TextLayout closed = Layout(text, Layout("你好世界").width + 1);
    ASSERT_EQ(closed.lines.size(), 2u) << text;
    // Four characters would fit, but the mark would then open the second line. The fourth moves
    // down with it and leaves three.
    EXPECT_EQ(closed.lines[0].count, 3) << text;
    EXPECT_FALSE(closed.wordCut) << text;
  }
  // One that opens the text has nothing before it to take along.
  EXPECT_EQ(Layout("!").glyphs.size(), 1u);
  // Seven characters with room for four still make two lines, though the first is a mark that may
  // not start a line.
  EXPECT_EQ(Layout("，你好世界你好", Layout("你好世界").width + 1).lines.size(), 2u);
  // A word longer than the line is cut where it overflows.
  TextLayout longWord = Layout("Supercalifragilistic", one.width * 0.3f);
  EXPECT_GT(longWord.lines.size(), 1u);
  EXPECT_TRUE(longWord.wordCut);
  // Cutting has to continue until every piece fits, not only the first.
  for (const LaidLine& l : longWord.lines) EXPECT_LE(l.width, one.width * 0.3f);
}

TEST(ScreenDrawTest, QueuesInOrderMeasuresHeadlessAndEmptiesEachFrame) {
  test::RenderHarness h(800, 450, /*headless=*/true);
  ScreenDraw& screen = h.system->screen();
  TextStyle style;
  style.fontSize = 20;
  Vec2 size = screen.MeasureText("Play", style);
  EXPECT_GT(size.x, 20);
  EXPECT_GT(size.y, 20);
  // Twice the size should give about twice the width; 1.8 leaves room for advances that do not
  // scale exactly.
  EXPECT_GT(screen.MeasureText("Play", TextStyle{.fontSize = 40}).x, size.x * 1.8f);
  screen.FillRect({0, 0, 10, 10}, Color::Black());
  screen.PushClip({0, 0, 100, 100});
  screen.DrawText("Play", {0, 0, 100, 30}, style);
  screen.PopClip();
  // The rectangle, both clip changes and the text each take one item, while measuring takes none.
  // The text is therefore at index 2, and the ASSERT protects the access to it.
  ASSERT_EQ(screen.itemCount(), 4);
  EXPECT_EQ(screen.items()[2].kind, ScreenDraw::Kind::Text);
  EXPECT_EQ(screen.TextOf(screen.items()[2]), "Play");
  h.Frame();
  // The queue is emptied without a window too, or a headless run would gather items frame after
  // frame.
  EXPECT_EQ(screen.itemCount(), 0);
}

TEST(ScreenDrawTest, TextMeasuresTheSameHeadlessAndInAWindow) {
  const char* texts[] = {"Duraklatıldı", "Zginąłeś", "暂停 Pause", "Новый уровень!", "レベル 3"};
  auto measure = [&](bool headless) {
    test::RenderHarness h(800, 450, headless);
    // Makes sure the two runs really differ; if no window came up, the comparison would be between
    // two headless runs.
    EXPECT_EQ(h.system->hasWindow(), !headless);
    std::vector<Vec2> sizes;
    for (const char* text : texts) {
      // The limit of 120 brings wrapping into the comparison as well as the glyph widths.
      sizes.push_back(h.system->screen().MeasureText(text, TextStyle{.fontSize = 22}, 120));
    }
    return sizes;
  };
  const std::vector<Vec2> headless = measure(true);
  const std::vector<Vec2> windowed = measure(false);
  for (size_t i = 0; i < std::size(texts); ++i) {
    // Exact equality is intended: a layout computed headless must match the windowed one to the
    // last bit.
    EXPECT_EQ(headless[i].x, windowed[i].x) << texts[i];
    EXPECT_EQ(headless[i].y, windowed[i].y) << texts[i];
  }
}

}  // namespace
}  // namespace engine
