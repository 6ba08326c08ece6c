#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/time/random.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

int Count(const std::vector<std::string>& events, const std::string& text) {
  return static_cast<int>(std::count(events.begin(), events.end(), text));
}

using ContactsTest = PhysicsTest;

// Hears contacts begin and end only, as most game components do.
class BeginEndLog : public engine::Component {
  ENGINE_COMPONENT(BeginEndLog, engine::Component)
 public:
  std::vector<std::string>* events = nullptr;
  void OnCollisionEnter2D(const Collision2D&) override { events->push_back("enter"); }
  void OnCollisionExit2D(const Collision2D&) override { events->push_back("exit"); }
};

// A kinematic ball sweeps through a static one: one begin, stays while they overlap, one end.
TEST_F(ContactsTest, BeginsOnceStaysWhileTouchingEndsOnSeparation) {
  GameObject* mover = Ball("mover", {-2, 0}, 0.5f, BodyType::Kinematic);
  mover->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});  // 0.1 per step
  GameObject* post = Ball("post", {0, 0}, 0.5f, BodyType::Static);
  Log(mover, "m");
  Log(post, "p");

  Step(60);
  EXPECT_EQ(Count(events, "m.CollisionEnter post"), 1);
  EXPECT_EQ(Count(events, "p.CollisionEnter mover"), 1);
  EXPECT_EQ(Count(events, "m.CollisionExit post"), 1);
  EXPECT_EQ(Count(events, "p.CollisionExit mover"), 1);
  // Centres closer than 1 from x = -1 to x = 1: 20 steps of 0.1, the first one a begin.
  int stays = Count(events, "m.CollisionStay post");
  EXPECT_GE(stays, 17);
  EXPECT_LE(stays, 20);
  // Order on each side: begin, stays, end.
  auto first = std::find(events.begin(), events.end(), "m.CollisionEnter post");
  auto stay = std::find(events.begin(), events.end(), "m.CollisionStay post");
  auto exit = std::find(events.begin(), events.end(), "m.CollisionExit post");
  EXPECT_LT(first, stay);
  EXPECT_LT(stay, exit);
  EXPECT_EQ(physics->contactCount(), 0);
}

