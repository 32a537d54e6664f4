#include "engine/render/render_pipeline.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/platform/backend_sdl.h"
#include "engine/render/camera.h"

namespace eng {
namespace {
struct Registered {
  WorldRenderer* renderer;
  uint64_t order;  // registration sequence: the tie-break that keeps sorting stable
};
struct State {
  std::vector<Registered> renderers;
  std::vector<ScreenLayer*> layers;
  std::vector<Camera*> cameras;
  uint64_t nextOrder = 0;
  // Per-frame scratch, kept to avoid allocating every frame.
  std::vector<Camera*> sortedCameras;
  std::vector<ScreenLayer*> sortedLayers;
  struct Item {
    WorldRenderer* r;
    int sorting;
    float depth;
    uint64_t order;
  };
  std::vector<Item> items;
};
State& S() {
  static State s;
  return s;
}

void Clear(Color c) {
  SDL_Renderer* r = sdl::Renderer();
  SDL_SetRenderDrawColor(r, static_cast<Uint8>(Clamp01(c.r) * 255 + 0.5f), static_cast<Uint8>(Clamp01(c.g) * 255 + 0.5f),
                         static_cast<Uint8>(Clamp01(c.b) * 255 + 0.5f), static_cast<Uint8>(Clamp01(c.a) * 255 + 0.5f));
  // Clearing ignores the clip rectangle and the blend mode: the whole target takes the colour.
  SDL_RenderClear(r);
}

bool OnLayer(const Camera& cam, const GameObject& o) {
  return o.layer >= 0 && o.layer < 32 && (cam.cullingMask & (1u << o.layer)) != 0;
}
}  // namespace

float WorldRenderer::SortDepth() const { return transform().position().z; }
void WorldRenderer::OnEnable() { RenderPipeline::Add(this); }
void WorldRenderer::OnDisable() { RenderPipeline::Remove(this); }

void RenderPipeline::Add(WorldRenderer* r) {
  auto& s = S();
  for (auto& e : s.renderers)
    if (e.renderer == r) return;
  s.renderers.push_back({r, s.nextOrder++});
}

void RenderPipeline::Remove(WorldRenderer* r) {
  auto& v = S().renderers;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Registered& e) { return e.renderer == r; }), v.end());
}

void RenderPipeline::AddScreenLayer(ScreenLayer* layer) {
  auto& v = S().layers;
  if (std::find(v.begin(), v.end(), layer) == v.end()) v.push_back(layer);
}

void RenderPipeline::RemoveScreenLayer(ScreenLayer* layer) {
  auto& v = S().layers;
  v.erase(std::remove(v.begin(), v.end(), layer), v.end());
}

void RenderPipeline::AddCamera(Camera* c) {
  auto& v = S().cameras;
  if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

void RenderPipeline::RemoveCamera(Camera* c) {
  auto& v = S().cameras;
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

const std::vector<Camera*>& RenderPipeline::Cameras() { return S().cameras; }

void RenderPipeline::RenderFrame() {
  auto& s = S();
  if (!sdl::Renderer()) return;
  sdl::BeginDrawFrame(sdl::TargetScale());

  s.sortedCameras = s.cameras;
  std::stable_sort(s.sortedCameras.begin(), s.sortedCameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Every frame starts black, so a frame never shows what an earlier one left. Offscreen, where
  // the target is exactly the reference frame, a first camera that clears does that already;
  // in a window the clear also paints the letterbox bars, which stay black.
  auto first = std::find_if(s.sortedCameras.begin(), s.sortedCameras.end(),
                            [](const Camera* c) { return c->isActiveAndEnabled(); });
  bool cameraClears = first != s.sortedCameras.end() && (*first)->clearBackground;
  if (!cameraClears || !sdl::SoftwareTarget()) Clear(Color::Black());
  for (Camera* cam : s.sortedCameras) {
    if (!cam->isActiveAndEnabled()) continue;
    if (cam->clearBackground) Clear(cam->backgroundColor);
    s.items.clear();
    for (const Registered& e : s.renderers) {
      WorldRenderer* r = e.renderer;
      if (!r->isActiveAndEnabled() || !OnLayer(*cam, r->gameObject())) continue;
      s.items.push_back({r, r->sortingOrder, r->SortDepth(), e.order});
    }
    // Back to front: lower sorting order first, then farther (larger z) first.
    std::sort(s.items.begin(), s.items.end(), [](const State::Item& a, const State::Item& b) {
      if (a.sorting != b.sorting) return a.sorting < b.sorting;
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.order < b.order;
    });
    for (const auto& item : s.items) item.r->DrawWorld(*cam);
  }

  s.sortedLayers = s.layers;
  std::stable_sort(s.sortedLayers.begin(), s.sortedLayers.end(),
                   [](const ScreenLayer* a, const ScreenLayer* b) { return a->ScreenOrder() < b->ScreenOrder(); });
  for (ScreenLayer* layer : s.sortedLayers) layer->DrawScreen();
  sdl::BeginDrawFrame(sdl::TargetScale());  // leave no clip behind for the next target
}

}  // namespace eng
