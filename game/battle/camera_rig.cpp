/*
 * Gives the camera's object its references: the parent in Awake, null for a root object, and the
 * aiming cursor in Start, read once and not looked up again here.
 */
#include "game/battle/camera_rig.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "game/player/shooting_cursor.h"

namespace corvel::Core {

ENGINE_REGISTER_COMPONENT(CameraRig)

void CameraRig::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("maxLookDistance", maxLookDistance);
}

void CameraRig::Awake() {
  engine::Transform* up = transform().parent();
  parent = up ? up->gameObject() : nullptr;
}

void CameraRig::Start() { SC = Player::ShootingCursor::Instance; }

}  // namespace corvel::Core
