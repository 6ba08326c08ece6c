#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {
class Archive;
class GameObject;
}  // namespace engine

namespace corvel {

// Blinks a full-screen panel a number of times, 0.05 s on and 0.05 s off in real time.
class ScreenFlash : public engine::Component {
  ENGINE_COMPONENT(ScreenFlash, engine::Component)
 public:
  static constexpr float kBlinkSeconds = 0.05f;
  // With the options' shake switched off the flashes stay, this faint, so a hit still reads
  // without a bright blink.
  static constexpr float kReducedAlpha = 0.35f;
  // The options' camera-shake switch (one setting for shakes and bright flashes).
  static inline bool FullStrength = true;

  // Shown by switching it on.
  engine::Ref<engine::GameObject> flashPanel;

  void Fields(engine::Archive& a) override;

  // Ignored while a flash runs, so the running one still ends with the panel hidden.
  void Flash(int numTimes);
  bool flashing() const;

 private:
  engine::Routine FlashRoutine(int numTimes);
  // Shows or hides the panel; a shown one takes the current strength.
  void ShowPanel(bool shown);

  engine::RoutineHandle _flashRoutine;
};

}  // namespace corvel
