#pragma once

#include "engine/math/vector.h"

namespace engine {
class RectTransform;
}

namespace corvel {

// Moves a UI rectangle so that its pivot sits at `local`, a point in its parent's local space
// (where RectTransformUtility's local points live). The layout keeps it there, because the
// rectangle's anchored position is what changes.
void PlaceInParent(engine::RectTransform& rect, engine::Vec2 local);

// Moves a UI rectangle so that its pivot sits at a world point (screen pixels under a
// screen-space canvas).
void PlaceAtWorldPoint(engine::RectTransform& rect, engine::Vec3 world);

}  // namespace corvel

namespace engine {
class Camera;
}

namespace corvel {

// Moves a UI rectangle so that its pivot sits under a screen point, converted through `area` (a
// canvas's rectangle) with that canvas's camera.
void PlaceAtScreenPoint(engine::RectTransform& rect, const engine::RectTransform& area,
                        const engine::Camera* camera, engine::Vec2 screenPoint);

}  // namespace corvel
