#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/object/component.h"

namespace engine {
class Archive;
}

namespace corvel::Core {

// The run's clock: counts scaled time (it stands still while paused) and announces the map's
// time limit every frame once it is reached, until stopped.
class GameTimer : public engine::Component {
  ENGINE_COMPONENT(GameTimer, engine::Component)
 public:
  static constexpr std::string_view TimeLimitNotification = "GameTimer.TimeLimitNotification";
  static inline GameTimer* SharedInstance = nullptr;

  // The HUD clock's slots: minute tens, minute units, separator, second tens, second units.
  std::array<std::string, 5> TimerStr;
  // Seconds; set from the map when the battle starts. Below 0 the run has no limit.
  float timeLimit = -1;
  float timer = 0;  // seconds elapsed

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Stop() { _isPlaying = false; }
  bool isPlaying() const { return _isPlaying; }
  bool hasTimeLimit() const { return timeLimit >= 0; }
  // "mm:ss" of the time elapsed.
  std::string TimeToString() const;
  // The time left as the HUD's digit slots; changes only the digit slots, never allocates.
  const std::array<std::string, 5>& TimeRemainingToString();

 private:
  bool _isPlaying = true;
};

}  // namespace corvel::Core
