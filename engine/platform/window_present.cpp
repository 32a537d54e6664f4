/*
 * Fits a finished frame into the window's SDL surface, paints the bars around it and pushes the
 * surface to the screen. A surface with the frame's own 32-bit layout is written directly by the
 * bilinear scaler; another layout goes through an SDL blit that converts it.
 */
#include "engine/platform/window_present.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/log.h"

namespace eng::sdl {
namespace {

// Pixels of a surface laid out like our frames: 32-bit words with red in bits 16-23 (the alpha
// byte, if any, is ignored by the window).
bool SameLayout(const SDL_Surface* s) {
  return s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888;
}

void FillBars(SDL_Surface* s, const Letterbox& b) {
  // The side bars span only the picture's height, so no two bars overlap. A 1000x562 box at y 219
  // in a 1000x1000 surface leaves 219 rows above and below, and side bars of width 0 that are
  // skipped.
  const Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
  const SDL_Rect bars[4] = {{0, 0, s->w, b.y},
                            {0, b.y + b.h, s->w, s->h - b.y - b.h},
                            {0, b.y, b.x, b.h},
                            {b.x + b.w, b.y, s->w - b.x - b.w, b.h}};
  for (const SDL_Rect& r : bars)
    if (r.w > 0 && r.h > 0) SDL_FillRect(s, &r, black);
}

}  // namespace

Letterbox WindowLetterbox(SDL_Window* window, int frameW, int frameH) {
  int w = frameW, h = frameH;
  if (window) SDL_GetWindowSize(window, &w, &h);
  return Letterbox::Fit(frameW, frameH, w, h);
}

bool PresentToWindowSurface(SDL_Window* window, const ConstPixelView& frame) {
  static bool warned = false;
  SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!s) {
    if (!warned) Log::Error(std::string("The window has no surface to show the frame in: ") + SDL_GetError());
    warned = true;
    return false;
  }
  const Letterbox box = Letterbox::Fit(frame.w, frame.h, s->w, s->h);
  if (box.w <= 0 || box.h <= 0) return false;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  FillBars(s, box);
  if (SameLayout(s)) {
    // The pitch is in bytes and the view counts 32-bit pixels: with a pitch of 4000, a box at (10,
    // 20) starts at pixel 20 * 1000 + 10 = 20010.
    PixelView dst{static_cast<uint32_t*>(s->pixels) + static_cast<size_t>(box.y) * (s->pitch / 4) + box.x, box.w, box.h,
                  s->pitch / 4};
    PixelScale::Bilinear(dst, frame);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (!SameLayout(s)) {
    // Another pixel layout (a 16-bit display): SDL converts while it scales.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.pixels), frame.w, frame.h, 32,
                                                           frame.pitch * 4, SDL_PIXELFORMAT_ARGB8888);
    if (from) {
      // Without this, SDL would blend by the frame's alpha with whatever the surface holds.
      SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
      SDL_Rect to{box.x, box.y, box.w, box.h};
      SDL_BlitScaled(from, nullptr, s, &to);
      // Frees only the wrapper; the pixels still belong to the frame.
      SDL_FreeSurface(from);
    }
  }
  return SDL_UpdateWindowSurface(window) == 0;
}

}  // namespace eng::sdl
