#pragma once
// The SDL backend: window, renderer and events, or, headless, an offscreen 1920x1080 surface
// drawn by SDL's software renderer. Headless runs draw nothing per frame; SavePng and ReadPixels
// render the current frame on demand, which keeps tests and scripted play fast.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct BackendOptions {
  bool headless = false;
  int windowWidth = 1280, windowHeight = 720;
  std::string title = "Pelkin Pets";
  std::string icon{};       // asset path of the window's icon (an SVG); empty: the system's
  bool fullscreen = false;  // the window fills the desktop, the frame letterboxed in it
};

class Backend {
 public:
  // Opens SDL, SDL_image and SDL_ttf and the drawing target. Installs the preloader (images),
  // the input step (events, then the touch list) and, windowed, the render step (frame, present).
  // False (logged) when no window or renderer can be made.
  static bool Init(const BackendOptions& options);
  static bool Initialized();
  static bool Headless();
  // Turns pending SDL events into Input events and quit requests. Safe before Init.
  static void PumpEvents();
  static void Present();
  static void Shutdown();

  // Renders the current frame at 1920x1080 and writes it as PNG (atomically: temp file, rename).
  static bool SavePng(const std::string& path);
  // Renders the current frame and returns it as RGBA rows, top row first.
  static bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h);

  // Opens a web address in the system browser. Only "http://" and "https://" addresses with a host
  // and no spaces or control characters are opened (SDL_OpenURL, never a shell); anything else is
  // refused with a warning and returns false. Headless runs (and calls before Init) open nothing:
  // they log "OpenURL: <url>" and record the address (OpenedUrls).
  static bool OpenUrl(const std::string& url);
  static bool IsWebAddress(std::string_view url);
  // Addresses headless runs would have opened since the last Init, oldest first (at most
  // kMaxOpenedUrls; the oldest are dropped).
  static const std::vector<std::string>& OpenedUrls();
  static constexpr size_t kMaxOpenedUrls = 256;
  // Drawable size of the window in pixels (the reference size headless).
  static Vec2 WindowSize();
  // Fullscreen at the desktop's resolution, letterboxed as a resized window is; F11 toggles it.
  // Headless there is no window: the setting is only kept.
  static void SetFullscreen(bool on);
  static bool Fullscreen();
};

}  // namespace eng
