#pragma once

#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/time/routine.h"

namespace engine {
class Archive;
class CanvasGroup;
}  // namespace engine

namespace corvel::Player {
class Gun;
}

namespace corvel::UI {

// Tells a new player, at the hero's first shot, that shooting slows the hero down: a banner
// fades in, stays a few seconds of play and fades out. Once shown it is remembered in the
// preferences and never shown again.
class FirstFireHint : public engine::Component {
  ENGINE_COMPONENT(FirstFireHint, engine::Component)
 public:
  static constexpr std::string_view kShownKey = "FireSlowHintShown";

  engine::Ref<Player::Gun> gun;
  // Switched on while it shows; its alpha fades it.
  engine::Ref<engine::CanvasGroup> banner;
  float fadeSeconds = 0.4f;
  float showSeconds = 3.5f;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;

  bool showing() const { return _showing; }

 private:
  void OnFirstShot();
  void StopListening();
  // Scaled time, so a menu opened over the banner does not use up its time.
  engine::Routine ShowBanner();

  bool _listening = false;
  bool _showing = false;
};

}  // namespace corvel::UI
