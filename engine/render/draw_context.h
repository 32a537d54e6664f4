#pragma once
// State every part of Draw shares within a frame: the renderer, the clip stack and its target scale,
// the once-per-problem log, and colour conversion. Internal to engine/render.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/pixel_blitter.h"

namespace eng::draw_detail {

SDL_Renderer* R();

// One line per problem and path: a missing file drawn every frame must not flood the log.
void LogOnce(const std::string& key, const std::string& line);
void ForgetLogged();

Uint8 Byte(float v);
SDL_Color ToSdl(Color c);
// Colour and alpha modulation of a texture.
void Tint(SDL_Texture* t, Color c);

struct ClipState {
  std::vector<SDL_Rect> stack;
  float targetScale = 1;
};
ClipState& Clip();
bool ClipEmpty();
void ApplyClip();
bool CanDraw();
// The drawable bounds in reference pixels: the innermost clip, else the whole frame.
PixelClip DrawBounds();

}  // namespace eng::draw_detail
