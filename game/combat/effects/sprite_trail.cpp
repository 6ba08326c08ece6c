/*
 * A trail keeps a fixed set of afterimage copies and moves them between an idle and an in-use
 * list. Start fills the idle list, and Update takes the front copy at each interval and calls
 * Initiate on it. The copy then times its own fade and calls RemoveTrailObject to become idle
 * again.
 */
#include "game/combat/effects/sprite_trail.h"

#include <algorithm>

#include "engine/data/archive.h"
#include "engine/data/content.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"

namespace corvel {

void SpriteTrailObject::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("mRenderer", mRenderer);
  a.Field("mStartColor", mStartColor);
  a.Field("mEndColor", mEndColor);
}

void SpriteTrailObject::Awake() {
  if (!mRenderer.Get()) mRenderer = GetComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* r = mRenderer.Get()) r->SetEnabled(false);
}

void SpriteTrailObject::Initiate(float displayTime, const engine::SpriteRenderer& look,
                                 engine::Vec2 position, SpriteTrail* trail) {
  mDisplayTime = displayTime;
  mPosition = position;
  mSpawner = trail;
  mTimeDisplayed = 0;
  mbInUse = true;
  if (engine::SpriteRenderer* r = mRenderer.Get()) {
    r->SetSprite(look.sprite.Get(), look.frame);
    r->flipX = look.flipX;
    r->flipY = look.flipY;
    r->color = mStartColor;
    r->SetEnabled(true);
  }
  transform().SetPosition({position.x, position.y, 0});
}

void SpriteTrailObject::Update() {
  // Copies are created under the trail's transform, so a shown one has to rewrite its world
  // position every frame.
  if (!mbInUse) return;
  // Stays where it was left while the trail's owner moves on.
  transform().SetPosition({mPosition.x, mPosition.y, 0});
  mTimeDisplayed += engine::Time::deltaTime();
  engine::SpriteRenderer* r = mRenderer.Get();
  // A display time of zero or less counts as fully faded, which avoids the division.
  const float t = mDisplayTime > 0 ? std::min(mTimeDisplayed / mDisplayTime, 1.0f) : 1.0f;
  if (r) r->color = engine::Color::Lerp(mStartColor, mEndColor, t);
  if (mTimeDisplayed < mDisplayTime) return;
  if (SpriteTrail* trail = mSpawner.Get()) trail->RemoveTrailObject(this);
  mbInUse = false;
  if (r) r->SetEnabled(false);
}

void SpriteTrail::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("mLeadingSprite", mLeadingSprite);
  a.Field("mTrailSegments", mTrailSegments);
  a.Field("mTrailTime", mTrailTime);
  a.Field("mTrailObject", mTrailObject);
}

void SpriteTrail::Start() {
  mSpawnInterval =
      mTrailSegments > 0 ? mTrailTime / static_cast<float>(mTrailSegments) : mTrailTime;
  const engine::GameObject* original = mTrailObject.Get();
  // The defaults give an interval of 0.2 / 4 = 0.05 s and five copies: four spawn during one
  // copy's life, and the spare covers the overlap.
  const int count = std::max(mTrailSegments, 0) + 1;
  mTrailObjectsNotInUse.reserve(static_cast<size_t>(count));
  mTrailObjectsInUse.reserve(static_cast<size_t>(count));
  for (int i = 0; original && i < count; ++i) {
    engine::GameObject* copy = engine::Instantiate(*original, &transform());
    if (auto* image = copy ? copy->GetComponent<SpriteTrailObject>() : nullptr) {
      mTrailObjectsNotInUse.push_back(image);
    }
  }
  // Spawning begins switched off, so a SetEnabled(true) made before Start does not last.
  mbEnabled = false;
}

void SpriteTrail::SetEnabled(bool enabled) {
  mbEnabled = enabled;
  if (enabled) mSpawnTimer = mSpawnInterval;
}

void SpriteTrail::Update() {
  if (!mbEnabled) return;
  mSpawnTimer += engine::Time::deltaTime();
  if (mSpawnTimer < mSpawnInterval) return;
  const engine::SpriteRenderer* leading = mLeadingSprite.Get();
  // The timer is not reset here, so the spawn happens on the first frame that finds an idle copy.
  if (mTrailObjectsNotInUse.empty() || !leading) return;
  SpriteTrailObject* next = mTrailObjectsNotInUse.front();
  mTrailObjectsNotInUse.erase(mTrailObjectsNotInUse.begin());
  const engine::Vec3 here = transform().position();
  next->Initiate(mTrailTime, *leading, {here.x, here.y}, this);
  mTrailObjectsInUse.push_back(next);
  // The overshoot is dropped: at 0.016 s a frame, a 0.05 s interval spawns every fourth frame, at
  // 0.064 s.
  mSpawnTimer = 0;
}

void SpriteTrail::RemoveTrailObject(SpriteTrailObject* obj) {
  auto it = std::find(mTrailObjectsInUse.begin(), mTrailObjectsInUse.end(), obj);
  // A copy not in use is ignored, so a repeated call cannot put it in the idle list twice.
  if (it == mTrailObjectsInUse.end()) return;
  mTrailObjectsInUse.erase(it);
  mTrailObjectsNotInUse.push_back(obj);
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::SpriteTrail)
ENGINE_REGISTER_COMPONENT(corvel::SpriteTrailObject)
ENGINE_REGISTER_METHOD(corvel::SpriteTrail, SetEnabled)