// A circle's offset moves the circle: a bullet passing the offset centre hits, one passing the
// body's own centre by more than the radii misses.
TEST_F(ContactsTest, CircleContactsUseTheColliderOffset) {
  struct Case {
    float y;
    bool hits;
  } cases[] = {{0.55f, true}, {0.7f, true}, {-0.2f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    events.clear();
    GameObject* monster = Ball("monster", {3, 0}, 0.3f, BodyType::Dynamic);
    monster->GetComponent<CircleCollider2D>()->SetOffset({0, 0.35f});
    GameObject* bullet = Ball("bullet", {0, c.y}, 0.14f, BodyType::Kinematic);
    bullet->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    bullet->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    Log(bullet, "b");
    Step(60);
    EXPECT_EQ(Count(events, "b.TriggerEnter monster"), c.hits ? 1 : 0);
    monster->Destroy();
    bullet->Destroy();
    Step();
  }
}

// Lasting contacts are told only to objects with a stay hook; begin and end reach everyone.
TEST_F(ContactsTest, StaysGoOnlyToObjectsThatHearThem) {
  GameObject* mover = Ball("mover", {-2, 0}, 0.5f, BodyType::Kinematic);
  mover->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  GameObject* post = Ball("post", {0, 0}, 0.5f, BodyType::Static);
  std::vector<std::string> postEvents;
  post->AddComponent<BeginEndLog>()->events = &postEvents;
  Log(mover, "m");
  Step(60);
  EXPECT_EQ(postEvents, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_GE(Count(events, "m.CollisionStay post"), 17);
  EXPECT_FALSE(BeginEndLog::StaticType().hasStayHooks);
  EXPECT_TRUE(BeginEndLog::StaticType().hasContactHooks);
}

TEST_F(ContactsTest, TriggersReportTriggerContactsAndNeverPush) {
  GameObject* a = Ball("a", {0, 0}, 0.5f, BodyType::Dynamic);
  GameObject* b = Ball("b", {0.5f, 0}, 0.5f, BodyType::Dynamic);
  b->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
  Log(a, "a");
  Step(3);
  EXPECT_EQ(Count(events, "a.TriggerEnter b"), 1);
  EXPECT_EQ(Count(events, "a.TriggerStay b"), 2);
  EXPECT_EQ(Count(events, "a.CollisionEnter b"), 0);
  EXPECT_EQ(a->transform().position().x, 0.0f);  // not pushed
  EXPECT_TRUE(a->GetComponent<ContactLog>()->last.isTrigger);

  // Turning the trigger into a solid collider ends the trigger contact and begins a solid one.
  events.clear();
  b->GetComponent<CircleCollider2D>()->SetIsTrigger(false);
  Step();
  EXPECT_EQ(Count(events, "a.TriggerExit b"), 1);
  EXPECT_EQ(Count(events, "a.CollisionEnter b"), 1);
}

TEST_F(ContactsTest, SolidContactsPushDynamicBodiesApart) {
  GameObject* a = Ball("a", {0, 0}, 0.5f, BodyType::Dynamic);
  GameObject* b = Ball("b", {0.5f, 0}, 0.5f, BodyType::Dynamic);
  Step();
  float gap = b->transform().position().x - a->transform().position().x;
  EXPECT_NEAR(gap, 1.0f, 1e-4f);
}

// The collider's own object still hears of the end when only the collider is switched off.
TEST_F(ContactsTest, DisablingAColliderEndsItsContactsAtOnce) {
  GameObject* a = Ball("a", {0, 0}, 0.5f, BodyType::Kinematic);
  GameObject* b = Ball("b", {0.6f, 0}, 0.5f, BodyType::Static);
  Log(a, "a");
  Log(b, "b");
  Step(2);
  events.clear();
  b->GetComponent<CircleCollider2D>()->SetEnabled(false);
  EXPECT_EQ(events, (std::vector<std::string>{"a.CollisionExit b", "b.CollisionExit a"}));
  events.clear();
  Step(2);
  EXPECT_TRUE(events.empty());
  b->GetComponent<CircleCollider2D>()->SetEnabled(true);
  Step();
  EXPECT_EQ(Count(events, "a.CollisionEnter b"), 1);
}

// A pooled object: deactivated (its contacts end, it hears nothing itself) and taken again at
// a place where it already overlaps: the contact begins afresh.
TEST_F(ContactsTest, DeactivationEndsContactsAndReactivationBeginsThemAgain) {
  GameObject* hero = Ball("hero", {0, 0}, 0.5f, BodyType::Kinematic);
  GameObject* gem = Ball("gem", {0.5f, 0}, 0.2f, BodyType::Static, "Pick");
  gem->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
  Log(hero, "h");
  Log(gem, "g");
  Step(2);
  events.clear();
  gem->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"h.TriggerExit gem"}));
  events.clear();
  gem->transform().SetPosition({-0.4f, 0.1f, 0});
  gem->SetActive(true);
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"h.TriggerEnter gem", "g.TriggerEnter hero"}));
}

// Counts, as its object is switched off, the colliders physics still finds around it.
class SwitchOffProbe : public engine::Component {
  ENGINE_COMPONENT(SwitchOffProbe, engine::Component)
 public:
  PhysicsWorld2D* physics = nullptr;
  int found = -1;
  void OnDisable() override {
    std::vector<Collider2D*> around;
    found = physics->OverlapCircleAll({0, 0}, 1, around);
  }
};

