#pragma once
// The image cache: every picture's raster at the width buckets it is drawn at, bounded by count
// and bytes, least recently used out first; SVGs rasterised at once or, when wanted at a new size,
// on the background worker; run-time pictures by their "pixels:" name. Internal to engine/render.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/lru_cache.h"
#include "engine/render/pixel_blitter.h"
#include "engine/render/pixel_image.h"
#include "engine/render/raster_worker.h"

namespace eng::draw_detail {

// One raster of an image: an SVG at one width bucket, or a bitmap at its own size. Drawn through
// the renderer as a texture, or, into the headless software target, by PixelBlitter from the
// ARGB8888 pixels (SDL's software renderer would scale it through a temporary surface the size of
// the whole destination on every draw that leaves the frame).
struct ImageRaster {
  SDL_Texture* tex = nullptr;
  SDL_Surface* pixels = nullptr;
  RasterRuns runs;  // of pixels
  int w = 0, h = 0;
  size_t bytes = 0;
};
ConstPixelView View(const SDL_Surface* s);
// Asset id (ImageInfo::id) in the high half, raster width in the low half (0 for bitmaps).
uint64_t RasterKey(uint32_t asset, int width);

using ImageLru = LruCache<uint64_t, ImageRaster>;
ImageLru& ImageCache();

bool IsSvg(std::string_view asset);
bool IsPixels(std::string_view asset);
// Pictures, as opposed to sounds and tables, by their file name.
bool IsImage(std::string_view asset);
// Pictures made at run time (Draw::SetPixels), by their "pixels:" name; the rasters made from
// them sit in the image cache like any other and are rebuilt from here when evicted.
std::unordered_map<std::string, PixelImage>& RuntimePixels();

struct ImageInfo {
  uint32_t id = 0;  // for raster keys: no string is built per draw
  bool failed = false;
  bool nativeRead = false;
  Vec2 native;
  int lastWidth = 0;  // the SVG raster width drawn last (it may have left the cache since)
};

// Pictures wanted at a new size while they have a raster at another are made on the worker when
// rasterising in the background (windows); headless runs rasterise at once, so that their frames
// repeat exactly.
struct BackgroundRaster {
  bool on = false;
  RasterWorker worker;
};
BackgroundRaster& Background();
std::unordered_map<std::string, ImageInfo>& Images();

// Marks the picture failed and logs why, once per path.
void FailImage(const std::string& asset, ImageInfo& info, const std::string& why);
// The picture's entry, its natural size read on first use.
ImageInfo& Info(const std::string& asset);
// The raster of an image for about `pxW` x `pxH` pixels (SVG), or its only one.
ImageRaster* ImageTexture(const std::string& asset, float pxW, float pxH);
// Rasters the worker has finished go into the cache; each is drawn from the next draw of its
// picture on (the picture's newest size, so it also becomes the one drawn while others are made).
void TakeBackgroundRasters();
// Stops the worker and frees every raster and entry.
void ReleaseImageCache();

}  // namespace eng::draw_detail
