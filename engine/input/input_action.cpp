/*
 * Turns device readings into action events. Content is parsed into maps, actions and bindings,
 * with each control path resolved to a device kind, a code and a shape. Evaluate then reads the
 * bound controls, reduces them to one value and strength, and moves the action through its phases,
 * raising started, performed and canceled on the way. Phase, value and frame numbers persist
 * between evaluations, and the value has to be stored before an event is raised because listeners
 * are handed the stored one.
 */
#include "engine/input/input_action.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// Codes of the controls that are not keys or buttons.
constexpr int kAnyKey = -1;
// Codes are read together with the device kind, so mouse, gamepad and touch controls may share
// numbers. On the mouse and the gamepad a new code must differ from the button values of that
// device, because ReadControl treats a code it does not recognise as a button.
constexpr int kMousePosition = 100;
constexpr int kMouseDelta = 101;
constexpr int kMouseScroll = 102;
constexpr int kLeftStick = 100;
constexpr int kRightStick = 101;
constexpr int kDpad = 102;
constexpr int kLeftTrigger = 103;
constexpr int kRightTrigger = 104;
constexpr int kAnyButton = 105;
constexpr int kPrimaryPosition = 100;
constexpr int kPrimaryPress = 101;

// One row of a device's table: the name written after the slash in a control path, and the code
// and shape it resolves to.
struct NamedControl {
  std::string_view name;
  int code;
  InputControl::Shape shape;
};

constexpr NamedControl kMouseControls[] = {
    {"LeftButton", static_cast<int>(MouseButton::Left), InputControl::Shape::Button},
    {"RightButton", static_cast<int>(MouseButton::Right), InputControl::Shape::Button},
    {"MiddleButton", static_cast<int>(MouseButton::Middle), InputControl::Shape::Button},
    {"Position", kMousePosition, InputControl::Shape::Position},
    {"Delta", kMouseDelta, InputControl::Shape::Vector},
    {"Scroll", kMouseScroll, InputControl::Shape::Vector},
};

// The d-pad is listed both as four buttons and as one vector. Triggers are axes, so a button
// action bound to one performs only when the trigger reaches kPressPoint.
constexpr NamedControl kGamepadControls[] = {
    {"ButtonSouth", static_cast<int>(GamepadButton::South), InputControl::Shape::Button},
    {"ButtonEast", static_cast<int>(GamepadButton::East), InputControl::Shape::Button},
    {"ButtonWest", static_cast<int>(GamepadButton::West), InputControl::Shape::Button},
    {"ButtonNorth", static_cast<int>(GamepadButton::North), InputControl::Shape::Button},
    {"LeftShoulder", static_cast<int>(GamepadButton::LeftShoulder), InputControl::Shape::Button},
    {"RightShoulder", static_cast<int>(GamepadButton::RightShoulder), InputControl::Shape::Button},
    {"LeftStickPress", static_cast<int>(GamepadButton::LeftStickPress),
     InputControl::Shape::Button},
    {"RightStickPress", static_cast<int>(GamepadButton::RightStickPress),
     InputControl::Shape::Button},
    {"Start", static_cast<int>(GamepadButton::Start), InputControl::Shape::Button},
    {"Select", static_cast<int>(GamepadButton::Select), InputControl::Shape::Button},
    {"DpadUp", static_cast<int>(GamepadButton::DpadUp), InputControl::Shape::Button},
    {"DpadDown", static_cast<int>(GamepadButton::DpadDown), InputControl::Shape::Button},
    {"DpadLeft", static_cast<int>(GamepadButton::DpadLeft), InputControl::Shape::Button},
    {"DpadRight", static_cast<int>(GamepadButton::DpadRight), InputControl::Shape::Button},
    {"LeftStick", kLeftStick, InputControl::Shape::Vector},
    {"RightStick", kRightStick, InputControl::Shape::Vector},
    {"Dpad", kDpad, InputControl::Shape::Vector},
    {"LeftTrigger", kLeftTrigger, InputControl::Shape::Axis},
    {"RightTrigger", kRightTrigger, InputControl::Shape::Axis},
    {"AnyButton", kAnyButton, InputControl::Shape::Button},
};

constexpr NamedControl kTouchControls[] = {
    {"PrimaryPosition", kPrimaryPosition, InputControl::Shape::Position},
    {"PrimaryPress", kPrimaryPress, InputControl::Shape::Button},
};

