#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene_watch.h"
#include "engine/math/vector.h"
#include "engine/object/world.h"

namespace engine {
class Button;
class Collider2D;
class InputSystem;
class Selectable;
class Toggle;
}  // namespace engine

namespace corvel::app {

// Plays the battle the way a person does, through the scripted input source only: one finger on
// the left half of the screen steers (kiting the horde, stepping onto gems), one held on the
// right half lets the gun aim itself and fire; menus and result screens get clicks on what is
// shown. It looks at the scene as a player looks at the screen but never touches game objects.
// Its choices come from the global generator, seeded from --seed, so a seed replays a run.
class AutoplayPlayer : public engine::EngineSystem {
 public:
  AutoplayPlayer(engine::World& world, engine::InputSystem& input, int runs);

  void BeginFrame() override;

  // Runs whose end screen has been left (retry or quit pressed, the points saved).
  int runsFinished() const { return runsFinished_; }
  // Called as the last run's battle is left, while its scene still stands; then the program is
  // asked to quit.
  void SetLastRunLeft(std::function<void()> call) { lastRunLeft_ = std::move(call); }

 private:
  enum class Mode { Waiting, Fighting, Menu, Title };

  struct Plan {
    engine::Vec2 direction{1, 0};
    float nearestMonster = 1e9f;
  };
  static constexpr int kDirections = 16;

  Mode CurrentMode();
  void Fight();
  Plan PlanMove(engine::Vec2 hero);
  void UseMenu();
  // True once the screen has been shown long enough to read and earlier clicks have played.
  bool ReadyToClick(std::string_view screen);
  void Press(const engine::Selectable* control);
  // Shown, interactable and on top where a finger would press it.
  bool Clickable(const engine::Selectable* control) const;
  // The result screen's retry or quit button, whichever this run's end chose, once it shows.
  engine::Selectable* ResultButton() const;
  void LiftFingers();
  void Steer(engine::Vec2 direction);
  engine::Selectable* ChooseControl();
  // The title's menus, the way a person goes through them: Play, a hero and a gun, a difficulty
  // and a map, Start.
  void UseTitle(const TitleScreen::TitleScreenController& title);
  engine::Selectable* LoadoutChoice(const TitleScreen::TitleScreenController& title);
  engine::Selectable* ModeChoice(const TitleScreen::TitleScreenController& title);
  // The shown, unlocked entry of a list that this run's turn of the rotation falls on.
  engine::Toggle* UnlockedEntry(const std::vector<engine::Ref<engine::Toggle>>& toggles,
                                int& offset);
  // The entry to toggle on, or once it is on the button that goes on; none until it can be
  // pressed.
  engine::Selectable* NextPress(engine::Toggle* entry, engine::Button* onward) const;
  void OnSceneUnloading() override;

  engine::World& world_;
  engine::InputSystem& input_;
  SceneWatch scene_{world_};
  int runs_;
  uint32_t monsterMask_;
  uint32_t gemMask_;
  int runsFinished_ = 0;
  bool runEnded_ = false;
  // Whether the run on the result screen goes back to the title rather than being retried.
  bool leaveToTitle_ = false;
  // The title's menus have been played: runs may end there.
  bool seenTitle_ = false;
  // The last run went back to the title; the program ends once its main menu shows.
  bool quitOnMainMenu_ = false;
  std::function<void()> lastRunLeft_;

  bool steering_ = false;
  bool firing_ = false;
  engine::Vec2 steerAnchor_;
  engine::Vec2 steerTarget_;
  engine::Vec2 wander_;
  engine::Vec2 heading_{1, 0};
  float wanderUntil_ = 0;

  // Real time at which the menu shown now may be clicked: people read before they click.
  double clickAfter_ = -1;
  std::string lastMenuState_;

  std::array<engine::Collider2D*, 256> nearby_{};
  std::array<engine::Vec2, 256> monsters_{};
  std::vector<engine::Selectable*> controls_;
  std::vector<engine::Selectable*> cards_;
  std::vector<engine::Toggle*> entries_;
  // Drawn from the seed: where the hero and gun rotations start (once), and this visit's
  // difficulty and map (-1: not yet drawn).
  int heroStart_ = -1;
  int gunStart_ = -1;
  int difficultyPick_ = -1;
  int mapPick_ = -1;
};

}  // namespace corvel::app
