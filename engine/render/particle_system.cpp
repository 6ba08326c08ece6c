/*
 * Emits, moves and draws short-lived particles. Update passes the frame time to Simulate, which
 * fires due bursts and the steady rate while Playing, then ages and moves the living particles in
 * every state. A system that ends goes through Stopping, where nothing new appears, and becomes
 * Stopped once its last particle is gone. Positions are kept in world or local space depending on
 * simulateInWorldSpace, and Bounds and Draw convert them through ToWorld.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/time/time.h"

ENGINE_REGISTER_COMPONENT(engine::ParticleSystem);

namespace engine {

namespace {
// Effects draw from their own generator, so visuals never shift the game's random sequence.
uint32_t nextSeed = 0x9E3779B9u;
}  // namespace

void ParticleBurst::Fields(Archive& a) {
  a.Field("time", time);
  a.Field("count", count);
}

void ParticleSystem::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("duration", duration);
  a.Field("looping", looping);
  a.Field("playOnAwake", playOnAwake);
  a.Field("useUnscaledTime", useUnscaledTime);
  a.Field("simulateInWorldSpace", simulateInWorldSpace);
  a.Field("maxParticles", maxParticles);
  a.Field("rateOverTime", rateOverTime);
  a.Field("bursts", bursts);
  a.Field("lifetime", lifetime);
  a.Field("speed", speed);
  a.Field("size", size);
  a.Field("sizeOverLifetime", sizeOverLifetime);
  a.Field("startColor", startColor);
  a.Field("endColor", endColor);
  a.Field("gravity", gravity);
  a.Field("angle", angle);
  a.Field("arc", arc);
  a.Field("shapeRadius", shapeRadius);
  a.Field("sprite", sprite);
  a.Field("spriteFrame", spriteFrame);
  a.Field("seed", seed);
}

// A xorshift step, which would stay at zero forever if the state were ever zero. The top 24 bits
// fit a float exactly, so the result runs from 0 up to but not including 1.
float ParticleSystem::Random01() {
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return (random_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Awake() {
  random_ = nextSeed;
  // The shared seed moves on for each system, so systems without a fixed seed start from different
  // states.
  nextSeed = nextSeed * 1664525u + 1013904223u;
  if (random_ == 0) random_ = 1;
  if (seed != 0) random_ = static_cast<uint32_t>(seed);
  maxParticles = std::max(1, maxParticles);
  particles_.reserve(maxParticles);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) {
    particles_.clear();
    // Play ignores a system that is already Playing, so the state is reset first to make enabling
    // restart it.
    state_ = State::Stopped;
    Play(false);
  }
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  particles_.clear();
  state_ = State::Stopped;
}

// Applies fn to the given system, then to the systems in its children's subtrees. The root's own
// object is not searched, so the root is not handled twice.
template <class Fn>
static void ForSystems(ParticleSystem& root, bool withChildren, Fn&& fn) {
  fn(root);
  if (!withChildren) return;
  for (Transform* child : root.transform().children()) {
    child->gameObject()->ForEachInSubtree(ParticleSystem::StaticType(), true, [&](Component* c) {
      fn(*static_cast<ParticleSystem*>(c));
    });
  }
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(*this, withChildren, [](ParticleSystem& s) {
    if (s.state_ == State::Playing) return;
    // A fixed seed is restored only when no particles are left, so a replay from empty repeats the
    // same effect. Playing again while Stopping keeps the living particles and the current random
    // state.
    if (s.seed != 0 && s.particles_.empty()) s.random_ = static_cast<uint32_t>(s.seed);
    s.state_ = State::Playing;
    s.elapsed_ = 0;
    s.emitDebt_ = 0;
    s.nextBurst_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSystems(*this, withChildren, [clear](ParticleSystem& s) {
    if (clear) s.particles_.clear();
    // Living particles finish their lifetimes unless clear is set, in which case the next line
    // stops the system at once.
    if (s.state_ == State::Playing) s.state_ = State::Stopping;
    if (s.state_ == State::Stopping && s.particles_.empty()) s.state_ = State::Stopped;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(*this, withChildren, [](ParticleSystem& s) {
    s.particles_.clear();
    // A Playing system stays Playing and goes on emitting after the clear.
    if (s.state_ == State::Stopping) s.state_ = State::Stopped;
  });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  ForSystems(const_cast<ParticleSystem&>(*this), withChildren,
             [&alive](ParticleSystem& s) { alive |= !s.isStopped(); });
  return alive;
}

Vec2 ParticleSystem::ToWorld(Vec2 p) const {
  if (simulateInWorldSpace) return p;
  Vec3 w = transform().TransformPoint({p.x, p.y, 0});
  return {w.x, w.y};
}

void ParticleSystem::Emit(int count) {
  Vec3 origin3 = transform().position();
  // Local particles start around zero and leave out the object's rotation, because ToWorld applies
  // the transform when they are drawn.
  Vec2 origin = simulateInWorldSpace ? Vec2{origin3.x, origin3.y} : Vec2{};
  float baseAngle = angle + (simulateInWorldSpace ? transform().rotation() : 0);
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(particles_.size()) >= maxParticles) break;
    // The arc is centred on the angle: 90 with an arc of 30 gives directions from 75 to 105
    // degrees.
    float a = (baseAngle + (Random01() - 0.5f) * arc) * kDegToRad;
    Vec2 dir{std::cos(a), std::sin(a)};
    Vec2 start = origin;
    if (shapeRadius > 0) {
      // The square root spreads starts evenly over the disc: a random 0.25 gives half the radius,
      // which encloses a quarter of the area.
      float ra = Random01() * 6.2831853f, rr = shapeRadius * std::sqrt(Random01());
      start += Vec2{std::cos(ra), std::sin(ra)} * rr;
    }
    // The minimum lifetime keeps the division by lifetime in Draw from dividing by zero.
    particles_.push_back(
        {start, dir * Range(speed), 0, std::max(0.001f, Range(lifetime)), Range(size)});
  }
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
  if (state_ == State::Playing) {
    elapsed_ += dt;
    // Bursts must be listed in ascending time, since the first one not yet due holds back those
    // after it. One timed beyond the duration does not fire.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_ &&
           bursts[nextBurst_].time <= duration) {
      Emit(bursts[nextBurst_].count);
      ++nextBurst_;
    }
    // Fractions carry over between updates: a rate of 10 at 0.016 s adds 0.16 each time, so the
    // seventh update emits one particle and keeps 0.12.
    emitDebt_ += rateOverTime * dt;
    int due = static_cast<int>(emitDebt_);
    if (due > 0) {
      Emit(due);
      emitDebt_ -= due;
    }
    if (elapsed_ >= duration) {
      if (looping && duration > 0) {
        // Keeps the time beyond the end, so loops do not drift: 2.1 s in a 2 s loop continues at
        // 0.1.
        elapsed_ = std::fmod(elapsed_, duration);
        nextBurst_ = 0;
      } else {
        state_ = State::Stopping;
      }
    }
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, and the index stays put so that it is updated in this
      // pass too. Drawing order may change as a result.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (state_ == State::Stopping && particles_.empty()) state_ = State::Stopped;
}

bool ParticleSystem::Bounds(WorldRect& out) const {
  if (particles_.empty()) return false;
  float largest = 0;
  out = WorldRect::At(ToWorld(particles_[0].position));
  for (const Particle& p : particles_) {
    out.Include(ToWorld(p.position));
    largest = std::max(largest, p.size);
  }
  // Uses the larger end of the size curve, so the rectangle covers the biggest particle at any
  // age.
  out.Grow(largest * std::max(sizeOverLifetime.x, sizeOverLifetime.y) / 2);
  return true;
}

void ParticleSystem::Draw(DrawContext& ctx) {
  const Sprite* s = sprite.Get();
  UvRect uv =
      s && !s->frames.empty() ? ctx.atlas.FrameUv(*s, spriteFrame, false) : ctx.atlas.white();
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    // Half the side in screen pixels: size 0.5 at 32 pixels per unit gives 8. The object's scale
    // moves local particles but does not resize them.
    float half =
        p.size * Lerp(sizeOverLifetime.x, sizeOverLifetime.y, t) * ctx.view.pixelsPerUnit / 2;
    if (half <= 0) continue;
    Vec2 c = ctx.view.WorldToScreen(ToWorld(p.position));
    ctx.list.Rect(c.x - half, c.y - half, c.x + half, c.y + half, uv,
                  Color32::From(Color::Lerp(startColor, endColor, t)));
  }
}

}  // namespace engine
