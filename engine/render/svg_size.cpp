/*
 * Finds a picture's size from the text of its opening svg tag, without an XML parser. ReadSvgSize
 * loads the start of the file, cuts out the tag, and has Attribute fetch each value and SvgLength
 * turn it into pixels. A length of 0 means unknown and sends it to the viewBox. Failures come back
 * as a zero size with a reason.
 */
#include "engine/render/svg_size.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "engine/platform/assets.h"

namespace eng {
namespace {

// An SVG length in pixels at 96 dpi, the way the rasteriser reads it; 0 when absent or relative.
float SvgLength(std::string_view v) {
  std::string s(v);
  char* end = nullptr;
  float x = std::strtof(s.c_str(), &end);
  // Nothing numeric, infinity and NaN all count as absent.
  if (end == s.c_str() || !std::isfinite(x)) return 0;
  std::string unit(end);
  unit.erase(std::remove_if(unit.begin(), unit.end(), [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); }),
             unit.end());
  if (unit.empty() || unit == "px") return x;
  // 72 points make an inch, so "36pt" gives 48 pixels.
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
    // Whitespace must come before the name, so searching for "width" does not stop at
    // "stroke-width".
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

}  // namespace

SvgSize ReadSvgSize(const std::string& asset) {
  std::ifstream in(Assets::Path(asset), std::ios::binary);
  if (!in) return {{}, "no such file under " + Assets::Root()};
  std::string head(16384, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer ends the read early; trimming to the count read drops the
  // padding. The svg tag has to close within these 16384 bytes.
  head.resize(static_cast<size_t>(in.gcount()));
  size_t start = head.find("<svg");
  size_t end = start == std::string::npos ? start : head.find('>', start);
  if (end == std::string::npos) return {{}, "no <svg> element"};
  std::string_view tag = std::string_view(head).substr(start, end - start);
  float w = SvgLength(Attribute(tag, "width")), h = SvgLength(Attribute(tag, "height"));
  if (w <= 0 || h <= 0) {
    // Copied because sscanf needs a terminated string and the commas are replaced in place.
    std::string box(Attribute(tag, "viewBox"));
    std::replace(box.begin(), box.end(), ',', ' ');
    float vx, vy, vw = 0, vh = 0;
    if (std::sscanf(box.c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh) == 4) {
      // One known side is scaled by the box's aspect: width 200 with "0 0 100 50" gives height 200
      // * 50 / 100 = 100. With neither known, the box's own size is used.
      if (w <= 0 && h > 0 && vh > 0) w = h * vw / vh;
      else if (h <= 0 && w > 0 && vw > 0) h = w * vh / vw;
      else if (w <= 0 && h <= 0) w = vw, h = vh;
    }
  }
  if (w <= 0 || h <= 0) return {{}, "the <svg> element has no size (width/height or viewBox)"};
  return {{w, h}, {}};
}

}  // namespace eng
