/*
 * Records pointer, selection, submit and cancel callbacks as words in one string, each followed by
 * a space, so a test can compare a whole sequence such as "down up click1 " in a single check.
 */
#pragma once

#include <string>

#include "engine/ui/ui_behaviour.h"

namespace engine::test {

// Writes down the UI events its object gets ("enter", "down", "click2" for a double click).
class EventProbe : public UiBehaviour {
  ENGINE_COMPONENT(EventProbe, UiBehaviour)
 public:
  // Returned as the handled events, so a test can clear bits to make the object stop declaring
  // some of them. By default it names every callback overridden below.
  uint32_t mask = kPointerEnter | kPointerExit | kPointerDown | kPointerUp | kPointerClick |
                  kSelect | kDeselect | kSubmit | kCancel;
  std::string log;

  uint32_t handledEvents() const override { return mask; }
  void OnPointerEnter(PointerEventData&) override { log += "enter "; }
  void OnPointerExit(PointerEventData&) override { log += "exit "; }
  void OnPointerDown(PointerEventData&) override { log += "down "; }
  void OnPointerUp(PointerEventData&) override { log += "up "; }
  void OnPointerClick(PointerEventData& e) override {
    log += "click" + std::to_string(e.clickCount) + " ";
  }
  void OnSelect() override { log += "select "; }
  void OnDeselect() override { log += "deselect "; }
  void OnSubmit() override { log += "submit "; }
  void OnCancel() override { log += "cancel "; }
};

}  // namespace engine::test
