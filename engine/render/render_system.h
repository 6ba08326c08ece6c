#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/world.h"
#include "engine/platform/video_image.h"
#include "engine/render/atlas.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/font_cache.h"
#include "engine/render/screen_draw.h"
#include "engine/render/text_layout.h"

namespace engine {

namespace platform {
class Window;
class VideoDevice;
}  // namespace platform

class Camera;
class FogOfWar;
class FogRevealer;
class Renderer;
class Sprite;

struct PresentationOptions {
  // No window and no drawing; every renderer component still keeps its state and logic.
  bool headless = true;
  std::string title = "Corvel";
  int width = 1280;  // window size, and the screen size reported when headless
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int targetFrameRate = 60;  // 0 or less: as fast as possible
  // Saves the frame as a PNG: at frame screenshotFrame (counting from 1) when above 0, else the
  // last frame drawn (when the world quits, or at shutdown).
  std::string screenshotPath;
  int64_t screenshotFrame = 0;
  std::string renderDriver;  // "" (accelerated, else software) or "software"
  // The UI's fonts, each the first choice for its script and the fallback of the others.
  std::vector<FontSource> fonts = DefaultFontChain();
};

struct RenderStats {
  int drawCalls = 0;
  int textureSwitches = 0;
  int vertices = 0;
  int renderersDrawn = 0;
  int cameras = 0;
};

// Draws the world through every enabled camera, then the fog, then the screen items, and
// presents. Headless it still works out which renderers each camera sees (for OnBecameInvisible)
// and keeps screen items and text measurement, but opens no window and draws nothing.
class RenderSystem : public EngineSystem {
 public:
  RenderSystem(World& world, const PresentationOptions& options);
  ~RenderSystem() override;

  bool hasWindow() const { return device_ != nullptr; }
  const PresentationOptions& options() const { return options_; }

  // Screen and application.
  int width() const { return width_; }
  int height() const { return height_; }
  void DisplayResolution(int& width, int& height) const;
  void SetResolution(int width, int height, bool fullscreen);
  bool fullscreen() const;
  void SetFullscreen(bool on);
  bool cursorVisible() const;
  void SetCursorVisible(bool visible);
  int targetFrameRate() const { return options_.targetFrameRate; }
  void SetTargetFrameRate(int fps) { options_.targetFrameRate = fps; }
  void Quit() { world_.Quit(); }
  // Opens an http or https address in the browser (headless: only logs it); other addresses are
  // refused with a logged error.
  bool OpenURL(std::string_view url);

  ScreenDraw& screen() { return screen_; }
  FontCache& fonts() { return fonts_; }
  // The enabled camera tagged "MainCamera", else the one drawn first; null when there is none.
  Camera* mainCamera() const;
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // Saves the next drawn frame as a PNG.
  void RequestScreenshot(std::string path);
  // Counts of the last drawn frame.
  const RenderStats& stats() const { return stats_; }
  // The pixels of the last drawn frame, when reading back was asked for (screenshots, tests).
  bool ReadFrame(platform::Image& out);
  void SetReadBack(bool on) { readBack_ = on; }
  const platform::Image& lastFrame() const { return lastFrame_; }

  // Registration by the components themselves (OnEnable / OnDisable).
  void AddRenderer(Renderer* r);
  void RemoveRenderer(Renderer* r);
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  void AddFog(FogOfWar* f);
  void RemoveFog(FogOfWar* f);
  void AddRevealer(FogRevealer* r);
  void RemoveRevealer(FogRevealer* r);
  int rendererCount() const { return static_cast<int>(renderers_.size()); }
  // How far the revealers lift the fog at a world point, 0 (dark) to 1 (fully lit): what a
  // renderer on a fog's hidden layers is faded by there.
  float FogLightAt(Vec2 world) const;
  // Whether the renderer, where it is now, overlaps the last frame's view of a camera that shows
  // its layer (isVisible of renderers whose visibility no pass works out).
  bool SeesNow(const Renderer& r) const;

  void BeginFrame() override;
  void Render() override;
  void EndFrame() override;
  void OnSceneUnloading() override;

 private:
  struct DrawItem {
    Renderer* renderer;
    int layer;
    int order;
    float z;
    uint64_t serial;
    uint32_t layerBit;
  };
  void UpdateScreenSize();
  void ComputeViews();
  void UpdateVisibility();
  // Whether a component of the renderer's object hears OnBecameInvisible; the object's
  // components are looked at again only when the list has changed.
  static bool Hears(Renderer& r);
  // Puts the renderer in the hearing list or takes it out.
  void SetHearing(Renderer& r, bool hears);
  // Reads every registered renderer's object again when some object's components have changed.
  void RefreshHearing();
  // Works out the renderer's bounds for this pass and whether a view shows them.
  bool Seen(Renderer& r);
  bool InView(const Renderer& r, const WorldRect& bounds) const;
  void DrawFrame();
  bool EnsureAtlas();
  void DrawCamera(const CameraView& view, Camera& camera, uint32_t visibleInFogMask);
  void DrawFog(const CameraView& view, Camera& camera, const FogOfWar& fog);
  void SaveScreenshot(const platform::Image& image);
  void PaceFrame();

  World& world_;
  PresentationOptions options_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::VideoDevice> device_;
  int width_ = 0;
  int height_ = 0;
  bool headlessCursorVisible_ = true;

  Atlas atlas_;
  FontCache fonts_;
  DrawList list_;
  ScreenDraw screen_;
  TextLayout layout_;
  bool atlasFailed_ = false;

  std::vector<Renderer*> renderers_;
  // The registered renderers whose objects hear OnBecameInvisible (in no particular order), as
  // of the world's count of component changes `hearingChanges_`: the only ones the visibility
  // pass visits.
  std::vector<Renderer*> hearing_;
  uint64_t hearingChanges_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<FogOfWar*> fogs_;
  std::vector<FogRevealer*> revealers_;
  uint64_t nextSerial_ = 1;
  uint32_t pass_ = 0;  // counts visibility passes (Renderer::boundsPass)

  struct View {
    Camera* camera;
    CameraView view;
  };
  std::vector<View> views_;
  std::vector<DrawItem> items_;
  struct Lost {
    int registryIndex;
    Ref<Renderer> renderer;
  };
  std::vector<Lost> becameInvisible_;
  std::vector<Sprite*> atlasSprites_;

  int fogTexture_ = 0;
  int fogWidth_ = 0;
  int fogHeight_ = 0;

  RenderStats stats_;
  int64_t framesDrawn_ = 0;
  bool readBack_ = false;
  platform::Image lastFrame_;
  bool lastFrameValid_ = false;
  std::string pendingScreenshot_;
  bool screenshotSaved_ = false;
  double lastPresent_ = 0;
};

// Creates the render system (with its window unless headless), registers the built-in
// materials and adds the system to the world. Returns it.
RenderSystem* InstallPresentation(World& world, const PresentationOptions& options);

}  // namespace engine
