#include "engine/render/draw.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/backend_sdl.h"
#include "engine/render/lru_cache.h"
#include "engine/render/pixel_blitter.h"
#include "engine/render/raster_worker.h"
#include "engine/render/screen.h"

namespace eng {
namespace {

// ---------------------------------------------------------------------------------------------
// Shared state

// Image rasters and text live in RAM with the software renderer (and in video memory otherwise);
// both caches cap count and bytes, least recently used out first, so animated scaling (a new
// raster bucket every few steps) and long play cannot eat memory. The working set of a busy room
// (walls, floor, eighteen animals, the interface) is about 150 rasters, 40 MB; the budget is what a
// phone can spare, and what leaves it is rasterised again when next drawn.
constexpr size_t kMaxImageTextures = 256;
constexpr size_t kMaxImageBytes = 64u << 20;
constexpr size_t kMaxTextTextures = 256;
constexpr size_t kMaxTextBytes = 64u << 20;
constexpr size_t kMaxFonts = 24;
// Largest raster side; bigger draws stretch it.
constexpr int kMaxRaster = 4096;
// Anti-aliasing fringe around filled shapes, in reference pixels.
constexpr float kFringe = 1.0f;

SDL_Renderer* R() { return sdl::Renderer(); }

std::unordered_set<std::string>& Logged() {
  static std::unordered_set<std::string> s;
  return s;
}
// One line per problem and path: a missing file drawn every frame must not flood the log.
void LogOnce(const std::string& key, const std::string& line) {
  if (Logged().insert(key).second) Log::Error(line);
}

Uint8 Byte(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

struct ClipState {
  std::vector<SDL_Rect> stack;
  float targetScale = 1;
};
ClipState& Clip() {
  static ClipState c;
  return c;
}
bool ClipEmpty() {
  auto& st = Clip().stack;
  return !st.empty() && (st.back().w <= 0 || st.back().h <= 0);
}
void ApplyClip() {
  if (!R()) return;
  auto& st = Clip().stack;
  if (st.empty() || ClipEmpty())
    SDL_RenderSetClipRect(R(), nullptr);  // an empty clip skips drawing instead
  else
    SDL_RenderSetClipRect(R(), &st.back());
}
bool CanDraw() { return R() && !ClipEmpty(); }

// A rendered text: its fill and, when outlined, its outline texture.
struct CachedTexture {
  SDL_Texture* tex = nullptr;
  SDL_Texture* outline = nullptr;
  int w = 0, h = 0;    // of tex
  int ow = 0, oh = 0;  // of outline
  size_t bytes = 0;
};
void FreeText(CachedTexture& t) {
  if (t.tex) SDL_DestroyTexture(t.tex);
  if (t.outline) SDL_DestroyTexture(t.outline);
  t.tex = t.outline = nullptr;
}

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
void FreeRaster(ImageRaster& r) {
  if (r.tex) SDL_DestroyTexture(r.tex);
  if (r.pixels) SDL_FreeSurface(r.pixels);
  r.tex = nullptr;
  r.pixels = nullptr;
  r.runs = {};
}
ConstPixelView View(const SDL_Surface* s) { return {static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4}; }
// Asset id (ImageInfo::id) in the high half, raster width in the low half (0 for bitmaps).
uint64_t RasterKey(uint32_t asset, int width) { return (static_cast<uint64_t>(asset) << 32) | static_cast<uint32_t>(width); }

using ImageLru = LruCache<uint64_t, ImageRaster>;
using TextLru = LruCache<std::string, CachedTexture>;
ImageLru& ImageCache() {
  static ImageLru c(kMaxImageTextures, kMaxImageBytes, FreeRaster);
  return c;
}
TextLru& TextCache() {
  static TextLru c(kMaxTextTextures, kMaxTextBytes, FreeText);
  return c;
}

// ---------------------------------------------------------------------------------------------
// Shapes: contours in screen pixels, filled by triangles with a fading fringe for smooth edges.

struct Mesh {
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  int Add(Vec2 p, SDL_Color c) {
    v.push_back({{p.x, p.y}, c, {0, 0}});
    return static_cast<int>(v.size()) - 1;
  }
  void Tri(int a, int b, int c) { idx.insert(idx.end(), {a, b, c}); }
  void Submit() {
    if (!idx.empty() && CanDraw())
      SDL_RenderGeometry(R(), nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  }
};

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Normalized(Vec2 v) {
  float l = v.Length();
  return l > 1e-6f ? v / l : Vec2{0, 0};
}

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

// Drops repeated points (and a closing point equal to the first): they break normals and ears.
std::vector<Vec2> CleanContour(const std::vector<Vec2>& in) {
  std::vector<Vec2> out;
  out.reserve(in.size());
  for (Vec2 p : in) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (out.empty() || (p - out.back()).Length() > 1e-3f) out.push_back(p);
  }
  while (out.size() > 1 && (out.front() - out.back()).Length() <= 1e-3f) out.pop_back();
  return out;
}

// Outward offset per vertex for a unit distance: the mitre of the two edge normals, its length
// capped so sharp corners do not spike.
std::vector<Vec2> Miters(const std::vector<Vec2>& p) {
  size_t n = p.size();
  float orient = SignedArea(p) >= 0 ? 1.0f : -1.0f;
  auto normal = [&](Vec2 d) {
    d = Normalized(d);
    return Vec2{d.y, -d.x} * orient;
  };
  std::vector<Vec2> m(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 n0 = normal(p[i] - p[(i + n - 1) % n]);
    Vec2 n1 = normal(p[(i + 1) % n] - p[i]);
    Vec2 bis = Normalized(n0 + n1);
    if (bis.Length() < 0.5f) bis = n0;
    float c = std::max(Dot(bis, n0), 0.25f);
    m[i] = bis / c;
  }
  return m;
}

// A band along a closed contour between offsets a and b (pixels along the outward mitre).
void Band(Mesh& mesh, const std::vector<Vec2>& p, const std::vector<Vec2>& m, float a, SDL_Color ca, float b,
          SDL_Color cb) {
  size_t n = p.size();
  int base = static_cast<int>(mesh.v.size());
  for (size_t i = 0; i < n; ++i) {
    mesh.Add(p[i] + m[i] * a, ca);
    mesh.Add(p[i] + m[i] * b, cb);
  }
  for (size_t i = 0; i < n; ++i) {
    int i0 = base + static_cast<int>(2 * i), i1 = base + static_cast<int>(2 * ((i + 1) % n));
    mesh.Tri(i0, i0 + 1, i1 + 1);
    mesh.Tri(i0, i1 + 1, i1);
  }
}

bool IsConvex(const std::vector<Vec2>& p) {
  size_t n = p.size();
  float sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
    if (std::fabs(c) < 1e-6f) continue;
    if (sign == 0) sign = c;
    else if ((c > 0) != (sign > 0)) return false;
  }
  return true;
}

bool InTriangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c, float orient) {
  return Cross(b - a, q - a) * orient >= 0 && Cross(c - b, q - b) * orient >= 0 && Cross(a - c, q - c) * orient >= 0;
}

// Ear clipping of a simple polygon; indices into p, three per triangle. Self-intersecting input
// still terminates (the remaining corner is clipped anyway) and yields something drawable.
void Triangulate(const std::vector<Vec2>& p, std::vector<int>& tris) {
  size_t n = p.size();
  if (n < 3) return;
  if (IsConvex(p)) {
    for (size_t i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    return;
  }
  float orient = SignedArea(p) >= 0 ? 1.0f : -1.0f;
  std::vector<int> left(n);
  for (size_t i = 0; i < n; ++i) left[i] = static_cast<int>(i);
  size_t guard = 0;
  while (left.size() > 3 && guard < 4 * n * n) {
    bool clipped = false;
    size_t m = left.size();
    for (size_t k = 0; k < m; ++k, ++guard) {
      int ia = left[(k + m - 1) % m], ib = left[k], ic = left[(k + 1) % m];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      if (Cross(b - a, c - b) * orient <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t j = 0; j < m && empty; ++j) {
        int q = left[j];
        if (q == ia || q == ib || q == ic) continue;
        if (InTriangle(p[q], a, b, c, orient)) empty = false;
      }
      if (!empty) continue;
      tris.insert(tris.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<long>(k));
      clipped = true;
      break;
    }
    if (!clipped) {  // no ear: degenerate or self-intersecting; cut a corner and go on
      tris.insert(tris.end(), {left[m - 1], left[0], left[1]});
      left.erase(left.begin());
    }
  }
  if (left.size() == 3) tris.insert(tris.end(), {left[0], left[1], left[2]});
}

void FillContour(std::vector<Vec2> pts, Color c) {
  if (!CanDraw() || c.a <= 0) return;
  pts = CleanContour(pts);
  if (pts.size() < 3 || std::fabs(SignedArea(pts)) < 1e-4f) return;
  Mesh mesh;
  SDL_Color sc = ToSdl(c), clear = sc;
  clear.a = 0;
  for (Vec2 p : pts) mesh.Add(p, sc);
  Triangulate(pts, mesh.idx);
  Band(mesh, pts, Miters(pts), 0, sc, kFringe, clear);
  mesh.Submit();
}

void StrokeContour(std::vector<Vec2> pts, float width, Color c) {
  if (!CanDraw() || c.a <= 0 || width <= 0) return;
  pts = CleanContour(pts);
  if (pts.size() < 2) return;
  std::vector<Vec2> m = Miters(pts);
  Mesh mesh;
  SDL_Color sc = ToSdl(c), clear = sc;
  clear.a = 0;
  float h = width * 0.5f;
  Band(mesh, pts, m, -h, sc, h, sc);
  Band(mesh, pts, m, h, sc, h + kFringe, clear);
  Band(mesh, pts, m, -h, sc, -h - kFringe, clear);
  mesh.Submit();
}

// Segments for a circle of radius r pixels: chord error under a quarter pixel.
int CircleSegments(float r) {
  if (r <= 0.5f) return 8;
  float step = std::acos(std::max(-1.0f, 1.0f - 0.25f / r));
  int n = static_cast<int>(std::ceil(2 * kPi / std::max(step, 1e-3f)));
  return std::clamp(n, 8, 160);
}

void ArcPoints(std::vector<Vec2>& out, Vec2 c, float r, float a0, float a1, int segs) {
  for (int i = 0; i <= segs; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segs);
    out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
}

std::vector<Vec2> RoundedRectContour(Rect r, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(std::fabs(r.w), std::fabs(r.h)) * 0.5f);
  if (radius <= 0.01f) return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  std::vector<Vec2> p;
  int segs = std::max(2, CircleSegments(radius) / 4);
  float x0 = r.x + radius, x1 = r.x + r.w - radius, y0 = r.y + radius, y1 = r.y + r.h - radius;
  ArcPoints(p, {x0, y0}, radius, kPi, 1.5f * kPi, segs);
  ArcPoints(p, {x1, y0}, radius, 1.5f * kPi, 2 * kPi, segs);
  ArcPoints(p, {x1, y1}, radius, 0, 0.5f * kPi, segs);
  ArcPoints(p, {x0, y1}, radius, 0.5f * kPi, kPi, segs);
  return p;
}

void Placeholder(Rect dst) {
  if (!CanDraw()) return;
  Rect r = dst;
  if (r.w < 0) r.x += r.w, r.w = -r.w;
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  r.w = std::max(r.w, 8.0f);
  r.h = std::max(r.h, 8.0f);
  std::vector<Vec2> box{{r.x + 1.5f, r.y + 1.5f}, {r.x + r.w - 1.5f, r.y + 1.5f}, {r.x + r.w - 1.5f, r.y + r.h - 1.5f},
                        {r.x + 1.5f, r.y + r.h - 1.5f}};
  StrokeContour(box, 3, Color::Hex(0xFF00FF));
}

// ---------------------------------------------------------------------------------------------
// Images

bool EndsWith(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}
bool IsSvg(std::string_view asset) { return EndsWith(asset, ".svg"); }
constexpr std::string_view kPixelsPrefix = "pixels:";
bool IsPixels(std::string_view asset) { return asset.substr(0, kPixelsPrefix.size()) == kPixelsPrefix; }
// Pictures made at run time (Draw::SetPixels), by their "pixels:" name; the rasters made from
// them sit in the image cache like any other and are rebuilt from here when evicted.
std::unordered_map<std::string, PixelImage>& RuntimePixels() {
  static std::unordered_map<std::string, PixelImage> m;
  return m;
}
bool IsImage(std::string_view asset) {
  return IsSvg(asset) || IsPixels(asset) || EndsWith(asset, ".png") || EndsWith(asset, ".jpg") || EndsWith(asset, ".jpeg");
}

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

// An SVG length in pixels at 96 dpi, the way the rasteriser reads it; 0 when absent or relative.
float SvgLength(std::string_view v) {
  std::string s(v);
  char* end = nullptr;
  float x = std::strtof(s.c_str(), &end);
  if (end == s.c_str() || !std::isfinite(x)) return 0;
  std::string unit(end);
  unit.erase(std::remove_if(unit.begin(), unit.end(), [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); }),
             unit.end());
  if (unit.empty() || unit == "px") return x;
  if (unit == "pt") return x * 96.0f / 72.0f;
  if (unit == "pc") return x * 96.0f / 6.0f;
  if (unit == "mm") return x * 96.0f / 25.4f;
  if (unit == "cm") return x * 96.0f / 2.54f;
  if (unit == "in") return x * 96.0f;
  return 0;  // %, em: size comes from the viewBox
}

