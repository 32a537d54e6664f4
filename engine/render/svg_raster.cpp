/*
 * Loads an asset with SDL_image, converts it to one pixel layout and copies it into an image of
 * the requested size. Vector and bitmap sources differ in how they are loaded and then share the
 * same nearest-texel copy. Each early exit goes through Fail, after releasing whatever is held by
 * then.
 */
#include "engine/render/svg_raster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cctype>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/assets.h"

namespace eng {
namespace {

bool EndsWithSvg(const std::string& s) {
  if (s.size() < 4) return false;
  std::string tail = s.substr(s.size() - 4);
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".svg";
}

std::optional<PixelImage> Fail(const std::string& asset, const std::string& why) {
  Log::Warning("SvgRaster: '" + asset + "' cannot be rasterised: " + why);
  return std::nullopt;
}

}  // namespace

std::optional<PixelImage> SvgRaster::Rasterize(const std::string& asset, int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    return Fail(asset, "size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
  const std::string path = Assets::Path(asset);
  SDL_Surface* loaded = nullptr;
  if (EndsWithSvg(asset)) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return Fail(asset, SDL_GetError());
    loaded = IMG_LoadSizedSVG_RW(rw, width, height);
    // The SVG loader leaves the stream open, so it is closed here whether or not loading
    // succeeded.
    SDL_RWclose(rw);
  } else {
    loaded = IMG_Load(path.c_str());
  }
  if (!loaded) return Fail(asset, IMG_GetError());
  // RGBA32 means the bytes R, G, B, A in memory order on either endianness, so the copies below
  // can move 4 bytes per pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return Fail(asset, SDL_GetError());
  PixelImage out(width, height);
  if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < height; ++y) {
    // The product is widened before dividing. Two source rows stretched to four give 0, 0, 1, 1,
    // and the result stays below the source height.
    const int sy = static_cast<int>(static_cast<int64_t>(y) * rgba->h / height);
    if (rgba->w == width) {
      // Rows are located by pitch because SDL may pad them beyond width * 4 bytes.
      std::memcpy(out.At(0, y), src + static_cast<size_t>(sy) * rgba->pitch, static_cast<size_t>(width) * 4);
      continue;
    }
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>(static_cast<int64_t>(x) * rgba->w / width);
      std::memcpy(out.At(x, y), src + static_cast<size_t>(sy) * rgba->pitch + static_cast<size_t>(sx) * 4, 4);
    }
  }
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace eng
