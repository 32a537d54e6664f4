#include "engine/platform/backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/backend_sdl.h"
#include "engine/platform/input.h"
#include "engine/platform/window_present.h"
#include "engine/render/draw.h"
#include "engine/render/png_file.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/screen.h"


namespace eng {
namespace {

constexpr int kRefW = static_cast<int>(Screen::kWidth);
constexpr int kRefH = static_cast<int>(Screen::kHeight);
// Finger 0 is the mouse; touch fingers take the smallest free number from 1.
constexpr int kTouchSlots = Input::kMaxFingers;

struct State {
  bool initialized = false;
  bool headless = false;
  bool sdlVideo = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The 1920x1080 frame our blitter draws into: the headless target, and the window's picture
  // when the window is shown through its surface (framePresented).
  SDL_Surface* surface = nullptr;
  bool framePresented = false;
  SDL_Texture* offscreen = nullptr;  // windowed screenshot target, made on first use
  bool mouseDown = false;
  Vec2 mousePos;  // last pointer position, where wheel scrolls apply
  // Entry 0 stays unused, since the mouse is tracked by mouseDown; slotFinger[i] means something
  // only while slotUsed[i] is true.
  std::array<bool, kTouchSlots> slotUsed{};
  std::array<SDL_FingerID, kTouchSlots> slotFinger{};
  std::vector<std::string> openedUrls;  // headless OpenUrl calls since the last Init
};
State& S() {
  static State s;
  return s;
}

// With a renderer, SDL's logical-size event watch has already mapped mouse and finger positions
// through the letterbox into reference pixels (and fingers into 0..1 of it); a frame shown
// through the window surface has no such watch, so its letterbox maps them here. Positions over
// the bars come out beyond the edges: clamp them onto the reference rectangle.
Vec2 ClampToScreen(Vec2 p) { return {Clamp(p.x, 0, Screen::kWidth), Clamp(p.y, 0, Screen::kHeight)}; }
Vec2 PointerPosition(int x, int y) {
  const Vec2 p{static_cast<float>(x), static_cast<float>(y)};
  if (!S().framePresented) return ClampToScreen(p);
  return ClampToScreen(sdl::WindowLetterbox(S().window, kRefW, kRefH).ToFrame(p, kRefW, kRefH));
}
Vec2 FingerPosition(const SDL_TouchFingerEvent& f) {
  if (!S().framePresented) return ClampToScreen({f.x * Screen::kWidth, f.y * Screen::kHeight});
  int w = kRefW, h = kRefH;
  SDL_GetWindowSize(S().window, &w, &h);
  const Vec2 p{f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
  return ClampToScreen(sdl::WindowLetterbox(S().window, kRefW, kRefH).ToFrame(p, kRefW, kRefH));
}

// Returns -1 for a finger without a slot; callers test for slot > 0 and drop its events.
int FindSlot(SDL_FingerID id) {
  auto& s = S();
  for (int i = 1; i < kTouchSlots; ++i)
    if (s.slotUsed[i] && s.slotFinger[i] == id) return i;
  return -1;
}

// A finger that already holds a slot gets the same one back, so a repeated press cannot occupy
// two.
int TakeSlot(SDL_FingerID id) {
  auto& s = S();
  if (int i = FindSlot(id); i >= 0) return i;
  for (int i = 1; i < kTouchSlots; ++i)
    if (!s.slotUsed[i]) {
      s.slotUsed[i] = true;
      s.slotFinger[i] = id;
      return i;
    }
  return -1;  // more fingers than the touch list keeps
}

// Focus lost, minimised, resized: no drag may stay held by a finger the game never sees lifted.
void CancelAllFingers() {
  auto& s = S();
  if (s.mouseDown) Input::QueueCancel(0);
  // Once the flag is cleared, a button-up that still arrives is ignored, so the game does not get
  // a release after the cancel. Clearing slotUsed does the same for touches.
  s.mouseDown = false;
  for (int i = 1; i < kTouchSlots; ++i)
    if (s.slotUsed[i]) {
      Input::QueueCancel(i);
      s.slotUsed[i] = false;
    }
  Input::QueueCancelAll();
}

// A size change also alters the mapping from window to reference pixels, so a finger held across
// it would jump.
void HandleWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      CancelAllFingers();
      break;
    default:
      break;
  }
}

void HandleEvent(const SDL_Event& e) {
  auto& s = S();
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      Engine::RequestQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      CancelAllFingers();
      AudioDevice::SetMuted(true);  // a game in the background is not heard
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      AudioDevice::SetMuted(false);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window);
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
                            e.key.keysym.sym == SDLK_AC_BACK))
        Input::QueueKey(Key::Back);
      break;
    // Touches also arrive as synthetic mouse events (SDL_TOUCH_MOUSEID); they are already fingers.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      s.mouseDown = true;
      Input::QueueDown(0, PointerPosition(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !s.mouseDown) break;
      s.mouseDown = false;
      Input::QueueUp(0, PointerPosition(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      s.mousePos = PointerPosition(e.motion.x, e.motion.y);
      if (s.mouseDown) Input::QueueMove(0, s.mousePos);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::QueueScroll(s.mousePos, {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      break;
    }
    // And mouse clicks may arrive as synthetic touches (SDL_MOUSE_TOUCHID); they are finger 0.
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int slot = TakeSlot(e.tfinger.fingerId);
      if (slot > 0) Input::QueueDown(slot, FingerPosition(e.tfinger));
      break;
    }
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int slot = FindSlot(e.tfinger.fingerId);
      if (slot > 0) Input::QueueMove(slot, FingerPosition(e.tfinger));
      break;
    }
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int slot = FindSlot(e.tfinger.fingerId);
      if (slot > 0) {
        Input::QueueUp(slot, FingerPosition(e.tfinger));
        s.slotUsed[slot] = false;
      }
      break;
    }
    default:
      break;
  }
}

