#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/object/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class GameObject;
class ScreenDraw;
class ScrollRect;

// Lays out every canvas, runs the current event system and draws the UI through the screen
// drawing of the render system. Layout runs at the start of the frame (before the pointer is
// tested against it) and again late in the frame (after tweens and game code moved things),
// followed by drawing: canvases in ascending sorting order, each depth first, so later siblings
// are on top.
class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The live UI system (of the current world), or null.
  static UiSystem* Instance();

  void BeginFrame() override;
  void LateUpdate() override;

  // The topmost UI object under the screen point that takes the pointer, or null.
  GameObject* Raycast(Vec2 screenPoint) const;
  void Layout();
  // Queues the drawing of every canvas.
  void Draw(ScreenDraw& screen);
  // Graphics queued by the last Draw.
  int graphicsDrawn() const { return graphicsDrawn_; }

  // Registration by the components themselves.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  void AddScrollRect(ScrollRect* scroll);
  void RemoveScrollRect(ScrollRect* scroll);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

 private:
  void SortCanvases();
  void LayoutNode(Transform& t);
  void RaycastNode(const Transform& t, Vec2 point, bool blocks, Rect clip, bool clipped,
                   GameObject*& hit) const;
  void DrawNode(ScreenDraw& screen, const Transform& t, float alpha);

  std::vector<Canvas*> canvases_;
  std::vector<ScrollRect*> scrollRects_;
  int graphicsDrawn_ = 0;
  UiSystem* previous_;
};

}  // namespace engine
