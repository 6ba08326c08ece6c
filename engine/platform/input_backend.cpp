/*
 * Translates SDL events into the engine's InputEvent records and queues them on the input system.
 * The backend registers with the event pump on construction, and from then on Handle receives each
 * event, maps its codes through the free functions at the top, converts positions to bottom-left
 * pixels and calls Queue. Two small tables carry state between events: open gamepads by SDL
 * instance id, and fingers now touching by SDL finger id. Events with no mapping, or from a pad or
 * finger not in the tables, are dropped.
 */
#include "engine/platform/input_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/platform/event_pump.h"
#include "engine/render/screen.h"

namespace engine::platform {

namespace {

// Scancodes name physical positions, so the result does not depend on the keyboard layout: the key
// labelled A on a French keyboard gives Key::Q. The range branches add an offset, which needs the
// Key values of each run to be consecutive and in SDL's order; SDL_SCANCODE_C is A + 2 and becomes
// Key::A + 2.
Key KeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  }
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
    return static_cast<Key>(static_cast<int>(Key::Numpad1) + (code - SDL_SCANCODE_KP_1));
  }
  switch (code) {
    // SDL places 0 after 9 on both the main row and the keypad, so the two zeros stay outside the
    // runs that start at 1.
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_KP_0: return Key::Numpad0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    case SDL_SCANCODE_KP_ENTER: return Key::NumpadEnter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_GRAVE: return Key::Backquote;
    default: return Key::None;
  }
}

// Returns -1 for other buttons, such as the side buttons; Handle then drops the whole event,
// position included.
int ButtonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return static_cast<int>(MouseButton::Left);
    case SDL_BUTTON_RIGHT: return static_cast<int>(MouseButton::Right);
    case SDL_BUTTON_MIDDLE: return static_cast<int>(MouseButton::Middle);
    default: return -1;
  }
}