// The 1920x1080 frame and the software renderer that draws its shapes and text (images go
// straight into it through PixelBlitter).
bool CreateFrameTarget(const char* what) {
  auto& s = S();
  s.surface = SDL_CreateRGBSurfaceWithFormat(0, kRefW, kRefH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s.surface) {
    Log::Error(std::string(what) + ": no 1920x1080 surface: " + SDL_GetError());
    return false;
  }
  s.renderer = SDL_CreateSoftwareRenderer(s.surface);
  if (!s.renderer) {
    Log::Error(std::string(what) + ": no software renderer: " + SDL_GetError());
    return false;
  }
  return true;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Whether a GPU may be there, judged without loading OpenGL (which alone costs about 100 MB when
// it turns out to be a software rasteriser). A Linux desktop without a DRM render node (Xvfb, a
// container, a virtual machine without a virtual GPU) has none; elsewhere the renderer is asked.
bool MayHaveGpu() {
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced && *forced && std::string_view(forced) != "0") return false;
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;
#endif
}

// The OpenGL implementation behind an OpenGL renderer ("llvmpipe (LLVM 15.0.6, 256 bits)"), or
// empty for renderers of other kinds.
std::string GlImplementation(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool RunsOnCpu(SDL_Renderer* r, const std::string& glImplementation) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return true;
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
    if (Contains(glImplementation, cpu)) return true;
  return false;
}

SDL_Window* OpenWindow(const BackendOptions& o) {
  SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                                   o.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) Log::Error(std::string("No window: ") + SDL_GetError());
  return w;
}

