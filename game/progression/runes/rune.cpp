#include "game/progression/runes/rune.h"

#include "engine/object/game_object.h"
#include "game/player/player_controller.h"

namespace corvel::RuneSystem {

void Rune::Attach(Player::PlayerController& hero, int32_t runeLevel) {
  player = &hero;
  gameObject()->transform().SetParent(&hero.transform(), false);
  level = runeLevel;
  Init();
}

}  // namespace corvel::RuneSystem
