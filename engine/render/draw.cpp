/*
 * Draws image assets and run-time pictures, through the SDL renderer or, when there is a software
 * target, straight into its pixels. Both image calls drop what cannot show, ask the image cache
 * for a raster at the target's resolution, then blit or render it. BeginDrawFrame has to run
 * before a frame's drawing, since it resets the clip stack and sets the scale that the raster
 * requests use. Each PushClip needs its PopClip within the frame.
 */
#include "engine/render/draw.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/backend_sdl.h"
#include "engine/render/draw_context.h"
#include "engine/render/draw_shapes.h"
#include "engine/render/draw_text.h"
#include "engine/render/image_cache.h"
#include "engine/render/pixel_blitter.h"

// Pictures and the clip; shapes are in draw_shapes.cpp, text in draw_text.cpp, the rasters behind
// pictures in image_cache.cpp.
namespace eng {
using namespace draw_detail;
namespace {

// True when no part of the quad can show: nothing is rasterised or queued for it.
bool OutOfBounds(const std::array<Vec2, 4>& q) {
  // Tests the box around the quad, so a turned quad may pass although none of it shows. Merely
  // touching a bound counts as outside, since no pixel would be covered.
  float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
  for (Vec2 p : q) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  PixelClip b = DrawBounds();
  return maxX <= b.x0 || minX >= b.x1 || maxY <= b.y0 || minY >= b.y1;
}

// The raster stretched onto the quad (corners of its top left, top right, bottom right, bottom
// left) in the software target, after whatever the renderer has queued.
void BlitSoftware(SDL_Surface* target, const ImageRaster& r, const std::array<Vec2, 4>& q, Color tint) {
  // The renderer queues its draws; left unflushed, earlier shapes would land on top of the pixels
  // written here.
  SDL_RenderFlush(R());
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  PixelView dst{static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4};
  SDL_Color c = ToSdl(tint);
  PixelBlitter::Quad(dst, DrawBounds(), View(r.pixels), q, {c.r, c.g, c.b, c.a}, &r.runs);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

// Corners of an image drawn into `dst`, mirrored within it, then turned clockwise by angleDeg
// about the pivot point of dst.
std::array<Vec2, 4> ImageCorners(Rect dst, float angleDeg, Vec2 pivot, bool flipX, bool flipY) {
  float x0 = dst.x, x1 = dst.x + dst.w, y0 = dst.y, y1 = dst.y + dst.h;
  // Swapping the edges keeps q[0] the image's own top left wherever it lands: with x 10 and width
  // 20, a horizontal flip puts it at x 30.
  if (flipX) std::swap(x0, x1);
  if (flipY) std::swap(y0, y1);
  std::array<Vec2, 4> q{Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
  if (angleDeg != 0) {
    Vec2 c{dst.x + pivot.x * dst.w, dst.y + pivot.y * dst.h};
    float a = angleDeg * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    for (Vec2& p : q) {
      Vec2 d = p - c;
      // With y running down this turns clockwise: at 90 degrees an offset of (1, 0) becomes (0,
      // 1), below the pivot.
      p = {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
    }
  }
  return q;
}

}  // namespace

namespace sdl {
// Drops any clip still pushed from the frame before; ApplyClip then passes the cleared state to
// the renderer.
void BeginDrawFrame(float targetScale) {
  TakeBackgroundRasters();
  Clip().stack.clear();
  Clip().targetScale = targetScale > 0 ? targetScale : 1;
  ApplyClip();
}

void ReleaseDrawResources() {
  ReleaseImageCache();
  ReleaseTextResources();
  Clip().stack.clear();
  ForgetLogged();
}
}  // namespace sdl

void Draw::SetBackgroundRasterising(bool on) {
  if (!on) Background().worker.Stop();
  Background().on = on;
}

void Draw::FinishBackgroundRasters() {
  // The wait comes first; taking rasters before it would leave behind those that finish meanwhile.
  Background().worker.WaitIdle();
  TakeBackgroundRasters();
}

void Draw::Image(const std::string& asset, Rect dst, Color tint, float angleDeg, Vec2 pivot, bool flipX, bool flipY) {
  if (!CanDraw() || tint.a <= 0 || dst.w == 0 || dst.h == 0) return;
  // A negative size means a mirrored picture: x 100 with width -40 becomes x 60 with width 40 and
  // the flip toggled. The pivot then applies to the corrected rectangle.
  if (dst.w < 0) dst.x += dst.w, dst.w = -dst.w, flipX = !flipX;
  if (dst.h < 0) dst.y += dst.h, dst.h = -dst.h, flipY = !flipY;
  std::array<Vec2, 4> q = ImageCorners(dst, angleDeg, pivot, flipX, flipY);
  if (OutOfBounds(q)) return;
  float scale = Clip().targetScale;
  // The size is asked for in target pixels: 100 reference pixels at scale 2 need a raster 200
  // wide.
  ImageRaster* t = ImageTexture(asset, dst.w * scale, dst.h * scale);
  if (!t) {
    Placeholder(dst);
    return;
  }
  if (SDL_Surface* target = sdl::SoftwareTarget()) {
    BlitSoftware(target, *t, q, tint);
    return;
  }
  Tint(t->tex, tint);
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  // SDL takes the centre relative to the rectangle's corner, whereas ImageCorners works in screen
  // coordinates.
  SDL_FPoint centre{pivot.x * dst.w, pivot.y * dst.h};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (angleDeg == 0 && flip == 0)
    SDL_RenderCopyF(R(), t->tex, nullptr, &d);
  else
    SDL_RenderCopyExF(R(), t->tex, nullptr, &d, angleDeg, &centre, static_cast<SDL_RendererFlip>(flip));
}

void Draw::ImageQuad(const std::string& asset, const std::array<Vec2, 4>& q, Color tint) {
  if (!CanDraw() || tint.a <= 0) return;
  // Opposite edges may differ in length, and the longer one decides: a top edge of 80 and a bottom
  // edge of 120 ask for 120, so the wider side is not starved of detail.
  float w = std::max((q[1] - q[0]).Length(), (q[2] - q[3]).Length());
  float h = std::max((q[3] - q[0]).Length(), (q[2] - q[1]).Length());
  if (w < 0.01f || h < 0.01f || OutOfBounds(q)) return;
  float scale = Clip().targetScale;
  ImageRaster* t = asset.empty() ? nullptr : ImageTexture(asset, w * scale, h * scale);
  if (!t) {
    StrokeContour({q[0], q[1], q[2], q[3]}, 3, Color::Hex(0xFF00FF));
    return;
  }
  if (SDL_Surface* target = sdl::SoftwareTarget()) {
    BlitSoftware(target, *t, q, tint);
    return;
  }
  Tint(t->tex, Color::White());  // the vertex colour tints; a colour mod left by Image must not
  SDL_Color c = ToSdl(tint);
  SDL_Vertex v[4] = {{{q[0].x, q[0].y}, c, {0, 0}},
                     {{q[1].x, q[1].y}, c, {1, 0}},
                     {{q[2].x, q[2].y}, c, {1, 1}},
                     {{q[3].x, q[3].y}, c, {0, 1}}};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(R(), t->tex, v, 4, kIndices, 6);
}

void Draw::PushClip(Rect r) {
  // Rounds outwards so that partly covered pixels stay drawable: x 10.6 with width 5 gives left 10
  // and right 16, a width of 6.
  SDL_Rect ir{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), 0, 0};
  ir.w = std::max(0, static_cast<int>(std::ceil(r.x + r.w)) - ir.x);
  ir.h = std::max(0, static_cast<int>(std::ceil(r.y + r.h)) - ir.y);
  auto& st = Clip().stack;
  if (!st.empty()) {
    SDL_Rect out{0, 0, 0, 0};
    // Clips that do not meet still push an empty rectangle, which keeps pops paired and makes
    // CanDraw refuse drawing until it is popped.
    if (!SDL_IntersectRect(&st.back(), &ir, &out)) out = {0, 0, 0, 0};
    ir = out;
  }
  st.push_back(ir);
  ApplyClip();
}

void Draw::PopClip() {
  auto& st = Clip().stack;
  if (!st.empty()) st.pop_back();
  ApplyClip();
}

Vec2 Draw::NativeSize(const std::string& asset) {
  ImageInfo& info = Info(asset);
  if (info.failed) return {0, 0};
  // These formats reveal their size only once decoded. With a renderer the load goes through the
  // cache, which must record the size or the failure in info; without one the file is decoded just
  // to be measured.
  if (!IsSvg(asset) && !IsPixels(asset) && info.native.x <= 0) {
    if (R()) {
      ImageTexture(asset, 0, 0);
    } else if (SDL_Surface* s = IMG_Load(Assets::Path(asset).c_str())) {
      info.native = {static_cast<float>(s->w), static_cast<float>(s->h)};
      SDL_FreeSurface(s);
    } else {
      FailImage(asset, info, IMG_GetError());
    }
  }
  return info.failed ? Vec2{0, 0} : info.native;
}

void Draw::SetPixels(const std::string& name, PixelImage image) {
  if (!IsPixels(name)) {
    Log::Error("Draw::SetPixels: the name '" + name + "' must start with \"pixels:\"");
    return;
  }
  RuntimePixels()[name] = std::move(image);
  auto it = Images().find(name);
  if (it != Images().end()) {
    // The raster made from the old picture must go, or it would keep being drawn. Clearing the
    // failure gives a name that was drawn before its picture existed another try.
    ImageCache().Erase(RasterKey(it->second.id, 0));
    it->second.failed = false;
  }
}

void Draw::ForgetPixels(const std::string& name) {
  auto it = Images().find(name);
  if (it != Images().end()) ImageCache().Erase(RasterKey(it->second.id, 0));
  RuntimePixels().erase(name);
}

void Draw::Preload(const std::string& asset) {
  if (!IsImage(asset)) return;  // sounds and tables have their own loaders
  Vec2 n = NativeSize(asset);
  // Warms the raster for drawing at natural size under the current target scale; an SVG drawn at
  // another size may still need its own.
  if (n.x > 0 && n.y > 0) ImageTexture(asset, n.x * Clip().targetScale, n.y * Clip().targetScale);
}

}  // namespace eng
