/*
 * Names the easing curves and declares the function that turns a curve and a time into progress.
 * The curves and their text names are two separate lists matched by position.
 */
#pragma once

#include "engine/data/archive.h"

namespace engine {

// Easing curves: t in 0..1 to progress (0 at the start, 1 at the end; back and elastic curves
// overshoot in between).
enum class Ease {
  Linear,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInQuart,
  EaseOutQuart,
  EaseInOutQuart,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
  // Number of curves, not a curve itself; it has to stay last.
  Count
};

float Evaluate(Ease ease, float t);

}  // namespace engine

// The names follow the order of the enumerators, with none for Count, so a curve added or moved in
// Ease needs the same change here.
ENGINE_ENUM_NAMES(engine::Ease, "linear", "easeInQuad", "easeOutQuad", "easeInOutQuad",
                  "easeInCubic", "easeOutCubic", "easeInOutCubic", "easeInQuart", "easeOutQuart",
                  "easeInOutQuart", "easeInSine", "easeOutSine", "easeInOutSine", "easeInExpo",
                  "easeOutExpo", "easeInOutExpo", "easeInBack", "easeOutBack", "easeInOutBack",
                  "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce",
                  "easeOutBounce", "easeInOutBounce");
