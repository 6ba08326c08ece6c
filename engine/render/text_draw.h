#pragma once

#include "engine/math/vector.h"

namespace engine {

class Atlas;
class DrawList;
class FontCache;
struct TextLayout;
struct TextStyle;

// Draws a laid-out block whose top-left corner is at origin (screen pixels, y up). Each line is
// aligned by the style within boxWidth (0 aligns on the origin itself); scale stretches the
// glyphs about the origin and alpha fades the whole block.
void DrawTextLayout(DrawList& list, Atlas& atlas, FontCache& fonts, const TextLayout& layout,
                    const TextStyle& style, Vec2 origin, float boxWidth, Vec2 scale = {1, 1},
                    float alpha = 1);

}  // namespace engine
