#include "app/autoplay/autoplay_player.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/progression/unlock/unlockable.h"
#include "game/title/difficulty_controller.h"
#include "game/title/title_screen_controller.h"
#include "game/ui/menu/loadout_menus.h"

namespace corvel::app {

namespace {

constexpr int kSteerFinger = 0;
constexpr int kAimFinger = 1;
// How far the steering finger is dragged from where it landed (the joystick's radius is 100).
constexpr float kSteerDrag = 85;
// World units around the hero the player keeps an eye on.
constexpr float kThreatRadius = 7;
constexpr float kGemRadius = 9;
// The hero stops firing (and runs at full speed) when a monster is this close.
constexpr float kRunDistance = 1.6f;
constexpr float kLookAhead = 1.2f;
constexpr float kSafeDistance = 3.5f;
constexpr double kReadSeconds = 0.6;
constexpr double kBetweenClicks = 0.35;
// After a run begun in the title's menus, the share of result screens left for the title.
constexpr float kQuitToTitleChance = 0.5f;
// The rotation over the unlocked heroes and guns starts at a draw below this, taken modulo.
constexpr int kRotationStarts = 1 << 16;

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(engine::Vec2 a, engine::Vec2 b) { return a.x * b.x + a.y * b.y; }

// Near-zero vectors become zero instead of being divided by a tiny length, and a zero vector adds
// nothing to the dot products in PlanMove. (3, 4) gives (0.6, 0.8).
engine::Vec2 Normalised(engine::Vec2 v) {
  const float length = Length(v);
  return length > 1e-5f ? engine::Vec2{v.x / length, v.y / length} : engine::Vec2{0, 0};
}

// Only the name is lowered, so `word` must be given in lower case. It matches anywhere: "ok" is
// found in "OkButton" and also in "Token".
bool NameHas(const engine::GameObject* go, std::string_view word) {
  std::string_view name = go->name();
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  // Written as a sum because subtracting from an unsigned size would wrap when the name is shorter
  // than the word.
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
    // Unknown names are skipped, since a negative shift is undefined. Layers 3 and 8 give 8 + 256
    // = 264.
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
      gemMask_(LayerMask(world, {"Pick", "VisibleInFogPick"})) {}

void AutoplayPlayer::OnSceneUnloading() {
  LiftFingers();
  clickAfter_ = -1;
  lastMenuState_.clear();
  difficultyPick_ = mapPick_ = -1;
  if (!runEnded_) return;
  // Leaving an ended run saved its points; the next battle is a new run.
  runEnded_ = false;
  if (++runsFinished_ < runs_) return;
  // Back on the title, the program ends once its main menu shows.
  if (leaveToTitle_) {
    quitOnMainMenu_ = true;
    return;
  }
  if (lastRunLeft_) lastRunLeft_();
  world_.Quit();
}

AutoplayPlayer::Mode AutoplayPlayer::CurrentMode() {
  // The battle first: it is found once, while looking for a title in it would search every frame.
  if (!scene_.battle()) return scene_.title() ? Mode::Title : Mode::Waiting;
  const std::string_view state = scene_.battleState();
  if (!Player::PlayerController::Instance) return Mode::Waiting;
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
    case Mode::Title: UseTitle(*scene_.title()); break;
    case Mode::Waiting: LiftFingers(); break;
  }
}

void AutoplayPlayer::LiftFingers() {
  engine::ScriptedInput& script = input_.scripted();
  if (steering_) script.TouchUp(kSteerFinger);
  if (firing_) script.TouchUp(kAimFinger);
  steering_ = firing_ = false;
}

// Needs a live PlayerController; CurrentMode reports Fighting only when there is one.
void AutoplayPlayer::Fight() {
  const engine::GameObject* hero = Player::PlayerController::Instance->gameObject();
  const engine::Vec3 at = hero->transform().position();
  const Plan plan = PlanMove({at.x, at.y});
  Steer(plan.direction);
  // Shooting slows the hero down: with a monster about to touch it, it lets go and runs.
  const bool fire = plan.nearestMonster > kRunDistance;
  engine::ScriptedInput& script = input_.scripted();
  if (fire && !firing_) {
    // Held still near the joystick's centre, the gun aims itself at the nearest monster.
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    script.TouchDown(kAimFinger, {w * 0.8f, h * 0.3f});
  } else if (!fire && firing_) {
    script.TouchUp(kAimFinger);
  }
  firing_ = fire;
}

AutoplayPlayer::Plan AutoplayPlayer::PlanMove(engine::Vec2 hero) {
  Plan plan;
  auto* physics = world_.GetSystem<engine::PhysicsWorld2D>();
  if (!physics) return plan;
  const float now = engine::Time::time();
  if (now >= wanderUntil_) {
    wander_ = Normalised(engine::Random::insideUnitCircle());
    wanderUntil_ = now + engine::Random::Range(1.5f, 4.0f);
  }
  // The gem query below reuses `nearby_`, so the monsters' positions are copied out first.
  const int threats = physics->OverlapCircle(hero, kThreatRadius, monsterMask_, nearby_);
  for (int i = 0; i < threats; ++i) {
    const engine::Vec3 m = nearby_[i]->gameObject()->transform().position();
    monsters_[i] = {m.x, m.y};
    plan.nearestMonster = std::min(plan.nearestMonster, Length(monsters_[i] - hero));
  }
  engine::Vec2 toGem{0, 0};
  const int gems = physics->OverlapCircle(hero, kGemRadius, gemMask_, nearby_);
  // Starting at the radius ignores gems whose collider touches the circle but whose centre lies
  // outside it. If none qualifies, `toGem` stays zero and has no pull.
  float bestGem = kGemRadius;
  for (int i = 0; i < gems; ++i) {
    const engine::Vec3 g = nearby_[i]->gameObject()->transform().position();
    const engine::Vec2 to = engine::Vec2{g.x, g.y} - hero;
    if (Length(to) < bestGem) {
      bestGem = Length(to);
      toGem = Normalised(to);
    }
  }
  // With the horde at a distance, the gems it left are worth a detour.
  const float gemPull = plan.nearestMonster > kSafeDistance ? 1.5f : 0.35f;
  // Try every direction: where would the hero be in a moment, and how close to the horde?
  // Gems, keeping the course and a slow wander break ties.
  float bestCost = std::numeric_limits<float>::max();
  for (int k = 0; k < kDirections; ++k) {
    const float angle = 6.2831853f * static_cast<float>(k) / kDirections;
    const engine::Vec2 d{std::cos(angle), std::sin(angle)};
    const engine::Vec2 ahead = hero + d * kLookAhead;
    float cost = 0;
    for (int i = 0; i < threats; ++i) {
      // Danger falls with the square of the distance: a gap of 2 costs 0.25, one of 0.5 costs 4.
      // The floor of 0.25 caps it at 16 and prevents a division by zero.
      const float gap = std::max(Length(monsters_[i] - ahead), 0.25f);
      cost += 1.0f / (gap * gap);
    }
    // Pulls are subtracted because the lowest cost wins. With the strong gem pull, heading
    // straight for the gem saves 1.5 and heading away adds 1.5.
    cost -= gemPull * Dot(d, toGem) + 0.15f * Dot(d, heading_) + 0.1f * Dot(d, wander_);
    if (cost < bestCost) {
      bestCost = cost;
      plan.direction = d;
    }
  }
  heading_ = plan.direction;
  return plan;
}

void AutoplayPlayer::Steer(engine::Vec2 direction) {
  engine::ScriptedInput& script = input_.scripted();
  const auto w = static_cast<float>(engine::Screen::width());
  const auto h = static_cast<float>(engine::Screen::height());
  // The first call only lands the finger. Dragging starts on the next one, measured from this
  // anchor until the finger is lifted.
  if (!steering_) {
    steerAnchor_ = {w * 0.2f, h * 0.3f};
    steerTarget_ = steerAnchor_;
    script.TouchDown(kSteerFinger, steerAnchor_);
    steering_ = true;
    return;
  }
  const engine::Vec2 target = steerAnchor_ + direction * kSteerDrag;
  // Neighbouring directions put the target about 33 units apart, so this only drops repeats of the
  // same direction.
  if (Length(target - steerTarget_) < 1) return;
  steerTarget_ = target;
  script.TouchMove(kSteerFinger, target);
}

void AutoplayPlayer::UseMenu() {
  const std::string_view state = scene_.battleState();
  const bool resultScreen = state == "PlayerSurvivedState" || state == "PlayerDeadState";
  if (resultScreen && !runEnded_) {
    runEnded_ = true;
    // Straight into battle, every run is retried with the loadout it was given; through the
    // menus, the last run and some of the others go back to them.
    leaveToTitle_ =
        seenTitle_ && (runsFinished_ + 1 >= runs_ || engine::Random::value() < kQuitToTitleChance);
  }
  if (!ReadyToClick(state)) return;
  Press(resultScreen ? ResultButton() : ChooseControl());
}

bool AutoplayPlayer::ReadyToClick(std::string_view screen) {
  const double now = engine::Time::realtimeSinceStartup();
  if (screen != lastMenuState_) {
    lastMenuState_ = screen;
    clickAfter_ = now + kReadSeconds;
  }
  return now >= clickAfter_ && input_.scripted().idle();
}

void AutoplayPlayer::Press(const engine::Selectable* control) {
  if (!control) return;
  const engine::Vec2 point =
      control->gameObject()->GetComponent<engine::RectTransform>()->screenRect().center();
  input_.scripted().Click(point);
  clickAfter_ = engine::Time::realtimeSinceStartup() + kBetweenClicks;
}

bool AutoplayPlayer::Clickable(const engine::Selectable* control) const {
  const engine::UiSystem* ui = engine::UiSystem::Instance();
  if (!ui || !control || !control->IsInteractable()) return false;
  auto* rect = control->gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  // Seen: the control itself (or a child of it) is on top at its centre.
  const engine::GameObject* hit = ui->Raycast(rect->screenRect().center());
  while (hit && hit != control->gameObject()) {
    const engine::Transform* parent = hit->transform().parent();
    hit = parent ? parent->gameObject() : nullptr;
  }
  return hit != nullptr;
}

engine::Selectable* AutoplayPlayer::ResultButton() const {
  const Core::GameController* controller = scene_.battle();
  if (!controller) return nullptr;
  engine::Button* button =
      leaveToTitle_ ? controller->quitToTitleButton.Get() : controller->retryRunButton.Get();
  return Clickable(button) ? button : nullptr;
}

void AutoplayPlayer::UseTitle(const TitleScreen::TitleScreenController& title) {
  seenTitle_ = true;
  const std::string_view state = title.CurrentStateName();
  if (quitOnMainMenu_) {
    if (state == "TitleMainMenuState" && Clickable(title.startButton.Get())) world_.Quit();
    return;
  }
  if (!ReadyToClick(state)) return;
  if (state == "TitleMainMenuState") {
    Press(Clickable(title.startButton.Get()) ? title.startButton.Get() : nullptr);
  } else if (state == "LoadoutSelectState") {
    Press(LoadoutChoice(title));
  } else if (state == "ModeSelectState") {
    Press(ModeChoice(title));
  }
}

engine::Selectable* AutoplayPlayer::NextPress(engine::Toggle* entry, engine::Button* onward) const {
  if (entry && !entry->isOn()) return Clickable(entry) ? entry : nullptr;
  return entry && Clickable(onward) ? onward : nullptr;
}

engine::Toggle* AutoplayPlayer::UnlockedEntry(
    const std::vector<engine::Ref<engine::Toggle>>& toggles, int& offset) {
  entries_.clear();
  for (const engine::Ref<engine::Toggle>& ref : toggles) {
    engine::Toggle* toggle = ref.Get();
    if (!Clickable(toggle)) continue;
    const Unlockable* lock = toggle->gameObject()->GetComponent<Unlockable>();
    if (!lock || !lock->IsLocked()) entries_.push_back(toggle);
  }
  if (entries_.empty()) return nullptr;
  // Where the rotation starts comes from the seed; each run ended moves it on by one.
  if (offset < 0) offset = engine::Random::Range(0, kRotationStarts);
  return entries_[static_cast<size_t>(offset + runsFinished_) % entries_.size()];
}

engine::Selectable* AutoplayPlayer::LoadoutChoice(const TitleScreen::TitleScreenController& title) {
  const UI::CharacterMenu* heroes = title.characterSelectMenu.Get();
  const UI::GunMenu* guns = title.gunSelectMenu.Get();
  if (!heroes || !guns) return nullptr;
  engine::Toggle* hero = UnlockedEntry(heroes->toggles, heroStart_);
  if (hero && !hero->isOn()) return hero;
  engine::Toggle* gun = UnlockedEntry(guns->toggles, gunStart_);
  return NextPress(gun, title.loadoutPlayButton.Get());
}

engine::Selectable* AutoplayPlayer::ModeChoice(const TitleScreen::TitleScreenController& title) {
  const UI::GameModeMenu* maps = title.modeSelectMenu.Get();
  if (!maps) return nullptr;
  // The level and the map are drawn once a visit, the level among those unlocked.
  if (const TitleScreen::DifficultyController* darkness = title.difficultyController.Get()) {
    if (difficultyPick_ < 0) {
      difficultyPick_ = engine::Random::Range(0, darkness->maxDifficulty() + 1);
    }
    if (darkness->difficulty != difficultyPick_) {
      engine::Button* step = darkness->difficulty < difficultyPick_ ? darkness->harderButton.Get()
                                                                    : darkness->easierButton.Get();
      return Clickable(step) ? step : nullptr;
    }
  }
  entries_.clear();
  for (const engine::Ref<engine::Toggle>& ref : maps->toggles) {
    if (Clickable(ref.Get())) entries_.push_back(ref.Get());
  }
  if (entries_.empty()) return nullptr;
  if (mapPick_ < 0) mapPick_ = engine::Random::Range(0, static_cast<int>(entries_.size()));
  engine::Toggle* map = entries_[static_cast<size_t>(mapPick_) % entries_.size()];
  return NextPress(map, title.modeSelectStartButton.Get());
}

engine::Selectable* AutoplayPlayer::ChooseControl() {
  controls_.clear();
  world_.FindAllOfType(controls_);
  std::erase_if(controls_, [this](engine::Selectable* s) {
    return NameHas(s->gameObject(), "pause") || !Clickable(s);
  });
  if (controls_.empty()) return nullptr;
  // A choice among cards first (a toggle not yet on), then the button that goes on.
  std::vector<engine::Selectable*>& cards = cards_;
  cards.clear();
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