// Face buttons map by position, A at the bottom being South. Buttons with no entry, such as the
// guide button, give -1 and are ignored.
int PadButtonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(GamepadButton::South);
    case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(GamepadButton::East);
    case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(GamepadButton::West);
    case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(GamepadButton::North);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return static_cast<int>(GamepadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return static_cast<int>(GamepadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return static_cast<int>(GamepadButton::LeftStickPress);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return static_cast<int>(GamepadButton::RightStickPress);
    case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(GamepadButton::Start);
    case SDL_CONTROLLER_BUTTON_BACK: return static_cast<int>(GamepadButton::Select);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return static_cast<int>(GamepadButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return static_cast<int>(GamepadButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return static_cast<int>(GamepadButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return static_cast<int>(GamepadButton::DpadRight);
    default: return -1;
  }
}

// Axis and whether SDL's direction is flipped (SDL sticks grow downwards).
bool PadAxisFromSdl(uint8_t axis, GamepadAxis& out, bool& flip) {
  // Cleared first, so only the two vertical stick axes set it. On a false return `out` is left
  // unwritten and must not be read.
  flip = false;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      out = GamepadAxis::LeftY;
      flip = true;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      out = GamepadAxis::RightY;
      flip = true;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::LeftTrigger; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::RightTrigger; return true;
    default: return false;
  }
}

// Owns the open controller handles and holds the input system by reference, so that system must
// outlive it. The listener captures `this`, which ties the object to one address for its whole
// life.
class SdlInputBackend : public InputBackend {
 public:
  explicit SdlInputBackend(InputSystem& input) : input_(input) {
    // Our own mouse-as-touch covers desktops; touches still move the system pointer, and those
    // copies are dropped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A failure here costs only the gamepads; keyboard, mouse and touch go on working.
    // controllers_ records whether the subsystem was obtained, so the destructor releases it only
    // in that case.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::Warningf("Gamepads are unavailable: {}", SDL_GetError());
    } else {
      controllers_ = true;
    }
    AddEventListener(this, [this](const SDL_Event& e) { Handle(e); });
  }

  ~SdlInputBackend() override {
    // Unregistering comes first so no event reaches a backend being torn down. Controllers are
    // closed before the subsystem they belong to is released.
    RemoveEventListener(this);
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
    pads_.clear();
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // The inverse of FromWindow. With an 800x600 window drawn at 1600x1200 the scale is 2, so pixel
  // (100, 199) becomes x = 100 / 2 = 50 and y = (1200 - 1 - 199) / 2 = 500 in window coordinates.
  void WarpMouse(Vec2 position) override {
    SDL_Window* window = SDL_GetMouseFocus();
    // The pointer may be outside the window when the warp is asked for; the window with keyboard
    // focus then serves. With neither, nothing happens.
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) return;
    Scale s = ScaleOf(window);
    int x = static_cast<int>(position.x / s.x);
    int y = static_cast<int>((s.pixelHeight - 1 - position.y) / s.y);
    SDL_WarpMouseInWindow(window, x, y);
  }

 private:
  // `instance` is SDL's id for this connection and `device` the id reserved from the input system.
  // The handle is closed on removal or in the destructor.
  struct Pad {
    SDL_JoystickID instance;
    SDL_GameController* controller;
    int device;
  };
  // Pairs SDL's finger id, which can be any 64-bit value, with the small number the input system
  // sees.
  struct Finger {
    SDL_FingerID sdl;
    int id;
  };
  // x and y are render pixels per window unit; the sizes are the whole drawing area in pixels.
  struct Scale {
    float x = 1, y = 1;
    float pixelWidth = 0, pixelHeight = 0;
  };

  // Window coordinates to render pixels (they differ on high-density displays). Without a
  // window (events injected by tests) the screen size stands in.
  static Scale ScaleOf(SDL_Window* window) {
    Scale s;
    if (!window) {
      s.pixelWidth = static_cast<float>(Screen::width());
      s.pixelHeight = static_cast<float>(Screen::height());
      return s;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // Starts from the window size, so a window without a renderer keeps a scale of 1.
    int pw = w, ph = h;
    if (SDL_Renderer* renderer = SDL_GetRenderer(window))
      SDL_GetRendererOutputSize(renderer, &pw, &ph);
    // A zero size would divide by zero, so the scale stays at 1.
    if (w > 0 && h > 0) {
      s.x = static_cast<float>(pw) / static_cast<float>(w);
      s.y = static_cast<float>(ph) / static_cast<float>(h);
    }
    s.pixelWidth = static_cast<float>(pw);
    s.pixelHeight = static_cast<float>(ph);
    return s;
  }

  // An id of 0, or one SDL no longer knows, falls back to the window under the pointer. The result
  // can still be null, which ScaleOf accepts.
  static SDL_Window* WindowOf(uint32_t windowId) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    return window ? window : SDL_GetMouseFocus();
  }

  // The - 1 maps the top row to the last pixel row: at scale 1 and height 600, y = 0 gives 599 and
  // y = 599 gives 0.
  Vec2 FromWindow(uint32_t windowId, float x, float y) const {
    Scale s = ScaleOf(WindowOf(windowId));
    return {x * s.x, s.pixelHeight - 1 - y * s.y};
  }

  void Queue(InputEvent::Type type, int device, int code, Vec2 position = {}, Vec2 delta = {},
             float value = 0) {
    InputEvent e;
    e.type = type;
    e.device = device;
    e.code = code;
    e.position = position;
    e.delta = delta;
    e.value = value;
    input_.Queue(e);
  }

  // Gives the number of a known finger, or for a new one the lowest number not in use. With
  // fingers 0 and 1 down, lifting 0 leaves the other as 1, and the next finger to land becomes 0.
  // An unknown finger gives -2 unless `create` is set.
  int FingerId(SDL_FingerID sdl, bool create) {
    for (const Finger& f : fingers_) {
      if (f.sdl == sdl) return f.id;
    }
    if (!create) return -2;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const Finger& f) { return f.id == id; })) {
      ++id;
    }
    fingers_.push_back({sdl, id});
    return id;
  }

  // The pointer is good only until pads_ next changes.
  Pad* FindPad(SDL_JoystickID instance) {
    for (Pad& p : pads_) {
      if (p.instance == instance) return &p;
    }
    return nullptr;
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat of a held key is dropped, so one press queues one KeyDown.
        if (e.key.repeat) return;
        Key key = KeyFromScancode(e.key.keysym.scancode);
        if (key == Key::None) return;
        Queue(e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp,
              input_.keyboard().id(), static_cast<int>(key));
        return;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        Queue(InputEvent::Type::MouseMove, input_.mouse().id(), 0,
              FromWindow(e.motion.windowID, static_cast<float>(e.motion.x),
                         static_cast<float>(e.motion.y)));
        return;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        int button = ButtonFromSdl(e.button.button);
        if (button < 0) return;
        int mouse = input_.mouse().id();
        // The position goes in ahead of the button, so the click lands where it happened even if
        // no motion event came before it.
        Queue(InputEvent::Type::MouseMove, mouse, 0,
              FromWindow(e.button.windowID, static_cast<float>(e.button.x),
                         static_cast<float>(e.button.y)));
        Queue(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseButtonDown
                                            : InputEvent::Type::MouseButtonUp,
              mouse, button);
        return;
      }
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        // SDL marks the direction as flipped under natural scrolling; negating brings both
        // settings to the same sign.
        float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Queue(InputEvent::Type::MouseWheel, input_.mouse().id(), 0, {},
              {e.wheel.preciseX * sign, e.wheel.preciseY * sign});
        return;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        SDL_Window* window = WindowOf(e.tfinger.windowID);
        Scale s = ScaleOf(window);
        // SDL gives finger positions as 0..1 fractions of the window with y down, so they are
        // multiplied by the pixel size and not by the scale. In a 1600x1200 area (0.25, 0.25)
        // becomes (400, 900).
        Vec2 position{e.tfinger.x * s.pixelWidth, (1.0f - e.tfinger.y) * s.pixelHeight};
        // Only a touch-down may create an entry. A finger already resting when the backend started
        // has none, and its moves and lift are ignored.
        int finger = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (finger == -2) return;
        int screen = input_.touchscreen().id();
        if (e.type == SDL_FINGERDOWN) {
          Queue(InputEvent::Type::TouchDown, screen, finger, position);
        } else if (e.type == SDL_FINGERMOTION) {
          Queue(InputEvent::Type::TouchMove, screen, finger, position);
        } else {
          Queue(InputEvent::Type::TouchUp, screen, finger, position);
          // Forgotten only after TouchUp is queued with its number, which is then free for the
          // next finger.
          std::erase_if(fingers_, [&](const Finger& f) { return f.sdl == e.tfinger.fingerId; });
        }
        return;
      }
      case SDL_CONTROLLERDEVICEADDED: {
        if (!controllers_) return;
        // In this event `which` is a device index, while in the later ones it is an instance id.
        // The instance is known only once the controller is open, so the duplicate check has to
        // follow the open.
        SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
        if (!controller) {
          Log::Warningf("A gamepad could not be opened: {}", SDL_GetError());
          return;
        }
        SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (FindPad(instance)) {
          SDL_GameControllerClose(controller);  // already open; the open above took a second hold
          return;
        }
        int device = input_.ReserveDeviceId();
        pads_.push_back({instance, controller, device});
        // Filled in by hand because the Queue helper has no arguments for kind and layout.
        InputEvent added;
        added.type = InputEvent::Type::DeviceAdded;
        added.device = device;
        added.kind = DeviceKind::Gamepad;
        added.layout = "Gamepad";
        input_.Queue(added);
        const char* name = SDL_GameControllerName(controller);
        Log::Infof("Gamepad connected: {}", name ? name : "unnamed");
        return;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {
        Pad* pad = FindPad(e.cdevice.which);
        if (!pad) return;
        // The order matters: the event and the close both read through `pad`, which the erase
        // below invalidates.
        Queue(InputEvent::Type::DeviceRemoved, pad->device, 0);
        SDL_GameControllerClose(pad->controller);
        std::erase_if(pads_, [&](const Pad& p) { return p.instance == e.cdevice.which; });
        Log::Info("Gamepad disconnected");
        return;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        Pad* pad = FindPad(e.cbutton.which);
        int button = PadButtonFromSdl(e.cbutton.button);
        if (!pad || button < 0) return;
        Queue(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::GamepadButtonDown
                                                 : InputEvent::Type::GamepadButtonUp,
              pad->device, button);
        return;
      }
      case SDL_CONTROLLERAXISMOTION: {
        Pad* pad = FindPad(e.caxis.which);
        GamepadAxis axis;
        bool flip;
        // The axis lookup runs only for a known pad, and its outputs are read only when it
        // succeeds.
        if (!pad || !PadAxisFromSdl(e.caxis.axis, axis, flip)) return;
        // SDL's range is -32768..32767, so the lowest value divides to slightly under -1 and is
        // clamped. A stick pushed fully up reads -32768, becomes -1 and is flipped to 1; triggers
        // start at 0 and give 0..1.
        float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        Queue(InputEvent::Type::GamepadAxis, pad->device, static_cast<int>(axis), {}, {},
              flip ? -value : value);
        return;
      }
      default: return;
    }
  }

  InputSystem& input_;
  bool controllers_ = false;
  std::vector<Pad> pads_;
  std::vector<Finger> fingers_;
};

}  // namespace

// Events are received from this call until the returned object is destroyed.
std::unique_ptr<InputBackend> StartInputBackend(InputSystem& input) {
  return std::make_unique<SdlInputBackend>(input);
}

}  // namespace engine::platform
