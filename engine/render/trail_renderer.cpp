#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/time/time.h"

// After movement, so the newest point is where the object ended up this frame.
ENGINE_REGISTER_COMPONENT_ORDERED(engine::TrailRenderer, 9000);

namespace engine {

void TrailRenderer::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("time", time);
  a.Field("startWidth", startWidth);
  a.Field("endWidth", endWidth);
  a.Field("widthMultiplier", widthMultiplier);
  a.Field("startColor", startColor);
  a.Field("endColor", endColor);
  a.Field("minVertexDistance", minVertexDistance);
  a.Field("emitting", emitting);
  a.Field("useUnscaledTime", useUnscaledTime);
  a.Field("maxPoints", maxPoints);
  a.Field("texture", texture);
  a.Field("textureFrame", textureFrame);
  // Room is made as the trail is made (pooled copies too, while loading), not in play.
  if (a.reading()) Reserve();
}

void TrailRenderer::Awake() { Reserve(); }

void TrailRenderer::Reserve() {
  maxPoints = std::max(2, maxPoints);
  points_.reserve(maxPoints);
  strip_.reserve(maxPoints + 1);
}

Vec2 TrailRenderer::Head() const {
  Vec3 p = transform().PeekPosition();
  return {p.x, p.y};
}

// Floats keep a tenth of a millisecond up to here.
constexpr float kClockRestart = 1024;

void TrailRenderer::LateUpdate() {
  clock_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  const float expiredBefore = clock_ - time;
  auto expired = std::find_if(points_.begin(), points_.end(), [expiredBefore](const Point& p) {
    return p.recordedAt > expiredBefore;
  });
  points_.erase(points_.begin(), expired);
  // A trail that never empties would lose its clock's precision over hours: start it again.
  if (points_.empty() || clock_ > kClockRestart) {
    for (Point& p : points_) p.recordedAt -= clock_;
    clock_ = 0;
  }
  if (!emitting) return;
  Vec2 head = Head();
  if (points_.empty() || Vec2::Distance(points_.back().position, head) >= minVertexDistance) {
    if (static_cast<int>(points_.size()) >= maxPoints) points_.erase(points_.begin());
    points_.push_back({head, clock_});
  }
}

bool TrailRenderer::Bounds(WorldRect& out) const {
  if (points_.empty()) return false;
  out = WorldRect::At(Head());
  for (const Point& p : points_) out.Include(p.position);
  out.Grow(std::max(startWidth, endWidth) * widthMultiplier / 2);
  return true;
}

void TrailRenderer::Draw(DrawContext& ctx) {
  strip_.clear();
  auto add = [&](Vec2 position, float age) {
    float t = time > 0 ? Clamp01(age / time) : 1;
    float width = Lerp(startWidth, endWidth, t) * widthMultiplier;
    strip_.push_back({ctx.view.WorldToScreen(position), width * ctx.view.pixelsPerUnit / 2,
                      Color32::From(Color::Lerp(startColor, endColor, t)), t});
  };
  // From the object back to the tail.
  if (emitting) add(Head(), 0);
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    add(it->position, clock_ - it->recordedAt);
  }
  const Sprite* s = texture.Get();
  UvRect uv =
      s && !s->frames.empty() ? ctx.atlas.FrameUv(*s, textureFrame, false) : ctx.atlas.white();
  EmitStrip(ctx.list, strip_, uv);
}

}  // namespace engine