// The value of attribute `name` inside the tag text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    bool boundary = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    size_t q = pos + name.size();
    while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
    if (boundary && q < tag.size() && tag[q] == '=') {
      ++q;
      while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
      if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
        char quote = tag[q];
        size_t e = tag.find(quote, q + 1);
        if (e != std::string_view::npos) return tag.substr(q + 1, e - q - 1);
      }
    }
    pos += name.size();
  }
  return {};
}

// Width and height of the root <svg> element: its width/height attributes, else its viewBox.
Vec2 ReadSvgSize(const std::string& asset, ImageInfo& info) {
  std::ifstream in(Assets::Path(asset), std::ios::binary);
  if (!in) {
    FailImage(asset, info, "no such file under " + Assets::Root());
    return {};
  }
  std::string head(16384, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  size_t start = head.find("<svg");
  size_t end = start == std::string::npos ? start : head.find('>', start);
  if (end == std::string::npos) {
    FailImage(asset, info, "no <svg> element");
    return {};
  }
  std::string_view tag = std::string_view(head).substr(start, end - start);
  float w = SvgLength(Attribute(tag, "width")), h = SvgLength(Attribute(tag, "height"));
  if (w <= 0 || h <= 0) {
    std::string box(Attribute(tag, "viewBox"));
    std::replace(box.begin(), box.end(), ',', ' ');
    float vx, vy, vw = 0, vh = 0;
    if (std::sscanf(box.c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh) == 4) {
      if (w <= 0 && h > 0 && vh > 0) w = h * vw / vh;
      else if (h <= 0 && w > 0 && vw > 0) h = w * vh / vw;
      else if (w <= 0 && h <= 0) w = vw, h = vh;
    }
  }
  if (w <= 0 || h <= 0) {
    FailImage(asset, info, "the <svg> element has no size (width/height or viewBox)");
    return {};
  }
  return {w, h};
}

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
    if (IsSvg(asset)) info.native = ReadSvgSize(asset, info);
  }
  if (IsPixels(asset)) {
    auto px = RuntimePixels().find(asset);
    if (px == RuntimePixels().end()) FailImage(asset, info, "no pixels were set under this name");
    else info.native = {static_cast<float>(px->second.width), static_cast<float>(px->second.height)};
  }
  return info;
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

