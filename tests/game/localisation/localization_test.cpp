/*
 * Checks the translation table from its text up to the labels that show it. The CSVLoader tests
 * parse small tables written in place, the LanguageTest fixture runs setters and a label in a
 * headless world, and the last test loads the real content and looks up the keys it collected in
 * each language. Current language, stored preference, content and collected keys are all shared
 * between tests, so they are cleared or reset around each use.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/content.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine_setup.h"
#include "engine/ui/graphic.h"
#include "game/core/notification_center.h"
#include "game/core/stat_type.h"
#include "game/localisation/csv_loader.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/localization_system.h"
#include "game/localisation/localized_string.h"
#include "game/localisation/text_localizer_ui.h"

namespace corvel {
namespace {

// Fills the loader from a string, so each parsing test shows its whole table beside what it
// expects.
CSVLoader Table(std::string text) {
  CSVLoader loader;
  loader.csvFile = std::move(text);
  return loader;
}

// A row has a key, then one field per header column. Each odd row tries one rule, and the table
// ends without a line feed so that the last row is tested too.
TEST(CSVLoader, ReadsEachLineByTheTableRules) {
  CSVLoader loader = Table(
      "\"key\",\"en\",\"jp\"\n"
      "plain,\"Hello\",\"konnichiwa\"\n"
      "comma,\"a, b\",\"c\"\n"
      "spaces,   \"padded\",x\n"
      "doubled,\"say \"\"hi\"\"\",y\n"
      "short,\"only english\"\n"
      "plain,\"second\",\"ignored\"\n"
      "\n"
      "cr,\"x\",\"ends\"\r\n"
      "last,\"no newline\",\"z\"");
  TextDictionary en = loader.GetDictionaryValues("en");
  TextDictionary jp = loader.GetDictionaryValues("jp");
  struct Case {
    const char* key;
    const char* en;
    const char* jp;  // null: absent
  };
  const Case cases[] = {
      {"plain", "Hello", "konnichiwa"},  // the first line of a key wins
      {"comma", "a, b", "c"},            // a comma inside quotes does not split
      {"spaces", "padded", "x"},         // leading spaces and quotes go
      {"doubled", "say \"\"hi", "y"},    // no unescaping; trailing quotes go
      {"short", "only english", nullptr},
      {"cr", "x", "ends"},  // a carriage return before the line feed goes with it
      {"last", "no newline", "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Stops here when the key is absent, because at() would throw.
    ASSERT_TRUE(en.contains(c.key));
    EXPECT_EQ(en.at(c.key), c.en);
    if (c.jp) {
      ASSERT_TRUE(jp.contains(c.key));
      EXPECT_EQ(jp.at(c.key), c.jp);
    } else {
      // A row with too few fields leaves the key out of that language altogether. It is not stored
      // with an empty text.
      EXPECT_FALSE(jp.contains(c.key));
    }
  }
  // Eight rows have a key, but "plain" comes twice and the blank line adds nothing, which leaves
  // seven.
  EXPECT_EQ(en.size(), 7u);
}

// The row's third field has no header above it, so it belongs to no language and does not disturb
// the English column.
TEST(CSVLoader, ALanguageMissingFromTheHeaderGetsAnEmptyDictionary) {
  CSVLoader loader = Table("\"key\",\"en\"\nhello,\"Hello\",\"extra\"\n");
  EXPECT_TRUE(loader.GetDictionaryValues("fr").empty());
  EXPECT_EQ(loader.GetDictionaryValues("en").size(), 1u);
  // Columns count from 0 with the key column included, so the third header is 2. A code that is
  // not found gives -1.
  EXPECT_EQ(loader.ColumnOf("\"key\",\"en\",\"fr\"", "fr"), 2);
  EXPECT_EQ(loader.ColumnOf("\"key\",\"en\"", "fr"), -1);
}

// The codes are in another order than the header, and "jp" is not in it, so each result has to
// land at the index of its code and the missing one has to stay empty.
TEST(CSVLoader, OnePassGivesWhatEachLanguageAloneGives) {
  CSVLoader loader = Table(
      "\"key\",\"en\",\"fr\"\n"
      "a,\"A\",\"Ah\"\n"
      "b,\"B\"\n"
      "a,\"again\",\"encore\"\n");
  std::array<std::string_view, 3> codes{"fr", "en", "jp"};
  std::array<TextDictionary, 3> together;
  loader.GetDictionaryValues(codes, together);
  for (size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(together[i], loader.GetDictionaryValues(codes[i])) << codes[i];
  }
  EXPECT_EQ(together[0].at("a"), "Ah");
  // The row for "b" ends after English, so French has no entry for it.
  EXPECT_FALSE(together[0].contains("b"));
}

// Builds the same rows with both line ends. Row "b" is short and row "q" has doubled quotes at its
// end, the places where a leftover carriage return would change the field.
TEST(CSVLoader, ATableSavedWithCarriageReturnLineEndsReadsAsWithLineFeeds) {
  const std::string lines[] = {"\"key\",\"en\",\"fr\"", "a,\"A\",\"Ah\"", "b,\"B\"",
                               "q,\"say \"\"hi\"\"\",\"dit \"\"salut\"\"\"", "c,\"C\",\"Ce\""};
  std::string lf, crlf;
  for (const std::string& line : lines) {
    lf += line + "\n";
    crlf += line + "\r\n";
  }
  const CSVLoader plain = Table(lf), windows = Table(crlf);
  for (const char* code : {"en", "fr"}) {
    EXPECT_EQ(windows.GetDictionaryValues(code), plain.GetDictionaryValues(code)) << code;
  }
  // The last column, which held the carriage return, and its closing quote.
  EXPECT_EQ(windows.GetDictionaryValues("fr").at("c"), "Ce");
}

// Restores the language and the table the other tests expect.
class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Preferences::Shared().DeleteKey(LanguageSetter::kPrefsKey);
    // Makes the table start fresh, whatever an earlier test left loaded.
    LocalizationSystem::Reset();
  }
  void TearDown() override {
    engine::Preferences::Shared().DeleteKey(LanguageSetter::kPrefsKey);
    LocalizationSystem::language = Language::Chinese;
  }
  // Each test gets its own fixture object and so its own world, which keeps setters and labels of
  // one test out of the next.
  engine::World world{engine::WorldConfig{.headless = true}};
};

TEST_F(LanguageTest, WithNoStoredChoiceTextsAreChinese) {
  // Starts from a language that is not the default, so Chinese below has to come from the setter.
  LocalizationSystem::language = Language::French;
  // No frame is run before the checks, so the setter must apply the language as soon as it is
  // added.
  world.CreateObject("Setter")->AddComponent<LanguageSetter>();
  EXPECT_EQ(LocalizationSystem::language, Language::Chinese);
  EXPECT_EQ(LocalizationSystem::GetLocalizedValue("menu_back"), "返回");
}

TEST_F(LanguageTest, AChoiceIsStoredAnnouncedAndUsedByTheNextSetter) {
  engine::GameObject* label = world.CreateObject("Label");
  auto* text = label->AddComponent<engine::Text>();
  auto* localizer = label->AddComponent<TextLocalizerUI>();
  localizer->localizedString = "menu_back";
  auto* setter = world.CreateObject("Setter")->AddComponent<LanguageSetter>();
  // The label gets its first text during this frame.
  world.RunFrame(1.0f / 60, 1.0 / 60);
  EXPECT_EQ(text->text, "返回");

  setter->SetEN();
  EXPECT_EQ(engine::Preferences::Shared().GetInt(LanguageSetter::kPrefsKey, -1), 0);
  // No frame runs between the choice and this check, so the label must be redrawn within SetEN
  // itself, through the change event.
  EXPECT_EQ(text->text, "Back");

  // Undoes the choice in memory only. The next setter can then find English nowhere but in the
  // preferences.
  LocalizationSystem::language = Language::Chinese;
  world.CreateObject("NextLaunch")->AddComponent<LanguageSetter>();
  EXPECT_EQ(LocalizationSystem::language, Language::English);

  label->Destroy();
  // Destroy takes effect at the end of the frame, so the flush has to come before the observers
  // are counted. A localizer still registered by then would be called after its object is gone.
  world.FlushEndOfFrame();
  EXPECT_EQ(NotificationCenter::instance().ObserverCount(LanguageSetter::ChangedEvent), 0u);
}

TEST_F(LanguageTest, MissingKeysAreEmptyAndAnUnknownLanguageShowsTheKey) {
  LocalizationSystem::language = Language::German;
  EXPECT_EQ(LocalizationSystem::GetLocalizedValue("no_such_key"), "");
  EXPECT_EQ(LocalizationSystem::GetLocalizedValue("menu_back"), "Zurück");
  // Valid languages run from 0 to 11, so 12 is the first value without a column.
  LocalizationSystem::language = static_cast<Language>(12);
  EXPECT_EQ(LocalizationSystem::GetLocalizedValue("menu_back"), "menu_back");
}

// Every key the content and the program use has a text in every language of the table.
TEST(LocalizationTable, CoversEveryKeyInEveryLanguage) {
  // Content left by another test is dropped, so the load below reads everything again and collects
  // the keys anew.
  engine::Content::Instance().Clear();
  // Emptied so that only keys from this load are counted.
  LocalizedString::AuthoredKeys().clear();
  {
    engine::World world{engine::WorldConfig{.headless = true}};
    engine::EngineOptions options;
    options.headless = true;
    options.audio = false;
    engine::EngineSetup setup = engine::InstallEngine(world, options);
    // A problem while loading could mean that some keys were never collected, so each one fails
    // the test.
    for (const std::string& p : setup.problems) ADD_FAILURE() << p;
  }
  engine::Content::Instance().Clear();

  std::set<std::string, std::less<>> keys = LocalizedString::AuthoredKeys();
  // Guards against a load that collects almost nothing, which would let the loops below pass
  // without checking much.
  EXPECT_GT(keys.size(), 20u);
  // These keys are used from code rather than content, so loading does not collect them and they
  // are added by hand.
  for (std::string_view label : StatLabels::Labels) keys.emplace(label);
  keys.emplace("menu_order");

  LocalizationSystem::Reset();
  for (int l = 0; l < LocalizationSystem::kLanguageCount; ++l) {
    const TextDictionary& dictionary = LocalizationSystem::Dictionary(static_cast<Language>(l));
    for (const std::string& key : keys) {
      auto it = dictionary.find(key);
      // A key with an empty text counts as missing, just like a key that is not there.
      EXPECT_TRUE(it != dictionary.end() && !it->second.empty())
          << "\"" << key << "\" has no text in column " << LocalizationSystem::kColumnCodes[l];
    }
  }
  // Chinese is the first-launch language: every row of the table has it.
  for (const auto& [key, text] : LocalizationSystem::Dictionary(Language::English)) {
    // The English keys stand in for the rows, so a row with English text but no Chinese one fails
    // here.
    auto it = LocalizationSystem::Dictionary(Language::Chinese).find(key);
    EXPECT_TRUE(it != LocalizationSystem::Dictionary(Language::Chinese).end() &&
                !it->second.empty())
        << key;
  }
}

}  // namespace
}  // namespace corvel
