/*
 * Keeps the lists of enabled renderers, cameras and fog components, and turns them into frames on
 * a window or, headless, into visibility results alone. BeginFrame empties the screen items;
 * Render computes a view per camera and then tells objects that dropped out of sight; EndFrame
 * draws from those same views, reads pixels back if wanted, presents and waits. Render therefore
 * has to run before EndFrame. The pass counter links the two halves: bounds worked out during the
 * visibility pass carry its number, and drawing reuses them. Components are held by plain pointer,
 * so they must unregister before they go away.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/data/asset_database.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/prefetch.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/video_device.h"
#include "engine/platform/window.h"
#include "engine/render/animator_system.h"
#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// A failed window or device is logged and the system carries on as if headless. Components enabled
// earlier are collected at the end, once the lists and screen size are ready.
RenderSystem::RenderSystem(World& world, const PresentationOptions& options)
    : world_(world), options_(options), width_(options.width), height_(options.height) {
  fonts_.SetFonts(options.fonts);
  screen_.SetFonts(&fonts_);
  views_.reserve(8);
  items_.reserve(4096);
  renderers_.reserve(4096);
  hearing_.reserve(4096);
  // Read before the renderers are added below: AddRenderer looks at each object itself, so only
  // later component changes need RefreshHearing.
  hearingChanges_ = world.componentChanges();
  becameInvisible_.reserve(256);
  if (!options.headless) {
    std::string error;
    window_ = platform::Window::Create(
        {options.title, options.width, options.height, options.fullscreen}, error);
    if (window_) {
      device_ =
          platform::VideoDevice::Create(*window_, {options.vsync, options.renderDriver}, error);
      // A window without a device is dropped, so after construction both exist or neither does.
      // Other methods rely on this and test whichever is at hand.
      if (!device_) window_.reset();
    }
    if (!window_) Log::Errorf("presentation: {}; running without a window", error);
  }
  if (!options.screenshotPath.empty() && !device_) {
    Log::Errorf("screenshot '{}' is not taken: there is no window to draw", options.screenshotPath);
  }
  UpdateScreenSize();
  // Components enabled before the system existed register now.
  world.ForEachOfType(Renderer::StaticType(), false, [this](Component* c) {
    if (c->isActiveAndEnabled()) AddRenderer(static_cast<Renderer*>(c));
  });
  world.ForEachOfType(Camera::StaticType(), false, [this](Component* c) {
    if (c->isActiveAndEnabled()) AddCamera(static_cast<Camera*>(c));
  });
  world.ForEachOfType(FogOfWar::StaticType(), false, [this](Component* c) {
    if (c->isActiveAndEnabled()) AddFog(static_cast<FogOfWar*>(c));
  });
  world.ForEachOfType(FogRevealer::StaticType(), false, [this](Component* c) {
    if (c->isActiveAndEnabled()) AddRevealer(static_cast<FogRevealer*>(c));
  });
}

RenderSystem::~RenderSystem() {
  // Covers a run that ends without EndFrame having seen the quit request: the last frame read back
  // is still in memory and is written here.
  if (!options_.screenshotPath.empty() && !screenshotSaved_ && lastFrameValid_) {
    SaveScreenshot(lastFrame_);
  }
  // A leftover index would make AddRenderer return early if the renderer were registered again
  // with another system.
  for (Renderer* r : renderers_) r->registryIndex = r->hearingIndex = -1;
  if (device_ && fogTexture_) device_->DestroyTexture(fogTexture_);
}

// ---- screen and application ----

void RenderSystem::UpdateScreenSize() {
  if (device_) {
    int w = device_->outputWidth(), h = device_->outputHeight();
    // An output size of zero or less is ignored, so the last usable size stays in force for the
    // camera views.
    if (w > 0 && h > 0) {
      width_ = w;
      height_ = h;
    }
  }
}

void RenderSystem::DisplayResolution(int& width, int& height) const {
  if (window_) {
    window_->DisplayResolution(width, height);
  } else {
    width = options_.width;
    height = options_.height;
  }
}

// Fullscreen ignores the requested size and takes the display's. Headless with options of
// 1280x720, asking for 1920x1080 gives 1920x1080 windowed but 1280x720 fullscreen, because
// DisplayResolution then reports the options. A size of zero or less changes nothing, not even the
// fullscreen flag.
void RenderSystem::SetResolution(int width, int height, bool fullscreen) {
  if (width <= 0 || height <= 0) {
    Log::Errorf("SetResolution: {}x{} is not a screen size", width, height);
    return;
  }
  options_.fullscreen = fullscreen;
  if (window_) {
    if (fullscreen) {
      window_->SetFullscreen(true);
    } else {
      window_->SetWindowed(width, height);
    }
    UpdateScreenSize();
  } else if (fullscreen) {
    DisplayResolution(width_, height_);
  } else {
    width_ = width;
    height_ = height;
  }
}

bool RenderSystem::fullscreen() const {
  return window_ ? window_->fullscreen() : options_.fullscreen;
}

// Headless this changes just the flag; unlike SetResolution it leaves the reported size alone.
void RenderSystem::SetFullscreen(bool on) {
  options_.fullscreen = on;
  if (window_) {
    window_->SetFullscreen(on);
    UpdateScreenSize();
  }
}

bool RenderSystem::cursorVisible() const {
  return window_ ? platform::CursorVisible() : headlessCursorVisible_;
}

void RenderSystem::SetCursorVisible(bool visible) {
  if (window_) {
    platform::SetCursorVisible(visible);
  } else {
    headlessCursorVisible_ = visible;
  }
}

bool RenderSystem::OpenURL(std::string_view url) {
  // Checked before the window test, so a headless run refuses the same addresses as a windowed
  // one.
  if (!platform::IsWebUrl(url)) {
    Log::Errorf("OpenURL: '{}' is not an http or https address; it is not opened", url);
    return false;
  }
  if (!window_) {
    Log::Infof("OpenURL: {} (not opened without a window)", url);
    return true;
  }
  std::string error;
  if (!platform::OpenUrl(url, error)) {
    Log::Errorf("OpenURL: cannot open '{}': {}", url, error);
    return false;
  }
  return true;
}

// The first registered camera with the tag wins whatever its depth. Otherwise the lowest depth
// wins, and the strict comparison leaves ties to the earlier registration: depths 2, 0, 0 give the
// second camera.
Camera* RenderSystem::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

// One request is held at a time: a second path given before the next drawn frame replaces the
// first, and an empty path means no request.
void RenderSystem::RequestScreenshot(std::string path) { pendingScreenshot_ = std::move(path); }

// Returns false until EndFrame has read a frame back, so headless it stays false.
bool RenderSystem::ReadFrame(platform::Image& out) {
  if (!lastFrameValid_) return false;
  out = lastFrame_;
  return true;
}

// ---- registration ----

void RenderSystem::AddRenderer(Renderer* r) {
  // Registering twice is harmless, which matters because both the constructor and the component
  // itself may do it.
  if (r->registryIndex >= 0) return;
  r->registryIndex = static_cast<int>(renderers_.size());
  // A fresh serial on each enable moves a re-enabled renderer on top of others with equal layer,
  // order and z.
  r->enableSerial = nextSerial_++;
  r->visible_ = false;
  r->hasDrawBounds = false;
  r->heardSize = UINT32_MAX;  // components may have come and gone while it was off
  renderers_.push_back(r);
  SetHearing(*r, Hears(*r));
}

// Removes in constant time by moving the last renderer into the gap, so registry order is not
// enabling order. The check that the slot really holds this renderer makes a repeated or foreign
// removal do nothing.
void RenderSystem::RemoveRenderer(Renderer* r) {
  int index = r->registryIndex;
  if (index < 0 || index >= static_cast<int>(renderers_.size()) || renderers_[index] != r) return;
  Renderer* last = renderers_.back();
  renderers_[index] = last;
  last->registryIndex = index;
  renderers_.pop_back();
  // Must follow the move: when the renderer is itself the last one, the line that updates the
  // moved index has just written to it.
  r->registryIndex = -1;
  r->visible_ = false;
  r->hasDrawBounds = false;
  SetHearing(*r, false);
}

// Adds at the end or removes by moving the last entry into the gap: taking A out of [A, B, C]
// leaves [C, B] with C's index now 0. A negative index means not listed, so asking for the current
// state does nothing.
void RenderSystem::SetHearing(Renderer& r, bool hears) {
  if (hears == (r.hearingIndex >= 0)) return;
  if (hears) {
    r.hearingIndex = static_cast<int>(hearing_.size());
    hearing_.push_back(&r);
    return;
  }
  Renderer* last = hearing_.back();
  hearing_[r.hearingIndex] = last;
  last->hearingIndex = r.hearingIndex;
  hearing_.pop_back();
  r.hearingIndex = -1;
  r.visible_ = false;  // nothing works it out any more, nor needs it
}

// The count covers the whole world, so a frame without component changes costs one comparison.
// When it has moved, Hears still skips objects whose own list is the same.
void RenderSystem::RefreshHearing() {
  const uint64_t changes = world_.componentChanges();
  if (changes == hearingChanges_) return;
  hearingChanges_ = changes;
  for (Renderer* r : renderers_) SetHearing(*r, Hears(*r));
}

// Adds at the end and so keeps registration order, which decides between cameras of equal depth
// and which fog a camera uses.
template <class T>
static void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

void RenderSystem::AddCamera(Camera* c) { AddOnce(cameras_, c); }
void RenderSystem::RemoveCamera(Camera* c) {
  std::erase(cameras_, c);
  // Views hold the camera's plain pointer and InView reads through it, so they must go at the same
  // time rather than at the next Render.
  std::erase_if(views_, [c](const View& v) { return v.camera == c; });
}
void RenderSystem::AddFog(FogOfWar* f) { AddOnce(fogs_, f); }
void RenderSystem::RemoveFog(FogOfWar* f) { std::erase(fogs_, f); }
void RenderSystem::AddRevealer(FogRevealer* r) { AddOnce(revealers_, r); }
void RenderSystem::RemoveRevealer(FogRevealer* r) { std::erase(revealers_, r); }

float RenderSystem::FogLightAt(Vec2 world) const {
  // The light map adds the revealers' lights, so overlapping holes add up here too.
  float light = 0;
  for (const FogRevealer* r : revealers_) {
    float radius = r->worldRadius();
    // Also keeps the division by the radius below from dividing by zero.
    if (radius <= 0) continue;
    Vec3 p = r->transform().position();
    float dx = world.x - p.x, dy = world.y - p.y;
    light += Clamp01(r->intensity) * FogLight(std::sqrt(dx * dx + dy * dy) / radius);
  }
  return std::min(light, 1.0f);
}

// ---- the frame ----

void RenderSystem::BeginFrame() {
  // Done headless too, or items queued each frame would pile up. Whatever should stay on screen
  // has to be queued again every frame.
  screen_.Clear();
  if (device_) {
    platform::PumpEvents();
    UpdateScreenSize();
    // The atlas is first built while drawing, so the fonts have nothing to start a frame on until
    // then.
    if (atlas_.built()) fonts_.BeginFrame(atlas_);
  }
}

void RenderSystem::ComputeViews() {
  views_.clear();
  for (Camera* c : cameras_) views_.push_back({c, c->ViewFor(width_, height_)});
  // Insertion sort: stable, and unlike std::stable_sort it allocates nothing.
  for (size_t i = 1; i < views_.size(); ++i) {
    // Lower depths come first and are drawn under higher ones. The strict comparison stops at
    // equals, so cameras of the same depth stay in registration order.
    for (size_t j = i; j > 0 && views_[j].camera->depth < views_[j - 1].camera->depth; --j) {
      std::swap(views_[j], views_[j - 1]);
    }
  }
}

bool RenderSystem::Hears(Renderer& r) {
  // The list changed if a component was added or its size changed (removals only shorten it);
  // neither needs a look at the components themselves.
  const GameObject& go = *r.gameObject();
  const auto size = static_cast<uint32_t>(go.components().size());
  const uint32_t added = go.componentsAdded();
  // Both numbers are needed: swapping one component for another keeps the size but raises the
  // count of additions, while a removal changes the size alone.
  if (size == r.heardSize && added == r.heardAdds) return r.hears;
  r.hears = std::any_of(go.components().begin(), go.components().end(),
                        [](const auto& c) { return c->GetType().hasVisibilityHooks; });
  r.heardSize = size;
  r.heardAdds = added;
  return r.hears;
}

// With no views, as after a scene unloads, nothing is in view.
bool RenderSystem::InView(const Renderer& r, const WorldRect& bounds) const {
  uint32_t bit = LayerTable::MaskOf(r.gameObject()->layer());
  for (const View& v : views_) {
    if ((v.camera->cullingMask & bit) && bounds.Overlaps(v.view.visible)) return true;
  }
  return false;
}

// Leaves the bounds and the pass number on the renderer, so DrawFrame can tell they are current
// and DrawCamera can test them against each view.
bool RenderSystem::Seen(Renderer& r) {
  r.hasDrawBounds = r.Bounds(r.drawBounds);
  r.boundsPass = pass_;
  return r.hasDrawBounds && InView(r, r.drawBounds);
}

// Works on local bounds and leaves the renderer's stored ones untouched, so it can be asked at any
// time without upsetting the pass.
bool RenderSystem::SeesNow(const Renderer& r) const {
  WorldRect bounds;
  return r.registryIndex >= 0 && r.Bounds(bounds) && InView(r, bounds);
}

// With 8, step 0 asks for renderer 8 and the object of renderer 4; step 4 asks for the object of
// renderer 8, whose pointer is in cache by then.
constexpr size_t kPrefetchAhead = 8;

void RenderSystem::UpdateVisibility() {
  // Raised before any bounds are worked out, which makes every earlier stamp out of date.
  ++pass_;
  RefreshHearing();
  becameInvisible_.clear();
  // Only a renderer whose object hears the callback needs to know, every frame, whether it is
  // seen: most (monsters, trails, labels) have no such component, and headless nothing else
  // needs their bounds.
  const size_t count = hearing_.size();
  for (size_t i = 0; i < count; ++i) {
    // The hearers lie all over the heap: asking for renderers a few ahead, and for the objects
    // of those halfway there (whose renderers have come by then), overlaps the waits.
    if (i + kPrefetchAhead < count) {
      Prefetch(hearing_[i + kPrefetchAhead]);
      Prefetch(&hearing_[i + kPrefetchAhead]->drawBounds);
    }
    if (i + kPrefetchAhead / 2 < count) {
      Prefetch(&hearing_[i + kPrefetchAhead / 2]->transform());
    }
    Renderer* r = hearing_[i];
    bool visible = Seen(*r);
    // Reports the change from seen to unseen only. A newly registered renderer starts as unseen,
    // so it must be seen once before it can be lost.
    if (r->visible_ && !visible) becameInvisible_.push_back({r->registryIndex, r});
    r->visible_ = visible;
  }
  // Callbacks run in registry order, as every other walk of the renderers does: the hearing
  // list's own order depends on which renderers stopped hearing before.
  std::sort(becameInvisible_.begin(), becameInvisible_.end(),
            [](const Lost& a, const Lost& b) { return a.registryIndex < b.registryIndex; });
  // Callbacks run after the pass: they may disable renderers or release whole objects.
  for (const Lost& lost : becameInvisible_) {
    Renderer* r = lost.renderer.Get();
    // An earlier callback in this loop may have released the renderer or switched its object off.
    if (!r || !r->gameObject()->activeInHierarchy()) continue;
    GameObject* go = r->gameObject();
    // Indexed, with the size read again each time, because a callback may add or remove components
    // and invalidate iterators.
    for (size_t i = 0; i < go->components().size(); ++i) {
      Component* c = go->components()[i].get();
      if (c->enabled()) c->OnBecameInvisible();
      if (!go->activeInHierarchy()) break;
    }
  }
}

void RenderSystem::Render() {
  // Views come first because the visibility pass tests against them; EndFrame later draws with the
  // same ones.
  ComputeViews();
  UpdateVisibility();
}

// Rebuilds the atlas when a sprite about to be drawn does not carry its current generation. Every
// registered sprite is then packed at once, so those first drawn later need no rebuild of their
// own.
bool RenderSystem::EnsureAtlas() {
  // A failed build is final: it is not tried, or logged, again on each frame.
  if (atlasFailed_) return false;
  int generation = atlas_.generation();
  bool stale = !atlas_.built();
  auto check = [&](const Sprite* s) {
    if (s && s->atlasGeneration != generation) stale = true;
  };
  for (const DrawItem& item : items_) check(item.renderer->atlasSprite());
  screen_.ForEachSprite(check);
  if (!stale) return true;

  atlasSprites_.clear();
  for (const std::string& name : Assets().Names<Sprite>()) {
    if (Sprite* s = Assets().Find<Sprite>(name)) atlasSprites_.push_back(s);
  }
  // Sprites made in code and never registered are packed too.
  auto addStray = [&](const Sprite* s) {
    // The search also keeps a sprite shared by several renderers from being packed twice.
    if (s && std::find(atlasSprites_.begin(), atlasSprites_.end(), s) == atlasSprites_.end()) {
      atlasSprites_.push_back(const_cast<Sprite*>(s));
    }
  };
  for (const DrawItem& item : items_) addStray(item.renderer->atlasSprite());
  screen_.ForEachSprite(addStray);
  std::string error;
  if (!atlas_.Build(*device_, atlasSprites_, error)) {
    Log::Errorf("render: {}; nothing is drawn", error);
    atlasFailed_ = true;
    return false;
  }
  return true;
}

void RenderSystem::DrawFrame() {
  device_->ResetStats();
  device_->SetTarget(0);
  device_->SetClip(nullptr);
  device_->Clear(0, 0, 0, 255);

  items_.clear();
  for (Renderer* r : renderers_) {
    // Hearing renderers were worked out by the visibility pass; the others get their bounds here,
    // so the work is done once per frame either way.
    bool seen = r->boundsPass == pass_ ? r->visible_ : Seen(*r);
    if (!seen) continue;
    uint32_t bit = LayerTable::MaskOf(r->gameObject()->layer());
    // A renderer whose sorting layer index is still -1 sorts as layer 0.
    items_.push_back({r, std::max(0, r->sortingLayerIndex()), r->sortingOrder,
                      r->transform().position().z, r->enableSerial, bit});
  }
  stats_ = {};
  stats_.cameras = static_cast<int>(views_.size());
  // The target is already cleared, so a failed atlas gives a black frame with zero draw counts.
  if (!EnsureAtlas()) return;
  // The serial is unique among registered renderers, so no two items tie and the unstable sort
  // gives the same order each frame. Larger z goes first: z 5 is drawn before, and so beneath, z
  // 2.
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });
  // Layers whose names start with this prefix are drawn after the fog and so are not darkened by
  // it.
  uint32_t visibleInFog = 0;
  for (int i = 0; i < LayerTable::kCount; ++i) {
    if (world_.layers().Name(i).starts_with("VisibleInFog")) visibleInFog |= LayerTable::MaskOf(i);
  }

  list_.Begin(device_.get(), height_);
  list_.SetState(atlas_.texture(), platform::BlendMode::Alpha);
  for (View& v : views_) DrawCamera(v.view, *v.camera, visibleInFog);
  screen_.Draw(list_, atlas_);
  list_.Flush();
  // Read after the final flush, so the last batch is counted.
  const platform::VideoStats& device = device_->stats();
  stats_.drawCalls = device.drawCalls;
  stats_.textureSwitches = device.textureSwitches;
  stats_.vertices = device.vertices;
}

void RenderSystem::DrawCamera(const CameraView& view, Camera& camera, uint32_t visibleInFog) {
  if (camera.clearBackground) {
    list_.Rect(view.x, view.y, view.x + view.width, view.y + view.height, atlas_.white(),
               Color32::From(camera.backgroundColor));
  }
  // A view that fills the screen needs no clip. On a 1280x720 screen a camera at x 640 with width
  // 640 does, or sprites crossing its edge would spill into the other half.
  bool clipped = view.x > 0 || view.y > 0 || view.width < width_ || view.height < height_;
  if (clipped) {
    float r[4] = {view.x, view.y, view.width, view.height};
    list_.SetClip(r);
  }
  const FogOfWar* fog = nullptr;
  // The first registered fog on a layer this camera shows is used; others are ignored for this
  // camera.
  for (const FogOfWar* f : fogs_) {
    if (camera.cullingMask & LayerTable::MaskOf(f->gameObject()->layer())) {
      fog = f;
      break;
    }
  }
  DrawContext context{view, list_, atlas_, fonts_, layout_};
  uint32_t hidden = fog ? fog->hiddenMask() : 0;
  // Runs once without fog. With fog it runs twice, first for the layers to be darkened and then
  // for those that stay clear, with DrawFog between.
  auto pass = [&](bool aboveFog) {
    for (const DrawItem& item : items_) {
      if (!(camera.cullingMask & item.layerBit)) continue;
      if (fog && ((item.layerBit & visibleInFog) != 0) != aboveFog) continue;
      // An item is listed if some camera sees it, so each camera still tests its own view.
      if (!item.renderer->drawBounds.Overlaps(view.visible)) continue;
      if (item.layerBit & hidden) {
        Vec3 at = item.renderer->transform().position();
        // The light at the object's position fades the whole renderer evenly: 0.5 becomes 127.5,
        // rounded to 128. A result of 0 skips the draw.
        auto fade = static_cast<uint8_t>(std::lround(FogLightAt({at.x, at.y}) * 255));
        if (fade == 0) continue;
        list_.SetFade(fade);
        item.renderer->Draw(context);
        // The fade stays set on the list, so without this the following items would be faded too.
        list_.SetFade(255);
      } else {
        item.renderer->Draw(context);
      }
      // Counts draws, so a renderer shown by two cameras adds two.
      ++stats_.renderersDrawn;
    }
  };
  pass(false);
  if (fog) {
    DrawFog(view, camera, *fog);
    pass(true);
  }
  if (clipped) list_.SetClip(nullptr);
}

void RenderSystem::DrawFog(const CameraView& view, Camera& camera, const FogOfWar& fog) {
  // The darkness is drawn at the camera's reference resolution into a light map (fog colour,
  // brightened where revealers shine), which then multiplies the viewport.
  float scale = 1;
  if (camera.pixelPerfect && camera.assetsPPU > 0) {
    // With 96 pixels per unit on screen and 32 in the assets the scale is 3, so a 1280x720 view
    // gets a light map of 427x240. Rounding up makes 427 * 3 = 1281 pixels, which covers the last
    // column.
    scale = std::max(1.0f, view.pixelsPerUnit / camera.assetsPPU);
  }
  int w = std::max(1, static_cast<int>(std::ceil(view.width / scale)));
  int h = std::max(1, static_cast<int>(std::ceil(view.height / scale)));
  // One texture serves all cameras and takes the size of the view being drawn. If creation fails
  // the handle stays 0, no darkness is drawn, and the next call tries again.
  if (!fogTexture_ || fogWidth_ != w || fogHeight_ != h) {
    if (fogTexture_) device_->DestroyTexture(fogTexture_);
    fogTexture_ = device_->CreateTexture(w, h, true);
    fogWidth_ = w;
    fogHeight_ = h;
    if (!fogTexture_) return;
  }
  // Sprites still in the batch belong to the screen; they must go out before the target changes or
  // they would land in the light map.
  list_.Flush();
  device_->SetTarget(fogTexture_);
  Color32 dark = Color32::From(fog.color);
  device_->Clear(dark.r, dark.g, dark.b, 255);
  list_.Begin(device_.get(), h);
  list_.SetState(atlas_.texture(), platform::BlendMode::Add);
  for (const FogRevealer* r : revealers_) {
    Vec3 p = r->transform().position();
    Vec2 s = view.WorldToScreen({p.x, p.y});
    // Light map coordinates are relative to the viewport: screen x 700 in a view starting at 640
    // with scale 3 is 20.
    float x = (s.x - view.x) / scale, y = (s.y - view.y) / scale;
    float radius = r->worldRadius() * view.pixelsPerUnit / scale;
    if (radius <= 0) continue;
    Color32 c{255, 255, 255, static_cast<uint8_t>(std::lround(Clamp01(r->intensity) * 255))};
    list_.Rect(x - radius, y - radius, x + radius, y + radius, atlas_.light(), c);
  }
  // The lights must reach the light map before the screen becomes the target again.
  list_.Flush();
  device_->SetTarget(0);
  list_.Begin(device_.get(), height_);
  list_.SetState(fogTexture_, platform::BlendMode::Multiply);
  // Uses the light map's size times the scale, not the view's size, so each texel covers exactly
  // scale pixels.
  list_.Rect(view.x, view.y, view.x + w * scale, view.y + h * scale, UvRect{0, 0, 1, 1}, Color32{});
  // Restores what the pass above the fog and the screen items expect to draw with.
  list_.SetState(atlas_.texture(), platform::BlendMode::Alpha);
}

void RenderSystem::SaveScreenshot(const platform::Image& image) {
  std::string error;
  if (!platform::SavePng(options_.screenshotPath, image, error)) {
    Log::Errorf("screenshot: {}", error);
  } else {
    Log::Infof("screenshot saved to {}", options_.screenshotPath);
  }
  // Set after a failure as well, so an unwritable path is tried once and not every frame.
  screenshotSaved_ = true;
}

void RenderSystem::EndFrame() {
  if (!device_) return;
  DrawFrame();
  ++framesDrawn_;
  bool wanted = !options_.screenshotPath.empty() && !screenshotSaved_;
  bool atFrame = wanted && options_.screenshotFrame > 0 && framesDrawn_ == options_.screenshotFrame;
  // Which frame is the last cannot be known in advance, so every frame is read back until the
  // screenshot is saved.
  bool keepLast = wanted && options_.screenshotFrame <= 0;
  if (readBack_ || atFrame || keepLast || !pendingScreenshot_.empty()) {
    // Has to happen before Present, after which the back buffer's contents can no longer be relied
    // on.
    device_->SetTarget(0);
    lastFrameValid_ = device_->ReadPixels(lastFrame_);
  }
  if (lastFrameValid_ && (atFrame || (keepLast && world_.quitRequested()))) {
    SaveScreenshot(lastFrame_);
  }
  if (!pendingScreenshot_.empty() && lastFrameValid_) {
    std::string error;
    if (!platform::SavePng(pendingScreenshot_, lastFrame_, error))
      Log::Errorf("screenshot: {}", error);
    // Dropped even when saving failed; if the frame could not be read back, the request waits for
    // the next one.
    pendingScreenshot_.clear();
  }
  device_->Present();
  PaceFrame();
}

// Sleeps for what is left of the frame's period: at 60 frames a second that is about 16.7 ms, so
// 10 ms after the last present it sleeps about 6.7. The first frame has no earlier time and does
// not wait.
void RenderSystem::PaceFrame() {
  if (options_.targetFrameRate <= 0) return;
  double period = 1.0 / options_.targetFrameRate;
  double now = platform::SecondsNow();
  if (lastPresent_ > 0 && now - lastPresent_ < period) {
    platform::SleepSeconds(period - (now - lastPresent_));
  }
  // Read again after the sleep, so a late frame does not make the following ones hurry to catch
  // up.
  lastPresent_ = platform::SecondsNow();
}

// The views point at cameras of the scene that is going; until the next Render nothing counts as
// in view.
void RenderSystem::OnSceneUnloading() { views_.clear(); }

// The world owns both systems; the returned pointer is borrowed and lasts as long as the world
// keeps the system.
RenderSystem* InstallPresentation(World& world, const PresentationOptions& options) {
  RegisterBuiltinMaterials();
  world.AddSystem(std::make_unique<AnimatorSystem>());
  return world.AddSystem(std::make_unique<RenderSystem>(world, options));
}

}  // namespace engine
