#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"
#include "game/core/stat_change.h"

namespace engine {
class Archive;
}

namespace corvel::Player {
class PlayerController;
}

namespace corvel {

class StatsHolder;

// Authored stat changes that can be switched on and off on the hero, wired to trigger events on
// the template it rides on. Each ApplyBuff adds one stack of the changes: flat amounts and positive
// fractions (a reduction is not a buff and is skipped both ways).
class BuffPlayerStats : public engine::Component {
  ENGINE_COMPONENT(BuffPlayerStats, engine::Component)
 public:
  std::vector<StatChange> statChanges;
  engine::Ref<Player::PlayerController> player;
  StatsHolder* stats = nullptr;

  void Fields(engine::Archive& a) override;
  void Start() override;

  void AddStack();
  void RemoveStacks();
  void ApplyBuff();
  void RemoveBuff();

  int32_t stacks() const { return _stacks; }

 protected:
  int32_t _stacks = 0;

 private:
  void Change(int sign);
  bool FindPlayer();
};

// A buff that is either on or off, whatever number of causes switch it.
class NonStackingBuff : public BuffPlayerStats {
  ENGINE_COMPONENT(NonStackingBuff, BuffPlayerStats)
 public:
  void ApplyNonStackBuff();
  void RemoveNonStackBuff();
  bool isActive() const { return _isActive; }

 private:
  bool _isActive = false;
};

// Lasts `duration` seconds (scaled) from the latest activation, applied once however often it is
// activated meanwhile.
class TemporaryRefreshingBuff : public BuffPlayerStats {
  ENGINE_COMPONENT(TemporaryRefreshingBuff, BuffPlayerStats)
 public:
  int32_t duration = 0;

  void Fields(engine::Archive& a) override;
  // Switching the template off stops the timer, so what it applied is taken back then.
  void OnDisable() override;

  void Activate();
  bool running() const { return _running; }

 private:
  engine::Routine Run();

  engine::RoutineHandle _routine;
  bool _running = false;
  float _timer = 0;
};

// Every activation is a stack of its own that ends `duration` seconds (scaled) later.
class TemporaryStackingBuff : public BuffPlayerStats {
  ENGINE_COMPONENT(TemporaryStackingBuff, BuffPlayerStats)
 public:
  int32_t duration = 0;

  void Fields(engine::Archive& a) override;
  // Switching the template off stops the timers, so their stacks are taken back then.
  void OnDisable() override;

  void Activate();
  int32_t activeStacks() const { return _timed; }

 private:
  engine::Routine Stack();

  int32_t _timed = 0;
};

}  // namespace corvel
