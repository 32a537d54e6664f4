#include "engine/render/image_cache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/platform/assets.h"
#include "engine/platform/backend_sdl.h"
#include "engine/render/draw_context.h"
#include "engine/render/svg_size.h"

namespace eng::draw_detail {
namespace {

// Image rasters live in RAM with the software renderer (and in video memory otherwise); the cache
// caps count and bytes, least recently used out first, so animated scaling (a new raster bucket
// every few steps) and long play cannot eat memory. The working set of a busy room
// (walls, floor, eighteen animals, the interface) is about 150 rasters, 40 MB; the budget is what a
// phone can spare, and what leaves it is rasterised again when next drawn.
constexpr size_t kMaxImageTextures = 256;
constexpr size_t kMaxImageBytes = 64u << 20;
// Largest raster side; bigger draws stretch it.
constexpr int kMaxRaster = 4096;

void FreeRaster(ImageRaster& r) {
  if (r.tex) SDL_DestroyTexture(r.tex);
  if (r.pixels) SDL_FreeSurface(r.pixels);
  r.tex = nullptr;
  r.pixels = nullptr;
  r.runs = {};
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}
constexpr std::string_view kPixelsPrefix = "pixels:";

// Raster width for a drawn width: whole pixels, rounded up to steps of 4 px or 5%, so a
// scaling animation re-rasterises every few steps rather than every frame.
int QuantiseUp(float px) {
  int v = std::max(1, static_cast<int>(std::ceil(px - 1e-3f)));
  int step = std::max(4, (v + 19) / 20);
  return std::min(kMaxRaster, (v + step - 1) / step * step);
}

// Keeps what this target draws from: pixels in our own ARGB8888 format for the software target,
// a texture otherwise. Takes the surface.
// `runs`, when given, were made from surface already.
ImageRaster* StoreRaster(uint64_t key, SDL_Surface* surface, RasterRuns* runs = nullptr) {
  ImageRaster r;
  r.w = surface->w;
  r.h = surface->h;
  if (sdl::SoftwareTarget()) {
    r.pixels = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface
                                                                   : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (r.pixels != surface) SDL_FreeSurface(surface);
    if (!r.pixels) return nullptr;
    r.runs = runs && r.pixels == surface ? std::move(*runs) : RasterRuns::Of(View(r.pixels));
    r.bytes = static_cast<size_t>(r.pixels->pitch) * static_cast<size_t>(r.h) + r.runs.Bytes();
  } else {
    r.tex = SDL_CreateTextureFromSurface(R(), surface);
    SDL_FreeSurface(surface);
    if (!r.tex) return nullptr;
    SDL_SetTextureBlendMode(r.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.tex, SDL_ScaleModeLinear);
    r.bytes = static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4;
  }
  return ImageCache().Insert(key, r);
}

// A surface holding a copy of a run-time picture (SDL_GetError tells why when null).
SDL_Surface* SurfaceFromPixels(const std::string& asset) {
  auto it = RuntimePixels().find(asset);
  if (it == RuntimePixels().end() || it->second.Empty()) {
    SDL_SetError("no pixels were set under this name");
    return nullptr;
  }
  const PixelImage& img = it->second;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < img.height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, img.At(0, y),
                static_cast<size_t>(img.width) * 4);
  return s;
}

// A cached raster fits this target when it holds what the target draws from.
ImageRaster* Usable(ImageRaster* r) {
  if (!r) return nullptr;
  return (sdl::SoftwareTarget() ? r->pixels != nullptr : r->tex != nullptr) ? r : nullptr;
}

}  // namespace

ConstPixelView View(const SDL_Surface* s) { return {static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4}; }
uint64_t RasterKey(uint32_t asset, int width) { return (static_cast<uint64_t>(asset) << 32) | static_cast<uint32_t>(width); }

ImageLru& ImageCache() {
  static ImageLru c(kMaxImageTextures, kMaxImageBytes, FreeRaster);
  return c;
}

bool IsSvg(std::string_view asset) { return EndsWith(asset, ".svg"); }
bool IsPixels(std::string_view asset) { return asset.substr(0, kPixelsPrefix.size()) == kPixelsPrefix; }
std::unordered_map<std::string, PixelImage>& RuntimePixels() {
  static std::unordered_map<std::string, PixelImage> m;
  return m;
}
bool IsImage(std::string_view asset) {
  return IsSvg(asset) || IsPixels(asset) || EndsWith(asset, ".png") || EndsWith(asset, ".jpg") || EndsWith(asset, ".jpeg");
}

