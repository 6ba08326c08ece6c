/*
 * Checks who a notification reaches, in what order, and what happens when handlers change the
 * observers while a post is running. Observers write their labels to a shared list, which the
 * tests compare with the expected sequence. Small helper types remove, add or post again from
 * inside a handler to disturb the running walk. Further tests cover AnyRef, which carries senders
 * and arguments with their type, and the free functions that work on the shared center.
 */
#include "game/core/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/world.h"

namespace corvel {
namespace {

constexpr std::string_view kHit = "Test.HitEvent";
constexpr std::string_view kOther = "Test.OtherEvent";

// Records who heard what, in order.
std::vector<std::string> heard;

struct Observer {
  std::string label;
  NotificationCenter* center = nullptr;
  const void* lastSender = nullptr;
  int lastArgument = -1;

  // Builds a new handler on each call. That is enough for removal too, since handlers are compared
  // by target and operation.
  Handler Hears() { return Handler::Of<&Observer::OnHit>(this); }
  void OnHit(const AnyRef& sender, const AnyRef& e) {
    heard.push_back(label);
    lastSender = sender.identity();
    // As gives null when there is no argument or it is not an int, and -1 then records that
    // nothing could be read.
    const int* value = e.As<const int>();
    lastArgument = value ? *value : -1;
  }
  void OnHitRemovingItself() {
    heard.push_back(label);
    center->RemoveObserver(Handler::Of<&Observer::OnHitRemovingItself>(this), kHit);
  }
  // Removes itself before cleaning, so that when it is the sole observer its entry is already
  // empty while the post is still walking it.
  void OnHitCleaning() {
    heard.push_back(label);
    center->RemoveObserver(Handler::Of<&Observer::OnHitCleaning>(this), kHit);
    center->Clean();
  }
};

// Serves by its address: an observer added for one sender is matched by identity, not by content.
struct Sender {
  int id = 0;
};

class NotificationCenterTest : public ::testing::Test {
 protected:
  // The list outlives a test, whereas the center below is made new for each one.
  void SetUp() override { heard.clear(); }
  NotificationCenter center;
};

TEST_F(NotificationCenterTest, HandlersCompareByTargetAndOperation) {
  Observer a, b;
  EXPECT_EQ(Handler::Of<&Observer::OnHit>(&a), Handler::Of<&Observer::OnHit>(&a));
  EXPECT_NE(Handler::Of<&Observer::OnHit>(&a), Handler::Of<&Observer::OnHit>(&b));
  EXPECT_NE(Handler::Of<&Observer::OnHit>(&a), Handler::Of<&Observer::OnHitCleaning>(&a));
  EXPECT_FALSE(Handler::Of<&Observer::OnHit>(nullptr));
}

TEST_F(NotificationCenterTest, BadCallsLogTheirErrorAndDoNothing) {
  Observer a{"a"};
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"post without a name", [&] { center.PostNotification(""); },
       "A notification name is required"},
      {"add a null handler", [&] { center.AddObserver(Handler{}, kHit); },
       "Can't add a null event handler for notification, Test.HitEvent"},
      {"add without a name", [&] { center.AddObserver(a.Hears(), ""); },
       "Can't observe an unnamed notification"},
      {"remove a null handler", [&] { center.RemoveObserver(Handler{}, kHit); },
       "Can't remove a null event handler for notification, Test.HitEvent"},
      {"remove without a name", [&] { center.RemoveObserver(a.Hears(), ""); },
       "A notification name is required to stop observation"},
  };
  // One valid observer is in place before the bad calls, so a stray post would show in the heard
  // list and a stray add or removal in the count.
  center.AddObserver(a.Hears(), kHit);
  for (const Case& c : cases) {
    // A new capture for each case, so the count of one error belongs to that call alone.
    engine::LogCapture capture;
    c.call();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.message)) << c.what;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1) << c.what;
  }
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(center.ObserverCount(kHit), 1u);
}