template <size_t N>
bool FindNamed(const NamedControl (&table)[N], std::string_view name, InputControl& control) {
  // Fills in code and shape only; the caller has already set the kind. When no name matches,
  // control is left as it was.
  for (const NamedControl& c : table) {
    if (c.name == name) {
      control.code = c.code;
      control.shape = c.shape;
      return true;
    }
  }
  return false;
}

template <size_t N>
std::string KnownNames(const NamedControl (&table)[N]) {
  std::string known;
  for (const NamedControl& c : table) {
    known += known.empty() ? "" : ", ";
    known += c.name;
  }
  return known;
}

// Reduces a reading to one strength so that devices and bindings can be compared. Buttons and axes
// keep theirs in x and lose the sign, so -0.6 counts as 0.6; a vector such as (0.6, 0.8) counts as
// its length, 1.
float Actuation(InputControl::Shape shape, Vec2 value) {
  switch (shape) {
    case InputControl::Shape::Button:
    case InputControl::Shape::Axis: return std::fabs(value.x);
    case InputControl::Shape::Vector:
    case InputControl::Shape::Position: return value.Magnitude();
  }
  return 0;
}

// The value of one control on one device.
Vec2 ReadControl(const InputControl& c, const InputDevice& device) {
  // The casts rely on the device being of kind c.kind, which ReadStrongest checks before calling.
  // Buttons read as 1 or 0 in x, so each control fits into a Vec2.
  switch (c.kind) {
    case DeviceKind::Keyboard: {
      const auto& k = static_cast<const Keyboard&>(device);
      if (c.code == kAnyKey) return {k.anyKeyPressed() ? 1.0f : 0.0f, 0};
      return {k.IsPressed(static_cast<Key>(c.code)) ? 1.0f : 0.0f, 0};
    }
    case DeviceKind::Mouse: {
      const auto& m = static_cast<const Mouse&>(device);
      if (c.code == kMousePosition) return m.position();
      if (c.code == kMouseDelta) return m.delta();
      if (c.code == kMouseScroll) return m.scroll();
      return {m.IsPressed(static_cast<MouseButton>(c.code)) ? 1.0f : 0.0f, 0};
    }
    case DeviceKind::Gamepad: {
      const auto& g = static_cast<const Gamepad&>(device);
      switch (c.code) {
        case kLeftStick: return g.leftStick();
        case kRightStick: return g.rightStick();
        case kDpad: return g.dpad();
        case kLeftTrigger: return {g.leftTrigger(), 0};
        case kRightTrigger: return {g.rightTrigger(), 0};
        case kAnyButton: return {g.anyActuation(), 0};
        default: return {g.IsPressed(static_cast<GamepadButton>(c.code)) ? 1.0f : 0.0f, 0};
      }
    }
    case DeviceKind::Touchscreen: {
      const auto& t = static_cast<const Touchscreen&>(device);
      // Touch 0 is the primary one. With no finger down the position reads as the origin.
      if (c.code == kPrimaryPosition) {
        return t.touchCount() > 0 ? t.touch(0).position : Vec2{};
      }
      return {t.touchCount() > 0 ? 1.0f : 0.0f, 0};
    }
    case DeviceKind::OnScreen: {
      const auto& o = static_cast<const OnScreenControls&>(device);
      return {o.IsPressed(c.code) ? 1.0f : 0.0f, 0};
    }
  }
  return {};
}

// The strongest reading of a control over the devices of its kind (virtual devices excluded:
// a virtual mouse drives the UI, not the actions).
void ReadStrongest(const InputControl& c, const InputSystem& input, const InputDevice* source,
                   Vec2& value, float& actuation, const InputDevice*& from) {
  // The outputs are written only when a device wins, so the caller has to pass in strength 0 and a
  // null device. The comparison is strict: of two equally strong devices the earlier stays, and a
  // button, axis or vector at rest leaves the device null.
  for (const InputDevice* device : input.devices()) {
    if (device->kind() != c.kind || (device->isVirtual() && c.kind != DeviceKind::OnScreen)) {
      continue;
    }
    Vec2 v = ReadControl(c, *device);
    float a = Actuation(c.shape, v);
    // Positions are not "more pressed" on one device than another: the device that moved wins.
    bool better = c.shape == InputControl::Shape::Position ? (from == nullptr || device == source)
                                                           : a > actuation;
    if (better) {
      value = v;
      actuation = a;
      from = device;
    }
  }
}

}  // namespace