// A pool's return of a moving object: its body goes first, and neither its own collider nor its
// child's is left behind as a static one, for a hook later in the same pass or for later
// queries. Taken again elsewhere, both move with the body.
TEST_F(ContactsTest, ABodySwitchedOffWithItsCollidersLeavesNoneBehind) {
  GameObject* bullet = Object("bullet", {0, 0});
  bullet->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
  auto* probe = bullet->AddComponent<SwitchOffProbe>();
  probe->physics = physics;
  bullet->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  GameObject* tip = Object("tip", {0.3f, 0});
  tip->transform().SetParent(&bullet->transform());
  tip->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  Step();
  std::vector<Collider2D*> found;
  ASSERT_EQ(physics->OverlapCircleAll({0, 0}, 1, found), 2);

  bullet->SetActive(false);
  EXPECT_EQ(probe->found, 0);
  EXPECT_EQ(physics->OverlapCircleAll({0, 0}, 1, found), 0);
  EXPECT_EQ(physics->colliderCount(), 0);
  EXPECT_EQ(physics->bodyCount(), 0);

  bullet->transform().SetPosition({5, 0, 0});
  bullet->SetActive(true);
  bullet->GetComponent<Rigidbody2D>()->SetVelocity({60, 0});  // 1 per step
  Step();
  EXPECT_EQ(physics->OverlapCircleAll({0, 0}, 1, found), 0);
  EXPECT_EQ(physics->OverlapCircleAll({6, 0}, 0.05f, found), 1);
  EXPECT_EQ(physics->OverlapCircleAll({6.3f, 0}, 0.05f, found), 1);
  EXPECT_EQ(physics->colliderCount(), 2);
}

TEST_F(ContactsTest, DestroyingAnObjectEndsItsContacts) {
  GameObject* a = Ball("a", {0, 0}, 0.5f, BodyType::Kinematic);
  GameObject* b = Ball("b", {0.6f, 0}, 0.5f, BodyType::Static);
  Log(a, "a");
  Step();
  events.clear();
  b->Destroy();
  Step();  // destruction happens at the end of this frame
  EXPECT_EQ(Count(events, "a.CollisionExit b"), 1);
  events.clear();
  Step();
  EXPECT_TRUE(events.empty());
}

// Stops its object when a contact begins (a monster dying, a bullet going back to its pool).
class Vanish : public engine::Component {
  ENGINE_COMPONENT(Vanish, engine::Component)
 public:
  void OnCollisionEnter2D(const Collision2D&) override { gameObject()->SetActive(false); }
};

// Components after the one that switched the object off hear nothing more; the other side is
// told the contact began and then that it ended, in that order.
TEST_F(ContactsTest, DeactivationInsideACallbackStopsDeliveryToThatObjectOnly) {
  for (bool bulletFirst : {true, false}) {
    SCOPED_TRACE(bulletFirst);
    events.clear();
    GameObject* bullet = nullptr;
    GameObject* monster = nullptr;
    // The collider registered first owns the pair and is told first.
    if (bulletFirst) {
      bullet = Ball("bullet", {0, 0}, 0.2f, BodyType::Kinematic);
      monster = Ball("monster", {0.3f, 0}, 0.3f, BodyType::Dynamic);
    } else {
      monster = Ball("monster", {0.3f, 0}, 0.3f, BodyType::Dynamic);
      bullet = Ball("bullet", {0, 0}, 0.2f, BodyType::Kinematic);
    }
    Log(bullet, "before");
    bullet->AddComponent<Vanish>();
    Log(bullet, "after");
    Log(monster, "m");
    Step();
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_EQ(Count(events, "before.CollisionEnter monster"), 1);
    EXPECT_EQ(Count(events, "after.CollisionEnter monster"), 0);
    EXPECT_EQ(Count(events, "before.CollisionExit monster"), 0);  // its object is off
    auto enter = std::find(events.begin(), events.end(), "m.CollisionEnter bullet");
    auto exit = std::find(events.begin(), events.end(), "m.CollisionExit bullet");
    ASSERT_NE(enter, events.end());
    ASSERT_NE(exit, events.end());
    EXPECT_LT(enter, exit);
    Step(2);  // and nothing more, without a crash
    EXPECT_EQ(Count(events, "m.CollisionExit bullet"), 1);
    bullet->Destroy();
    monster->Destroy();
    Step();
  }
}

