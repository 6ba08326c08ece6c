#include "app/autoplay/autoplay_player.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/input/input_system.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/screen.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "game/battle/game_controller.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"

namespace corvel::app {

namespace {

constexpr int kSteerFinger = 0;
constexpr int kAimFinger = 1;
// How far the steering finger is dragged from where it landed (the joystick's radius is 100).
constexpr float kSteerDrag = 85;
// World units around the hero the player keeps an eye on.
constexpr float kThreatRadius = 7;
constexpr float kGemRadius = 9;
constexpr double kReadSeconds = 0.6;
constexpr double kBetweenClicks = 0.35;

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

engine::Vec2 Normalised(engine::Vec2 v) {
  const float length = Length(v);
  return length > 1e-5f ? engine::Vec2{v.x / length, v.y / length} : engine::Vec2{0, 0};
}

bool NameHas(const engine::GameObject* go, std::string_view word) {
  std::string_view name = go->name();
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  for (size_t i = 0; i + word.size() <= name.size(); ++i) {
    size_t k = 0;
    while (k < word.size() && lower(name[i + k]) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

uint32_t LayerMask(engine::World& world, std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = world.layers().NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace

AutoplayPlayer::AutoplayPlayer(engine::World& world, engine::InputSystem& input, int runs)
    : world_(world),
      input_(input),
      runs_(runs),
      monsterMask_(LayerMask(world, {"Monster", "VisibleInFogMonster"})),
      gemMask_(LayerMask(world, {"Pick", "VisibleInFogPick"})) {
  world_.sceneUnloading().Connect(this, [this] { OnSceneUnloading(); });
}

AutoplayPlayer::~AutoplayPlayer() { world_.sceneUnloading().Disconnect(this); }

void AutoplayPlayer::OnSceneUnloading() {
  LiftFingers();
  clickAfter_ = -1;
  lastMenuState_.clear();
  if (!runEnded_) return;
  // Leaving an ended run saved its points; the next battle is a new run.
  runEnded_ = false;
  if (++runsFinished_ < runs_) return;
  if (lastRunLeft_) lastRunLeft_();
  world_.Quit();
}

AutoplayPlayer::Mode AutoplayPlayer::CurrentMode() const {
  auto* controller = world_.FindFirstOfType<Core::GameController>();
  if (!controller || !Player::PlayerController::Instance) return Mode::Waiting;
  const std::string_view state = controller->CurrentStateName();
  if (state == "CombatState") return Mode::Fighting;
  if (state == "InitState" || state.empty()) return Mode::Waiting;
  return Mode::Menu;
}

void AutoplayPlayer::BeginFrame() {
  switch (CurrentMode()) {
    case Mode::Fighting:
      lastMenuState_.clear();
      clickAfter_ = -1;
      Fight();
      break;
    case Mode::Menu:
      LiftFingers();
      UseMenu();
      break;
    case Mode::Waiting: LiftFingers(); break;
  }
}

void AutoplayPlayer::LiftFingers() {
  engine::ScriptedInput& script = input_.scripted();
  if (steering_) script.TouchUp(kSteerFinger);
  if (firing_) script.TouchUp(kAimFinger);
  steering_ = firing_ = false;
}

void AutoplayPlayer::Fight() {
  const engine::GameObject* hero = Player::PlayerController::Instance->gameObject();
  const engine::Vec3 at = hero->transform().position();
  const engine::Vec2 direction = SteeringDirection({at.x, at.y});
  Steer(direction);
  if (!firing_) {
    // Held still near the joystick's centre, the gun aims itself at the nearest monster.
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    input_.scripted().TouchDown(kAimFinger, {w * 0.8f, h * 0.3f});
    firing_ = true;
  }
}

engine::Vec2 AutoplayPlayer::SteeringDirection(engine::Vec2 hero) {
  auto* physics = world_.GetSystem<engine::PhysicsWorld2D>();
  const float now = engine::Time::time();
  if (now >= wanderUntil_) {
    wander_ = Normalised(engine::Random::insideUnitCircle());
    if (engine::Random::value() < 0.3f) orbitSign_ = -orbitSign_;
    wanderUntil_ = now + engine::Random::Range(1.5f, 4.0f);
  }
  engine::Vec2 flee{0, 0};
  engine::Vec2 crowd{0, 0};
  int threats = 0;
  if (physics) {
    threats = physics->OverlapCircle(hero, kThreatRadius, monsterMask_, nearby_);
    for (int i = 0; i < threats; ++i) {
      const engine::Vec3 m = nearby_[i]->gameObject()->transform().position();
      const engine::Vec2 away{hero.x - m.x, hero.y - m.y};
      const float d = std::max(Length(away), 0.3f);
      // Close monsters matter far more than distant ones.
      flee += Normalised(away) * (1.0f / (d * d));
      crowd += Normalised(away);
    }
  }
  engine::Vec2 direction = wander_ * 0.15f;
  if (threats > 0) {
    // Circle around the horde rather than straight away from it, so the hero does not run into
    // what comes from behind and the bullets keep hitting the front.
    const engine::Vec2 outward = Normalised(crowd);
    const engine::Vec2 around{-outward.y * orbitSign_, outward.x * orbitSign_};
    direction =
        direction + Normalised(flee) * (0.6f + std::min(Length(flee), 4.0f)) + around * 0.7f;
  }
  if (physics && Length(flee) < 1.5f) {
    const int found = physics->OverlapCircle(hero, kGemRadius, gemMask_, nearby_);
    float best = kGemRadius * kGemRadius;
    engine::Vec2 toBest{0, 0};
    for (int i = 0; i < found; ++i) {
      const engine::Vec3 g = nearby_[i]->gameObject()->transform().position();
      const engine::Vec2 to{g.x - hero.x, g.y - hero.y};
      const float d2 = to.x * to.x + to.y * to.y;
      if (d2 < best) {
        best = d2;
        toBest = to;
      }
    }
    direction += Normalised(toBest) * 0.8f;
  }
  return Normalised(direction);
}

void AutoplayPlayer::Steer(engine::Vec2 direction) {
  engine::ScriptedInput& script = input_.scripted();
  const auto w = static_cast<float>(engine::Screen::width());
  const auto h = static_cast<float>(engine::Screen::height());
  if (!steering_) {
    steerAnchor_ = {w * 0.2f, h * 0.3f};
    steerTarget_ = steerAnchor_;
    script.TouchDown(kSteerFinger, steerAnchor_);
    steering_ = true;
    return;
  }
  const engine::Vec2 target = steerAnchor_ + direction * kSteerDrag;
  if (Length(target - steerTarget_) < 1) return;
  steerTarget_ = target;
  script.TouchMove(kSteerFinger, target);
}

void AutoplayPlayer::UseMenu() {
  auto* controller = world_.FindFirstOfType<Core::GameController>();
  const std::string_view state = controller->CurrentStateName();
  if (state == "PlayerSurvivedState" || state == "PlayerDeadState") runEnded_ = true;
  const double now = engine::Time::realtimeSinceStartup();
  if (state != lastMenuState_) {
    lastMenuState_ = state;
    clickAfter_ = now + kReadSeconds;
  }
  if (now < clickAfter_ || !input_.scripted().idle()) return;
  engine::Selectable* control = ChooseControl();
  if (!control) return;
  const engine::Vec2 point =
      control->gameObject()->GetComponent<engine::RectTransform>()->screenRect().center();
  input_.scripted().Click(point);
  clickAfter_ = now + kBetweenClicks;
}

engine::Selectable* AutoplayPlayer::ChooseControl() {
  const engine::UiSystem* ui = engine::UiSystem::Instance();
  if (!ui) return nullptr;
  controls_.clear();
  world_.FindAllOfType(controls_);
  // Only what can be seen and clicked: the control itself (or a child) is on top at its centre.
  std::erase_if(controls_, [ui](engine::Selectable* s) {
    auto* rect = s->gameObject()->GetComponent<engine::RectTransform>();
    if (!s->IsInteractable() || !rect || NameHas(s->gameObject(), "pause")) return true;
    const engine::GameObject* hit = ui->Raycast(rect->screenRect().center());
    while (hit && hit != s->gameObject()) {
      const engine::Transform* parent = hit->transform().parent();
      hit = parent ? parent->gameObject() : nullptr;
    }
    return hit == nullptr;
  });
  if (controls_.empty()) return nullptr;
  // A choice among cards first (a toggle not yet on), then the button that goes on.
  std::vector<engine::Selectable*> cards;
  for (engine::Selectable* s : controls_) {
    if (s->GetType().IsA(engine::Toggle::StaticType()) &&
        !static_cast<engine::Toggle*>(s)->isOn()) {
      cards.push_back(s);
    }
  }
  static constexpr std::string_view kForward[] = {"confirm", "retry", "continue", "next",
                                                  "ok",      "take",  "claim",    "select"};
  for (std::string_view word : kForward) {
    for (engine::Selectable* s : controls_) {
      if (NameHas(s->gameObject(), word)) {
        // Pick a card before confirming, once per menu.
        if (!cards.empty() && word == "confirm" && engine::Random::value() < 0.5f) {
          return cards[engine::Random::Range(0, static_cast<int>(cards.size()))];
        }
        return s;
      }
    }
  }
  if (!cards.empty()) return cards[engine::Random::Range(0, static_cast<int>(cards.size()))];
  static constexpr std::string_view kNever[] = {"quit", "giveup", "give", "options", "title"};
  std::erase_if(controls_, [](engine::Selectable* s) {
    return std::any_of(std::begin(kNever), std::end(kNever),
                       [s](std::string_view w) { return NameHas(s->gameObject(), w); });
  });
  if (controls_.empty()) return nullptr;
  return controls_[engine::Random::Range(0, static_cast<int>(controls_.size()))];
}

}  // namespace corvel::app