// A binding is either a path or a composite with four parts. AddBinding decides: a non-empty
// composite wins and path is then ignored.
void InputBinding::Fields(Archive& a) {
  a.Field("path", path);
  a.Field("composite", composite);
  a.Field("up", up);
  a.Field("down", down);
  a.Field("left", left);
  a.Field("right", right);
}

// Splits at the first slash, so "Mouse/Delta" gives the device Mouse and the control Delta. After
// a failure control may be partly filled in, and the caller should drop it.
bool ParseControlPath(std::string_view path, InputControl& control, std::string& error) {
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    error = "control path '" + std::string(path) + "' is not Device/Control";
    return false;
  }
  std::string_view device = path.substr(0, slash);
  std::string_view name = path.substr(slash + 1);
  if (device == "Keyboard") {
    control.kind = DeviceKind::Keyboard;
    control.shape = InputControl::Shape::Button;
    // Tested before the key lookup because it stands for the whole keyboard and has a code of its
    // own.
    if (name == "AnyKey") {
      control.code = kAnyKey;
      return true;
    }
    Key key = KeyFromName(name);
    if (key == Key::None) {
      error = "no key named '" + std::string(name) + "'";
      return false;
    }
    control.code = static_cast<int>(key);
    return true;
  }
  if (device == "Mouse") {
    control.kind = DeviceKind::Mouse;
    if (FindNamed(kMouseControls, name, control)) return true;
    error = "the mouse has no control '" + std::string(name) +
            "' (known: " + KnownNames(kMouseControls) + ")";
    return false;
  }
  if (device == "Gamepad") {
    control.kind = DeviceKind::Gamepad;
    if (FindNamed(kGamepadControls, name, control)) return true;
    error = "a gamepad has no control '" + std::string(name) +
            "' (known: " + KnownNames(kGamepadControls) + ")";
    return false;
  }
  if (device == "Touchscreen") {
    control.kind = DeviceKind::Touchscreen;
    if (FindNamed(kTouchControls, name, control)) return true;
    error = "the touch screen has no control '" + std::string(name) +
            "' (known: " + KnownNames(kTouchControls) + ")";
    return false;
  }
  if (device == "OnScreen") {
    control.kind = DeviceKind::OnScreen;
    control.shape = InputControl::Shape::Button;
    // On-screen names have no table here: the name is turned into an index, and a negative index
    // is reported as having run out of controls.
    control.code = OnScreenControlIndex(name);
    if (control.code < 0) {
      error = "too many on-screen controls (at most " +
              std::to_string(OnScreenControls::kMaxControls) + ")";
      return false;
    }
    return true;
  }
  error = "unknown device '" + std::string(device) +
          "' in control path (known: Keyboard, Mouse, Gamepad, Touchscreen, OnScreen)";
  return false;
}

InputAction::InputAction(InputActionMap* map, std::string name, InputActionType type)
    : map_(map), name_(std::move(name)), type_(type) {}

// Needs both its own flag and the map's, so an action that was left on still goes quiet while its
// map is off. The map pointer is not tested, so an action has to be created with a map that
// outlives it.
bool InputAction::enabled() const { return enabled_ && map_->enabled(); }

void InputAction::Enable() { enabled_ = true; }

void InputAction::Disable() {
  if (!enabled_) return;
  // Interrupted while the flag is still set, so canceled listeners run before the action counts as
  // disabled.
  Interrupt();
  enabled_ = false;
}

// Ends a press from outside Evaluate. A started or performed action raises canceled with a zero
// value, so listeners can stop what they began; a resting one is reset without a signal. A
// pass-through action stays in Performed after its first event, so it is canceled here as well.
void InputAction::Interrupt() {
  if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) {
    value_ = {};
    Raise(canceled_, InputActionPhase::Canceled);
  }
  Reset();
}

void InputAction::Reset() {
  phase_ = InputActionPhase::Waiting;
  performedThisPress_ = false;
  value_ = {};
  startValue_ = {};
  device_ = nullptr;
  // Clearing both frames means that an interrupted press does not show up as released this frame.
  pressedFrame_ = releasedFrame_ = -1;
}