BackgroundRaster& Background() {
  static BackgroundRaster b;
  return b;
}
std::unordered_map<std::string, ImageInfo>& Images() {
  static std::unordered_map<std::string, ImageInfo> m;
  return m;
}

void FailImage(const std::string& asset, ImageInfo& info, const std::string& why) {
  info.failed = true;
  LogOnce("image:" + asset, "Image '" + asset + "' cannot be loaded: " + why);
}

ImageInfo& Info(const std::string& asset) {
  auto& images = Images();
  auto it = images.find(asset);
  if (it == images.end()) {
    it = images.emplace(asset, ImageInfo{}).first;
    it->second.id = static_cast<uint32_t>(images.size());
  }
  ImageInfo& info = it->second;
  if (!info.nativeRead && !info.failed) {
    info.nativeRead = true;
    if (IsSvg(asset)) {
      SvgSize svg = ReadSvgSize(asset);
      if (svg.error.empty()) info.native = svg.size;
      else FailImage(asset, info, svg.error);
    }
  }
  if (IsPixels(asset)) {
    auto px = RuntimePixels().find(asset);
    if (px == RuntimePixels().end()) FailImage(asset, info, "no pixels were set under this name");
    else info.native = {static_cast<float>(px->second.width), static_cast<float>(px->second.height)};
  }
  return info;
}

ImageRaster* ImageTexture(const std::string& asset, float pxW, float pxH) {
  if (!R()) return nullptr;
  ImageInfo& info = Info(asset);
  if (info.failed) return nullptr;
  if (!IsSvg(asset)) {
    const uint64_t key = RasterKey(info.id, 0);
    if (ImageRaster* t = Usable(ImageCache().Find(key))) return t;
    SDL_Surface* s = IsPixels(asset) ? SurfaceFromPixels(asset) : IMG_Load(Assets::Path(asset).c_str());
    if (!s) {
      FailImage(asset, info, IMG_GetError());
      return nullptr;
    }
    info.native = {static_cast<float>(s->w), static_cast<float>(s->h)};
    ImageRaster* t = StoreRaster(key, s);
    if (!t) FailImage(asset, info, SDL_GetError());
    return t;
  }
  // Keep the SVG's aspect and cover the drawn box; drawing then stretches it onto the box.
  float nw = info.native.x, nh = info.native.y;
  float s = std::max(std::fabs(pxW) / nw, std::fabs(pxH) / nh);
  s = std::min(s, static_cast<float>(kMaxRaster) / std::max(nw, nh));
  int rw = QuantiseUp(nw * s);
  const uint64_t key = RasterKey(info.id, rw);
  if (ImageRaster* t = Usable(ImageCache().Find(key))) {
    info.lastWidth = rw;
    return t;
  }
  if (Background().on && info.lastWidth != rw)
    if (ImageRaster* last = Usable(ImageCache().Find(RasterKey(info.id, info.lastWidth)))) {
      Background().worker.Request(key, info.id, Assets::Path(asset), rw);
      return last;
    }
  info.lastWidth = rw;
  SDL_RWops* rw_ = SDL_RWFromFile(Assets::Path(asset).c_str(), "rb");
  if (!rw_) {
    FailImage(asset, info, SDL_GetError());
    return nullptr;
  }
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw_, rw, 0);
  SDL_RWclose(rw_);
  if (!surface) {
    FailImage(asset, info, IMG_GetError());
    return nullptr;
  }
  ImageRaster* t = StoreRaster(key, surface);
  if (!t) FailImage(asset, info, SDL_GetError());
  return t;
}

void TakeBackgroundRasters() {
  for (FinishedRaster& f : Background().worker.TakeFinished()) {
    if (!f.surface) continue;  // drawn stretched from its last raster; a failure shows at the next synchronous load
    const uint32_t id = static_cast<uint32_t>(f.key >> 32);
    if (!R() || !StoreRaster(f.key, f.surface, &f.runs)) continue;
    for (auto& [asset, info] : Images())
      if (info.id == id) info.lastWidth = static_cast<int>(f.key & 0xFFFFFFFFu);
  }
}

void ReleaseImageCache() {
  Background().worker.Stop();
  ImageCache().Clear();
  Images().clear();
}

}  // namespace eng::draw_detail
