#pragma once
// Internal to engine/ .cpp files: the SDL objects behind Backend, for the drawing code.
// Game code never includes this header.
#include "engine/render/pixel_blitter.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace eng::sdl {

// The renderer everything draws with, or null before Backend::Init.
SDL_Renderer* Renderer();
// The window, or null headless.
SDL_Window* Window();
// Headless, while the renderer draws into its own offscreen surface (ARGB8888, 1920x1080): that
// surface, which the drawing code may also write directly after SDL_RenderFlush. Null otherwise.
SDL_Surface* SoftwareTarget();
// The 1920x1080 frame our blitter draws (headless, or the window shown through its surface);
// empty when the window has a GPU renderer.
ConstPixelView FramePixels();
// Pixels of the current target per reference pixel (above 1 in large windows); SVGs are
// rasterised at that density so they stay sharp.
float TargetScale();

// Implemented by the drawing code: resets the clip stack at the start of a frame, and frees every
// texture and font before the renderer and SDL_ttf go away.
void BeginDrawFrame(float targetScale);
void ReleaseDrawResources();

}  // namespace eng::sdl
