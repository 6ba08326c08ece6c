#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Archive;
class GameObject;
}  // namespace engine

namespace corvel::UI {

// The hero's hit points as a row of hearts: hp full hearts, then (mhp - hp) empty ones. A heart
// that a hit just emptied pops (a short scale punch in real time), so the loss is seen.
class HealthUI : public engine::Component {
  ENGINE_COMPONENT(HealthUI, engine::Component)
 public:
  static constexpr float kPopScale = 1.6f;
  static constexpr float kPopSeconds = 0.09f;  // each way

  engine::AssetRef<engine::GameObject> fullHeart;
  engine::AssetRef<engine::GameObject> emptyHeart;
  // The hearts shown now, in order.
  std::vector<engine::GameObject*> hearts;
  int32_t hp = 0;
  int32_t mhp = 0;

  void Fields(engine::Archive& a) override;

  // Bound in the scene to the hero Health's onHealthChange and onMaxHealthChange.
  void OnHpChanged(int value);
  void OnMaxHPChanged(int value);
  void Refresh();

 private:
  // One full and one empty heart made together, so showing one of each pair keeps the row in
  // order without reordering children; copies are reused, so a hit allocates nothing.
  struct Slot {
    engine::Ref<engine::GameObject> full;
    engine::Ref<engine::GameObject> empty;
  };
  engine::GameObject* MakeHeart(const engine::GameObject* original);
  void Pop(engine::GameObject* heart);

  std::vector<Slot> _slots;
};

}  // namespace corvel::UI
