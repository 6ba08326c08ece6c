#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"
#include "engine/input/scripted_input.h"
#include "engine/object/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/menu/ui_behaviours.h"
#include "tests/game/battle/battle_fixture.h"

namespace corvel::Core::test {

// One way of driving the menus: keys only, or a gamepad only (its d-pad or its left stick).
struct MenuDevice {
  const char* name;
  bool gamepad = false;
  bool stick = false;                        // the pad moves with its left stick, not its d-pad
  engine::Key confirm = engine::Key::Enter;  // the key that confirms (Enter or Space)
};

inline constexpr MenuDevice kMenuDevices[] = {
    {"keys with Enter"},
    {"keys with Space", false, false, engine::Key::Space},
    {"gamepad d-pad", true},
    {"gamepad stick", true, true},
};

// Presses what a person presses, through the scripted input, and plays it out. Drives any
// fixture with script(), Play() and Frames(), the battle by default.
template <class World = BattleWorld>
class MenuDriver {
 public:
  MenuDriver(World& battle, const MenuDevice& device) : _battle(battle), _device(device) {
    if (device.gamepad) _pad = battle.script().ConnectGamepad();
  }

  void Up() { Move(engine::Key::Up, engine::GamepadButton::DpadUp, {0, 1}); }
  void Down() { Move(engine::Key::Down, engine::GamepadButton::DpadDown, {0, -1}); }
  void Left() { Move(engine::Key::Left, engine::GamepadButton::DpadLeft, {-1, 0}); }
  void Right() { Move(engine::Key::Right, engine::GamepadButton::DpadRight, {1, 0}); }
  void Confirm() { Press(_device.confirm, engine::GamepadButton::South); }
  void Back() { Press(engine::Key::Escape, engine::GamepadButton::East); }
  void Pause() { Press(engine::Key::Escape, engine::GamepadButton::Start); }

  // The selected object's path below the canvas ("PauseMenu/ResumeButton"), or "".
  std::string Selected() const {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* go = events ? events->currentSelectedGameObject() : nullptr;
    std::string path;
    for (engine::Transform* t = go ? &go->transform() : nullptr; t && t->parent();
         t = t->parent()) {
      path = path.empty() ? std::string(t->gameObject()->name())
                          : std::string(t->gameObject()->name()) + "/" + path;
    }
    return path;
  }
  // The selection shows: the selected control's selection mark is drawn, the tint it wears
  // when selected differs from its resting one, and no other control of the screen is marked.
  bool SelectionShows() const {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* go = events ? events->currentSelectedGameObject() : nullptr;
    auto* selectable = go ? go->GetComponent<engine::Selectable>() : nullptr;
    auto* mark = go ? go->GetComponent<UI::SelectorImage>() : nullptr;
    engine::Graphic* graphic = selectable ? selectable->targetGraphic.Get() : nullptr;
    if (!graphic || !mark || !mark->img || !mark->img->isActiveAndEnabled()) return false;
    std::vector<UI::SelectorImage*> marks;
    go->transform().parent()->gameObject()->GetComponentsInChildren(marks);
    for (UI::SelectorImage* other : marks) {
      if (other != mark && other->img && other->img->isActiveAndEnabled()) return false;
    }
    return graphic->tint == selectable->colors.selectedColor &&
           !(selectable->colors.selectedColor == selectable->colors.normalColor);
  }

 private:
  void Move(engine::Key key, engine::GamepadButton button, engine::Vec2 stick) {
    engine::ScriptedInput& script = _battle.script();
    if (!_device.gamepad) {
      script.Tap(key);
    } else if (_device.stick) {
      script.MoveStick(_pad, engine::GamepadStick::Left, stick)
          .Wait(2)
          .MoveStick(_pad, engine::GamepadStick::Left, {});
    } else {
      script.TapButton(_pad, button);
    }
    Play();
  }
  void Press(engine::Key key, engine::GamepadButton button) {
    if (_device.gamepad) {
      _battle.script().TapButton(_pad, button);
    } else {
      _battle.script().Tap(key);
    }
    Play();
  }
  void Play() {
    _battle.Play();
    _battle.Frames(2);
  }

  World& _battle;
  MenuDevice _device;
  int _pad = -1;
};

}  // namespace corvel::Core::test
