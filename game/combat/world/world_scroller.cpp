/*
 * Keeps ground under the player by moving existing tiles instead of creating new ones. Each fixed
 * update finds the tile the player is on and the quarter of it they occupy, and rearranges the
 * other tiles when that quarter differs from the remembered one. Only the current tile and the
 * last quadrant carry over between updates.
 */
#include "game/combat/world/world_scroller.h"

#include "engine/data/archive.h"
#include "engine/data/type_registry.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace corvel {

void WorldScroller::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("tileSize", tileSize);
  a.Field("player", player);
  a.Field("tiles", tiles);
}

void WorldScroller::Start() { _currentTile = GetCurrentTile(); }

bool WorldScroller::IsPlayerOnTile(const engine::Transform& tile) const {
  const engine::GameObject* hero = player.Get();
  if (!hero) return false;
  const engine::Vec3 p = hero->transform().position();
  const engine::Vec3 c = tile.position();
  const float h = tileSize / 2;
  // A player exactly on a shared edge is on neither tile: with tileSize 32, x = 16 fails for a
  // centre at 0 and for one at 32.
  return c.x - h < p.x && p.x < c.x + h && c.y - h < p.y && p.y < c.y + h;
}

engine::GameObject* WorldScroller::GetCurrentTile() const {
  for (const engine::Ref<engine::GameObject>& ref : tiles) {
    engine::GameObject* tile = ref.Get();
    if (tile && IsPlayerOnTile(tile->transform())) return tile;
  }
  engine::Log::Error(kNotOnTileError);
  return tiles.empty() ? nullptr : tiles.front().Get();
}

WorldScroller::Quadrant WorldScroller::GetQuadrant(const engine::Transform& tile) const {
  const engine::GameObject* hero = player.Get();
  const engine::Vec3 p = hero ? hero->transform().position() : engine::Vec3{};
  const engine::Vec3 c = tile.position();
  if (p.x < c.x) return p.y < c.y ? Quadrant::BotLeft : Quadrant::TopLeft;
  return p.y < c.y ? Quadrant::BotRight : Quadrant::TopRight;
}

void WorldScroller::FixedUpdate() {
  if (!player.Get()) return;
  engine::GameObject* current = _currentTile.Get();
  // The remembered tile is tested first, so the list is searched only after the player has left it
  // or it is gone.
  if (!current || !IsPlayerOnTile(current->transform())) {
    current = GetCurrentTile();
    _currentTile = current;
  }
  if (!current) return;
  const Quadrant q = GetQuadrant(current->transform());
  if (q == _currentQuadrant) return;
  _currentQuadrant = q;
  const engine::Vec3 c = current->transform().position();
  const bool left = q == Quadrant::TopLeft || q == Quadrant::BotLeft;
  const bool top = q == Quadrant::TopLeft || q == Quadrant::TopRight;
  // With tileSize 32, a centre of (0, 0) and TopRight, dx and dy are both 32, giving the places
  // (32, 0), (0, 32) and (32, 32).
  const float dx = (left ? -1.0f : 1.0f) * tileSize;
  const float dy = (top ? 1.0f : -1.0f) * tileSize;
  // Beside, above or below, diagonal: the other three in list order.
  const engine::Vec3 places[3] = {{c.x + dx, c.y, 0}, {c.x, c.y + dy, 0}, {c.x + dx, c.y + dy, 0}};
  int next = 0;
  for (const engine::Ref<engine::GameObject>& ref : tiles) {
    engine::GameObject* tile = ref.Get();
    if (!tile || tile == current) continue;
    // Stops reads past the end of places when the list holds more than three other tiles; the
    // extra ones stay put.
    if (next == 3) break;
    tile->transform().SetPosition(places[next++]);
  }
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::WorldScroller)
