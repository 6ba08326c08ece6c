#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/data/archive.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {

class Slider;
class Text;
class ToggleGroup;

// Drives the UiShowcase scene: shows what the button, the toggle group, the slider and the list
// did (their events are bound to the methods below in the scene), plays the scene's tune and a
// click, and picks the desktop or the mobile event system for the way the game runs.
class UiShowcase : public Component {
  ENGINE_COMPONENT(UiShowcase, Component)
 public:
  Ref<Text> status;
  Ref<ToggleGroup> choices;
  Ref<Slider> volume;
  Ref<GameObject> eventSystem;
  Ref<GameObject> eventSystemMobile;
  AssetRef<AudioClip> music;
  AssetRef<AudioClip> clickSound;

  void Fields(Archive& a) override;
  void Awake() override;
  void Start() override;

  // Bound in the scene.
  void CountClick();
  void RefreshChoice();
  void SetVolume(float value);
  void PickItem(int index);

  int clicks() const { return clicks_; }
  const std::string& choice() const { return choice_; }
  int choiceChanges() const { return choiceChanges_; }
  int pickedItem() const { return picked_; }

 private:
  void Show();

  int clicks_ = 0;
  std::string choice_;
  int choiceChanges_ = 0;
  int picked_ = -1;
};

}  // namespace engine
