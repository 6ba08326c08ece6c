#include "game/battle/game_timer.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/time/time.h"
#include "game/core/notification_center.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(GameTimer)

namespace {
constexpr std::array<std::string_view, 10> kDigits{"0", "1", "2", "3", "4",
                                                   "5", "6", "7", "8", "9"};
}  // namespace

void GameTimer::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("timeLimit", timeLimit);
}

void GameTimer::Awake() {
  if (!SharedInstance) SharedInstance = this;
  TimerStr = {"0", "0", ":", "0", "0"};
}

void GameTimer::OnDestroy() {
  if (SharedInstance == this) SharedInstance = nullptr;
}

void GameTimer::Update() {
  if (!_isPlaying) return;
  timer += engine::Time::deltaTime();
  // A limit below 0 was never set: a battle without a map runs until the hero dies.
  if (hasTimeLimit() && timer >= timeLimit) {
    PostNotification(this, TimeLimitNotification);
    timer = timeLimit;
  }
}

std::string GameTimer::TimeToString() const {
  int minutes = static_cast<int>(std::floor(timer / 60));
  int seconds = static_cast<int>(std::floor(std::fmod(timer, 60.0f)));
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

const std::array<std::string, 5>& GameTimer::TimeRemainingToString() {
  // Never below zero: the timer stops at the limit, and a battle without one shows 00:00.
  int remaining = hasTimeLimit() ? std::max(0, static_cast<int>(std::floor(timeLimit - timer))) : 0;
  int minutes = std::min(remaining / 60, 99);
  int seconds = remaining % 60;
  TimerStr[0] = kDigits[minutes / 10];
  TimerStr[1] = kDigits[minutes % 10];
  TimerStr[3] = kDigits[seconds / 10];
  TimerStr[4] = kDigits[seconds % 10];
  return TimerStr;
}

}  // namespace corvel::Core