// A GPU renderer for the window, or null (and the window closed) when there is none or it would
// draw on the CPU. `forced`: SDL_RENDER_DRIVER named it, so it is kept whatever runs it.
bool OpenGpuRenderer(const BackendOptions& o, bool forced, std::string& label) {
  auto& s = S();
  s.window = OpenWindow(o);
  if (!s.window) return false;
  s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (s.renderer) {
    const std::string gl = GlImplementation(s.renderer);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    label = std::string(info.name ? info.name : "?") + (gl.empty() ? "" : " on " + gl);
    if (forced || !RunsOnCpu(s.renderer, gl)) {
      SDL_RenderSetLogicalSize(s.renderer, kRefW, kRefH);
      if (forced) label += " (SDL_RENDER_DRIVER)";
      return true;
    }
    label += " runs on the CPU";
    SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
  } else {
    label = std::string("no GPU renderer (") + SDL_GetError() + ")";
  }
  // A window made for OpenGL keeps its GL visual; the framebuffer path gets a plain one.
  SDL_DestroyWindow(s.window);
  s.window = nullptr;
  return false;
}

// The window's picture drawn by our blitter into the 1920x1080 frame and shown through the window
// surface; SDL is kept from backing that surface with an OpenGL texture.
bool OpenFrameWindow(const BackendOptions& o) {
  auto& s = S();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  s.window = OpenWindow(o);
  if (!s.window || !CreateFrameTarget("Window")) return false;
  if (!SDL_GetWindowSurface(s.window)) {
    Log::Error(std::string("No window surface: ") + SDL_GetError());
    return false;
  }
  s.framePresented = true;
  return true;
}

// GPU where there is one (or SDL_RENDER_DRIVER names one), else our blitter. Logs "renderer: ...".
bool CreateWindowTarget(const BackendOptions& o) {
  const char* env = std::getenv("SDL_RENDER_DRIVER");
  const std::string driver = env ? env : "";
  std::string why;
  if (driver == "software") {
    why = "SDL_RENDER_DRIVER=software";
  } else if (!driver.empty() || MayHaveGpu()) {
    std::string label;
    if (OpenGpuRenderer(o, !driver.empty(), label)) {
      Log::Info("renderer: " + label);
      return true;
    }
    why = label;
  } else {
    why = "no GPU";
  }
  if (!OpenFrameWindow(o)) return false;
  Log::Info("renderer: our blitter into the window surface (" + why + ")");
  return true;
}

void ReleaseAll() {
  auto& s = S();
  sdl::ReleaseDrawResources();
  if (s.offscreen) SDL_DestroyTexture(s.offscreen);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.surface) SDL_FreeSurface(s.surface);
  if (s.window) SDL_DestroyWindow(s.window);
  s.offscreen = nullptr;
  s.framePresented = false;
  s.renderer = nullptr;
  s.surface = nullptr;
  s.window = nullptr;
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  s.initialized = false;
  s.mouseDown = false;
  s.slotUsed.fill(false);
}

