#include "engine/data/project_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/object/world.h"

namespace engine {
namespace {

// A content folder holding nothing but its project.json.
class ProjectSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("corvel-project-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  ProjectSettings Load(const std::string& json) {
    std::ofstream(dir_ / "project.json") << json;
    return LoadProjectSettings(world_, dir_, errors_);
  }

  std::filesystem::path dir_;
  World world_;
  std::vector<std::string> errors_;
};

TEST_F(ProjectSettingsTest, ReadsThePhysicsCellSize) {
  const ProjectSettings settings =
      Load(R"({"startScene": "Battle", "physics": {"cellSize": 0.7}, "layers": ["Ground"]})");
  EXPECT_TRUE(errors_.empty());
  ASSERT_TRUE(settings.physicsCellSize.has_value());
  EXPECT_FLOAT_EQ(*settings.physicsCellSize, 0.7f);
  EXPECT_EQ(settings.startScene, "Battle");
}

TEST_F(ProjectSettingsTest, LeavesTheCellSizeToTheEngineWhenNotGiven) {
  for (const char* json : {R"({"startScene": "Battle", "layers": []})",
                           R"({"startScene": "Battle", "physics": {}, "layers": []})"}) {
    errors_.clear();
    EXPECT_FALSE(Load(json).physicsCellSize.has_value()) << json;
    EXPECT_TRUE(errors_.empty()) << json;
  }
}

TEST_F(ProjectSettingsTest, RejectsACellSizeThatIsNotAPositiveNumber) {
  for (const char* physics :
       {R"({"cellSize": 0})", R"({"cellSize": -1})", R"({"cellSize": "small"})", R"(0.7)"}) {
    errors_.clear();
    const ProjectSettings settings = Load(std::string(R"({"startScene": "Battle", "physics": )") +
                                          physics + R"(, "layers": ["Ground"]})");
    EXPECT_FALSE(settings.physicsCellSize.has_value()) << physics;
    ASSERT_EQ(errors_.size(), 1u) << physics;
    EXPECT_EQ(errors_[0],
              (dir_ / "project.json").string() + ": physics.cellSize: expects a number above 0");
    // The rest of the file is still read.
    EXPECT_EQ(world_.layers().NameToLayer("Ground"), 0) << physics;
  }
}

}  // namespace
}  // namespace engine
