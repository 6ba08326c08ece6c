#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Archive;
class GameObject;
class Transform;
}  // namespace engine

namespace corvel {

// The endless ground: four square tiles in a 2 x 2 block. Whenever the hero crosses a centre line
// of the tile it stands on, the other three tiles move to the side, above or below, and diagonal
// of the quarter the hero is in, so the block always surrounds the hero.
class WorldScroller : public engine::Component {
  ENGINE_COMPONENT(WorldScroller, engine::Component)
 public:
  static constexpr const char* kNotOnTileError = "Player is not on any current tile";

  enum class Quadrant { TopLeft = 0, TopRight = 1, BotLeft = 2, BotRight = 3 };

  float tileSize = 32;
  engine::Ref<engine::GameObject> player;
  std::vector<engine::Ref<engine::GameObject>> tiles;

  void Fields(engine::Archive& a) override;
  void Start() override;
  void FixedUpdate() override;

  // Strictly inside the tile on all four sides.
  bool IsPlayerOnTile(const engine::Transform& tile) const;
  // The first tile the hero stands on; else (logged) the first tile.
  engine::GameObject* GetCurrentTile() const;
  // Centre lines count as right and top.
  Quadrant GetQuadrant(const engine::Transform& tile) const;

  Quadrant currentQuadrant() const { return _currentQuadrant; }
  engine::GameObject* currentTile() const { return _currentTile.Get(); }

 private:
  Quadrant _currentQuadrant = Quadrant::TopLeft;
  engine::Ref<engine::GameObject> _currentTile;
};

}  // namespace corvel