TEST_F(NotificationCenterTest, SameHandlerIsStoredOnceAndRemovedByAFreshEqualOne) {
  Observer a{"a"};
  center.AddObserver(a.Hears(), kHit);
  // The second add of an equal handler is dropped, so one post is heard once and one removal is
  // enough.
  center.AddObserver(a.Hears(), kHit);
  center.PostNotification(kHit);
  EXPECT_EQ(heard, std::vector<std::string>{"a"});
  center.RemoveObserver(a.Hears(), kHit);
  center.PostNotification(kHit);
  EXPECT_EQ(heard, std::vector<std::string>{"a"});
  // Removing what is not there, or posting what nobody observes, is quiet.
  engine::LogCapture capture;
  center.RemoveObserver(a.Hears(), kOther);
  center.PostNotification(kOther);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(NotificationCenterTest, SenderObserversRunFirstAndOnlyForTheirSender) {
  Sender first, second;
  Observer own{"own"}, any{"any"}, both{"both"};
  center.AddObserver(any.Hears(), kHit);
  center.AddObserver(own.Hears(), kHit, &first);
  center.AddObserver(both.Hears(), kHit, &first);
  center.AddObserver(both.Hears(), kHit);

  int value = 5;
  // The observers of this sender come first, in the order they were added, then those for any
  // sender, although "any" was added before them all. "both" is registered in each group and so is
  // called twice.
  center.PostNotification(kHit, &first, &value);
  EXPECT_EQ(heard, (std::vector<std::string>{"own", "both", "any", "both"}));
  EXPECT_EQ(any.lastSender, &first);
  EXPECT_EQ(any.lastArgument, 5);

  heard.clear();
  // No observer asked for this sender, so only the two any-sender entries are called.
  center.PostNotification(kHit, &second);
  EXPECT_EQ(heard, (std::vector<std::string>{"any", "both"}));

  heard.clear();
  center.PostNotification(kHit);  // no sender: any-sender observers only, with none as sender
  EXPECT_EQ(heard, (std::vector<std::string>{"any", "both"}));
  EXPECT_EQ(any.lastSender, nullptr);
}

TEST_F(NotificationCenterTest, HandlerRemovingItselfMissesOnlyTheRestOfItsOwnTurn) {
  Observer quitter{"quitter", &center}, after{"after"};
  center.AddObserver(Handler::Of<&Observer::OnHitRemovingItself>(&quitter), kHit);
  center.AddObserver(after.Hears(), kHit);
  center.PostNotification(kHit);
  center.PostNotification(kHit);
  // The observer after the quitter is still called in the first post. If the removal shifted the
  // list being walked, the walk would step over it.
  EXPECT_EQ(heard, (std::vector<std::string>{"quitter", "after", "after"}));
}

// A handler that removes a later one during the post: the running post still calls it.
struct Remover {
  NotificationCenter* center;
  Observer* victim;
  void OnHit() {
    heard.push_back("remover");
    center->RemoveObserver(victim->Hears(), kHit);
  }
};

// A handler that adds another observer during the post.
struct Adder {
  NotificationCenter* center;
  Observer* newcomer;
  // Left empty, it registers the newcomer for any sender.
  AnyRef sender;
  void OnHit() {
    heard.push_back("adder");
    center->AddObserver(newcomer->Hears(), kHit, sender);
  }
};

TEST_F(NotificationCenterTest, ChangesDuringAPostApplyFromTheNextPost) {
  Observer victim{"victim"}, newcomer{"newcomer"};
  Remover remover{&center, &victim};
  Adder adder{&center, &newcomer, {}};
  center.AddObserver(Handler::Of<&Remover::OnHit>(&remover), kHit);
  center.AddObserver(Handler::Of<&Adder::OnHit>(&adder), kHit);
  center.AddObserver(victim.Hears(), kHit);
  center.PostNotification(kHit);
  // The removed victim is still called and the newcomer is not, because the post walks the list as
  // it stood when the walk began.
  EXPECT_EQ(heard, (std::vector<std::string>{"remover", "adder", "victim"}));
  heard.clear();
  // The adder leaves so that the second post shows the effect of the first one's changes alone.
  center.RemoveObserver(Handler::Of<&Adder::OnHit>(&adder), kHit);
  center.PostNotification(kHit);
  EXPECT_EQ(heard, (std::vector<std::string>{"remover", "newcomer"}));
}

TEST_F(NotificationCenterTest, AnySenderObserverAddedBySenderObserverJoinsTheSamePost) {
  Sender s;
  Observer newcomer{"newcomer"};
  Adder adder{&center, &newcomer, {}};
  // The adder listens to one sender but adds the newcomer for any sender. The any-sender list is
  // taken up after the sender's handlers have run, so the newcomer is already in it.
  center.AddObserver(Handler::Of<&Adder::OnHit>(&adder), kHit, &s);
  center.PostNotification(kHit, &s);
  EXPECT_EQ(heard, (std::vector<std::string>{"adder", "newcomer"}));
}

// Posts the same name again from inside a handler; the inner post changes the list.
struct Reposter {
  NotificationCenter* center;
  Observer* victim;
  int depth = 0;
  void OnHit() {
    heard.push_back("reposter" + std::to_string(depth));
    // Only the first call goes on to post; the nested call sees a depth of 1 and returns, which
    // ends the recursion.
    if (depth++ > 0) return;
    center->PostNotification(kHit);
    // Removes the victim after the inner post has ended but while the outer one still runs. The
    // end of the inner post must therefore not free the list for changes in place, or the outer
    // walk would miss the victim.
    center->RemoveObserver(victim->Hears(), kHit);
  }
};

TEST_F(NotificationCenterTest, NestedPostsOfOneNameKeepTheOuterWalkIntact) {
  Observer victim{"victim"}, last{"last"};
  Reposter reposter{&center, &victim};
  center.AddObserver(Handler::Of<&Reposter::OnHit>(&reposter), kHit);
  center.AddObserver(victim.Hears(), kHit);
  center.AddObserver(last.Hears(), kHit);
  center.PostNotification(kHit);
  // The inner post ends before the outer one; the outer walk still sees its own list.
  EXPECT_EQ(heard, (std::vector<std::string>{"reposter0", "reposter1", "victim", "last", "victim",
                                             "last"}));
  EXPECT_EQ(center.ObserverCount(kHit), 2u);
}

TEST_F(NotificationCenterTest, CleanDropsOnlyEmptyEntries) {
  Sender s;
  Observer a{"a"}, b{"b"};
  center.AddObserver(a.Hears(), kHit);
  center.AddObserver(b.Hears(), kHit, &s);
  center.AddObserver(a.Hears(), kOther, &s);
  // Empties the list for this sender under kHit, while the any-sender list of that name still
  // holds an observer. kOther loses its only observer on the next line, so it alone can go.
  center.RemoveObserver(b.Hears(), kHit, &s);
  center.RemoveObserver(a.Hears(), kOther, &s);
  center.Clean();
  EXPECT_FALSE(center.HasEntry(kOther));
  EXPECT_TRUE(center.HasEntry(kHit));
  EXPECT_EQ(center.ObserverCount(kHit), 1u);
  center.PostNotification(kHit, &s);
  EXPECT_EQ(heard, std::vector<std::string>{"a"});
}

TEST_F(NotificationCenterTest, CleanDuringAPostLeavesTheWalkedListForTheNextClean) {
  Observer cleaner{"cleaner", &center};
  center.AddObserver(Handler::Of<&Observer::OnHitCleaning>(&cleaner), kHit);
  center.PostNotification(kHit);
  // The entry is empty by now but was being walked when Clean ran, so it had to stay.
  EXPECT_TRUE(center.HasEntry(kHit));
  center.Clean();
  EXPECT_FALSE(center.HasEntry(kHit));
  EXPECT_EQ(heard, std::vector<std::string>{"cleaner"});
}

TEST(AnyRef, RefersToTheWholeObjectAndChecksTheType) {
  engine::World world;
  engine::GameObject* go = world.CreateObject("o");
  struct Plain {
    int v = 3;
  } plain;
  const Plain& readOnly = plain;

  AnyRef toObject = go;
  EXPECT_EQ(toObject.As<engine::GameObject>(), go);
  EXPECT_EQ(toObject.As<Plain>(), nullptr);
  // A pointer to a base gives the same identity as one to the full type, so a sender is recognised
  // whichever way it is passed.
  EXPECT_EQ(AnyRef(static_cast<engine::Object*>(go)).identity(), toObject.identity());

  AnyRef toConst = &readOnly;
  EXPECT_EQ(toConst.As<Plain>(), nullptr);  // no writable access to what was passed as const
  EXPECT_EQ(toConst.As<const Plain>(), &plain);
  EXPECT_TRUE(AnyRef(&plain).Is<Plain>());
  // A typed null pointer counts as no object at all.
  EXPECT_TRUE(AnyRef(static_cast<Plain*>(nullptr)).empty());
}

struct Base : engine::Component {
  ENGINE_COMPONENT(Base, engine::Component)
};
struct Derived : Base {
  ENGINE_COMPONENT(Derived, Base)
};

TEST(AnyRef, ReflectedObjectsAreSeenThroughTheirBases) {
  engine::World world;
  Derived* derived = world.CreateObject("o")->AddComponent<Derived>();
  AnyRef ref = derived;
  EXPECT_EQ(ref.As<Base>(), derived);
  EXPECT_EQ(ref.As<engine::Component>(), derived);
  // The check goes by the actual type of the object, not by the pointer it was passed through.
  // Below, an object that is only a Base is refused as a Derived.
  EXPECT_EQ(AnyRef(static_cast<Base*>(derived)).As<Derived>(), derived);
  Base* base = world.CreateObject("p")->AddComponent<Base>();
  EXPECT_EQ(AnyRef(base).As<Derived>(), nullptr);
  // The identity is the same through every base, so per-sender observers match.
  EXPECT_EQ(AnyRef(static_cast<engine::Reflected*>(derived)).identity(), ref.identity());
}

TEST(NotificationExtensions, PostNamesThePosterAndObservingWithoutSenderMeansAny) {
  heard.clear();
  Sender poster;
  Observer any{"any"}, own{"own"};
  AddObserver(any.Hears(), kHit);
  AddObserver(own.Hears(), kHit, &poster);
  int value = 9;
  // The poster comes first here, before the name, unlike in the method of the center.
  PostNotification(&poster, kHit, &value);
  EXPECT_EQ(heard, (std::vector<std::string>{"own", "any"}));
  EXPECT_EQ(any.lastSender, &poster);
  EXPECT_EQ(any.lastArgument, 9);
  // The shared center outlives this test while the observers are locals, so they must be removed
  // or a later post would call dead objects.
  RemoveObserver(any.Hears(), kHit);
  RemoveObserver(own.Hears(), kHit, &poster);
  NotificationCenter::instance().Clean();
  EXPECT_FALSE(NotificationCenter::instance().HasEntry(kHit));
}

}  // namespace
}  // namespace corvel
