/*
 * Tests how project.json is read, mainly its physics section. Each case writes a small file, loads
 * it into a world and looks at the returned settings and the list of errors. A physics value that
 * is missing or bad stays unset, and a bad one also adds an error with the file and the field.
 */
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
    // The test's name is part of the folder, because each test deletes its own folder at the end
    // and must not take another's with it.
    dir_ = std::filesystem::temp_directory_path() /
           ("corvel-project-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The physics text is put into the middle of a JSON object, so it has to be empty or end with a
  // comma. Errors are cleared first, which lets one test load many cases.
  ProjectSettings Load(const std::string& physics) {
    errors_.clear();
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before it is loaded.
    std::ofstream(dir_ / "project.json")
        << R"({"startScene": "Battle", )" << physics << R"("layers": ["Ground"]})";
    return LoadProjectSettings(world_, dir_, errors_);
  }
  // Builds the complete message, with the full path of the file as the loader was given it.
  std::string Error(const std::string& field, const std::string& expects) const {
    return (dir_ / "project.json").string() + ": " + field + ": " + expects;
  }

  std::filesystem::path dir_;
  World world_;
  std::vector<std::string> errors_;
};

TEST_F(ProjectSettingsTest, ReadsThePhysicsSettings) {
  const ProjectSettings settings = Load(R"("physics": {"cellSize": 0.7, "separationPasses": 2}, )");
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(settings.startScene, "Battle");
  ASSERT_TRUE(settings.physics.cellSize.has_value());
  EXPECT_FLOAT_EQ(*settings.physics.cellSize, 0.7f);
  EXPECT_EQ(settings.physics.separationPasses, 2);
}

TEST_F(ProjectSettingsTest, LeavesThePhysicsToTheEngineWhereNotGiven) {
  // A section left out and an empty one have to give the same result.
  for (const char* physics : {"", R"("physics": {}, )"}) {
    const ProjectSettings settings = Load(physics);
    EXPECT_FALSE(settings.physics.cellSize.has_value()) << physics;
    EXPECT_FALSE(settings.physics.separationPasses.has_value()) << physics;
    EXPECT_TRUE(errors_.empty()) << physics;
  }
}

TEST_F(ProjectSettingsTest, NamesTheFileAndFieldOfABadPhysicsSetting) {
  const std::string cell = "expects a number above 0";
  // The case with 1 lies just below this range, and the first test already accepts 2.
  const std::string passes = "expects a whole number from 2 to 64";
  const struct {
    const char* physics;
    std::string error;
  } cases[] = {
      {R"("physics": {"cellSize": 0}, )", Error("physics.cellSize", cell)},
      {R"("physics": {"cellSize": -1}, )", Error("physics.cellSize", cell)},
      {R"("physics": {"cellSize": "small"}, )", Error("physics.cellSize", cell)},
      {R"("physics": {"separationPasses": 1}, )", Error("physics.separationPasses", passes)},
      {R"("physics": {"separationPasses": 2.5}, )", Error("physics.separationPasses", passes)},
      {R"("physics": 0.7, )", Error("physics", "expects an object of physics settings")},
  };
  for (const auto& c : cases) {
    const ProjectSettings settings = Load(c.physics);
    EXPECT_FALSE(settings.physics.cellSize.has_value()) << c.physics;
    EXPECT_FALSE(settings.physics.separationPasses.has_value()) << c.physics;
    // Comparing the whole list also fails if a bad value is reported twice.
    EXPECT_EQ(errors_, std::vector<std::string>{c.error}) << c.physics;
    // The rest of the file is still read.
    EXPECT_EQ(world_.layers().NameToLayer("Ground"), 0) << c.physics;
  }
}

}  // namespace
}  // namespace engine