// Resolves the paths now, so that reading needs no text later. The binding is stored only after
// all its paths have resolved, so a failure leaves bindings_ unchanged.
bool InputAction::AddBinding(const InputBinding& binding, std::string& error) {
  Bound bound;
  if (!binding.composite.empty()) {
    if (binding.composite != "2DVector") {
      error = "unknown composite '" + binding.composite + "' (known: 2DVector)";
      return false;
    }
    bound.composite = true;
    // Read subtracts the parts by index and depends on this order: up, down, left, right.
    const std::string* parts[4] = {&binding.up, &binding.down, &binding.left, &binding.right};
    for (int i = 0; i < 4; ++i) {
      if (parts[i]->empty()) {
        error = "a 2DVector composite needs up, down, left and right";
        return false;
      }
      if (!ParseControlPath(*parts[i], bound.parts[i], error)) return false;
      // One bit for each device kind in use: four keyboard parts set a single bit, a keyboard and
      // a gamepad part set two.
      kindMask_ |= 1u << static_cast<int>(bound.parts[i].kind);
    }
  } else {
    if (binding.path.empty()) {
      error = "a binding needs a path or a composite";
      return false;
    }
    if (!ParseControlPath(binding.path, bound.control, error)) return false;
    kindMask_ |= 1u << static_cast<int>(bound.control.kind);
  }
  bindings_.push_back(bound);
  return true;
}

// Combines the bindings into one value, strength and device. Among ordinary bindings the strongest
// wins, and the earlier one on a tie. Once a position has been taken, strengths no longer count,
// since the length of a position is a distance from the origin and not a degree of pressing. The
// device stays null when nothing is actuated and no position was found.
void InputAction::Read(const InputSystem& input, const InputDevice* source, Vec2& value,
                       float& actuation, const InputDevice*& device) const {
  value = {};
  actuation = 0;
  device = nullptr;
  bool positional = false;
  for (const Bound& b : bindings_) {
    Vec2 v;
    float a = 0;
    const InputDevice* from = nullptr;
    if (b.composite) {
      float parts[4] = {0, 0, 0, 0};
      for (int i = 0; i < 4; ++i) {
        Vec2 pv;
        const InputDevice* pf = nullptr;
        ReadStrongest(b.parts[i], input, source, pv, parts[i], pf);
        // Only a pressed part names a device, and the last pressed one in part order decides.
        if (parts[i] > 0) from = pf;
      }
      // Opposite keys cancel; diagonals keep unit length.
      v = Vec2{parts[3] - parts[2], parts[0] - parts[1]};
      // Up and right give (1, 1), of length 1.41, which becomes about (0.71, 0.71). Shorter
      // vectors from analog parts keep their length.
      if (v.SqrMagnitude() > 1) v = v.Normalized();
      a = v.Magnitude();
    } else {
      ReadStrongest(b.control, input, source, v, a, from);
      if (b.control.shape == InputControl::Shape::Position) {
        // A position has no strength: the first bound one stands unless another one moved.
        if (from && (!positional || from == source)) {
          value = v;
          actuation = a;
          device = from;
          positional = true;
        }
        continue;
      }
    }
    if (!positional && a > actuation) {
      value = v;
      actuation = a;
      device = from;
    }
  }
}

void InputAction::Raise(Signal<const InputCallbackContext&>& signal, InputActionPhase phase) {
  // Stored before the listeners run, so that they see the new phase. A canceled listener that
  // disables the action therefore causes no second canceled event.
  phase_ = phase;
  InputCallbackContext context{this, phase, value_, device_};
  signal.Raise(context);
}

