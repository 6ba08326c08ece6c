/*
 * Plays the title's loadout screen as a shop: heroes and guns are bought with points through a buy
 * button and a confirm dialog. A test writes a save into the isolated data folder first, then
 * builds a Shop, which opens the title on that save and highlights a hero by a click. Clicks and
 * key presses then go through the interface, with waits for the dialog in between. PurchaseLog
 * listens to the purchase event and ReadSave parses the file, so what was reported and what was
 * stored are checked apart from the points in memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/platform/preferences.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/battle/points_tracker.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/localization_system.h"
#include "game/player/character_data.h"
#include "game/player/gun_data.h"
#include "game/progression/loadout/loadout.h"
#include "game/progression/save/save_system.h"
#include "game/progression/unlock/confirm_controller.h"
#include "game/progression/unlock/save_notice.h"
#include "game/progression/unlock/unlockable.h"
#include "game/progression/unlock/unlockables_manager.h"
#include "tests/game/battle/menu_driver.h"
#include "tests/game/title/title_fixture.h"
#include "tests/game/ui/options/panel_fixture.h"
#include "tests/support/test_environment.h"

namespace corvel {
namespace {

using TitleScreen::test::TitleWorld;

constexpr int kKestra = 1;  // the second hero of the list
// Must match the price in the content: the tests take it off the points and write a save one point
// below it.
constexpr int32_t kKestraPrice = 500;

namespace fs = std::filesystem;

void WriteSave(const fs::path& path, std::string_view json) {
  // The failed save test puts a folder at this path, which a stream can't open for writing, so
  // whatever is there goes first.
  fs::remove_all(path);
  std::ofstream file(path);
  file << json;
}

// Parses the file on disk instead of looking at the record in memory, so a check sees what was
// really written.
SaveData ReadSave(const fs::path& path) {
  SaveData read;
  std::ifstream file(path);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(SaveData::FromJson(text, read), "") << path;
  return read;
}

std::string SaveWithPoints(int points) { return "{\"points\":" + std::to_string(points) + "}"; }

// Purchases seen by the telemetry hook.
struct PurchaseLog {
  // The listener is built from this, so the log must stay at its address until the destructor
  // removes it. The tests declare it before the Shop, so it outlives the Shop.
  PurchaseLog() { Unlockable::PurchasedEvent.AddListener(Listener::Of<&PurchaseLog::On>(this)); }
  ~PurchaseLog() {
    Unlockable::PurchasedEvent.RemoveListener(Listener::Of<&PurchaseLog::On>(this));
  }
  using Listener = Event<int32_t, std::string_view>::Listener;
  // The key is copied, since the view need not stay valid after the event.
  void On(int32_t type, std::string_view key) { items.push_back({type, std::string(key)}); }
  std::vector<std::pair<int32_t, std::string>> items;
};

// The title opened on the loadout screen with a hero's entry highlighted by a click.
struct Shop {
  TitleWorld title;

  // The save must be in place before this runs, because the title loads it on the way to the
  // loadout screen.
  explicit Shop(int hero = kKestra, Core::test::BattleOptions options = {}) : title(options) {
    title.OpenMainMenu();
    title.Press(title.title()->startButton);
    title.Seconds(0.5);
    Click(*entry(hero));
  }

  Unlockable* entry(int hero) const {
    return title.title()->characterUnlocker->unlockables[hero].Get();
  }
  Unlockable* gun(int index) const { return title.title()->gunUnlocker->unlockables[index].Get(); }
  // Taken from Kestra's entry, whichever hero the shop was opened on.
  engine::Button* buy() const { return entry(kKestra)->unlockButton.Get(); }
  ConfirmController* dialog() const { return ConfirmController::Instance; }
  SaveNotice* notice() const { return SaveNotice::Instance; }

  void Click(engine::Component& target) {
    // A pointer click at the centre of the target's rectangle, so the press has to find its
    // control through the interface, unlike a direct call.
    title.script().Click(target.GetComponent<engine::RectTransform>()->screenRect().center());
    title.Play();
  }
  bool buyShown() const { return buy()->gameObject()->activeInHierarchy(); }
  bool buyPressable() const { return buyShown() && buy()->interactable(); }
  // The buy button, then the dialog's answer.
  void Buy(bool confirm) {
    Click(*buy());
    ASSERT_TRUE(dialog()->shown());
    title.Seconds(0.3);
    Click(confirm ? *dialog()->confirmButton.Get() : *dialog()->cancelButton.Get());
    title.Seconds(0.3);
  }
};

// With points a hero is bought through the buy button and the dialog: the points drop by its
// price, the entry is unlocked, toggled and chosen, the button hides, the telemetry hook hears of
// it once, and the save written at once holds it after a restart.
TEST(Shop, BuyingAHeroTakesThePriceChoosesItAndSavesAtOnce) {
  const struct {
    const char* what;
    // 1200 - 500 leaves 700; 500 - 500 leaves 0, the edge where the price is just covered.
    int points;
  } cases[] = {{"more than the price", 1200}, {"exactly the price", kKestraPrice}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    corvel::testing::IsolatedDataFolder();
    WriteSave(SaveSystem::FilePath(), SaveWithPoints(c.points));
    PurchaseLog purchases;
    {
      // The inner scope closes this title before the restarted one opens, while the log outside it
      // sees both.
      Shop shop;
      ASSERT_TRUE(shop.entry(kKestra)->IsLocked());
      EXPECT_TRUE(shop.buyPressable());
      EXPECT_EQ(Loadout::CharacterIndex, 0) << "a locked hero is not chosen";
      shop.Click(*shop.buy());
      ASSERT_TRUE(shop.dialog()->shown());
      EXPECT_EQ(shop.dialog()->tipTMP->text, LocalizationSystem::GetLocalizedValue("menu_order"));
      EXPECT_FALSE(shop.dialog()->tipTMP->text.empty());
      EXPECT_TRUE(purchases.items.empty()) << "asking buys nothing";
      shop.title.Seconds(0.3);
      shop.Click(*shop.dialog()->confirmButton.Get());
      EXPECT_FALSE(shop.dialog()->shown());

      EXPECT_EQ(Core::PointsTracker::pts(), c.points - kKestraPrice);
      EXPECT_FALSE(shop.entry(kKestra)->IsLocked());
      EXPECT_TRUE(shop.entry(kKestra)->toggle->isOn());
      EXPECT_EQ(Loadout::CharacterIndex, kKestra);
      ASSERT_NE(Loadout::CharacterSelection, nullptr);
      EXPECT_EQ(Loadout::CharacterSelection->name(), "Kestra");
      EXPECT_FALSE(shop.buyShown());
      ASSERT_EQ(purchases.items.size(), 1u);
      EXPECT_EQ(purchases.items[0].first, Unlockable::kHeroItem);
      EXPECT_EQ(purchases.items[0].second, Loadout::CharacterSelection->nameStringID.key);
      EXPECT_FALSE(shop.notice()->showing());

      // Read while the title is still open, so the purchase itself must have written the file and
      // not the closing.
      const SaveData written = ReadSave(SaveSystem::FilePath());
      EXPECT_EQ(written.points, c.points - kKestraPrice);
      // A save may hold fewer unlock entries than there are heroes, so the size is checked before
      // the index.
      ASSERT_GT(written.characterUnlocks.unlocks.size(), static_cast<size_t>(kKestra));
      EXPECT_TRUE(written.characterUnlocks.unlocks[kKestra]);
    }
    TitleWorld restarted;
    restarted.OpenMainMenu();
    EXPECT_EQ(Core::PointsTracker::pts(), c.points - kKestraPrice);
    EXPECT_FALSE(restarted.title()->characterUnlocker->unlockables[kKestra]->IsLocked());
    EXPECT_EQ(purchases.items.size(), 1u) << "loading a save reports no purchase";
  }
}

// Short of the price the buy button shows the price but stays closed, and it opens as soon as
// the points reach the price.
TEST(Shop, TheBuyButtonOpensExactlyWhenThePointsCoverThePrice) {
  corvel::testing::IsolatedDataFolder();
  WriteSave(SaveSystem::FilePath(), SaveWithPoints(kKestraPrice - 1));
  PurchaseLog purchases;
  Shop shop;
  EXPECT_TRUE(shop.buyShown());
  EXPECT_FALSE(shop.buy()->interactable());
  EXPECT_EQ(shop.entry(kKestra)->unlockCostTMP->text, "500");
  shop.Click(*shop.buy());
  EXPECT_FALSE(shop.dialog()->shown());
  EXPECT_TRUE(shop.entry(kKestra)->IsLocked());

  // No frame runs between SetPts and the check, so the button must follow the points within the
  // call, in both directions.
  Core::PointsTracker::SetPts(kKestraPrice);
  EXPECT_TRUE(shop.buy()->interactable());
  Core::PointsTracker::SetPts(kKestraPrice - 1);
  EXPECT_FALSE(shop.buy()->interactable());
  EXPECT_TRUE(purchases.items.empty());
}

// The dialog's cancel, by its button, Escape or the pad's B, buys nothing and writes nothing.
TEST(Shop, CancellingTheDialogBuysNothing) {
  // Two ways out per device: its back key first, then a click on the cancel button.
  for (const Core::test::MenuDevice& device : Core::test::kMenuDevices) {
    SCOPED_TRACE(device.name);
    corvel::testing::IsolatedDataFolder();
    WriteSave(SaveSystem::FilePath(), SaveWithPoints(1000));
    PurchaseLog purchases;
    Shop shop;
    Core::test::MenuDriver<TitleWorld> menu(shop.title, device);
    shop.Click(*shop.buy());
    ASSERT_TRUE(shop.dialog()->shown());
    shop.title.Seconds(0.3);
    // Cancel is selected first, so pressing confirm twice in a row can't buy by accident.
    EXPECT_EQ(menu.Selected(), "ConfirmPanel/CancelButton") << "the dialog takes the keys";
    menu.Back();
    EXPECT_FALSE(shop.dialog()->shown());
    EXPECT_EQ(shop.title.titleState(), "LoadoutSelectState") << "Escape closed only the dialog";
    shop.title.Seconds(0.3);
    shop.Buy(false);
    EXPECT_EQ(Core::PointsTracker::pts(), 1000);
    EXPECT_TRUE(shop.entry(kKestra)->IsLocked());
    EXPECT_TRUE(shop.buyPressable());
    EXPECT_TRUE(purchases.items.empty());
    const SaveData kept = ReadSave(SaveSystem::FilePath());
    EXPECT_EQ(kept.points, 1000);
    // The text written above names no unlocks, so an entry here would mean the game had saved over
    // it.
    EXPECT_TRUE(kept.characterUnlocks.unlocks.empty()) << "the file is as it was written";
  }
}

// Keys alone buy: the buy button is reached from the list and the dialog's confirm buys.
TEST(Shop, KeysAloneBuyAHero) {
  corvel::testing::IsolatedDataFolder();
  WriteSave(SaveSystem::FilePath(), SaveWithPoints(1000));
  Shop shop;
  Core::test::MenuDriver<TitleWorld> menu(shop.title, Core::test::kMenuDevices[0]);
  shop.buy()->Select();
  shop.title.Play();
  menu.Confirm();
  ASSERT_TRUE(shop.dialog()->shown());
  shop.title.Seconds(0.3);
  // The dialog opens on cancel, so confirm takes a step to the left.
  menu.Left();
  EXPECT_EQ(menu.Selected(), "ConfirmPanel/ConfirmButton");
  menu.Confirm();
  EXPECT_EQ(Core::PointsTracker::pts(), 1000 - kKestraPrice);
  EXPECT_FALSE(shop.entry(kKestra)->IsLocked());
}

// A save that cannot be written (a folder stands where the file goes) says so on screen; the
// purchase stays in memory and the stored progress is untouched, and the next save that can
// be written keeps the purchase.
TEST(Shop, AFailedSaveShowsTheMessageAndLosesNothingStored) {
  corvel::testing::IsolatedDataFolder();
  const fs::path file = SaveSystem::FilePath();
  const fs::path backup = file.string() + ".bak";
  WriteSave(file, SaveWithPoints(1000));
  // An old backup could be loaded or compared in place of this test's progress.
  fs::remove(backup);
  Shop shop;
  ASSERT_FALSE(shop.notice()->showing());
  // The stored progress now lives in the backup; the file's place is taken by a folder.
  fs::rename(file, backup);
  // A folder of the same name makes the write fail; moving the file away first frees the name.
  fs::create_directory(file);
  // Taken before the purchase, as the state that the failed save must leave alone.
  const SaveData stored = ReadSave(backup);
  engine::LogCapture log;
  shop.Buy(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The progress was not saved"));
  EXPECT_TRUE(shop.notice()->showing());
  EXPECT_EQ(shop.notice()->messageTMP->text,
            LocalizationSystem::GetLocalizedValue(SaveNotice::kFailedKey));
  EXPECT_EQ(ReadSave(backup).points, stored.points);
  EXPECT_EQ(ReadSave(backup).characterUnlocks.unlocks, stored.characterUnlocks.unlocks);
  EXPECT_EQ(Core::PointsTracker::pts(), 1000 - kKestraPrice);
  EXPECT_FALSE(shop.entry(kKestra)->IsLocked());
  // 0.2 s past the display time, so the message must have gone away by itself.
  shop.title.Seconds(SaveNotice::kShowSeconds + 0.2);
  EXPECT_FALSE(shop.notice()->showing());

  // The folder is empty, so a plain remove frees the name, and going back from the loadout then
  // saves again.
  fs::remove(file);
  shop.title.Press(shop.title.title()->loadoutBackButton);
  const SaveData written = ReadSave(file);
  EXPECT_EQ(written.points, 1000 - kKestraPrice);
  EXPECT_TRUE(written.characterUnlocks.unlocks[kKestra]);
}

// In every language the dialog, the points and the save's message fit and overlap nothing.
TEST(Shop, TheDialogPointsAndMessageAreLaidOutInEveryLanguage) {
  // Language and preference outlive the test, so they are put back at the end.
  const Language saved = LocalizationSystem::language;
  const std::vector<std::string> items{
      "Canvas/ConfirmPanel/Tip",          "Canvas/ConfirmPanel/ConfirmButton",
      "Canvas/ConfirmPanel/CancelButton", "Canvas/SaveNotice/Plate/Message",
      "Canvas/LoadoutPanel/PointsLabel",  "Canvas/LoadoutPanel/Points"};
  for (int i = 0; i < LocalizationSystem::kLanguageCount; ++i) {
    const std::string_view code = LocalizationSystem::kColumnCodes[static_cast<size_t>(i)];
    SCOPED_TRACE(code);
    corvel::testing::IsolatedDataFolder();
    WriteSave(SaveSystem::FilePath(), SaveWithPoints(123456));
    // Set before the Shop is built, because the title picks its language up from the preference at
    // the start.
    engine::Preferences::Shared().SetInt(LanguageSetter::kPrefsKey, i);
    Shop shop(kKestra, {.window = true});
    EXPECT_EQ(shop.title.Find("Canvas/LoadoutPanel/Points")->GetComponent<engine::Text>()->text,
              "123456");
    shop.Click(*shop.buy());
    // Shown directly, without a failed save, so the message and the open dialog are on screen
    // together.
    shop.notice()->ShowFailure();
    shop.title.Seconds(0.3);
    UI::test::ExpectLaidOut(shop.title, items, "shop_dialog_" + std::string(code) + ".png");
    // The selection is shared state and would carry over into the next language.
    Loadout::Clear();
  }
  LanguageSetter::ClearRunChoice();
  LocalizationSystem::language = saved;
  engine::Preferences::Shared().DeleteKey(LanguageSetter::kPrefsKey);
}

// A gun is bought through its own list's button and reported as a gun.
TEST(Shop, BuyingAGunChoosesItAndReportsAGun) {
  constexpr int kShotgun = 1;
  corvel::testing::IsolatedDataFolder();
  // Exactly the price, so the purchase below leaves 0 points.
  WriteSave(SaveSystem::FilePath(), SaveWithPoints(300));
  PurchaseLog purchases;
  Shop shop;
  Unlockable* shotgun = shop.gun(kShotgun);
  // The constructor already highlighted a hero, so this also checks that the two lists keep their
  // purchases apart.
  shop.Click(*shotgun);
  ASSERT_TRUE(shotgun->unlockButton->interactable());
  shop.Click(*shotgun->unlockButton.Get());
  ASSERT_TRUE(shop.dialog()->shown());
  shop.title.Seconds(0.3);
  shop.Click(*shop.dialog()->confirmButton.Get());
  EXPECT_EQ(Core::PointsTracker::pts(), 0);
  EXPECT_FALSE(shotgun->IsLocked());
  EXPECT_EQ(Loadout::GunIndex, kShotgun);
  ASSERT_NE(Loadout::GunSelection, nullptr);
  ASSERT_EQ(purchases.items.size(), 1u);
  EXPECT_EQ(purchases.items[0].first, Unlockable::kGunItem);
  EXPECT_EQ(purchases.items[0].second, Loadout::GunSelection->nameStringID.key);
  EXPECT_TRUE(shop.entry(kKestra)->IsLocked()) << "the hero list bought nothing";
  EXPECT_TRUE(ReadSave(SaveSystem::FilePath()).gunUnlocks.unlocks[kShotgun]);
}

}  // namespace
}  // namespace corvel
