/*
 * Clicks through the language panel in a battle scene and on the title, and checks three things
 * after a choice: the static LocalizationSystem::language, the number stored in the shared
 * preferences, and the labels on screen. The expected label texts are read straight from the
 * language dictionaries, so they do not depend on which language is current. Language and
 * preferences outlive a test, so LanguageScope clears the stored key first and puts things back at
 * the end. It has to exist before the world under test is built, because a LanguageSetter takes up
 * the stored choice when its scene starts.
 */
#include "game/localisation/language_menu.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/ui/graphic.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/localization_system.h"
#include "game/progression/loadout/loadout.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/battle/menu_driver.h"
#include "tests/game/title/title_fixture.h"
#include "tests/game/ui/options/panel_fixture.h"

namespace corvel {
namespace {

using Core::test::BattleWorld;

constexpr std::string_view kPanel = "Canvas/LanguagePanel/";

// Buttons are named after the table's column codes, so Language::French, whose code is "fr", gives
// "Canvas/LanguagePanel/Language_fr".
std::string ButtonOf(Language language) {
  return std::string(kPanel) + "Language_" +
         std::string(LocalizationSystem::kColumnCodes[static_cast<size_t>(language)]);
}

// A path that finds nothing records a failure and yields an empty string, so the calling test goes
// on to its other checks. The object found must carry a Text component, since that pointer is used
// unchecked.
std::string TextAt(const BattleWorld& battle, std::string_view path) {
  engine::GameObject* go = battle.Find(path);
  EXPECT_NE(go, nullptr) << path;
  return go ? go->GetComponent<engine::Text>()->text : std::string();
}

// Looks the key up in the dictionary of the given language without touching the current one. A key
// the dictionary lacks gives an empty string.
std::string InLanguage(Language language, std::string_view key) {
  const TextDictionary& texts = LocalizationSystem::Dictionary(language);
  auto it = texts.find(key);
  return it == texts.end() ? std::string() : std::string(it->second);
}

// Languages count from 0, so -1 can only mean that no choice is stored.
int Stored() { return engine::Preferences::Shared().GetInt(LanguageSetter::kPrefsKey, -1); }

// Puts the language back as it was and forgets a stored choice.
struct LanguageScope {
  // The member initialiser of saved runs before this body, so the old language is already kept
  // when the key is deleted.
  LanguageScope() { engine::Preferences::Shared().DeleteKey(LanguageSetter::kPrefsKey); }
  ~LanguageScope() {
    // A run choice is static and wins over a stored one, so one left behind would decide the
    // language of later tests.
    LanguageSetter::ClearRunChoice();
    LocalizationSystem::language = saved;
    engine::Preferences::Shared().DeleteKey(LanguageSetter::kPrefsKey);
  }
  Language saved = LocalizationSystem::language;
};

// The title's options and language panels over the battle, whose scene holds the LanguageSetter.
struct LanguagePanels {
  // Both panels are shown at once, so a click in the language panel can be checked against labels
  // on the options panel as well.
  LanguagePanels() {
    battle.StartCombat();
    UI::test::ShowTitlePanel(battle, "OptionsPanel");
    UI::test::ShowTitlePanel(battle, "LanguagePanel");
  }
  // Declared before the battle on purpose: the stored key is gone before the battle's
  // LanguageSetter starts, and the language is restored only after the battle is destroyed.
  LanguageScope scope;
  BattleWorld battle;
};

TEST(LanguageMenu, EachButtonStoresItsLanguageAndEveryShownTextRedraws) {
  LanguagePanels panels;
  BattleWorld& battle = panels.battle;
  const auto* menu = battle.Find("Canvas/LanguagePanel")->GetComponent<LanguageMenu>();
  for (int i = 0; i < LocalizationSystem::kLanguageCount; ++i) {
    const auto language = static_cast<Language>(i);
    SCOPED_TRACE(ButtonOf(language));
    battle.Click(ButtonOf(language));
    EXPECT_EQ(LocalizationSystem::language, language);
    // The stored number is the enum value itself, so reordering Language would change what an
    // existing preference means.
    EXPECT_EQ(Stored(), i);
    // Fixed labels and the options' own labels alike, on the panels and behind them.
    EXPECT_EQ(TextAt(battle, "Canvas/OptionsPanel/Title"), InLanguage(language, "options_title"));
    EXPECT_EQ(TextAt(battle, "Canvas/OptionsPanel/LanguageButton"),
              InLanguage(language, "options_language"));
    // The label is a translated word followed by a value, so this also checks that composed texts
    // are rebuilt when the language changes.
    EXPECT_EQ(TextAt(battle, "Canvas/OptionsPanel/MusicButton"),
              InLanguage(language, "options_music") + " 100%.");
    EXPECT_EQ(TextAt(battle, "Canvas/OptionsMenu/ShakeButton"),
              InLanguage(language, "options_shake") + " " + InLanguage(language, "options_on"));
    EXPECT_EQ(TextAt(battle, "Canvas/LanguagePanel/Title"),
              InLanguage(language, "options_language"));
    // The chosen language is marked, and only it.
    for (int j = 0; j < LocalizationSystem::kLanguageCount; ++j) {
      const engine::GameObject* button = battle.Find(ButtonOf(static_cast<Language>(j)));
      EXPECT_EQ(button->GetComponent<engine::Text>()->color,
                j == i ? menu->chosenColor : menu->otherColor)
          << j;
    }
  }
}

// Each button is labelled with its language's own name, whatever language is shown.
TEST(LanguageMenu, TheButtonsNameTheLanguagesInTheirOwnWords) {
  LanguagePanels panels;
  // Listed in the order of the Language enum, because the loop below uses the enum value as the
  // index.
  const char* names[] = {"English",  "日本語",   "简体中文", "Português (Brasil)",
                         "繁體中文", "Русский",  "Español",  "Deutsch",
                         "Polski",   "Italiano", "Türkçe",   "Français"};
  for (const Language shown : {Language::English, Language::Japanese}) {
    panels.battle.Click(ButtonOf(shown));
    for (int i = 0; i < LocalizationSystem::kLanguageCount; ++i) {
      EXPECT_EQ(TextAt(panels.battle, ButtonOf(static_cast<Language>(i))), names[i]);
    }
  }
}

// Keys and pads: the menu opens on the current language, and backing out presses it, so the
// language stays; another one is a move and a confirm away.
TEST(LanguageMenu, KeysAndPadsStartOnTheCurrentLanguageAndBackingOutKeepsIt) {
  for (const Core::test::MenuDevice& device : Core::test::kMenuDevices) {
    SCOPED_TRACE(device.name);
    // Made anew for each device, so the Turkish choice stored at the end of one pass does not
    // reach the next.
    LanguageScope scope;
    // Stored after the scope, whose constructor deletes the key, and before the battle, whose
    // setter reads it.
    engine::Preferences::Shared().SetInt(LanguageSetter::kPrefsKey,
                                         static_cast<int>(Language::French));
    BattleWorld battle;
    Core::test::MenuDriver menu(battle, device);
    battle.StartCombat();
    ASSERT_EQ(LocalizationSystem::language, Language::French);
    UI::test::ShowTitlePanel(battle, "LanguagePanel");
    EXPECT_EQ(menu.Selected(), "LanguagePanel/Language_fr");
    EXPECT_TRUE(menu.SelectionShows());
    menu.Back();
    EXPECT_EQ(LocalizationSystem::language, Language::French);
    EXPECT_EQ(Stored(), static_cast<int>(Language::French));
    // French is the last of the twelve languages, number 11, so one step left lands on Turkish,
    // number 10.
    menu.Left();
    EXPECT_EQ(menu.Selected(), "LanguagePanel/Language_tr");
    menu.Confirm();
    EXPECT_EQ(LocalizationSystem::language, Language::Turkish);
    EXPECT_EQ(Stored(), static_cast<int>(Language::Turkish));
    // Backing out now keeps the new language.
    menu.Back();
    EXPECT_EQ(LocalizationSystem::language, Language::Turkish);
  }
}

// Through the real title: Options, Language, a language's button; the main menu comes back in
// that language, which is stored and is the one the next start opens in.
TEST(LanguageMenu, ALanguageChosenOnTheTitleIsStoredAndTheNextStartOpensInIt) {
  LanguageScope scope;
  // The label is on the main menu, not on the language panel, so it shows that the choice reaches
  // the rest of the title.
  const std::string play = "Canvas/MainMenuPanel/Menu/PlayButton/Label";
  {
    TitleScreen::test::TitleWorld title;
    title.OpenMainMenu();
    // Nothing is stored yet, so the title opens in Chinese.
    EXPECT_EQ(TextAt(title, play), InLanguage(Language::Chinese, "title_play"));
    title.Press(title.title()->optionsButton);
    title.Seconds(0.3);
    title.Press(title.title()->languageButton);
    title.Seconds(0.3);
    ASSERT_EQ(title.titleState(), "LangaugeState");
    title.Click(ButtonOf(Language::Japanese));
    EXPECT_EQ(title.titleState(), "TitleMainMenuState");
    EXPECT_EQ(Stored(), static_cast<int>(Language::Japanese));
    EXPECT_EQ(TextAt(title, play), InLanguage(Language::Japanese, "title_play"));
    EXPECT_EQ(TextAt(title, "Canvas/OptionsPanel/MusicButton"),
              InLanguage(Language::Japanese, "options_music") + " 100%.");
    // The loadout is cleared through a static call, apart from the title object, so it is emptied
    // by hand before the second start.
    Loadout::Clear();
  }
  // Puts the language in memory back to Chinese, so the Japanese seen below can only come from the
  // stored choice.
  LocalizationSystem::language = Language::Chinese;
  TitleScreen::test::TitleWorld title;
  title.OpenMainMenu();
  EXPECT_EQ(LocalizationSystem::language, Language::Japanese);
  EXPECT_EQ(TextAt(title, play), InLanguage(Language::Japanese, "title_play"));
  Loadout::Clear();
}

// Without a LanguageSetter in the scene a button changes nothing.
TEST(LanguageMenu, WithoutALanguageSetterAButtonChangesNothing) {
  LanguagePanels panels;
  // Pressed while the setter is still there, so a known language is both current and stored before
  // the second press.
  panels.battle.Click(ButtonOf(Language::English));
  panels.battle.Find("LanguageSetter")->Destroy();
  // Lets a frame pass so that the destroyed setter is really gone before the next click.
  panels.battle.Frames();
  panels.battle.Click(ButtonOf(Language::Polish));
  EXPECT_EQ(LocalizationSystem::language, Language::English);
  EXPECT_EQ(Stored(), static_cast<int>(Language::English));
}

// Opened on the real title, in the widest and the tallest script.
TEST(LanguageMenu, ThePanelIsLaidOutWithoutOverlaps) {
  LanguageScope scope;
  // The title and the twelve buttons make thirteen items to check against each other.
  std::vector<std::string> items{std::string(kPanel) + "Title"};
  for (int i = 0; i < LocalizationSystem::kLanguageCount; ++i) {
    items.push_back(ButtonOf(static_cast<Language>(i)));
  }
  for (const Language shown : {Language::English, Language::Japanese}) {
    // Stored before the title is built, so the panel is already in this language when it opens.
    engine::Preferences::Shared().SetInt(LanguageSetter::kPrefsKey, static_cast<int>(shown));
    TitleScreen::test::TitleWorld title({.window = true});
    title.OpenMainMenu();
    title.Press(title.title()->optionsButton);
    title.Seconds(0.3);
    title.Press(title.title()->languageButton);
    title.Seconds(0.3);
    // The picture is named after the column code, so the two passes give language_panel_en.png and
    // language_panel_jp.png and do not overwrite each other.
    UI::test::ExpectLaidOut(
        title, items,
        std::string("language_panel_") +
            std::string(LocalizationSystem::kColumnCodes[static_cast<size_t>(shown)]) + ".png");
    Loadout::Clear();
  }
}

}  // namespace
}  // namespace corvel
