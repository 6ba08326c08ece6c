/*
 * Keeps the object turned to the direction of the hero's shoot joystick. Start looks the hero's
 * controller up once by object name, Update reads the stick through it on each unpaused frame, and
 * PointAt derives both the rotation and the mirroring from the same angle.
 */
#include "game/player/point_at_mouse.h"

#include <cmath>

#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/battle/pause_controller.h"
#include "game/core/angles.h"
#include "game/player/joystick.h"
#include "game/player/player_controller.h"

namespace corvel::Player {

namespace {
float AimAngle(engine::Vec2 dir) { return std::atan2(dir.y, dir.x) * kRadiansToDegrees; }
}  // namespace

void PointAtMouse::Start() {
  engine::GameObject* hero = gameObject()->world().Find(PlayerObjectName);
  playerController = hero ? hero->GetComponent<PlayerController>() : nullptr;
  if (!playerController) {
    engine::Log::Errorf("{}: no PlayerController on an object named '{}'", gameObject()->name(),
                        PlayerObjectName);
  }
}

void PointAtMouse::Update() {
  if (Core::PauseController::isPaused) return;
  PlayerController* hero = playerController.Get();
  Joystick* shoot = hero ? hero->ShootJoystick.Get() : nullptr;
  if (!shoot) return;
  const engine::Vec2 dir = shoot->Dir();
  // A zero direction has no angle to turn to, so the last rotation and mirroring stay.
  if (dir.x != 0 || dir.y != 0) PointAt(dir);
}

bool PointAtMouse::Mirrored(engine::Vec2 dir) {
  const float angle = AimAngle(dir);
  // An aim of (-1, 1) gives 135 and mirrors; (0, 1) gives exactly 90 and does not.
  return !(angle > -90 && angle <= 90);
}

void PointAtMouse::PointAt(engine::Vec2 dir) {
  engine::Transform& t = transform();
  t.SetRotation(AimAngle(dir));
  // The scale applies before the rotation, so flipping y rights a graphic that a turn of 180 would
  // leave upside down.
  t.SetLocalScale(Mirrored(dir) ? engine::Vec3{1, -1, 1} : engine::Vec3{1, 1, 1});
}

}  // namespace corvel::Player

ENGINE_REGISTER_COMPONENT(corvel::Player::PointAtMouse)
