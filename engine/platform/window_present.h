#pragma once
// Internal to engine/: shows a finished frame in a window without a renderer, through the window's
// own surface (SDL's framebuffer: XShm on X11, a canvas under emscripten). Used wherever OpenGL would
// run on the CPU anyway; our blitter has drawn the frame, this only fits it into the window.
#include "engine/render/pixel_blitter.h"
#include "engine/render/pixel_scale.h"

struct SDL_Window;

namespace eng::sdl {

// Scales `frame` (ARGB8888) into the window's surface, aspect kept and centred with black bars
// (Letterbox::Fit over the surface's size), and updates the window. False, logged once, when the
// window has no surface.
bool PresentToWindowSurface(SDL_Window* window, const ConstPixelView& frame);
// Where the frame lands in the window, in window coordinates (the ones mouse events use).
Letterbox WindowLetterbox(SDL_Window* window, int frameW, int frameH);

}  // namespace eng::sdl
