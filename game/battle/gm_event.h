#pragma once

#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Button;
class Toggle;
class GameObject;
}  // namespace engine

namespace corvel::Core {

// The debug panel, shown only in a debug build: level up, re-draw the powerup offer, turn the
// hero invincible, add points, and stop the monsters.
class GMEvent : public engine::Component {
  ENGINE_COMPONENT(GMEvent, engine::Component)
 public:
  static inline GMEvent* Instance = nullptr;
  static constexpr std::string_view GM_LvUp = "GM_LvUp";
  static constexpr std::string_view GM_Invincible = "GM_Invincible";
  static constexpr std::string_view GM_ResetPowerup = "GM_ResetGrowUp";
  static constexpr int kPointsPerClick = 10000;

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::Button> ResetPowerUpBtn;
  engine::Ref<engine::Button> LvUpBtn;
  engine::Ref<engine::Button> ChangePointBtn;
  engine::Ref<engine::Button> VisBtn;
  engine::Ref<engine::Toggle> InvincibleToggle;
  engine::Ref<engine::Toggle> AiMoveToggle;

  void Fields(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;

  // The monsters stand still: a debug build with the AI toggle on.
  static bool MonstersFrozen();

 private:
  void OnVis();
  void OnResetPowerup();
  void OnLvUp();
  void OnChangePoint();
  void OnInvincible(bool on);

  bool _debugBuild = false;
};

}  // namespace corvel::Core
