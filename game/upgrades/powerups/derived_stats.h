#pragma once

#include "game/core/stat_type.h"

namespace corvel::Player {
class PlayerController;
}

namespace corvel {

// The hero values that are pushed into the scene rather than read on demand: maximum hit points
// and the scales of the sprite, the pickup collector and the vision. Run after every stat change
// a powerup, buff or rune makes, for the stat it touched; other stats need nothing.
enum class MaxHPFloor { None, One };
void RefreshDerivedValue(Player::PlayerController& player, StatType type,
                         MaxHPFloor floor = MaxHPFloor::None);

// The hero's authored starting hit points, the base of the MaxHP stat.
int StartHP(const Player::PlayerController& player);

}  // namespace corvel
