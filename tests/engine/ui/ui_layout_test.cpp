/*
 * Builds small canvases in a headless 1280 x 720 world and checks the arithmetic of UI layout:
 * canvas scale, anchored rectangles, inherited group state, and columns and grids. UiWorld makes
 * the canvas and its children, a test sets their fields or calls their setters, and results are
 * read back in canvas units or, through screenRect, in pixels. Resized parents and layout groups
 * are checked after w.Frames(), which gives the layout its pass; anchors, pivots and group state
 * are checked with no frame run.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using engine::test::UiWorld;

namespace {

// Width and height each give a ratio against 800 x 450. Matching blends the two geometrically:
// 2340 x 1080 gives 2.925 and 2.4, so match 0 takes the first, 1 the second, and 0.5 gives
// sqrt(2.925 * 2.4) = 2.6495. Expand takes the smaller, so 1024 x 768 gives 1.28 and not 1.707.
TEST(Canvas, ScalesFromItsReferenceResolution) {
  UiWorld w;
  GameObject* go = w.MakeCanvas();
  auto* canvas = go->GetComponent<Canvas>();
  struct Case {
    int width, height;
    ScreenMatchMode mode;
    float match;
    float scale;
  };
  constexpr auto kMatch = ScreenMatchMode::MatchWidthOrHeight;
  constexpr auto kExpand = ScreenMatchMode::Expand;
  const Case cases[] = {
      {1280, 720, kMatch, 0.5f, 1.6f},   {2340, 1080, kMatch, 0, 2.925f},
      {2340, 1080, kMatch, 1, 2.4f},     {2340, 1080, kMatch, 0.5f, 2.649528f},
      {1280, 720, kExpand, 0.5f, 1.6f},  {2340, 1080, kExpand, 0.5f, 2.4f},
      {1024, 768, kExpand, 0.5f, 1.28f},
  };
  for (const Case& c : cases) {
    canvas->screenMatchMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    canvas->UpdateLayout(c.width, c.height);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height;
    // Canvas units times the scale must give the screen back, so the canvas grows along the spare
    // axis: 1024 x 768 at 1.28 is 800 x 600 units.
    EXPECT_NEAR(canvas->size().x * c.scale, c.width, 1e-2f);
    EXPECT_NEAR(canvas->size().y * c.scale, c.height, 1e-2f);
  }
  // The loop leaves Expand and a 1024 x 768 layout behind. The frame lays the canvas out again for
  // the world's own screen, whose centre in pixels is (640, 360).
  canvas->screenMatchMode = kMatch;
  canvas->matchWidthOrHeight = 0.5f;
  w.Frames();
  EXPECT_EQ(canvas->size(), Vec2(800, 450));
  EXPECT_EQ(go->transform().position(), Vec3(640, 360, 0));
}

TEST(RectTransform, AnchorsPivotAndSizePlaceTheRectangle) {
  UiWorld w;
  GameObject* canvas = w.MakeCanvas();
  GameObject* parent = w.Make("Parent", canvas, {0, 0}, {400, 200});
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Vec2 local, size;
  };
  // The parent spans -200..200 by -100..100 about its centre, and local is where the child's pivot
  // lands. In the first row the anchor corner (-200, -100) plus (10, 20) is (-190, -80). Size is
  // the anchor span plus sizeDelta: 400 - 20 by 200 - 20 in the second row. In the last, anchors
  // 0.25 to 0.75 span -100..100, and pivot x 0 picks the left end.
  const Case cases[] = {
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {-190, -80}, {50, 30}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {0, 0}, {380, 180}},
      {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}, {195, 95}, {50, 30}},
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {0, 100}, {400, 40}},
      {{0.25f, 0}, {0.75f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {-100, 0}, {200, 200}},
  };
  for (const Case& c : cases) {
    GameObject* child = w.Make("Child", parent, {}, {});
    auto* rt = child->GetComponent<RectTransform>();
    rt->Set(c.anchorMin, c.anchorMax, c.position, c.sizeDelta);
    // The pivot changes after the position and no frame follows, so SetPivot itself must bring the
    // local position up to date.
    rt->SetPivot(c.pivot);
    EXPECT_EQ(child->transform().localPosition().xy(), c.local);
    EXPECT_EQ(rt->size(), c.size);
  }
  // On the 1280 x 720 screen one canvas unit is 1.6 pixels.
  GameObject* corner = w.Make("Corner", canvas, {}, {100, 50});
  auto* rt = corner->GetComponent<RectTransform>();
  // Centred 50 by 25 units from the canvas's bottom-left corner, the rectangle starts exactly at
  // the screen's origin and covers 160 x 80 pixels.
  rt->Set({0, 0}, {0, 0}, {50, 25}, {100, 50});
  Rect screen = rt->screenRect();
  EXPECT_NEAR(screen.x, 0, 1e-3f);
  EXPECT_NEAR(screen.width, 160, 1e-3f);
  Vec2 local;
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {80, 40}, nullptr, local));
  // Pixel (80, 40) is the middle of those 160 x 80 pixels, hence local (0, 0).
  EXPECT_NEAR(local.x, 0, 1e-4f);
  EXPECT_NEAR(local.y, 0, 1e-4f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {150, 70}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {170, 70}));
}

TEST(RectTransform, AParentResizedLaterCarriesItsChildrenAtTheNextLayout) {
  UiWorld w;
  GameObject* canvas = w.MakeCanvas();
  GameObject* panel = w.Make("Panel", canvas, {0, 0}, {200, 100});
  GameObject* bar = w.Make("Bar", panel, {}, {});
  // Stretched along the panel's top edge, so its width and height above the centre both come from
  // the panel.
  bar->GetComponent<RectTransform>()->Set({0, 1}, {1, 1}, {0, 0}, {0, 10});
  panel->GetComponent<RectTransform>()->SetSizeDelta({400, 300});
  w.Frames();
  EXPECT_EQ(bar->GetComponent<RectTransform>()->size(), Vec2(400, 10));
  // The top edge of a panel 300 high lies 150 above its centre; before the resize it was 50.
  EXPECT_FLOAT_EQ(bar->transform().localPosition().y, 150);
}

TEST(CanvasGroup, ValuesCombineDownTheTreeUntilAGroupIgnoresItsParents) {
  UiWorld w;
  GameObject* canvas = w.MakeCanvas();
  GameObject* outer = w.Make<CanvasGroup>("Outer", canvas, {}, {100, 100});
  GameObject* inner = w.Make<CanvasGroup>("Inner", outer, {}, {100, 100});
  GameObject* leaf = w.Make("Leaf", inner, {}, {100, 100});
  auto* o = outer->GetComponent<CanvasGroup>();
  auto* i = inner->GetComponent<CanvasGroup>();
  o->alpha = 0.5f;
  o->interactable = false;
  i->alpha = 0.5f;
  // Alphas multiply, 0.5 * 0.5 = 0.25, while a single group that is not interactable is enough to
  // switch off everything below it.
  GroupState s = EffectiveGroupState(leaf);
  EXPECT_FLOAT_EQ(s.alpha, 0.25f);
  EXPECT_FALSE(s.interactable);
  EXPECT_TRUE(s.blocksRaycasts);
  // The walk up from the leaf still counts the inner group but stops there, so the outer alpha and
  // its interactable flag drop out.
  i->ignoreParentGroups = true;
  s = EffectiveGroupState(leaf);
  EXPECT_FLOAT_EQ(s.alpha, 0.5f);
  EXPECT_TRUE(s.interactable);
  o->SetEnabled(false);  // a switched-off group counts for nothing
  i->ignoreParentGroups = false;
  EXPECT_TRUE(EffectiveGroupState(leaf).interactable);
}

TEST(LayoutGroups, ColumnsRowsAndGridsPlaceTheirChildren) {
  UiWorld w;
  GameObject* canvas = w.MakeCanvas();
  GameObject* column =
      w.Make<VerticalLayoutGroup, ContentSizeFitter>("Column", canvas, {}, {200, 10});
  auto* v = column->GetComponent<VerticalLayoutGroup>();
  v->spacing = 5;
  v->padding = {10, 10, 4, 6};
  v->childControlWidth = true;
  v->childForceExpandWidth = true;
  column->GetComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  GameObject* a = w.Make<LayoutElement>("A", column, {}, {50, 30});
  GameObject* b = w.Make("B", column, {}, {60, 40});
  GameObject* hidden = w.Make("Hidden", column, {}, {60, 400});
  // Were an inactive child counted, its 400 units would show in the fitted height.
  hidden->SetActive(false);
  w.Frames();
  EXPECT_EQ(column->GetComponent<RectTransform>()->size(), Vec2(200, 4 + 30 + 5 + 40 + 6));
  auto* ra = a->GetComponent<RectTransform>();
  EXPECT_EQ(ra->size(), Vec2(180, 30));  // stretched across the column
  Rect col = column->GetComponent<RectTransform>()->screenRect();
  Rect ar = ra->screenRect(), br = b->GetComponent<RectTransform>()->screenRect();
  // Screen y grows upward, so the first child hangs from the column's yMax and the next one lies
  // below it. Gaps are in canvas units times 1.6: the top padding of 4 is 6.4 pixels.
  EXPECT_NEAR(col.yMax() - ar.yMax(), 4 * 1.6f, 1e-3f);
  EXPECT_NEAR(ar.y - br.yMax(), 5 * 1.6f, 1e-3f);
  EXPECT_NEAR(ar.x - col.x, 10 * 1.6f, 1e-3f);

  GameObject* grid = w.Make<GridLayoutGroup>("Grid", canvas, {}, {230, 300});
  auto* g = grid->GetComponent<GridLayoutGroup>();
  g->cellSize = {50, 40};
  g->spacing = {10, 10};
  for (int i = 0; i < 5; ++i) w.Make("Cell", grid, {}, {1, 1});
  // Four cells need 4 * 50 + 3 * 10 = 230, an exact fit. The fifth wraps under the first, and two
  // rows take 2 * 40 + 10 = 90.
  w.Frames();
  // 230 wide holds four cells of 50 with 10 between: two rows for five.
  EXPECT_EQ(g->PreferredSize(), Vec2(230, 90));
  Rect first =
      grid->transform().GetChild(0)->gameObject()->GetComponent<RectTransform>()->screenRect();
  Rect fifth =
      grid->transform().GetChild(4)->gameObject()->GetComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(fifth.x, first.x, 1e-3f);
  EXPECT_NEAR(first.y - fifth.yMax(), 10 * 1.6f, 1e-3f);
}

}  // namespace
