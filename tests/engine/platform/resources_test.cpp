/*
 * Looks up text resources by name without extension and checks both the text and the errors that
 * come back. The fixture fills a small content folder and makes it the process-wide one, so it has
 * to be reset after each test. A result tells a missing resource from other failures by a flag and
 * puts the details in its error text.
 */
#include "engine/platform/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/platform/temp_folder.h"

using namespace engine::platform;
using engine::platform::testing::TempFolder;
using engine::platform::testing::Write;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "resources");
    Write(dir / "resources" / "localization.csv", "key,en\nhello,Hello\n");
    Write(dir / "resources" / "ObjectPooler.json", "{}");
    // This must not count as a second match for "ObjectPooler": without its last extension the
    // name is "ObjectPooler.json".
    Write(dir / "resources" / "ObjectPooler.json.bak", "old");
    Write(dir / "resources" / "README", "no extension, so not a resource");
    Write(dir / "secret.txt", "outside the resources");
    SetContentFolder(dir.path());
  }
  // An empty path brings back the built-in folder, so no later test looks in the deleted one.
  void TearDown() override { SetContentFolder({}); }
  TempFolder dir;
};

TEST_F(ResourcesTest, FindsANameWhateverItsExtension) {
  TextResult localization = LoadTextResource("localization");
  ASSERT_TRUE(localization.ok()) << localization.error;
  EXPECT_EQ(localization.text, "key,en\nhello,Hello\n");
  TextResult pooler = LoadTextResource("ObjectPooler");
  ASSERT_TRUE(pooler.ok()) << pooler.error;
  EXPECT_EQ(pooler.text, "{}");
}

TEST_F(ResourcesTest, MissingOrAmbiguousNamesSayWhatWasLookedFor) {
  TextResult missing = LoadTextResource("README");
  EXPECT_TRUE(missing.missing);
  EXPECT_NE(missing.error.find((dir / "resources" / "README").string() + ".*"), std::string::npos)
      << missing.error;
  EXPECT_TRUE(LoadTextResource("Localization").missing);  // names are case-sensitive

  Write(dir / "resources" / "localization.txt", "other");
  TextResult ambiguous = LoadTextResource("localization");
  EXPECT_FALSE(ambiguous.ok());
  EXPECT_FALSE(ambiguous.missing);
  EXPECT_NE(ambiguous.error.find("'localization.csv' 'localization.txt'"), std::string::npos)
      << ambiguous.error;
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheFolderAreRefused) {
  // "a..b" is refused too, although it names no parent folder. A refused name is not flagged as
  // missing, so callers can tell a bad request from an absent file.
  for (const char* name :
       {"", "../secret", "..", "sub/localization", "sub\\localization", "/etc/passwd", "a..b"}) {
    SCOPED_TRACE(name);
    TextResult result = LoadTextResource(name);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.missing);
    EXPECT_NE(result.error.find("bad resource name"), std::string::npos) << result.error;
  }
}

TEST_F(ResourcesTest, ContentFolderDefaultsToTheBuiltInOne) {
  EXPECT_EQ(ContentFolder(), dir.path());
  SetContentFolder({});
  EXPECT_EQ(ContentFolder(), fs::path(CORVEL_CONTENT_DIR));
}

}  // namespace