// The raster of an image for about `pxW` x `pxH` pixels (SVG), or its only one.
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

// Rasters the worker has finished go into the cache; each is drawn from the next draw of its
// picture on (the picture's newest size, so it also becomes the one drawn while others are made).
void TakeBackgroundRasters() {
  for (FinishedRaster& f : Background().worker.TakeFinished()) {
    if (!f.surface) continue;  // drawn stretched from its last raster; a failure shows at the next synchronous load
    const uint32_t id = static_cast<uint32_t>(f.key >> 32);
    if (!R() || !StoreRaster(f.key, f.surface, &f.runs)) continue;
    for (auto& [asset, info] : Images())
      if (info.id == id) info.lastWidth = static_cast<int>(f.key & 0xFFFFFFFFu);
  }
}

// The drawable bounds in reference pixels: the innermost clip, else the whole frame.
PixelClip DrawBounds() {
  auto& st = Clip().stack;
  if (!st.empty()) return {st.back().x, st.back().y, st.back().x + st.back().w, st.back().y + st.back().h};
  return {0, 0, static_cast<int>(Screen::kWidth), static_cast<int>(Screen::kHeight)};
}

// True when no part of the quad can show: nothing is rasterised or queued for it.
bool OutOfBounds(const std::array<Vec2, 4>& q) {
  float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
  for (Vec2 p : q) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  PixelClip b = DrawBounds();
  return maxX <= b.x0 || minX >= b.x1 || maxY <= b.y0 || minY >= b.y1;
}