// Reads the bindings once and moves the action on by one step. With a null source, a position
// comes from the first device that has one, and a pass-through action keeps the device chosen by
// Read.
void InputAction::Evaluate(const InputSystem& input, const InputDevice* source) {
  if (!enabled()) return;
  Vec2 value;
  float actuation;
  const InputDevice* device;
  Read(input, source, value, actuation, device);
  // Compared now, because the branches below overwrite value_ before they raise anything.
  bool changed = !(value == value_);
  // A reading at rest has no device. Keeping the last one lets the canceled event name the device
  // that was let go.
  if (device) device_ = device;
  switch (type_) {
    // Each change is reported as performed, a return to zero included; started and canceled are
    // not raised from here.
    case InputActionType::PassThrough:
      if (changed) {
        value_ = value;
        if (source) device_ = source;
        Raise(performed_, InputActionPhase::Performed);
      }
      break;
    // Readings of 0.4, 0.4, 0.9 and 0 after rest raise started and performed, then nothing, then
    // performed, then canceled. Raising performed directly after started means that performed
    // listeners do not miss the first value.
    case InputActionType::Value:
      if (actuation > 0) {
        bool resting = phase_ == InputActionPhase::Waiting || phase_ == InputActionPhase::Canceled;
        value_ = value;
        if (resting) {
          pressedFrame_ = Time::frameCount();
          startValue_ = value;
          Raise(started_, InputActionPhase::Started);
          Raise(performed_, InputActionPhase::Performed);
        } else if (changed) {
          Raise(performed_, InputActionPhase::Performed);
        }
      } else if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) {
        value_ = value;
        releasedFrame_ = Time::frameCount();
        Raise(canceled_, InputActionPhase::Canceled);
        // Canceled lasts only while the listeners run; afterwards the action is waiting for the
        // next press.
        phase_ = InputActionPhase::Waiting;
      } else {
        value_ = value;
      }
      break;
    // Works on strength alone, so a vector can act as a button too. Started comes as soon as the
    // strength leaves 0, and performed once when it reaches kPressPoint. Falling below that point
    // does not end the press; only a strength of 0 does.
    case InputActionType::Button: {
      Vec2 pressed{actuation, 0};
      value_ = pressed;
      bool resting = phase_ == InputActionPhase::Waiting || phase_ == InputActionPhase::Canceled;
      if (actuation > 0) {
        if (resting) {
          performedThisPress_ = false;
          startValue_ = pressed;
          Raise(started_, InputActionPhase::Started);
        }
        if (!performedThisPress_ && actuation >= kPressPoint) {
          performedThisPress_ = true;
          pressedFrame_ = Time::frameCount();
          Raise(performed_, InputActionPhase::Performed);
        }
      } else if (!resting) {
        // A press that never reached kPressPoint was not reported as pressed, so it is not
        // reported as released either.
        if (performedThisPress_) releasedFrame_ = Time::frameCount();
        // Cleared before raising, so IsPressed is already false for canceled listeners.
        performedThisPress_ = false;
        Raise(canceled_, InputActionPhase::Canceled);
        phase_ = InputActionPhase::Waiting;
      }
      break;
    }
  }
}

// A button counts as pressed from kPressPoint until its strength is back at 0, so a light pull on
// a trigger does not count yet.
bool InputAction::IsPressed() const {
  if (type_ == InputActionType::Button) return performedThisPress_;
  return value_.SqrMagnitude() > 0;
}

// Stays true for the rest of the frame, however often the action is evaluated. Evaluate records
// the frame for value and button actions, not for pass-through ones.
bool InputAction::WasPressedThisFrame() const { return pressedFrame_ == Time::frameCount(); }

bool InputAction::WasReleasedThisFrame() const { return releasedFrame_ == Time::frameCount(); }

InputAction* InputActionMap::FindAction(std::string_view name) const {
  for (const auto& a : actions_) {
    if (a->name() == name) return a.get();
  }
  return nullptr;
}

InputAction* InputActionMap::AddAction(std::string name, InputActionType type) {
  // Held through a pointer, so the returned address stays valid when the list grows. Duplicate
  // names are not refused here; ParseInputActions reports them.
  actions_.push_back(std::make_unique<InputAction>(this, std::move(name), type));
  return actions_.back().get();
}

// Interrupts the actions but leaves their own enabled flags alone, so the same ones respond once
// the map is on again.
void InputActionMap::Disable() {
  if (!enabled_) return;
  for (const auto& a : actions_) a->Interrupt();
  enabled_ = false;
}

namespace {
std::vector<InputActionAsset*>& LiveAssets() {
  // Never destroyed: assets held by the asset database may go after other statics at exit.
  static auto* all = new std::vector<InputActionAsset*>();
  return *all;
}
}  // namespace

// Lists the asset by address, and the destructor takes that address out again, so All covers
// assets from construction to destruction.
InputActionAsset::InputActionAsset() { LiveAssets().push_back(this); }

InputActionAsset::~InputActionAsset() { std::erase(LiveAssets(), this); }

const std::vector<InputActionAsset*>& InputActionAsset::All() { return LiveAssets(); }

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
  for (const auto& m : maps_) {
    if (m->name() == name) return m.get();
  }
  return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view map, std::string_view action) const {
  InputActionMap* m = FindActionMap(map);
  return m ? m->FindAction(action) : nullptr;
}

