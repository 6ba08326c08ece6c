/*
 * Runs the achievement manager in three settings: alone in a bare headless world, in a title scene
 * that reads a save file, and in a battle that holds the shipped pool. The tests reach it through
 * the static AchieveManager::Instance, and the middle one also uses SaveSystem::data and real
 * files on disk, so it clears those before it starts and after it ends. The plain numbers in the
 * lists are achievement values, in the order they were finished.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/platform/atomic_file.h"
#include "game/progression/achieve/achieve_data.h"
#include "game/progression/achieve/achieve_manager.h"
#include "game/progression/save/save_system.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel {
namespace {

using Ints = std::vector<int32_t>;

// Forgets the loaded data and deletes whatever in the save folder has a name beginning with the
// save file's, so copies with a suffix go too. Errors land in `ec`: a folder that does not exist
// gives an empty loop instead of an exception.
void RemoveSaveFiles() {
  SaveSystem::data.reset();
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::directory_iterator(SaveSystem::FilePath().parent_path(), ec)) {
    if (entry.path().filename().string().starts_with(SaveSystem::kFileName)) {
      std::filesystem::remove_all(entry.path(), ec);
    }
  }
}

TEST(AchieveManager, TheFirstOneWinsAndFinishesEachAchievementOnce) {
  engine::World world{engine::WorldConfig{.headless = true}};
  auto* first = world.CreateObject("First")->AddComponent<AchieveManager>();
  world.FlushEndOfFrame();
  ASSERT_EQ(AchieveManager::Instance, first);
  engine::GameObject* second = world.CreateObject("Second");
  second->AddComponent<AchieveManager>();
  world.FlushEndOfFrame();
  EXPECT_EQ(AchieveManager::Instance, first);
  // The later manager takes its whole object with it, not just the component.
  EXPECT_EQ(world.Find("Second"), nullptr);

  first->UnlockAchievement(AchieveType::ACH_NIMBLE);
  first->UnlockAchievement(AchieveType::ACH_SURVIVE20);
  EXPECT_TRUE(first->isChange);
  // Reset by hand, so that a repeated unlock that raised the flag again would show.
  first->isChange = false;
  first->UnlockAchievement(AchieveType::ACH_NIMBLE);
  EXPECT_FALSE(first->isChange);  // already finished: nothing changes
  EXPECT_TRUE(first->IsFinish(AchieveType::ACH_SURVIVE20));
  EXPECT_FALSE(first->IsFinish(AchieveType::ACH_PACIFIST));

  // The saved list joins the one earned since launch; nothing is repeated.
  first->LoadData(Ints{0, 6, 6, 3});
  // The list held 3 and 0. Of the saved 0, 6, 6, 3 only 6 is new, and it joins once, at the end.
  EXPECT_EQ(first->GetFinish(), (Ints{3, 0, 6}));
  first->LoadData({});
  EXPECT_EQ(first->GetFinish(), (Ints{3, 0, 6}));
  EXPECT_FALSE(first->isChange);  // loading finishes nothing new
  // The summary lists only what play finished.
  nlohmann::ordered_json summary;
  // 6 came from a save, so it is left out here although GetFinish() lists it.
  AchieveSummary(summary);
  EXPECT_EQ(summary["achievements"], nlohmann::ordered_json(Ints{3, 0}));
}

// The title's start-up hands the saved list to the manager, and every save writes it back in
// the order the achievements were finished.
TEST(AchieveManager, TheTitleLoadsTheSavedListAndTheNextSaveWritesItOnce) {
  RemoveSaveFiles();
  // Written before the title exists, since its start-up reads the file. The second 3 must be
  // dropped on loading, and the points must come through the later save unchanged.
  ASSERT_TRUE(engine::platform::WriteFileAtomic(SaveSystem::FilePath(),
                                                R"({"points":5,"achieveFinish":[3,0,3]})")
                  .ok());
  {
    Core::test::BattleWorld title({.scene = "TitleScreen"});
    title.Seconds(1.5);
    AchieveManager* manager = AchieveManager::Instance;
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetFinish(), (Ints{3, 0}));
    EXPECT_TRUE(manager->IsFinish(AchieveType::ACH_NIMBLE));
    manager->UnlockAchievement(AchieveType::ACH_DARKNESS1);
    ASSERT_TRUE(SaveSystem::Save());
  }
  EXPECT_EQ(AchieveManager::Instance, nullptr);
  // Without this the checks below could be met by data still in memory rather than by what reached
  // the file.
  SaveSystem::data.reset();
  SaveSystem::Load();
  EXPECT_EQ(SaveSystem::data->achieveFinish, (Ints{3, 0, 6}));
  EXPECT_EQ(SaveSystem::data->points, 5);
  RemoveSaveFiles();
}

// The shipped pool: every achievement once, in the order of their values, each with both texts.
TEST(AchieveManager, TheShippedPoolHoldsEveryAchievementInOrder) {
  Core::test::BattleWorld battle;
  AchieveManager* manager = AchieveManager::Instance;
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->achieve.Get(), nullptr);
  const auto& pool = manager->achieve->achievePool;
  // One entry for each enum name; the loop then ties each index to the value of its type.
  ASSERT_EQ(pool.size(), std::size(engine::EnumNames<AchieveType>::names));
  for (size_t i = 0; i < pool.size(); ++i) {
    SCOPED_TRACE(i);
    const AchieveData* data = pool[i].Get();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(static_cast<size_t>(data->type), i);
    EXPECT_FALSE(data->nameString().empty()) << data->nameStringID.key;
    EXPECT_FALSE(data->description().empty()) << data->descriptionStringID.key;
    EXPECT_FALSE(data->IsFinish());
  }
  // Unlocking goes through the manager, yet the asset itself must report it: its IsFinish() was
  // false in the loop above.
  manager->UnlockAchievement(pool[4]->type);
  EXPECT_TRUE(pool[4]->IsFinish());
}

}  // namespace
}  // namespace corvel