// Two bullets hit the same monster in one step; the first kills it (switches it off) from the
// bullet's side. The second contact of the dead monster is dropped without a crash.
class KillOther : public engine::Component {
  ENGINE_COMPONENT(KillOther, engine::Component)
 public:
  void OnCollisionEnter2D(const Collision2D& c) override { c.gameObject->SetActive(false); }
};

TEST_F(ContactsTest, AnObjectSwitchedOffByAnotherLosesItsPendingContacts) {
  GameObject* first = Ball("first", {-0.3f, 0}, 0.1f, BodyType::Kinematic);
  GameObject* second = Ball("second", {0.3f, 0}, 0.1f, BodyType::Kinematic);
  GameObject* monster = Ball("monster", {0, 0}, 0.3f, BodyType::Static);
  first->AddComponent<KillOther>();
  Log(first, "first");
  Log(second, "second");
  Step();
  EXPECT_FALSE(monster->activeSelf());
  EXPECT_EQ(Count(events, "first.CollisionEnter monster"), 1);
  EXPECT_EQ(Count(events, "first.CollisionExit monster"), 1);
  EXPECT_EQ(Count(events, "second.CollisionEnter monster"), 0);
  EXPECT_EQ(Count(events, "second.CollisionExit monster"), 0);
  Step();
}

TEST_F(ContactsTest, RecordsCarryBothSidesAndANormalPointingAwayFromTheOther) {
  GameObject* hero = Ball("hero", {0, 0}, 0.5f, BodyType::Kinematic, "Player");
  hero->SetTag("Player");
  GameObject* monster = Ball("monster", {0.8f, 0}, 0.5f, BodyType::Static, "Monster");
  monster->SetTag("Enemy");
  ContactLog* heroLog = Log(hero, "h");
  ContactLog* monsterLog = Log(monster, "m");
  Step();
  const Collision2D& h = heroLog->last;
  EXPECT_EQ(h.collider, monster->GetComponent<CircleCollider2D>());
  EXPECT_EQ(h.otherCollider, hero->GetComponent<CircleCollider2D>());
  EXPECT_EQ(h.gameObject, monster);
  EXPECT_TRUE(h.gameObject->CompareTag("Enemy"));
  EXPECT_EQ(h.gameObject->layer(), Layer("Monster"));
  EXPECT_EQ(h.rigidbody, nullptr);
  EXPECT_EQ(h.otherRigidbody, hero->GetComponent<Rigidbody2D>());
  ASSERT_EQ(h.contactCount, 1);
  EXPECT_NEAR(h.GetContact(0).normal.x, -1.0f, 1e-5f);  // the hero is pushed away, to -x
  EXPECT_NEAR(h.GetContact(0).point.x, 0.4f, 1e-5f);
  EXPECT_NEAR(h.GetContact(0).separation, -0.2f, 1e-5f);
  const Collision2D& m = monsterLog->last;
  EXPECT_EQ(m.gameObject, hero);
  EXPECT_NEAR(m.GetContact(0).normal.x, 1.0f, 1e-5f);
  // A plain value: a copy outlives the callback.
  Collision2D copy = h;
  engine::ContactPoint2D buffer[1];
  EXPECT_EQ(copy.GetContacts(buffer), 1);
  EXPECT_EQ(buffer[0].point, h.GetContact(0).point);
}

// Objects made only of physics components have nobody to tell; a component added later to one
// of them, while it touches another, hears the contact begin at the next step.
TEST_F(ContactsTest, AListenerAddedWhileTouchingHearsTheContactBegin) {
  GameObject* a = Ball("a", {0, 0}, 0.5f, BodyType::Kinematic);
  Ball("b", {0.6f, 0}, 0.5f, BodyType::Static);
  Step(3);
  EXPECT_EQ(physics->contactCount(), 0);
  Log(a, "a");
  Step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"a.CollisionEnter b", "a.CollisionStay b"}));
  EXPECT_EQ(physics->contactCount(), 1);
}

