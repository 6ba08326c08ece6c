/*
 * Lays out, hit-tests and draws the registered canvases. BeginFrame lays out and then lets the
 * event system process input; LateUpdate lays out again and draws. Layout also sorts the canvases
 * by sortingOrder, and both Raycast and Draw rely on that order. All three walk the transform tree
 * from the root canvases, parents before children.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/screen_draw.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

UiSystem* g_current = nullptr;

// A canvas below another is reached by the walk from its root, so starting there as well would lay
// out and draw it twice.
bool IsRootCanvas(const Canvas* c) {
  for (const Transform* t = c->gameObject()->transform().parent(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  }
  return true;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // {0, 0, 100, 100} and {60, 20, 100, 30} give {60, 20, 40, 30}. Rectangles that don't meet get a
  // zero size instead of a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

const Camera* CameraOf(const Canvas* canvas) {
  return canvas && canvas->renderMode == CanvasRenderMode::WorldSpace ? canvas->eventCamera()
                                                                      : nullptr;
}

}  // namespace

// Remembers the system that was current, so a nested one can hand the role back when destroyed.
UiSystem::UiSystem() : previous_(g_current) {
  g_current = this;
  canvases_.reserve(16);
  scrollRects_.reserve(16);
}

UiSystem::~UiSystem() {
  // A system that is no longer current leaves the pointer alone.
  if (g_current == this) g_current = previous_;
}

UiSystem* UiSystem::Instance() { return g_current; }

void UiSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) {
    canvases_.push_back(canvas);
  }
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiSystem::AddScrollRect(ScrollRect* scroll) {
  if (std::find(scrollRects_.begin(), scrollRects_.end(), scroll) == scrollRects_.end()) {
    scrollRects_.push_back(scroll);
  }
}

void UiSystem::RemoveScrollRect(ScrollRect* scroll) { std::erase(scrollRects_, scroll); }

void UiSystem::SortCanvases() {
  // Insertion sort: stable, in place, and the list is nearly always sorted already.
  for (size_t i = 1; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    size_t j = i;
    // The strict comparison keeps canvases of equal order as they were. For orders 0, 5, 3 the 3
    // is lifted out, 5 moves right and 3 takes its place.
    while (j > 0 && canvases_[j - 1]->sortingOrder > c->sortingOrder) {
      canvases_[j] = canvases_[j - 1];
      --j;
    }
    canvases_[j] = c;
  }
}

void UiSystem::LayoutNode(Transform& t) {
  GameObject* go = t.gameObject();
  if (!go->activeInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) {
    if (auto* fitter = go->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
      // Fitting comes before Apply so that the rectangle is worked out from the fitted size.
      fitter->Fit(*rt);
    }
    rt->Apply();
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) {
      // Runs before the children are visited, so what the group sets on them is in place for their
      // own Apply.
      group->SetLayout(*rt);
    }
  }
  for (Transform* child : t.children()) LayoutNode(*child);
}

void UiSystem::Layout() {
  SortCanvases();
  int w = Screen::width(), h = Screen::height();
  for (Canvas* c : canvases_) {
    if (!IsRootCanvas(c)) continue;
    c->UpdateLayout(w, h);
    LayoutNode(c->gameObject()->transform());
  }
  // Waits until every root canvas is laid out, so the bounds come from finished rectangles.
  for (ScrollRect* s : scrollRects_) s->UpdateBounds();
}

// Visits nodes in drawing order and overwrites hit each time, so the last match, the one drawn on
// top, wins. The blocking and clip state is passed by value, so a node's changes reach its
// children but not its siblings.
void UiSystem::RaycastNode(const Transform& t, Vec2 point, bool blocks, Rect clip, bool clipped,
                           GameObject*& hit) const {
  GameObject* go = t.gameObject();
  if (!go->activeInHierarchy()) return;
  if (auto* group = go->GetComponent<CanvasGroup>(); group && group->enabled()) {
    // Under a parent that lets rays through, a group still blocks if it ignores parent groups and
    // blocks itself.
    blocks = (group->ignoreParentGroups || blocks) && group->blocksRaycasts;
  }
  auto* rt = go->GetComponent<RectTransform>();
  if (rt) {
    if (auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled()) {
      Rect r = rt->screenRect();
      // Nested masks narrow the area to their overlap. The clipped flag tells "no mask yet" from
      // an empty area.
      clip = clipped ? Intersect(clip, r) : r;
      clipped = true;
    }
  }
  if (clipped && !clip.Contains(point)) {
    // Nothing below a mask can be hit outside it.
    return;
  }
  if (rt && blocks) {
    for (const auto& c : go->components()) {
      if (!c->GetType().IsA(Graphic::StaticType()) || !c->enabled()) continue;
      auto* g = static_cast<Graphic*>(c.get());
      if (!g->raycastTarget) continue;
      if (RectTransformUtility::RectangleContainsScreenPoint(*rt, point, CameraOf(rt->canvas()))) {
        hit = go;
        // The hit is the object, so one matching graphic is enough.
        break;
      }
    }
  }
  for (const Transform* child : t.children())
    RaycastNode(*child, point, blocks, clip, clipped, hit);
}

GameObject* UiSystem::Raycast(Vec2 screenPoint) const {
  GameObject* hit = nullptr;
  for (Canvas* c : canvases_) {
    if (!IsRootCanvas(c)) continue;
    // Canvases with a higher order come later and replace hits from lower ones.
    RaycastNode(c->gameObject()->transform(), screenPoint, true, {}, false, hit);
  }
  return hit;
}

void UiSystem::DrawNode(ScreenDraw& screen, const Transform& t, float alpha) {
  GameObject* go = t.gameObject();
  if (!go->activeInHierarchy()) return;
  if (auto* group = go->GetComponent<CanvasGroup>(); group && group->enabled()) {
    // Alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25, but at 0.5 when the inner group
    // ignores its parents.
    alpha = (group->ignoreParentGroups ? 1 : alpha) * group->alpha;
  }
  if (alpha <= 0) return;
  auto* rt = go->GetComponent<RectTransform>();
  bool masked = false;
  if (rt) {
    Rect r = rt->screenRect();
    float scale = go->transform().lossyScale().y;
    for (const auto& c : go->components()) {
      if (!c->GetType().IsA(Graphic::StaticType()) || !c->enabled()) continue;
      static_cast<Graphic*>(c.get())->Draw(screen, r, alpha, scale);
      ++graphicsDrawn_;
    }
    if (auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled()) {
      // Pushed after the object's own graphics, so the mask cuts only its children. The pop below
      // must follow them to keep the clip stack balanced.
      screen.PushClip({r.x, r.y, r.width, r.height});
      masked = true;
    }
  }
  for (const Transform* child : t.children()) DrawNode(screen, *child, alpha);
  if (masked) screen.PopClip();
}

void UiSystem::Draw(ScreenDraw& screen) {
  graphicsDrawn_ = 0;
  // Applied before the walk so the graphics are drawn with the current transition state.
  for (Selectable* s : Selectable::all()) s->ApplyTransition();
  for (Canvas* c : canvases_) {
    if (!IsRootCanvas(c)) continue;
    DrawNode(screen, c->gameObject()->transform(), 1);
  }
}

void UiSystem::BeginFrame() {
  // Pointer events are tested against rectangles, so these must be up to date before Process runs.
  Layout();
  if (EventSystem* es = EventSystem::current()) es->Process(*this);
}

void UiSystem::LateUpdate() {
  // Picks up what handlers and other code changed since BeginFrame. Without a current world or a
  // render system the layout is still done, but nothing is drawn.
  Layout();
  if (!World::HasCurrent()) return;
  if (auto* render = World::Current().GetSystem<RenderSystem>()) Draw(render->screen());
}

}  // namespace engine