// The raster stretched onto the quad (corners of its top left, top right, bottom right, bottom
// left) in the software target, after whatever the renderer has queued.
void BlitSoftware(SDL_Surface* target, const ImageRaster& r, const std::array<Vec2, 4>& q, Color tint) {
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
  if (flipX) std::swap(x0, x1);
  if (flipY) std::swap(y0, y1);
  std::array<Vec2, 4> q{Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
  if (angleDeg != 0) {
    Vec2 c{dst.x + pivot.x * dst.w, dst.y + pivot.y * dst.h};
    float a = angleDeg * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    for (Vec2& p : q) {
      Vec2 d = p - c;
      p = {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
    }
  }
  return q;
}

// ---------------------------------------------------------------------------------------------
// Text

enum class Face { Latin, Cjk };

struct FontFile {
  bool resolved = false;
  std::string path;
  int index = 0;
  std::string family;
  bool synthBold = false;
};

// Fontconfig answers are stable for a run: look each face up once.
FontFile& ResolveFont(Face face, bool bold) {
  static FontFile files[2][2];
  FontFile& f = files[face == Face::Cjk][bold];
  if (f.resolved) return f;
  f.resolved = true;
  const char* pattern = face == Face::Cjk ? "sans-serif:lang=zh-cn" : "Comic Neue";
  static FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pat = config ? FcNameParse(reinterpret_cast<const FcChar8*>(pattern)) : nullptr;
  if (!pat) {
    LogOnce(std::string("font:") + pattern, std::string("Font '") + pattern + "' cannot be looked up: fontconfig is unavailable");
    return f;
  }
  if (bold) FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_BOLD);
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pat, &result);
  FcPatternDestroy(pat);
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file) {
    LogOnce(std::string("font:") + pattern, std::string("Font '") + pattern + "' cannot be found (fontconfig has no match)");
    if (match) FcPatternDestroy(match);
    return f;
  }
  f.path = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match, FC_INDEX, 0, &f.index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
    f.family = reinterpret_cast<const char*>(family);
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  f.synthBold = bold && weight < FC_WEIGHT_BOLD;
  FcPatternDestroy(match);
  if (face == Face::Latin && f.family != "Comic Neue")
    LogOnce("font:Comic Neue", "Font 'Comic Neue' is not installed (fonts-comic-neue); using '" + f.family + "'");
  return f;
}