TEST_F(ContactsTest, ContactsNeedABodyThatMoves) {
  GameObject* a = Ball("a", {0, 0}, 0.5f, BodyType::Static);
  GameObject* b = Ball("b", {0.5f, 0}, 0.5f, BodyType::Static);
  Log(a, "a");
  b->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Static);
  Step(2);
  EXPECT_TRUE(events.empty());
  b->GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
  Step();
  EXPECT_EQ(Count(events, "a.CollisionEnter b"), 1);
}

// Tearing a scene down ends its contacts without callbacks (the objects are going anyway).
TEST_F(ContactsTest, SceneUnloadsEndContactsSilently) {
  world.SetSceneBuilder([this](engine::World&, std::string_view) {
    Ball("fresh", {50, 0}, 0.5f, BodyType::Kinematic);
    return true;
  });
  GameObject* a = Ball("a", {0, 0}, 0.5f, BodyType::Kinematic);
  Ball("b", {0.6f, 0}, 0.5f, BodyType::Static);
  Log(a, "a");
  Step();
  events.clear();
  world.LoadScene("Next");
  Step();  // the step still runs; the scene goes at the end of the frame
  EXPECT_EQ(events, (std::vector<std::string>{"a.CollisionStay b"}));
  EXPECT_EQ(physics->colliderCount(), 1);
  events.clear();
  Ball("c", {50.5f, 0}, 0.5f, BodyType::Static);
  Log(world.Find("fresh"), "f");
  Step(2);  // the next scene's contacts are told as usual
  EXPECT_EQ(events.front(), "f.CollisionEnter c");
}

