#pragma once

#include <string>

#include "engine/data/archive.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

// A screen button that presses a named on-screen control while a pointer holds it, so actions
// bound to "OnScreen/<control>" fire from touch play (the skill button, for example). It feeds
// the input system like a device: the press counts from the next input update.
class OnScreenButton : public UiBehaviour {
  ENGINE_COMPONENT(OnScreenButton, UiBehaviour)
 public:
  std::string control = "Skill";

  void Fields(Archive& a) override;
  void OnDisable() override;
  bool pressed() const { return pressed_; }

  uint32_t handledEvents() const override { return kPointerDown | kPointerUp; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 private:
  void Send(bool down);
  bool pressed_ = false;
};

}  // namespace engine
