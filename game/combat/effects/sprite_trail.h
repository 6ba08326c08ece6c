#pragma once

#include <vector>

#include "engine/data/asset_database.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Archive;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace corvel {

class SpriteTrail;

// One afterimage: a still copy of the leading sprite left where it was shown, fading from
// mStartColor to mEndColor over its display time, then handed back to its trail.
class SpriteTrailObject : public engine::Component {
  ENGINE_COMPONENT(SpriteTrailObject, engine::Component)
 public:
  engine::Ref<engine::SpriteRenderer> mRenderer;
  engine::Color mStartColor = engine::Color::White();
  engine::Color mEndColor = {1, 1, 1, 0};
  bool mbInUse = false;
  engine::Vec2 mPosition;
  float mDisplayTime = 0;
  float mTimeDisplayed = 0;
  engine::Ref<SpriteTrail> mSpawner;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void Update() override;

  // Shows `look`'s current picture at `position` for displayTime seconds.
  void Initiate(float displayTime, const engine::SpriteRenderer& look, engine::Vec2 position,
                SpriteTrail* trail);
};

// Afterimages behind a moving sprite (the dash): while enabled, one every
// mTrailTime / mTrailSegments seconds, each lasting mTrailTime.
class SpriteTrail : public engine::Component {
  ENGINE_COMPONENT(SpriteTrail, engine::Component)
 public:
  engine::Ref<engine::SpriteRenderer> mLeadingSprite;
  int mTrailSegments = 4;
  float mTrailTime = 0.2f;
  engine::AssetRef<engine::GameObject> mTrailObject;
  float mSpawnInterval = 0;
  float mSpawnTimer = 0;
  bool mbEnabled = false;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void Update() override;

  // Spawning on or off (the component's own switch is Component::SetEnabled). Switched on, the
  // first afterimage shows on the next frame.
  void SetEnabled(bool enabled);
  void RemoveTrailObject(SpriteTrailObject* obj);

  const std::vector<SpriteTrailObject*>& inUse() const { return mTrailObjectsInUse; }
  const std::vector<SpriteTrailObject*>& idle() const { return mTrailObjectsNotInUse; }

 private:
  std::vector<SpriteTrailObject*> mTrailObjectsInUse;
  // Oldest idle first.
  std::vector<SpriteTrailObject*> mTrailObjectsNotInUse;
};

}  // namespace corvel
