/*
 * Checks the order and the guards of state changes by recording each call in one shared list.
 * Recording states write their type name and the step into it, and the State base supplies the
 * listener steps from within Enter and Exit. The fixture empties the list and puts a machine on a
 * fresh world before each test. States are components on the machine's own object, which lets a
 * state find its machine and lets tests count how many were made.
 */
#include "game/core/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"

namespace corvel {
namespace {

// Global to the file, so entries outlive a test; SetUp clears it to keep one test's calls out of
// the next.
std::vector<std::string> trace;

class Machine : public StateMachine {
  ENGINE_COMPONENT(Machine, StateMachine)
};

// Records its transitions; optionally asks for another state from inside them.
class Recording : public State {
  ENGINE_COMPONENT(Recording, State)
 public:
  int visits = 0;
  // Plain function pointers, so only lambdas without captures fit. Null means that no request is
  // made.
  void (*onEnter)(Recording&) = nullptr;
  void (*onExit)(Recording&) = nullptr;
  // The name is noted before the base call, which puts Enter ahead of Add in the trace. The hook
  // runs last, with listeners in place but the transition still under way.
  void Enter() override {
    ++visits;
    trace.push_back(std::string(GetType().name) + ".Enter");
    State::Enter();
    if (onEnter) onEnter(*this);
  }
  // Mirrors Enter: the hook fires after the listeners are gone, while the machine is still between
  // two states.
  void Exit() override {
    trace.push_back(std::string(GetType().name) + ".Exit");
    State::Exit();
    if (onExit) onExit(*this);
  }

 protected:
  void AddListeners() override { trace.push_back(std::string(GetType().name) + ".Add"); }
  void RemoveListeners() override { trace.push_back(std::string(GetType().name) + ".Remove"); }
};

class First : public Recording {
  ENGINE_COMPONENT(First, Recording)
};
class Second : public Recording {
  ENGINE_COMPONENT(Second, Recording)
};
// Derives from Second so that a lookup accepting subclasses would mix the two up.
class SecondVariant : public Second {
  ENGINE_COMPONENT(SecondVariant, Second)
};

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    trace.clear();
    machine = world.CreateObject("machine")->AddComponent<Machine>();
  }
  engine::World world;
  Machine* machine = nullptr;
};

TEST_F(StateMachineTest, ChangingStateExitsTheOldAndEntersTheNew) {
  machine->ChangeState<First>();
  machine->ChangeState<Second>();
  EXPECT_EQ(trace, (std::vector<std::string>{"First.Enter", "First.Add", "First.Exit",
                                             "First.Remove", "Second.Enter", "Second.Add"}));
  EXPECT_EQ(machine->CurrentState(), machine->GetState<Second>());
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateDoesNothing) {
  machine->ChangeState<First>();
  trace.clear();
  machine->ChangeState<First>();
  machine->SetCurrentState(machine->CurrentState());
  EXPECT_TRUE(trace.empty());
  // Leaving First for no state runs its exit steps, so the trace is cleared again before the next
  // check.
  machine->SetCurrentState(nullptr);
  trace.clear();
  machine->SetCurrentState(nullptr);  // none to none
  EXPECT_TRUE(trace.empty());
}

TEST_F(StateMachineTest, ChangeRequestedDuringATransitionIsIgnored) {
  struct Case {
    const char* where;
    bool fromEnter;
  };
  // The request comes once from the state being entered and once from the state being left. Each
  // case gets its own world, so visit counts start at zero.
  for (const Case& c : {Case{"Enter", true}, Case{"Exit", false}}) {
    engine::World local;
    auto* m = local.CreateObject("m")->AddComponent<Machine>();
    m->ChangeState<First>();
    auto requestSecondVariant = [](Recording& state) {
      state.GetComponent<Machine>()->ChangeState<SecondVariant>();
    };
    if (c.fromEnter) {
      // Second has not been entered yet; GetState makes it on demand, so the hook is in place
      // before the transition.
      m->GetState<Second>()->onEnter = requestSecondVariant;
    } else {
      m->GetState<First>()->onExit = requestSecondVariant;
    }
    m->ChangeState<Second>();
    EXPECT_EQ(m->CurrentState(), m->GetState<Second>()) << c.where;
    EXPECT_EQ(m->GetState<SecondVariant>()->visits, 0) << c.where;
    // The guard must be released after an ignored request, or each later change would be refused
    // too.
    EXPECT_FALSE(m->inTransition()) << c.where;
  }
}

TEST_F(StateMachineTest, StatesAreMadeOncePerExactTypeAndKeepTheirFields) {
  engine::GameObject* go = machine->gameObject();
  // The object already carries other components, so only growth is compared: one more after
  // Second, two after First, and still two on the return to Second.
  size_t before = go->components().size();
  machine->ChangeState<Second>();
  EXPECT_EQ(go->components().size(), before + 1);
  machine->ChangeState<First>();
  machine->ChangeState<Second>();
  EXPECT_EQ(go->components().size(), before + 2);
  EXPECT_EQ(machine->GetState<Second>()->visits, 2);
  // A derived state is a state of its own, not the base one found again.
  EXPECT_NE(static_cast<Second*>(machine->GetState<SecondVariant>()), machine->GetState<Second>());
}

TEST_F(StateMachineTest, DestroyedStateRemovesItsListeners) {
  machine->ChangeState<First>();
  trace.clear();
  // The state shares the machine's object, so this destroys both. The work is done at the flush,
  // and the trace shows that listeners come off without a call to Exit.
  machine->GetState<First>()->gameObject()->Destroy();
  world.FlushEndOfFrame();
  EXPECT_EQ(trace, std::vector<std::string>{"First.Remove"});
}

}  // namespace
}  // namespace corvel
