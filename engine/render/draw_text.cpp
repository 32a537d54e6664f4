#include "engine/render/draw_text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw.h"
#include "engine/render/draw_context.h"
#include "engine/render/draw_shapes.h"
#include "engine/render/lru_cache.h"

namespace eng {
namespace draw_detail {
namespace {

// Rendered strings live in RAM with the software renderer (and in video memory otherwise), capped
// like the image cache, least recently used out first.
constexpr size_t kMaxTextTextures = 256;
constexpr size_t kMaxTextBytes = 64u << 20;
constexpr size_t kMaxFonts = 24;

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

using TextLru = LruCache<std::string, CachedTexture>;
TextLru& TextCache() {
  static TextLru c(kMaxTextTextures, kMaxTextBytes, FreeText);
  return c;
}

// Comic Neue for Latin text; the wide face (WenQuanYi Micro Hei: Chinese, Japanese kana, Cyrillic,
// Latin) for any string Comic Neue cannot draw whole. SDL2_ttf has no glyph fallback, so the face is
// picked per string.
enum class Face { Latin, Cjk };

struct FontFile {
  bool resolved = false;
  std::string path;
  int index = 0;
  std::string family;
  bool synthBold = false;
};

#ifdef __EMSCRIPTEN__
// The browser has no fontconfig: the page packs the fonts at /fonts (cmake/web.cmake), Comic Neue
// in both weights and WenQuanYi Micro Hei (one weight, made bold by SDL_ttf).
FontFile& ResolveFont(Face face, bool bold) {
  static FontFile files[2][2];
  FontFile& f = files[face == Face::Cjk][bold];
  if (f.resolved) return f;
  f.resolved = true;
  if (face == Face::Cjk) {
    f.path = "/fonts/wqy-microhei.ttc";
    f.family = "WenQuanYi Micro Hei";
    f.synthBold = bold;
  } else {
    f.path = bold ? "/fonts/ComicNeue-Bold.otf" : "/fonts/ComicNeue-Regular.otf";
    f.family = "Comic Neue";
  }
  return f;
}
#else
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
#endif  // __EMSCRIPTEN__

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

// Characters that are layout, not glyphs: line breaks and other controls.
bool IsControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

// Whether the face has a glyph for cp; answers are kept, the fonts do not change during a run.
bool FaceHas(Face face, uint32_t cp) {
  static std::unordered_map<uint64_t, bool> known;
  const uint64_t key = (static_cast<uint64_t>(face) << 32) | cp;
  if (auto it = known.find(key); it != known.end()) return it->second;
  TTF_Font* font = GetFont(face, false, 32, 0);
  const bool has = font && TTF_GlyphIsProvided32(font, cp) != 0;
  return known[key] = has;
}

size_t MissingIn(Face face, std::string_view utf8, std::vector<uint32_t>* missing = nullptr) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = NextCodepoint(utf8, i);
    if (IsControl(cp) || FaceHas(face, cp)) continue;
    ++n;
    if (missing) missing->push_back(cp);
  }
  return n;
}

// The face for a string: Comic Neue when it has every glyph, else the wide face, else whichever
// lacks fewer (the missing ones logged once per string).
Face FaceFor(std::string_view utf8) {
  if (Draw::HasCjk(utf8)) return Face::Cjk;  // Chinese and Japanese never mix faces within a string
  const size_t latinMissing = MissingIn(Face::Latin, utf8);
  if (latinMissing == 0) return Face::Latin;
  const size_t wideMissing = MissingIn(Face::Cjk, utf8);
  if (wideMissing > 0)
    LogOnce("glyphs:" + std::string(utf8), "Text '" + std::string(utf8) + "' has characters no font can draw");
  return wideMissing <= latinMissing ? Face::Cjk : Face::Latin;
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
  Face face = FaceFor(utf8);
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

}  // namespace

void ReleaseTextResources() {
  TextCache().Clear();
  for (auto& f : Fonts()) TTF_CloseFont(f.font);
  Fonts().clear();
}

}  // namespace draw_detail

using namespace draw_detail;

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
  return ResolveFont(FaceFor(utf8), false).family;
}

std::vector<uint32_t> Draw::MissingGlyphs(std::string_view utf8) {
  std::vector<uint32_t> missing;
  if (!EnsureTtf()) return missing;
  MissingIn(FaceFor(utf8), utf8, &missing);
  return missing;
}

bool Draw::HasCjk(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();)
    if (IsCjkCodepoint(NextCodepoint(utf8, i))) return true;
  return false;
}

}  // namespace eng
