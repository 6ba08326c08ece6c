#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/render/renderer.h"

namespace engine {

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  void Fields(Archive& a);
};

// Emits short-lived squares (or sprite frames) from the object: a steady rate plus bursts per
// cycle, each particle with a random lifetime, speed and size, moving in a random direction
// within `arc` degrees around `angle`, and blending its colour and size over its life. Runs in
// scaled time, or in real time with useUnscaledTime (effects that play while paused).
class ParticleSystem : public Renderer {
  ENGINE_COMPONENT(ParticleSystem, Renderer)
 public:
  float duration = 1;
  bool looping = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  bool simulateInWorldSpace = true;
  int maxParticles = 256;
  float rateOverTime = 10;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
  Vec2 lifetime{1, 1};  // [min, max] seconds
  Vec2 speed{1, 2};     // [min, max] world units per second
  Vec2 size{0.1f, 0.2f};
  Vec2 sizeOverLifetime{1, 0};  // size factor at birth and at death
  Color startColor = Color::White();
  Color endColor = {1, 1, 1, 0};
  Vec2 gravity{0, 0};     // world units per second squared
  float angle = 90;       // degrees, relative to the object's rotation
  float arc = 360;        // spread of directions
  float shapeRadius = 0;  // particles start anywhere within this circle
  AssetRef<Sprite> sprite;
  int spriteFrame = 0;
  // Seed of the system's own random sequence; 0 gives every system a different one.
  int seed = 0;

  // Starts (or restarts emitting); particles already alive live on. Applies to child systems.
  void Play(bool withChildren = true);
  // Stops emitting; with clear, also removes the living particles.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  void Emit(int count);
  bool isPlaying() const { return state_ == State::Playing; }
  bool isEmitting() const { return state_ == State::Playing; }
  // Not emitting and no particle left.
  bool isStopped() const { return state_ == State::Stopped; }
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Advances the simulation (the Update hook calls it with the frame's time).
  void Simulate(float dt);

  void Fields(Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool Bounds(WorldRect& out) const override;
  void Draw(DrawContext& context) override;
  const Sprite* atlasSprite() const override { return sprite.Get(); }

 private:
  enum class State { Stopped, Playing, Stopping };
  struct Particle {
    Vec2 position;  // world, or local when not simulating in world space
    Vec2 velocity;
    float age;
    float lifetime;
    float size;
  };
  float Random01();
  float Range(Vec2 r) { return r.x + (r.y - r.x) * Random01(); }
  Vec2 ToWorld(Vec2 p) const;

  State state_ = State::Stopped;
  float elapsed_ = 0;
  float emitDebt_ = 0;
  size_t nextBurst_ = 0;
  uint32_t random_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace engine