// The same scene built twice gives the same callbacks in the same order.
TEST_F(ContactsTest, DeliveryOrderIsDeterministic) {
  auto run = [](std::vector<std::string>& out) {
    engine::World world;
    auto* physics = world.AddSystem(std::make_unique<PhysicsWorld2D>());
    (void)physics;
    engine::Random::Seed(7);
    for (int i = 0; i < 40; ++i) {
      GameObject* go = world.CreateObject("b" + std::to_string(i));
      go->transform().SetPosition(
          {engine::Random::Range(-2.0f, 2.0f), engine::Random::Range(-2.0f, 2.0f), 0});
      go->AddComponent<Rigidbody2D>();
      go->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
      auto* log = go->AddComponent<ContactLog>();
      log->events = &out;
      log->label = go->name();
    }
    double now = 0;
    for (int i = 0; i < 10; ++i) world.RunFrame(0.02f, now += 0.02);
  };
  std::vector<std::string> first, second;
  run(first);
  run(second);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

// Every callback checks that, for its component and the pair of colliders, a contact begins
// before it stays or ends and ends once; and then does something rough to the scene. (A
// component whose object goes dark hears no more of its contacts: it forgets them.)
struct Ledger {
  std::map<std::tuple<const void*, const void*, const void*>, int> open;
  int errors = 0;
  int calls = 0;
};

class Chaos : public engine::Component {
  ENGINE_COMPONENT(Chaos, engine::Component)
 public:
  Ledger* ledger = nullptr;

  void OnCollisionEnter2D(const Collision2D& c) override { Track(c, +1); }
  void OnCollisionStay2D(const Collision2D& c) override { Track(c, 0); }
  void OnCollisionExit2D(const Collision2D& c) override { Track(c, -1); }
  void OnTriggerEnter2D(const Collision2D& c) override { Track(c, +1); }
  void OnTriggerStay2D(const Collision2D& c) override { Track(c, 0); }
  void OnTriggerExit2D(const Collision2D& c) override { Track(c, -1); }
  void OnDisable() override {
    std::erase_if(ledger->open,
                  [this](const auto& entry) { return std::get<0>(entry.first) == this; });
  }

 private:
  void Track(const Collision2D& c, int change) {
    ++ledger->calls;
    int& open = ledger->open[{this, c.otherCollider, c.collider}];
    bool ok = change > 0 ? open == 0 : open == 1;
    if (!ok) ++ledger->errors;
    open += change;
    Mischief(c);
  }
  void Mischief(const Collision2D& c) {
    switch (engine::Random::Range(0, 40)) {
      case 0: gameObject()->SetActive(false); break;
      case 1: c.gameObject->SetActive(false); break;
      case 2: c.collider->SetEnabled(!c.collider->enabled()); break;
      case 3: c.otherCollider->SetIsTrigger(!c.otherCollider->isTrigger()); break;
      case 4:
        c.gameObject->transform().SetPosition({engine::Random::Range(-3.0f, 3.0f), 0, 0});
        break;
      case 5: c.gameObject->Destroy(); break;
      case 6:
        if (auto* rb = gameObject()->GetComponent<Rigidbody2D>()) rb->SetEnabled(!rb->enabled());
        break;
      case 7:
        if (auto* circle = dynamic_cast<CircleCollider2D*>(c.otherCollider)) {
          circle->SetRadius(engine::Random::Range(0.1f, 0.8f));
        }
        break;
      case 8:
        if (auto* rb = gameObject()->GetComponent<Rigidbody2D>()) {
          rb->SetBodyType(static_cast<BodyType>(engine::Random::Range(0, 3)));
        }
        break;
      case 9:
        if (auto* rb = c.gameObject->GetComponent<Rigidbody2D>())
          rb->SetSimulated(!rb->simulated());
        break;
      case 10: c.gameObject->SetLayer(engine::Random::Range(0, 4)); break;
      case 11: transform().SetParent(&c.gameObject->transform()); break;
      case 12: transform().SetParent(nullptr); break;
      case 13: gameObject()->AddComponent<CircleCollider2D>()->SetRadius(0.3f); break;
      case 14: c.collider->SetOffset({engine::Random::Range(-0.5f, 0.5f), 0}); break;
      case 15:
        if (c.rigidbody) c.rigidbody->MovePosition({engine::Random::Range(-3.0f, 3.0f), 0});
        break;
      default: break;
    }
  }
};

TEST_F(ContactsTest, RoughCallbacksKeepEveryContactBalancedAndNeverCrash) {
  static Ledger ledger;  // outlives the world, whose teardown still switches the objects off
  ledger = Ledger{};
  engine::Random::Seed(99);
  std::vector<GameObject*> all;
  for (int i = 0; i < 60; ++i) {
    BodyType type =
        i % 3 == 0 ? BodyType::Kinematic : (i % 3 == 1 ? BodyType::Dynamic : BodyType::Static);
    GameObject* go =
        Ball("b", {engine::Random::Range(-3.0f, 3.0f), engine::Random::Range(-3.0f, 3.0f)},
             engine::Random::Range(0.2f, 0.7f), type);
    if (i % 5 == 0) go->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    go->AddComponent<Chaos>()->ledger = &ledger;
    go->AddComponent<Chaos>()->ledger = &ledger;
    all.push_back(go);
  }
  std::vector<engine::Ref<GameObject>> refs(all.begin(), all.end());
  for (int step = 0; step < 200; ++step) {
    // Bring back what was switched off, shake the bodies.
    for (const auto& ref : refs) {
      GameObject* go = ref.Get();
      if (!go) continue;
      if (!go->activeSelf() && engine::Random::Range(0, 3) == 0) go->SetActive(true);
      if (auto* rb = go->GetComponent<Rigidbody2D>()) {
        rb->SetVelocity({engine::Random::Range(-3.0f, 3.0f), engine::Random::Range(-3.0f, 3.0f)});
      }
    }
    Step();
  }
  EXPECT_GT(ledger.calls, 500);
  EXPECT_EQ(ledger.errors, 0);
}

// Contacts in a crowded scene of small and large colliders on several layers (passive entries
// lying among moving ones, cells holding layers that touch nothing there) are exactly the
// overlapping pairs whose layers touch and of which one moves; still so after colliders change
// layer in place and others are moved.
TEST_F(ContactsTest, ContactsMatchBruteForceInACrowdedLayeredScene) {
  constexpr int kLayers = 5;
  constexpr int kCount = 400;
  for (uint32_t seed : {3u, 17u}) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    engine::LayerMatrix matrix = engine::LayerMatrix::Empty();
    for (int a = 0; a < kLayers; ++a) {
      for (int b = a; b < kLayers; ++b) matrix.SetTouch(a, b, engine::Random::Range(0, 3) == 0);
    }
    physics->SetLayerMatrix(matrix);
    struct Placed {
      GameObject* go;
      float radius;
      bool moves;
    };
    std::vector<Placed> balls;
    for (int i = 0; i < kCount; ++i) {
      const bool large = engine::Random::Range(0, 40) == 0;
      const float radius =
          large ? engine::Random::Range(1.5f, 9.0f) : engine::Random::Range(0.1f, 0.5f);
      const bool moves = engine::Random::Range(0, 3) == 0;
      GameObject* go =
          Ball(std::to_string(i).c_str(),
               {engine::Random::Range(-6.0f, 6.0f), engine::Random::Range(-6.0f, 6.0f)}, radius,
               moves ? BodyType::Kinematic : BodyType::Static);
      go->SetLayer(engine::Random::Range(0, kLayers));
      go->GetComponent<CircleCollider2D>()->SetIsTrigger(engine::Random::Range(0, 2) == 0);
      Log(go, std::to_string(i));
      balls.push_back({go, radius, moves});
    }
    using Pairs = std::set<std::pair<int, int>>;
    // Pairs within a hair of touching may go either way; they are left out of both sides.
    auto expected = [&](Pairs& unsure) {
      Pairs pairs;
      for (int i = 0; i < kCount; ++i) {
        for (int j = i + 1; j < kCount; ++j) {
          const Placed &a = balls[i], &b = balls[j];
          if (!(a.moves || b.moves) || !matrix.Touches(a.go->layer(), b.go->layer())) continue;
          const float gap =
              Vec2::Distance(a.go->transform().position().xy(), b.go->transform().position().xy()) -
              a.radius - b.radius;
          if (std::fabs(gap) < 1e-3f) {
            unsure.insert({i, j});
          } else if (gap < 0) {
            pairs.insert({i, j});
          }
        }
      }
      return pairs;
    };
    // The contacts touching in the last step, from both sides' enters and stays.
    auto heard = [&](const Pairs& unsure) {
      Pairs pairs;
      for (const std::string& e : events) {
        if (e.find("Exit") != std::string::npos) continue;
        const int self = std::stoi(e.substr(0, e.find('.')));
        const int other = std::stoi(e.substr(e.find(' ') + 1));
        const std::pair<int, int> pair{std::min(self, other), std::max(self, other)};
        if (!unsure.count(pair)) pairs.insert(pair);
      }
      return pairs;
    };
    Step();
    Pairs unsure;
    Pairs want = expected(unsure);
    EXPECT_GT(want.size(), 50u);
    EXPECT_EQ(heard(unsure), want);
    for (int i = 0; i < kCount; i += 3) balls[i].go->SetLayer(engine::Random::Range(0, kLayers));
    for (int i = 1; i < kCount; i += 7) {
      balls[i].go->transform().SetPosition(
          {engine::Random::Range(-6.0f, 6.0f), engine::Random::Range(-6.0f, 6.0f), 0});
    }
    events.clear();
    Step();
    unsure.clear();
    want = expected(unsure);
    EXPECT_EQ(heard(unsure), want);
    for (const Placed& b : balls) b.go->Destroy();
    Step();
    events.clear();
  }
}

}  // namespace
}  // namespace physics_test
