/*
 * Tests the way from JSON files to data assets, object templates and built scenes. The types
 * declared here cover numbers, vectors, colours, enums, lists and references to assets, objects
 * and components, and are registered so that files can name them. One folder of test data loads
 * without errors and is checked value by value, while the other is faulty and is checked through
 * its error messages.
 */
#include <gtest/gtest.h>

#include "engine/data/archive.h"
#include "engine/data/content.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/world.h"

using namespace engine;

namespace {

enum class Mood { Calm, Angry, Sleepy };

// Has its own Fields, so the archive can read a whole list of these into Walker::drops.
struct Drop {
  std::string tag;
  int count = 1;
  void Fields(Archive& a) {
    a.Field("tag", tag);
    a.Field("count", count);
  }
};

class TestGunData : public DataAsset {
  ENGINE_REFLECTED(TestGunData, DataAsset)
 public:
  int damage = 1;
  float cooldown = 0.5f;
  AssetRef<GameObject> bullet;
  void Fields(Archive& a) override {
    a.Field("damage", damage);
    a.Field("cooldown", cooldown);
    a.Field("bullet", bullet);
  }
};

// Its references are found in different ways: gun by asset name, eyes by a path between objects,
// and leader points at a component on another object.
class Walker : public Component {
  ENGINE_COMPONENT(Walker, Component)
 public:
  float speed = 1;
  Vec2 heading;
  Color tint;
  Mood mood = Mood::Calm;
  std::vector<Drop> drops;
  AssetRef<TestGunData> gun;
  Ref<GameObject> eyes;
  Ref<Walker> leader;
  void Fields(Archive& a) override {
    a.Field("speed", speed);
    a.Field("heading", heading);
    a.Field("tint", tint);
    a.Field("mood", mood);
    a.Field("drops", drops);
    a.Field("gun", gun);
    a.Field("eyes", eyes);
    a.Field("leader", leader);
  }
};

}  // namespace

// The names follow the order of the enumerators, so the text "Angry" reads as Mood::Angry.
ENGINE_ENUM_NAMES(Mood, "Calm", "Angry", "Sleepy");
ENGINE_REGISTER_ASSET(TestGunData)
ENGINE_REGISTER_COMPONENT(Walker)

namespace {

const std::string kContent = CORVEL_TEST_DATA_DIR "/content/";

// Content is a single instance shared by the process, so it is emptied on both sides of each test
// to keep assets of one folder out of the next.
class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override { Content::Instance().Clear(); }
  void TearDown() override { Content::Instance().Clear(); }
  // As a member it outlives TearDown, so the content is cleared while the world it was loaded into
  // still exists.
  World world;
};

TEST_F(ContentTest, LoadsAssetsTemplatesAndScenesWithTheirReferences) {
  // Files refer to layers by name, and an unknown name is an error, so the name has to be set
  // before Load. The boss must then end up on layer 5.
  world.layers().SetName(5, "Monster");
  std::vector<std::string> errors = Content::Instance().Load(world, kContent + "good");
  ASSERT_TRUE(errors.empty()) << errors.front();

  auto* gun = dynamic_cast<TestGunData*>(Assets().Find<DataAsset>("Pistol"));
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->damage, 3);
  EXPECT_EQ(gun->name(), "Pistol");
  ASSERT_TRUE(gun->bullet);
  EXPECT_EQ(gun->bullet->name(), "Bullet");

  ASSERT_TRUE(Content::Instance().BuildScene(world, "Field"));
  GameObject* boss = world.Find("Boss");
  ASSERT_NE(boss, nullptr);
  auto* walker = boss->GetComponent<Walker>();
  ASSERT_NE(walker, nullptr);
  EXPECT_FLOAT_EQ(walker->speed, 4.5f);  // the scene overrides the template
  EXPECT_EQ(walker->mood, Mood::Angry);
  EXPECT_EQ(boss->layer(), 5);
  // Compares addresses: the walker has to refer to the loaded asset itself, not to a copy with
  // equal values.
  EXPECT_EQ(walker->gun.Get(), gun);
  ASSERT_EQ(walker->drops.size(), 2u);
  EXPECT_EQ(walker->drops[1].tag, "Heart");
  // The eyes must be the boss's own child, not the child of the template it was made from.
  EXPECT_EQ(walker->eyes.Get(), boss->transform().Find("Head/Eyes")->gameObject());
  GameObject* minion = world.Find("Minion");
  ASSERT_NE(minion, nullptr);
  // A reference across the scene, from the minion to the component on the boss.
  EXPECT_EQ(minion->GetComponent<Walker>()->leader.Get(), walker);
  // An instance below a plain object is expanded too, its references inside itself.
  GameObject* guard = world.Find("Guard");
  ASSERT_NE(guard, nullptr);
  ASSERT_NE(guard->GetComponent<Walker>(), nullptr);
  EXPECT_EQ(guard->GetComponent<Walker>()->eyes.Get(),
            guard->transform().Find("Head/Eyes")->gameObject());
}

TEST_F(ContentTest, CopiesPointAtTheirOwnChildren) {
  world.layers().SetName(5, "Monster");
  ASSERT_TRUE(Content::Instance().Load(world, kContent + "good").empty());
  GameObject* original = Assets().Find<GameObject>("Husk");
  ASSERT_NE(original, nullptr);
  // Two copies are made because a reference still aimed at the template, or at the other copy,
  // would have equal values and only show up when addresses are compared.
  GameObject* a = Instantiate(*original, nullptr, {1, 2, 0}, 0);
  GameObject* b = Instantiate(*original, nullptr, {5, 6, 0}, 0);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name(), "Husk");
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform().position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(a->GetComponent<Walker>()->eyes.Get(), a->transform().Find("Head/Eyes")->gameObject());
  EXPECT_EQ(b->GetComponent<Walker>()->eyes.Get(), b->transform().Find("Head/Eyes")->gameObject());
  EXPECT_EQ(world.FindWithTag("Enemy") != nullptr, true);
}

TEST_F(ContentTest, BrokenContentNamesFileObjectAndField) {
  world.layers().SetName(5, "Monster");
  // Loading carries on after a fault, so one call has to report the faults of all these files.
  std::vector<std::string> errors = Content::Instance().Load(world, kContent + "broken");
  // Looks for a piece of text in any message, which leaves the order of the errors and the folder
  // in front of the file name open.
  auto has = [&](std::string_view text) {
    for (const auto& e : errors) {
      if (e.find(text) != std::string::npos) return true;
    }
    return false;
  };
  // Messages lead from the file to the object and then to the component's field. Nested objects
  // appear as a path, as in "Blob/Core".
  struct Case {
    const char* text;
  } cases[] = {
      {"Bad.json: unknown data asset type 'NoSuchData'"},
      {"Blob.json: Blob/Core: unknown component type 'Nope'"},
      {"Blob.json: Blob: Walker.speed: expects a number, found a text"},
      {"Blob.json: Blob: Walker.colour: unknown field"},
      {"Blob.json: Blob: Walker.mood: unknown value 'Furious'"},
      {"Blob.json: Blob: Walker.gun: no asset named 'Missing'"},
      {"Blob.json: Blob: Walker.eyes: no object at path 'Nowhere'"},
      {"Arena.json: Ghost: layer: unknown layer 'Nope'"},
      {"Arena.json: no template named 'Phantom'"},
      {"Broken.json: not valid JSON"},
  };
  for (const Case& c : cases) EXPECT_TRUE(has(c.text)) << "missing: " << c.text;
  // Checking the scenes built nothing that stays behind.
  EXPECT_EQ(world.roots().size(), 0u);
}

}  // namespace
