/*
 * Keeps the state that drawing calls share, the clip stack with its target scale and the problems
 * already logged, in statics made on first use. ApplyClip must follow every change to the stack
 * for the renderer to see it, and CanDraw must be asked before drawing, because an empty clip is
 * not passed to SDL.
 */
#include "engine/render/draw_context.h"

#include <unordered_set>

#include "engine/core/log.h"
#include "engine/platform/backend_sdl.h"
#include "engine/render/screen.h"

namespace eng::draw_detail {

SDL_Renderer* R() { return sdl::Renderer(); }

namespace {
std::unordered_set<std::string>& Logged() {
  static std::unordered_set<std::string> s;
  return s;
}
}  // namespace

void LogOnce(const std::string& key, const std::string& line) {
  if (Logged().insert(key).second) Log::Error(line);
}

void ForgetLogged() { Logged().clear(); }

// Adding a half rounds to the nearest byte: 0.5 gives 128, and 1 gives 255.
Uint8 Byte(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

void Tint(SDL_Texture* t, Color c) {
  SDL_Color s = ToSdl(c);
  SDL_SetTextureColorMod(t, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(t, s.a);
}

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

PixelClip DrawBounds() {
  auto& st = Clip().stack;
  // Turns position and size into edges: {10, 20, 30, 40} becomes {10, 20, 40, 60}.
  if (!st.empty()) return {st.back().x, st.back().y, st.back().x + st.back().w, st.back().y + st.back().h};
  return {0, 0, static_cast<int>(Screen::kWidth), static_cast<int>(Screen::kHeight)};
}

}  // namespace eng::draw_detail
