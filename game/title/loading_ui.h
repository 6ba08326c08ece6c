#pragma once

#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/localisation/localized_string.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace corvel::TitleScreen {

// The display while the battle loads: a running figure and the localised "loading" label, its
// dots cycling from none to four every half second.
class LoadingUI : public engine::Component {
  ENGINE_COMPONENT(LoadingUI, engine::Component)
 public:
  static constexpr float kDotSeconds = 0.1f;
  static constexpr int kDotCycle = 5;

  LocalizedString loadingLable;
  engine::Ref<engine::Text> loadingTMP;
  engine::Ref<engine::Animator> RoleAni;
  float loadingTime = 0;
  bool onLoading = false;

  void Fields(engine::Archive& a) override;
  void Update() override;

  // Shows the display (the figure too) and starts it from no dots.
  void StartLoading();
  // ceiling(time / 0.1) mod 5.
  static int DotsAt(float seconds);

 private:
  void ShowText();

  std::string _text;
  int _shownDots = -1;
};

}  // namespace corvel::TitleScreen