struct OpenFont {
  std::string key;
  TTF_Font* font = nullptr;
};
std::vector<OpenFont>& Fonts() {  // most recently used last
  static std::vector<OpenFont> fonts;
  return fonts;
}

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() == 0) return true;
  LogOnce("ttf", std::string("Fonts unavailable: ") + TTF_GetError());
  return false;
}

TTF_Font* GetFont(Face face, bool bold, int px, int outline) {
  if (!EnsureTtf()) return nullptr;
  FontFile& file = ResolveFont(face, bold);
  if (file.path.empty()) return nullptr;
  std::string key = file.path + '#' + std::to_string(file.index) + '/' + std::to_string(px) + '/' +
                    std::to_string(outline) + (file.synthBold ? "b" : "");
  auto& fonts = Fonts();
  for (size_t i = 0; i < fonts.size(); ++i)
    if (fonts[i].key == key) {
      std::rotate(fonts.begin() + static_cast<long>(i), fonts.begin() + static_cast<long>(i) + 1, fonts.end());
      return fonts.back().font;
    }
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), px, file.index);
  if (!font) {
    LogOnce("fontfile:" + file.path, "Font '" + file.path + "' cannot be opened: " + TTF_GetError());
    return nullptr;
  }
  if (file.synthBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  if (fonts.size() >= kMaxFonts) {
    // Text textures made from the font stay valid; only the font goes.
    TTF_CloseFont(fonts.front().font);
    fonts.erase(fonts.begin());
  }
  fonts.push_back({key, font});
  return font;
}