// "Player/Fire" looks for Fire in the map Player. A path without a slash, or an unknown map or
// action, gives null.
InputAction* InputActionAsset::FindAction(std::string_view path) const {
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) return nullptr;
  return FindAction(path.substr(0, slash), path.substr(slash + 1));
}

InputActionMap* InputActionAsset::AddMap(std::string name) {
  // Actions keep a raw pointer to their map, so a map must not move when the list grows.
  maps_.push_back(std::make_unique<InputActionMap>(std::move(name)));
  return maps_.back().get();
}

void InputActionAsset::Enable() {
  for (const auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
  for (const auto& m : maps_) m->Disable();
}

namespace {

// These structs mirror the JSON and have no behaviour of their own. The file is read into them
// first, and the asset is built from them afterwards.
struct ActionDef {
  std::string name;
  InputActionType type = InputActionType::Value;
  std::vector<InputBinding> bindings;
  void Fields(Archive& a) {
    a.Field("name", name);
    a.Field("type", type);
    a.Field("bindings", bindings);
  }
};

struct MapDef {
  std::string name;
  std::vector<ActionDef> actions;
  void Fields(Archive& a) {
    a.Field("name", name);
    a.Field("actions", actions);
  }
};

struct SchemeDef {
  std::string name;
  std::vector<DeviceKind> devices;
  void Fields(Archive& a) {
    a.Field("name", name);
    a.Field("devices", devices);
  }
};

struct AssetDef {
  std::vector<MapDef> maps;
  std::vector<SchemeDef> controlSchemes;
  void Fields(Archive& a) {
    a.Field("maps", maps);
    a.Field("controlSchemes", controlSchemes);
  }
};

}  // namespace

// Reads the JSON into the plain structs, then builds the asset while checking names and bindings.
// It carries on after a problem, so that one run collects as many as it can, and hands out an
// asset only when there were none.
std::unique_ptr<InputActionAsset> ParseInputActions(const nlohmann::json& json,
                                                    const std::string& file,
                                                    std::vector<std::string>& errors) {
  // The list may already hold problems from elsewhere, so success means that it has not grown, not
  // that it is empty.
  size_t before = errors.size();
  if (!json.is_object()) {
    errors.push_back(file + ": expects an object with \"maps\" and \"controlSchemes\"");
    return nullptr;
  }
  LoadContext context(file, &errors);
  AssetDef def;
  Archive reader = Archive::Reader(json, context, "");
  def.Fields(reader);
  reader.CheckUnknownFields();

  auto asset = std::make_unique<InputActionAsset>();
  for (size_t m = 0; m < def.maps.size(); ++m) {
    const MapDef& md = def.maps[m];
    std::string mapWhere = "maps[" + std::to_string(m) + "]";
    if (md.name.empty()) context.Error(mapWhere, "an action map needs a name");
    // Has to come before AddMap, or the new map would find itself. The same holds for the actions
    // below.
    if (asset->FindActionMap(md.name))
      context.Error(mapWhere, "a second map named '" + md.name + "'");
    InputActionMap* map = asset->AddMap(md.name);
    for (size_t i = 0; i < md.actions.size(); ++i) {
      const ActionDef& ad = md.actions[i];
      std::string where = mapWhere + ".actions[" + std::to_string(i) + "]";
      if (ad.name.empty()) context.Error(where, "an action needs a name");
      if (map->FindAction(ad.name)) context.Error(where, "a second action named '" + ad.name + "'");
      InputAction* action = map->AddAction(ad.name, ad.type);
      for (size_t b = 0; b < ad.bindings.size(); ++b) {
        std::string error;
        if (!action->AddBinding(ad.bindings[b], error)) {
          // The place reads like maps[0].actions[2].bindings[1], counting from 0.
          context.Error(where + ".bindings[" + std::to_string(b) + "]", error);
        }
      }
    }
  }
  for (size_t s = 0; s < def.controlSchemes.size(); ++s) {
    const SchemeDef& sd = def.controlSchemes[s];
    if (sd.name.empty() || sd.devices.empty()) {
      context.Error("controlSchemes[" + std::to_string(s) + "]",
                    "a control scheme needs a name and its devices");
    }
    asset->AddControlScheme({sd.name, sd.devices});
  }
  // The half-built asset is destroyed on this return, which also removes it from the list of live
  // assets.
  if (errors.size() != before) return nullptr;
  return asset;
}

}  // namespace engine
