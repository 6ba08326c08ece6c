#pragma once

#include "engine/data/archive.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {

class RectTransform;

// Inner margins of a layout, in canvas units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  void Fields(Archive& a);
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Overrides the size a layout group gives a child (values below 0 are unset).
class LayoutElement : public Component {
  ENGINE_COMPONENT(LayoutElement, Component)
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;

  void Fields(Archive& a) override;
};

// Places the active children of its object (those without ignoreLayout) in order. Children are
// anchored to the top-left corner and given their preferred size: a LayoutElement's, a nested
// layout group's, else their current size.
class LayoutGroup : public Component {
  ENGINE_COMPONENT(LayoutGroup, Component)
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void Fields(Archive& a) override;
  // Positions the children inside the object's rectangle.
  virtual void SetLayout(RectTransform& self) = 0;
  // The size the group needs for its children, padding included.
  virtual Vec2 PreferredSize() const = 0;

 protected:
  // Offset of a block of `used` size inside `available` along one axis by the alignment.
  float AlignOffset(int axis, float available, float used) const;
  static void Place(RectTransform& child, float left, float top, float width, float height);
};

// A row (horizontal) or a column (vertical) with spacing; childControl sizes the children
// across the row to fill it, childForceExpand shares spare room along it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void Fields(Archive& a) override;
  void SetLayout(RectTransform& self) override;
  Vec2 PreferredSize() const override;

 protected:
  virtual bool vertical() const = 0;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
 protected:
  bool vertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
 protected:
  bool vertical() const override { return true; }
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void Fields(Archive& a) override;
  void SetLayout(RectTransform& self) override;
  Vec2 PreferredSize() const override;

 private:
  int Columns(float width, int count) const;
};

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its rectangle to what its layout group (or its text) prefers, along the chosen axes.
class ContentSizeFitter : public Component {
  ENGINE_COMPONENT(ContentSizeFitter, Component)
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fields(Archive& a) override;
  void Fit(RectTransform& self);
};

// The size a layout gives the child: its LayoutElement's, its own layout group's or text's,
// else its current size.
Vec2 PreferredSizeOf(const RectTransform& child);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                  "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
ENGINE_ENUM_NAMES(engine::GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount");
ENGINE_ENUM_NAMES(engine::FitMode, "Unconstrained", "PreferredSize");