// Draws the frame into a 1920x1080 target and reads it back as RGBA.
bool RenderAndRead(std::vector<uint8_t>& rgba) {
  auto& s = S();
  if (!s.renderer) {
    Log::Error("Reading pixels needs Backend::Init first");
    return false;
  }
  if (!s.headless && !s.framePresented) {
    if (!s.offscreen) {
      s.offscreen = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kRefW, kRefH);
      if (!s.offscreen) {
        Log::Error(std::string("No offscreen target for the screenshot: ") + SDL_GetError());
        return false;
      }
    }
    SDL_SetRenderTarget(s.renderer, s.offscreen);
  }
  RenderPipeline::RenderFrame();
  rgba.resize(static_cast<size_t>(kRefW) * kRefH * 4);  // every byte is written below
  if (SDL_Surface* target = sdl::SoftwareTarget()) {
    // Our own surface: swap ARGB words into RGBA bytes directly (SDL's generic conversion is
    // several times slower on a full frame).
    SDL_RenderFlush(s.renderer);
    for (int y = 0; y < kRefH; ++y) {
      const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) + static_cast<size_t>(y) * target->pitch);
      uint8_t* dst = rgba.data() + static_cast<size_t>(y) * kRefW * 4;
      for (int x = 0; x < kRefW; ++x) {
        const uint32_t p = src[x];
        if constexpr (std::endian::native == std::endian::little) {
          // Swapping the red and blue bytes of the ARGB word lays it out as R, G, B, A.
          const uint32_t q = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
          std::memcpy(dst + static_cast<size_t>(x) * 4, &q, 4);
        } else {
          uint8_t* o = dst + static_cast<size_t>(x) * 4;
          o[0] = static_cast<uint8_t>(p >> 16), o[1] = static_cast<uint8_t>(p >> 8), o[2] = static_cast<uint8_t>(p),
          o[3] = static_cast<uint8_t>(p >> 24);
        }
      }
    }
    return true;
  }
  int rc = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kRefW * 4);
  if (!s.headless) SDL_SetRenderTarget(s.renderer, nullptr);
  if (rc != 0) {
    Log::Error(std::string("Reading pixels failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

namespace sdl {
SDL_Renderer* Renderer() { return S().renderer; }
SDL_Window* Window() { return S().window; }

SDL_Surface* SoftwareTarget() {
  auto& s = S();
  if (!(s.headless || s.framePresented) || !s.renderer || !s.surface || SDL_GetRenderTarget(s.renderer)) return nullptr;
  return s.surface;
}

ConstPixelView FramePixels() {
  const SDL_Surface* f = S().surface;
  if (!f) return {};
  return {static_cast<const uint32_t*>(f->pixels), f->w, f->h, f->pitch / 4};
}

float TargetScale() {
  auto& s = S();
  if (!s.renderer || s.headless || s.framePresented || SDL_GetRenderTarget(s.renderer)) return 1;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(s.renderer, &sx, &sy);
  return sx > 1 ? sx : 1;
}
}  // namespace sdl

bool Backend::Init(const BackendOptions& o) {
  auto& s = S();
  if (s.initialized) {
    if (s.headless == o.headless) return true;
    Shutdown();
  }
  s.headless = o.headless;
  s.openedUrls.clear();

  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (o.headless) {
    // Without it SDL tries Wayland and X11 first.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    s.sdlVideo = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!s.sdlVideo && SDL_Init(SDL_INIT_EVENTS) != 0) {
      Log::Error(std::string("SDL cannot start: ") + SDL_GetError());
      return false;
    }
  } else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("SDL cannot start: ") + SDL_GetError());
    return false;
  }
  s.initialized = true;

  if (!(o.headless ? CreateFrameTarget("Headless") : CreateWindowTarget(o))) {
    ReleaseAll();
    return false;
  }
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Warning(std::string("PNG loading unavailable: ") + IMG_GetError());
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("Fonts unavailable: ") + TTF_GetError());

  SceneManager::SetPreloader([](const std::string& asset) { Draw::Preload(asset); });
  Draw::SetBackgroundRasterising(!o.headless);
  Engine::SetInputStep([] {
    Backend::PumpEvents();
    Input::Update();
  });
  if (o.headless) {
    Engine::SetRenderStep(nullptr);
  } else {
    Engine::SetRenderStep([] {
      RenderPipeline::RenderFrame();
      Backend::Present();
    });
  }
  if (o.headless) Log::Info("renderer: our blitter into an offscreen 1920x1080 frame (headless)");
  return true;
}

bool Backend::Initialized() { return S().initialized; }
bool Backend::Headless() { return S().headless; }

