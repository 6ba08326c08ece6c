#pragma once

#include <array>
#include <cstdint>

#include "engine/math/vector.h"
#include "engine/object/world.h"

namespace engine {

// Camera shakes in real time (a shake started just before a pause still settles). The summed
// offset (world units) and rotation (degrees) of the running shakes is written every LateUpdate
// into each camera's shakeOffset and shakeRotation, which move the picture only.
class CameraShaker : public EngineSystem {
 public:
  static constexpr int kMaxShakes = 32;
  // The options' camera-shake switch; off stops running shakes and ignores new ones.
  static inline bool ShakeOn = true;

  CameraShaker();
  ~CameraShaker() override;
  CameraShaker(const CameraShaker&) = delete;
  CameraShaker& operator=(const CameraShaker&) = delete;

  // The live shaker (of the current world), or null.
  static CameraShaker* Instance();

  void LateUpdate() override;

  // A short bounce: `bounces` swings back and forth, `frequency` swings a second, fading out.
  void ShortShake2D(float positionStrength, float rotationStrength, float frequency = 25,
                    int bounces = 5);
  // A rough shake that rises at once and dies away over the duration.
  void Explosion2D(float positionStrength, float rotationStrength, float duration = 0.5f);
  void StopAll();

  Vec2 offset() const { return offset_; }
  float rotation() const { return rotation_; }
  int activeCount() const { return count_; }

 private:
  enum class Kind : uint8_t { Bounce, Explosion };
  struct Shake {
    Kind kind;
    float position;
    float rotation;
    float duration;
    float elapsed;
    float frequency;
    Vec2 direction;
    float seed;
  };
  void Add(const Shake& shake);
  void Step(float dt);
  void WriteCameras();
  float NextRandom();

  std::array<Shake, kMaxShakes> shakes_{};
  int count_ = 0;
  Vec2 offset_;
  float rotation_ = 0;
  uint32_t random_ = 0x9e3779b9u;
  CameraShaker* previous_;
};

// The current world's shaker, for game code; harmless without one.
namespace CameraShake {
void ShortShake2D(float positionStrength, float rotationStrength, float frequency = 25,
                  int bounces = 5);
void Explosion2D(float positionStrength, float rotationStrength, float duration = 0.5f);
}  // namespace CameraShake

}  // namespace engine
