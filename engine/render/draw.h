#pragma once
// Immediate drawing into the current frame, in screen space (reference pixels 1920x1080, origin
// top-left, y down). World-space renderers convert through their camera first. Images are asset
// paths under assets/ ("art/ui/button_play.svg"); SVGs are rasterised at the size they are drawn
// at, rounded up to a width bucket (4 px or 5%, so a scaling animation rasterises again only every
// few steps), and cached by path and bucket in a least-recently-used cache bounded by count (256)
// and bytes (64 MB). Into the headless offscreen surface, images and quads are drawn by our own
// blitter (nearest texel per pixel centre, straight alpha); otherwise through the SDL renderer.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/pixel_image.h"

namespace eng {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 40;  // pixel height of the font
  Color color = Color::Black();
  bool bold = false;
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  Color outline = Color::Clear();  // alpha 0: no outline
  float outlineWidth = 0;
  bool wrap = false;  // wrap words within the box width
};

class Draw {
 public:
  // `pivot` is the point of dst (0..1 each way) the rotation turns about; angleDeg turns clockwise
  // on screen (y down). A missing image logs once and draws a magenta-outlined placeholder.
  static void Image(const std::string& asset, Rect dst, Color tint = Color::White(), float angleDeg = 0,
                    Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false);
  // The image stretched onto any parallelogram or quad (turned, scaled, sheared, mirrored):
  // corners are the screen points of the image's top left, top right, bottom right and bottom
  // left. An empty asset, or one that cannot be loaded (logged once), draws a magenta outline.
  static void ImageQuad(const std::string& asset, const std::array<Vec2, 4>& corners, Color tint = Color::White());
  static void FillRect(Rect r, Color c);
  static void FillRoundedRect(Rect r, float radius, Color c);
  static void FillCircle(Vec2 center, float radius, Color c);
  // A convex or concave simple polygon (triangulated by ear clipping).
  static void FillPolygon(const std::vector<Vec2>& points, Color c);
  static void Line(Vec2 a, Vec2 b, float width, Color c);
  // The outline of a closed polygon, `width` pixels wide, centred on its edges (mitred corners).
  static void StrokePolygon(const std::vector<Vec2>& points, float width, Color c);
  // Text in a box; picks the CJK font for strings with CJK characters. Newlines break lines.
  static void Text(std::string_view utf8, Rect box, const TextStyle& style);
  static Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth = 0);
  // The font family Text uses for this string ("Comic Neue", or the CJK face for Chinese), as
  // fontconfig resolved it; empty when no font could be found.
  static std::string FontFor(std::string_view utf8);
  static bool HasCjk(std::string_view utf8);

  // Clip subsequent drawing to r (screen space); nested clips intersect.
  static void PushClip(Rect r);
  static void PopClip();

  // Natural size of an image asset in pixels (its width/height attributes for SVG); {0,0} if it
  // cannot be read (logged once per path).
  static Vec2 NativeSize(const std::string& asset);
  // A picture made at run time (a painting, a hat, a paint layer), drawn wherever an image asset
  // is drawn under `name`, which must start with "pixels:" ("pixels:Picture0"). Setting it again
  // replaces the picture from the next draw on; forgetting it frees it (drawing it then logs once).
  static void SetPixels(const std::string& name, PixelImage image);
  static void ForgetPixels(const std::string& name);
  // Loads the asset into the cache ahead of use (scene preloading).
  static void Preload(const std::string& asset);
  // Whether an SVG already drawn at one size and now wanted at another is rasterised on a worker
  // thread, its last raster drawn stretched until the new one is in (from a later frame on). A
  // panel growing in then costs no frame a rasterisation of its large pictures. On in a window;
  // off headless, where every frame must come out the same on every run.
  static void SetBackgroundRasterising(bool on);
  // Waits for the worker and takes in what it made (tests and benchmarks).
  static void FinishBackgroundRasters();
};

}  // namespace eng