void Backend::PumpEvents() {
  if (!S().initialized) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

namespace {
// PELKIN_FRAME_LOG=1: the window's frames counted in the log, for scripts/bench-window. The first
// presented frame is logged with its wall time, then the count once a second.
void CountPresentedFrame() {
  static const bool enabled = [] {
    const char* v = std::getenv("PELKIN_FRAME_LOG");
    return v && *v && std::string_view(v) != "0";
  }();
  if (!enabled) return;
  using Clock = std::chrono::steady_clock;
  static int64_t frames = 0;
  static Clock::time_point lastReport;
  const Clock::time_point now = Clock::now();
  if (frames++ == 0) {
    const auto unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    Log::Info("frames: first presented at unix ms " + std::to_string(unixMs.count()));
    lastReport = now;
  } else if (now - lastReport >= std::chrono::seconds(1)) {
    lastReport = now;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    Log::Info("frames: " + std::to_string(frames) + " presented at unix ms " + std::to_string(ms.count()));
  }
}
}  // namespace

void Backend::Present() {
  auto& s = S();
  if (s.headless || !s.renderer) return;
  if (!s.framePresented) {
    SDL_RenderPresent(s.renderer);
  } else {
    SDL_RenderFlush(s.renderer);
    sdl::PresentToWindowSurface(s.window, sdl::FramePixels());
  }
  CountPresentedFrame();
}

// The engine's hooks go first, so neither can reach a destroyed renderer. The input step stays
// installed, which is harmless to SDL because PumpEvents returns early once uninitialised.
void Backend::Shutdown() {
  auto& s = S();
  if (!s.initialized) return;
  Engine::SetRenderStep(nullptr);
  SceneManager::SetPreloader(nullptr);
  ReleaseAll();
}

// Draws a fresh frame and returns 1920 × 1080 × 4 = 8,294,400 bytes, top row first. On failure w
// and h are left untouched.
bool Backend::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
  if (!RenderAndRead(rgba)) return false;
  w = kRefW;
  h = kRefH;
  return true;
}

// Renders the frame anew instead of copying what the window last showed.
bool Backend::SavePng(const std::string& path) {
  std::vector<uint8_t> rgba;
  if (!RenderAndRead(rgba)) return false;
  std::string why;
  if (!PngFile::Write(path, kRefW, kRefH, rgba.data(), &why)) {
    Log::Error("Screenshot '" + path + "' cannot be written: " + why);
    return false;
  }
  return true;
}

bool Backend::IsWebAddress(std::string_view url) {
  // Lowers ASCII letters only, independent of locale, so the scheme matches in upper or mixed
  // case.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (lower(url[i]) != prefix[i]) return false;
    return true;
  };
  // Holds the length of the matched scheme, which is where the host begins; 0 means neither scheme
  // matched.
  size_t hostStart = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
  if (hostStart == 0) return false;
  // Refuses spaces, control characters and DEL anywhere in the text. The cast matters where char
  // is signed: bytes above 0x7f would turn negative and be refused as well.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  // A host must follow the scheme: "https://" or "https:///path" is no address.
  return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

bool Backend::OpenUrl(const std::string& url) {
  auto& s = S();
  // Checked before the headless branch, so a refused address is not recorded either.
  if (!IsWebAddress(url)) {
    // Quoted and cut short: the text may be anything a settings file holds.
    Log::Warning("OpenURL refused, not a web address: \"" + url.substr(0, 200) + "\"");
    return false;
  }
  if (s.headless || !s.initialized) {
    Log::Info("OpenURL: " + url);
    // The list is bounded: once full, the oldest entry makes room for the new one.
    if (s.openedUrls.size() >= kMaxOpenedUrls) s.openedUrls.erase(s.openedUrls.begin());
    s.openedUrls.push_back(url);
    return true;
  }
  // SDL hands the address to the platform's opener as one argument; no shell sees it.
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("OpenURL: " + url + " failed: " + SDL_GetError());
    return false;
  }
  return true;
}

// The list outlives Shutdown and is emptied by the next Init that really starts up, not by one
// that returns early.
const std::vector<std::string>& Backend::OpenedUrls() { return S().openedUrls; }

Vec2 Backend::WindowSize() {
  auto& s = S();
  if (s.headless || !s.renderer || !s.window) return {Screen::kWidth, Screen::kHeight};
  int w = 0, h = 0;
  if (s.framePresented || SDL_GetRendererOutputSize(s.renderer, &w, &h) != 0) SDL_GetWindowSize(s.window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace eng