uint32_t NextCodepoint(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (i + len > s.size()) len = 1;
  uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (b(i + k) & 0x3F);
  i += len;
  return cp;
}

bool IsCjkCodepoint(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x2FDF) ||   // radicals
         (cp >= 0x3000 && cp <= 0x30FF) ||   // CJK punctuation, kana
         (cp >= 0x3100 && cp <= 0x31FF) ||   // bopomofo, kana extensions
         (cp >= 0x3400 && cp <= 0x4DBF) ||   // extension A
         (cp >= 0x4E00 && cp <= 0x9FFF) ||   // unified ideographs
         (cp >= 0xAC00 && cp <= 0xD7AF) ||   // hangul
         (cp >= 0xF900 && cp <= 0xFAFF) ||   // compatibility ideographs
         (cp >= 0xFE30 && cp <= 0xFE4F) ||   // compatibility forms
         (cp >= 0xFF00 && cp <= 0xFFEF) ||   // full-width forms
         (cp >= 0x20000 && cp <= 0x2FFFF);   // supplementary ideographs
}

int FontPixels(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 1024); }

int OutlinePixels(const TextStyle& st, float scale) {
  if (st.outline.a <= 0 || st.outlineWidth <= 0) return 0;
  return std::max(1, static_cast<int>(std::lround(st.outlineWidth * scale)));
}

struct TextRaster {
  CachedTexture* entry = nullptr;  // with textures when drawing, sizes only when measuring
  int outline = 0;
};

SDL_Surface* RenderLines(TTF_Font* font, const std::string& text, int wrap, TextAlign align) {
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
  // Rendered white; Draw::Text tints by colour modulation, so one raster serves every colour.
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
}

