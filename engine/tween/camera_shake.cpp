/*
 * Mixes running camera shakes into one offset and one rotation. New shakes enter a fixed array
 * through Add; each LateUpdate ages them, drops the finished ones, sums the rest and copies the
 * sum to the cameras. The free functions forward to the most recently registered live shaker,
 * which each constructor puts in front of the previous one.
 */
#include "engine/tween/camera_shake.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/time/time.h"

namespace engine {

namespace {

CameraShaker* currentShaker = nullptr;
// Swings a second of the explosion's noise.
constexpr float kExplosionFrequency = 18;
// Share of an explosion spent rising.
constexpr float kExplosionAttack = 0.1f;

// Scrambles an integer into a repeatable value in -1..1, so neighbouring stretches of Noise agree
// at the whole number they share.
float Hash(int n) {
  auto x = static_cast<uint32_t>(n) * 747796405u + 2891336453u;
  x = ((x >> ((x >> 28) + 4)) ^ x) * 277803737u;
  x = (x >> 22) ^ x;
  return static_cast<float>(x) / 4294967295.0f * 2 - 1;
}

// Smooth noise in -1..1.
float Noise(float x) {
  float f = std::floor(x);
  int i = static_cast<int>(f);
  float t = x - f;
  // The slope is zero at both ends, so the noise has no kinks at whole numbers; t = 0.25 gives
  // about 0.16.
  float s = t * t * (3 - 2 * t);
  return Lerp(Hash(i), Hash(i + 1), s);
}

}  // namespace

CameraShaker::CameraShaker() : previous_(currentShaker) { currentShaker = this; }

CameraShaker::~CameraShaker() {
  if (currentShaker == this) currentShaker = previous_;
}

CameraShaker* CameraShaker::Instance() { return currentShaker; }

// Xorshift would stay at zero forever, so the state must start nonzero; it then never reaches
// zero.
float CameraShaker::NextRandom() {
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return static_cast<float>(random_) / 4294967295.0f;
}

void CameraShaker::Add(const Shake& shake) {
  if (!ShakeOn) return;
  if (count_ == kMaxShakes) {
    // The oldest gives way; it has faded most.
    for (int i = 1; i < count_; ++i) shakes_[i - 1] = shakes_[i];
    --count_;
  }
  shakes_[count_++] = shake;
}

void CameraShaker::ShortShake2D(float positionStrength, float rotationStrength, float frequency,
                                int bounces) {
  // Also guards the division below: 5 bounces at frequency 25 last 0.2 seconds.
  if (frequency <= 0 || bounces <= 0) return;
  float angle = NextRandom() * 2 * kPi;
  Add({Kind::Bounce,
       positionStrength,
       rotationStrength,
       static_cast<float>(bounces) / frequency,
       0,
       frequency,
       {std::cos(angle), std::sin(angle)},
       0});
}

void CameraShaker::Explosion2D(float positionStrength, float rotationStrength, float duration) {
  if (duration <= 0) return;
  Add({Kind::Explosion,
       positionStrength,
       rotationStrength,
       duration,
       0,
       kExplosionFrequency,
       {},
       NextRandom() * 1000});
}

void CameraShaker::StopAll() {
  count_ = 0;
  offset_ = {};
  rotation_ = 0;
}

void CameraShaker::Step(float dt) {
  offset_ = {};
  rotation_ = 0;
  // Surviving shakes are packed towards the front in place, keeping their age order, on which Add
  // relies when it drops the first.
  int kept = 0;
  for (int i = 0; i < count_; ++i) {
    Shake s = shakes_[i];
    s.elapsed += dt;
    if (s.elapsed >= s.duration) continue;
    float t = s.elapsed / s.duration;
    if (s.kind == Kind::Bounce) {
      // One swing per half period, each weaker than the last, alternating sides.
      float swing = std::sin(kPi * s.frequency * s.elapsed);
      // With a whole number of bounces the sine and the fade both reach zero at the end, so the
      // shake stops without a jump.
      float fade = 1 - t;
      offset_ += s.direction * (s.position * fade * swing);
      rotation_ += s.rotation * fade * swing;
    } else {
      // A 0.5 second explosion peaks after 0.05 seconds, then falls as a square: at t = 0.55 the
      // envelope is 0.25.
      float envelope = t < kExplosionAttack
                           ? t / kExplosionAttack
                           : std::pow(1 - (t - kExplosionAttack) / (1 - kExplosionAttack), 2.0f);
      float x = s.seed + s.elapsed * s.frequency;
      // The added constants read distant stretches of the same noise, so the two axes and the
      // rotation do not move in step.
      offset_ += Vec2{Noise(x), Noise(x + 57.3f)} * (s.position * envelope);
      rotation_ += Noise(x + 113.7f) * s.rotation * envelope;
    }
    shakes_[kept++] = s;
  }
  count_ = kept;
}

void CameraShaker::WriteCameras() {
  if (!World::HasCurrent()) return;
  auto* render = World::Current().GetSystem<RenderSystem>();
  if (!render) return;
  // Zero is written too, which brings the cameras back to rest after the last shake.
  for (Camera* camera : render->cameras()) {
    camera->shakeOffset = offset_;
    camera->shakeRotation = rotation_;
  }
}

void CameraShaker::LateUpdate() {
  // Clearing before the write lets the cameras settle in the same frame the switch goes off.
  if (!ShakeOn && count_ > 0) StopAll();
  Step(Time::unscaledDeltaTime());
  WriteCameras();
}

namespace CameraShake {

void ShortShake2D(float positionStrength, float rotationStrength, float frequency, int bounces) {
  if (auto* s = CameraShaker::Instance()) {
    s->ShortShake2D(positionStrength, rotationStrength, frequency, bounces);
  }
}

void Explosion2D(float positionStrength, float rotationStrength, float duration) {
  if (auto* s = CameraShaker::Instance())
    s->Explosion2D(positionStrength, rotationStrength, duration);
}

}  // namespace CameraShake

}  // namespace engine
