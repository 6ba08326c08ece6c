#include <gtest/gtest.h>

#include <functional>

#include "engine/object/world.h"

using namespace engine;

namespace {

// top -> mid -> leaf, with the leaf one unit up from the mid and the mid one unit right of the
// top, so the leaf sits at the top's place plus (1, 1) while nothing turns.
class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top = world.CreateObject("top");
    mid = world.CreateObject("mid", &top->transform());
    leaf = world.CreateObject("leaf", &mid->transform());
    mid->transform().SetLocalPosition({1, 0, 0});
    leaf->transform().SetLocalPosition({0, 1, 0});
  }
  Transform& T(GameObject* go) { return go->transform(); }
  World world;
  GameObject* top = nullptr;
  GameObject* mid = nullptr;
  GameObject* leaf = nullptr;
};

// Moving an already marked transform skips its subtree, so whatever happened below it in between
// (reads, cleared flags) must not leave a descendant stale or unflagged.
TEST_F(TransformTest, EveryMoveReachesTheGrandchildWhateverHappenedInBetween) {
  struct Case {
    const char* name;
    std::function<void()> between;
  };
  const Case cases[] = {{"nothing", [] {}},
                        {"top read", [&] { T(top).position(); }},
                        {"top flag cleared", [&] { T(top).ClearHasChanged(); }},
                        {"top read and cleared, as physics does",
                         [&] {
                           T(top).position();
                           T(top).ClearHasChanged();
                         }},
                        {"mid read", [&] { T(mid).position(); }},
                        {"mid and leaf peeked",
                         [&] {
                           T(mid).PeekPosition();
                           T(leaf).PeekPosition();
                         }},
                        {"mid flag cleared unread", [&] { T(mid).ClearHasChanged(); }},
                        {"leaf flag cleared unread", [&] { T(leaf).ClearHasChanged(); }},
                        {"leaf read and cleared",
                         [&] {
                           T(leaf).position();
                           T(leaf).ClearHasChanged();
                         }},
                        {"top moved twice more", [&] {
                           T(top).SetPosition({-4, 2, 0});
                           T(top).SetPosition({8, 8, 0});
                         }}};
  // Sits on the leaf, as a bullet's trail on the bullet.
  GameObject* pin = world.CreateObject("pin", &T(leaf));
  float x = 0;
  for (const Case& c : cases) {
    T(top).SetPosition({x, 0, 0});
    c.between();
    x += 3;
    T(top).SetPosition({x, 5, 0});
    EXPECT_TRUE(T(mid).hasChanged()) << c.name;
    EXPECT_TRUE(T(leaf).hasChanged()) << c.name;
    // A peek works the position out as a read would, and leaves the chain as it was.
    const Vec3 peeked = T(leaf).PeekPosition();
    EXPECT_TRUE(T(leaf).hasChanged()) << c.name;
    Vec3 at = T(leaf).position();
    EXPECT_EQ(peeked, at) << c.name;
    EXPECT_EQ(T(pin).PeekPosition(), at) << c.name;
    EXPECT_FLOAT_EQ(at.x, x + 1) << c.name;
    EXPECT_FLOAT_EQ(at.y, 6) << c.name;
    // A flag cleared by a reader comes back with the next move, read or not.
    T(mid).ClearHasChanged();
    T(leaf).ClearHasChanged();
    T(top).Rotate(90);
    EXPECT_TRUE(T(leaf).hasChanged()) << c.name;
    EXPECT_NEAR(T(leaf).position().x, x - 1, 1e-5) << c.name;
    EXPECT_NEAR(T(leaf).position().y, 6, 1e-5) << c.name;
    T(top).Rotate(-90);
  }
}

TEST_F(TransformTest, AChildMovedAwayWhileMarkedFollowsOnlyItsNewParent) {
  GameObject* other = world.CreateObject("other");
  T(other).SetPosition({100, 0, 0});
  T(top).SetPosition({10, 0, 0});  // marks the whole chain, leaf unread
  T(leaf).SetParent(&T(other));
  EXPECT_FLOAT_EQ(T(leaf).position().x, 11);
  T(leaf).ClearHasChanged();
  T(top).SetPosition({20, 0, 0});
  EXPECT_FALSE(T(leaf).hasChanged());
  EXPECT_FLOAT_EQ(T(leaf).position().x, 11);
  T(other).SetPosition({200, 0, 0});
  EXPECT_TRUE(T(leaf).hasChanged());
  EXPECT_FLOAT_EQ(T(leaf).position().x, 111);

  // Back under the still marked mid, keeping its local place this time.
  T(top).SetPosition({30, 0, 0});
  T(leaf).SetParent(&T(mid), false);
  T(leaf).ClearHasChanged();
  T(top).SetPosition({40, 0, 0});
  EXPECT_TRUE(T(leaf).hasChanged());
  EXPECT_FLOAT_EQ(T(leaf).position().x, 41 - 89);  // its local place under the other kept
}

TEST_F(TransformTest, AChildCreatedUnderAMarkedParentIsFlaggedByLaterMoves) {
  T(top).SetPosition({5, 0, 0});
  GameObject* late = world.CreateObject("late", &T(leaf));
  T(late).SetLocalPosition({0, 2, 0});
  T(late).ClearHasChanged();
  T(top).SetPosition({6, 0, 0});
  EXPECT_TRUE(T(late).hasChanged());
  EXPECT_FLOAT_EQ(T(late).position().x, 7);
  EXPECT_FLOAT_EQ(T(late).position().y, 3);
}

// A clean transform moved under a clean parent works its world position out at once; it must
// come out to the bit as the dirty one's worked out on reading, under a turned, scaled parent.
TEST_F(TransformTest, AMoveOfACleanTransformLandsWhereADirtyOneDoes) {
  T(top).SetLocalRotation(30);
  T(top).SetLocalScale({2, 0.5f, 1});
  T(mid).SetLocalRotation(-75);
  GameObject* twin = world.CreateObject("twin", &T(mid));
  const Vec3 places[] = {{0.3f, -1.7f, 0}, {12.25f, 3.1f, 2}, {-0.001f, 1e4f, 0}};
  for (const Vec3& place : places) {
    T(leaf).position();  // clean, as is its parent: the move works the position out at once
    T(leaf).SetLocalPosition(place);
    T(twin).SetLocalRotation(T(twin).localRotation());  // dirty: worked out when read
    T(twin).SetLocalPosition(place);
    EXPECT_EQ(T(leaf).position(), T(twin).position());
    EXPECT_TRUE(T(leaf).hasChanged());
    EXPECT_EQ(T(leaf).rotation(), T(twin).rotation());
  }
}

}  // namespace