// The raster of a string at a pixel size (already scaled to the target), cached.
TextRaster GetText(std::string_view utf8, const TextStyle& st, float scale, float wrapWidth) {
  TextRaster out;
  if (utf8.empty()) return out;
  Face face = Draw::HasCjk(utf8) ? Face::Cjk : Face::Latin;
  int px = FontPixels(st.size * scale);
  out.outline = OutlinePixels(st, scale);
  int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth * scale)) : 0;
  std::string key = std::to_string(static_cast<int>(face)) + (st.bold ? "b" : "r") + std::to_string(px) + '/' +
                    std::to_string(out.outline) + '/' + std::to_string(wrap) + '/' +
                    std::to_string(static_cast<int>(st.align)) + '|' + std::string(utf8);
  bool wantTextures = R() != nullptr;
  if (CachedTexture* e = TextCache().Find(key); e && (e->tex || !wantTextures)) {
    out.entry = e;
    return out;
  }
  TTF_Font* font = GetFont(face, st.bold, px, 0);
  if (!font) return out;
  std::string text(utf8);
  SDL_Surface* fill = RenderLines(font, text, wrap, st.align);
  if (!fill) {
    LogOnce("text:" + text, "Text '" + text + "' cannot be rendered: " + TTF_GetError());
    return out;
  }
  SDL_Surface* outline = nullptr;
  if (out.outline > 0)
    if (TTF_Font* of = GetFont(face, st.bold, px, out.outline)) outline = RenderLines(of, text, wrap, st.align);
  CachedTexture e;
  e.w = fill->w;
  e.h = fill->h;
  e.ow = outline ? outline->w : 0;
  e.oh = outline ? outline->h : 0;
  e.bytes = static_cast<size_t>(e.w) * e.h * 4 + static_cast<size_t>(e.ow) * e.oh * 4;
  if (wantTextures) {
    e.tex = SDL_CreateTextureFromSurface(R(), fill);
    if (outline) e.outline = SDL_CreateTextureFromSurface(R(), outline);
    for (SDL_Texture* t : {e.tex, e.outline})
      if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      }
  }
  SDL_FreeSurface(fill);
  if (outline) SDL_FreeSurface(outline);
  out.entry = TextCache().Insert(key, e);
  return out;
}

