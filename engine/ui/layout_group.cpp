/*
 * Measures and places the children of rows, columns and grids, and resizes rectangles to fit their
 * content. Layout takes two passes over the same filtered children: the first adds up or counts
 * them, the second positions each through Place. Measuring can recurse, because PreferredSizeOf
 * asks a child's own layout group, which may measure its children in turn. Padding is taken off
 * before placing and added back to a preferred size.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Calls fn on every child the layout places, in order.
template <class Fn>
void ForEachLaidOut(const Transform& parent, Fn&& fn) {
  // Skipped children take neither room nor spacing. ignoreLayout counts just while its
  // LayoutElement is enabled.
  for (Transform* child : parent.children()) {
    GameObject* go = child->gameObject();
    if (!go->activeInHierarchy()) continue;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    auto* element = go->GetComponent<LayoutElement>();
    if (element && element->enabled() && element->ignoreLayout) continue;
    fn(*rt);
  }
}

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void Padding::Fields(Archive& a) {
  a.Field("left", left);
  a.Field("right", right);
  a.Field("top", top);
  a.Field("bottom", bottom);
}

void LayoutElement::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("ignoreLayout", ignoreLayout);
  a.Field("preferredWidth", preferredWidth);
  a.Field("preferredHeight", preferredHeight);
  a.Field("flexibleWidth", flexibleWidth);
  a.Field("flexibleHeight", flexibleHeight);
}

Vec2 PreferredSizeOf(const RectTransform& child) {
  GameObject* go = child.gameObject();
  Vec2 size = child.size();
  // A group wins over text, and text is measured (without a wrapping limit) just when an enabled
  // ContentSizeFitter sits beside it; otherwise the current size stands.
  if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) {
    size = group->PreferredSize();
  } else if (auto* text = go->GetComponent<Text>(); text && text->enabled()) {
    if (auto* fitter = go->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
      size = text->PreferredSize();
    }
  }
  // Applied last and per axis, so a set width can go with a measured height. Zero counts as set.
  if (auto* element = go->GetComponent<LayoutElement>(); element && element->enabled()) {
    if (element->preferredWidth >= 0) size.x = element->preferredWidth;
    if (element->preferredHeight >= 0) size.y = element->preferredHeight;
  }
  return size;
}

void LayoutGroup::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("padding", padding);
  a.Field("childAlignment", childAlignment);
}

float LayoutGroup::AlignOffset(int axis, float available, float used) const {
  // The enum runs row by row through a 3x3 grid, so its order matters: the remainder gives the
  // column, the quotient the row. MiddleRight is 5, so its fractions are 1 across and 0.5 down;
  // with 100 available and 40 used the offsets are 60 and 30. A centred block larger than the
  // space gets a negative offset and overflows both sides equally.
  int index = static_cast<int>(childAlignment);
  float fraction = axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
  return (available - used) * fraction;
}

void LayoutGroup::Place(RectTransform& child, float left, float top, float width, float height) {
  // The position is that of the pivot, from the parent's top-left corner with y upwards, hence the
  // minus sign. A 100x40 child with pivot (0.5, 0.5) at left 10, top 20 gets (60, -40).
  Vec2 pivot = child.pivot();
  child.Set({0, 1}, {0, 1}, {left + pivot.x * width, -(top + (1 - pivot.y) * height)},
            {width, height});
}

void HorizontalOrVerticalLayoutGroup::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("spacing", spacing);
  a.Field("childControlWidth", childControlWidth);
  a.Field("childControlHeight", childControlHeight);
  a.Field("childForceExpandWidth", childForceExpandWidth);
  a.Field("childForceExpandHeight", childForceExpandHeight);
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  int along = vertical() ? 1 : 0;
  float total = 0, cross = 0;
  int count = 0;
  ForEachLaidOut(gameObject()->transform(), [&](RectTransform& child) {
    Vec2 p = PreferredSizeOf(child);
    total += Axis(p, along);
    cross = std::max(cross, Axis(p, 1 - along));
    ++count;
  });
  // Gaps lie between children, so three children 50 long with spacing 10 need 170. With no
  // children just the padding is left.
  if (count > 1) total += spacing * static_cast<float>(count - 1);
  float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
  return vertical() ? Vec2{cross + padX, total + padY} : Vec2{total + padX, cross + padY};
}

void HorizontalOrVerticalLayoutGroup::SetLayout(RectTransform& self) {
  int along = vertical() ? 1 : 0;
  Rect r = self.rect();
  Vec2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  bool controlAlong = along == 0 ? childControlWidth : childControlHeight;
  bool controlCross = along == 0 ? childControlHeight : childControlWidth;
  bool expandAlong = along == 0 ? childForceExpandWidth : childForceExpandHeight;
  bool expandCross = along == 0 ? childForceExpandHeight : childForceExpandWidth;

  float total = 0;
  int count = 0;
  ForEachLaidOut(self.gameObject()->transform(), [&](RectTransform& child) {
    total += Axis(PreferredSizeOf(child), along);
    ++count;
  });
  if (count == 0) return;
  total += spacing * static_cast<float>(count - 1);
  // With 300 inside, two children of 100 and spacing 20, total is 220 and each child gets 40
  // extra; the row then fills the space, so its offset is 0. When spare is negative nothing
  // shrinks and the children overflow.
  float spare = Axis(inner, along) - total;
  float extra = expandAlong && spare > 0 ? spare / static_cast<float>(count) : 0;
  float used = expandAlong && spare > 0 ? Axis(inner, along) : total;
  float cursor = AlignOffset(along, Axis(inner, along), used);

  ForEachLaidOut(self.gameObject()->transform(), [&](RectTransform& child) {
    Vec2 p = PreferredSizeOf(child);
    float size = Axis(p, along) + (controlAlong ? extra : 0);
    float crossAvailable = Axis(inner, 1 - along);
    float crossSize = Axis(p, 1 - along);
    // Expansion across the row works only with control on; control alone caps the child at the
    // room available.
    if (controlCross)
      crossSize = expandCross ? crossAvailable : std::min(crossSize, crossAvailable);
    float crossOffset = AlignOffset(1 - along, crossAvailable, crossSize);
    // Without control the child keeps its size; the expansion only spaces the slots.
    float slot = Axis(p, along) + extra;
    if (along == 0) {
      Place(child, padding.left + cursor, padding.top + crossOffset, size, crossSize);
    } else {
      Place(child, padding.left + crossOffset, padding.top + cursor, crossSize, size);
    }
    cursor += slot + spacing;
  });
}

void GridLayoutGroup::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("cellSize", cellSize);
  a.Field("spacing", spacing);
  a.Field("constraint", constraint);
  a.Field("constraintCount", constraintCount);
}

int GridLayoutGroup::Columns(float width, int count) const {
  int n = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount: return n;
    // Rounds up: 7 children in 3 rows need 3 columns, while 4 children need 2 and then fill just 2
    // rows.
    case GridConstraint::FixedRowCount: return std::max(1, (count + n - 1) / n);
    case GridConstraint::Flexible: break;
  }
  // A row of n cells has n - 1 gaps, so one spacing is added to the width first: 320 inside with
  // cells of 100 and spacing 10 gives 330 / 110 = 3. The lower limit of 1 keeps the divisor above
  // zero.
  float inner = width - padding.left - padding.right;
  int fit =
      static_cast<int>(std::floor((inner + spacing.x) / std::max(1.0f, cellSize.x + spacing.x)));
  return std::max(1, fit);
}

Vec2 GridLayoutGroup::PreferredSize() const {
  int count = 0;
  ForEachLaidOut(gameObject()->transform(), [&](RectTransform&) { ++count; });
  auto* self = gameObject()->GetComponent<RectTransform>();
  // A flexible grid takes its columns from the current width, so its preferred height depends on
  // that width. Empty, it still asks for one cell's width but no cell height.
  int cols = std::min(std::max(1, count), Columns(self ? self->size().x : 0, count));
  int rows = count == 0 ? 0 : (count + cols - 1) / cols;
  float w = cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
  float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
  int count = 0;
  ForEachLaidOut(self.gameObject()->transform(), [&](RectTransform&) { ++count; });
  if (count == 0) return;
  Rect r = self.rect();
  int cols = std::min(count, Columns(r.width, count));
  int rows = (count + cols - 1) / cols;
  float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
  float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
  // The block is aligned as a whole, so a short last row starts at the block's left edge.
  float x0 = padding.left + AlignOffset(0, r.width - padding.left - padding.right, usedW);
  float y0 = padding.top + AlignOffset(1, r.height - padding.top - padding.bottom, usedH);
  int i = 0;
  ForEachLaidOut(self.gameObject()->transform(), [&](RectTransform& child) {
    int col = i % cols, row = i / cols;
    Place(child, x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
          cellSize.x, cellSize.y);
    ++i;
  });
}

void ContentSizeFitter::Fields(Archive& a) {
  Super::Fields(a);
  a.Field("horizontalFit", horizontalFit);
  a.Field("verticalFit", verticalFit);
}

void ContentSizeFitter::Fit(RectTransform& self) {
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  Vec2 preferred = self.size();
  if (auto* group = gameObject()->GetComponent<LayoutGroup>(); group && group->enabled()) {
    preferred = group->PreferredSize();
  } else if (auto* text = gameObject()->GetComponent<Text>(); text && text->enabled()) {
    // A width that is not being fitted becomes the wrapping limit, so the height covers the
    // wrapped lines; a fitted width is measured without a limit.
    preferred = text->PreferredSize(horizontalFit == FitMode::Unconstrained ? self.size().x : 0);
  }
  if (horizontalFit == FitMode::PreferredSize && self.size().x != preferred.x) {
    self.SetSizeWithCurrentAnchors(0, preferred.x);
  }
  if (verticalFit == FitMode::PreferredSize && self.size().y != preferred.y) {
    self.SetSizeWithCurrentAnchors(1, preferred.y);
  }
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::LayoutElement)
ENGINE_REGISTER_COMPONENT(engine::HorizontalLayoutGroup)
ENGINE_REGISTER_COMPONENT(engine::VerticalLayoutGroup)
ENGINE_REGISTER_COMPONENT(engine::GridLayoutGroup)
ENGINE_REGISTER_COMPONENT(engine::ContentSizeFitter)
