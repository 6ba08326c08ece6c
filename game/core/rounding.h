#pragma once

namespace corvel {

// Float to int conversions of the game's rules. Each saturates at the int range (NaN gives 0)
// instead of overflowing.
int FloorToInt(double value);
int CeilToInt(double value);
// Toward zero.
int TruncToInt(double value);
// To the nearest; halves go to the even neighbour.
int RoundToInt(double value);

}  // namespace corvel