void Tint(SDL_Texture* t, Color c) {
  SDL_Color s = ToSdl(c);
  SDL_SetTextureColorMod(t, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(t, s.a);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

namespace sdl {
void BeginDrawFrame(float targetScale) {
  TakeBackgroundRasters();
  Clip().stack.clear();
  Clip().targetScale = targetScale > 0 ? targetScale : 1;
  ApplyClip();
}

void ReleaseDrawResources() {
  Background().worker.Stop();
  ImageCache().Clear();
  TextCache().Clear();
  for (auto& f : Fonts()) TTF_CloseFont(f.font);
  Fonts().clear();
  Images().clear();
  Clip().stack.clear();
  Logged().clear();
}
}  // namespace sdl

void Draw::SetBackgroundRasterising(bool on) {
  if (!on) Background().worker.Stop();
  Background().on = on;
}

void Draw::FinishBackgroundRasters() {
  Background().worker.WaitIdle();
  TakeBackgroundRasters();
}

void Draw::Image(const std::string& asset, Rect dst, Color tint, float angleDeg, Vec2 pivot, bool flipX, bool flipY) {
  if (!CanDraw() || tint.a <= 0 || dst.w == 0 || dst.h == 0) return;
  if (dst.w < 0) dst.x += dst.w, dst.w = -dst.w, flipX = !flipX;
  if (dst.h < 0) dst.y += dst.h, dst.h = -dst.h, flipY = !flipY;
  std::array<Vec2, 4> q = ImageCorners(dst, angleDeg, pivot, flipX, flipY);
  if (OutOfBounds(q)) return;
  float scale = Clip().targetScale;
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
  SDL_FPoint centre{pivot.x * dst.w, pivot.y * dst.h};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (angleDeg == 0 && flip == 0)
    SDL_RenderCopyF(R(), t->tex, nullptr, &d);
  else
    SDL_RenderCopyExF(R(), t->tex, nullptr, &d, angleDeg, &centre, static_cast<SDL_RendererFlip>(flip));
}

void Draw::ImageQuad(const std::string& asset, const std::array<Vec2, 4>& q, Color tint) {
  if (!CanDraw() || tint.a <= 0) return;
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

void Draw::FillRect(Rect r, Color c) {
  if (!CanDraw() || c.a <= 0) return;
  SDL_Color s = ToSdl(c);
  SDL_SetRenderDrawColor(R(), s.r, s.g, s.b, s.a);
  SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(R(), &f);
}

void Draw::FillRoundedRect(Rect r, float radius, Color c) { FillContour(RoundedRectContour(r, radius), c); }

void Draw::FillCircle(Vec2 center, float radius, Color c) {
  if (radius <= 0) return;
  std::vector<Vec2> p;
  int n = CircleSegments(radius * Clip().targetScale);
  ArcPoints(p, center, radius, 0, 2 * kPi, n);
  p.pop_back();  // the last point repeats the first
  FillContour(std::move(p), c);
}

void Draw::FillPolygon(const std::vector<Vec2>& points, Color c) { FillContour(points, c); }

void Draw::Line(Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = Normalized(b - a);
  if (d.Length() == 0 || width <= 0) return;
  Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f);
  FillContour({a + n, b + n, b - n, a - n}, c);
}

void Draw::StrokePolygon(const std::vector<Vec2>& points, float width, Color c) { StrokeContour(points, width, c); }

void Draw::Text(std::string_view utf8, Rect box, const TextStyle& style) {
  if (!CanDraw() || utf8.empty() || (style.color.a <= 0 && style.outline.a <= 0)) return;
  float scale = Clip().targetScale;
  TextRaster t = GetText(utf8, style, scale, style.wrap ? box.w : 0);
  if (!t.entry || !t.entry->tex) {
    Placeholder(box);
    return;
  }
  const CachedTexture& e = *t.entry;
  float w = e.w / scale, h = e.h / scale, o = t.outline / scale;
  float x = style.align == TextAlign::Left ? box.x : style.align == TextAlign::Right ? box.x + box.w - w : box.x + (box.w - w) * 0.5f;
  float y = style.valign == TextVAlign::Top ? box.y : style.valign == TextVAlign::Bottom ? box.y + box.h - h : box.y + (box.h - h) * 0.5f;
  if (e.outline) {
    Tint(e.outline, style.outline);
    SDL_FRect od{x - o, y - o, e.ow / scale, e.oh / scale};
    SDL_RenderCopyF(R(), e.outline, nullptr, &od);
  }
  if (style.color.a > 0) {
    Tint(e.tex, style.color);
    SDL_FRect d{x, y, w, h};
    SDL_RenderCopyF(R(), e.tex, nullptr, &d);
  }
}

Vec2 Draw::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
  float scale = R() ? Clip().targetScale : 1;
  TextRaster t = GetText(utf8, style, scale, wrapWidth);
  if (!t.entry) return {0, 0};
  // The outline grows the text by its width on every side.
  return {(t.entry->w + 2.0f * t.outline) / scale, (t.entry->h + 2.0f * t.outline) / scale};
}

std::string Draw::FontFor(std::string_view utf8) {
  if (!EnsureTtf()) return {};
  return ResolveFont(HasCjk(utf8) ? Face::Cjk : Face::Latin, false).family;
}

bool Draw::HasCjk(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();)
    if (IsCjkCodepoint(NextCodepoint(utf8, i))) return true;
  return false;
}

void Draw::PushClip(Rect r) {
  SDL_Rect ir{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), 0, 0};
  ir.w = std::max(0, static_cast<int>(std::ceil(r.x + r.w)) - ir.x);
  ir.h = std::max(0, static_cast<int>(std::ceil(r.y + r.h)) - ir.y);
  auto& st = Clip().stack;
  if (!st.empty()) {
    SDL_Rect out{0, 0, 0, 0};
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
  if (n.x > 0 && n.y > 0) ImageTexture(asset, n.x * Clip().targetScale, n.y * Clip().targetScale);
}

}  // namespace eng
