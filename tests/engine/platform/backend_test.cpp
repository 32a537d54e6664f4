/*
 * Checks the SDL backend from outside: events are pushed into SDL's own queue, pumped through the
 * backend and read back as touches, keys, a quit request or a window state. Other tests save a
 * screenshot and decode it again, or read the log. Backend, Input and Engine are global, so each
 * test opens the backend itself and has to shut it down before the next one.
 */
#include "engine/platform/backend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/backend_sdl.h"
#include "engine/platform/input.h"
#include "engine/render/draw.h"
#include "engine/render/render_pipeline.h"

namespace eng {
namespace {

// The square ends exactly at 1920 x 1080, the bottom right corner, so a cropped, shifted or
// flipped picture would lose it or move it.
class Square : public ScreenLayer {
 public:
  int ScreenOrder() const override { return 0; }
  void DrawScreen() override { Draw::FillRect({1800, 1000, 120, 80}, Color::Hex(0x00ff00)); }
};

class BackendTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The pipeline was given a pointer to a member of this fixture, so it has to be taken out
    // before the fixture is destroyed, even when an ASSERT ended the test early.
    RenderPipeline::RemoveScreenLayer(&square_);
    Engine::Shutdown();
    Backend::Shutdown();
    Input::Reset();
  }
  // A 1000x1000 window under SDL's dummy video driver: the 16:9 frame is letterboxed with bars
  // of 218.75 px above and below.
  static void OpenSquareWindow() {
    ASSERT_TRUE(Backend::Init({.headless = false, .windowWidth = 1000, .windowHeight = 1000}));
    ASSERT_NE(sdl::Window(), nullptr);
  }
  static Uint32 WindowId() { return SDL_GetWindowID(sdl::Window()); }
  // SDL_Event is a union, so just the part that matches the type is filled in. The which argument
  // tells a real mouse from the copy SDL makes of a touch.
  static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = WindowId();
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
      // The button mask is set even for a motion after the release, so the mask alone does not
      // make a finger.
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = WindowId();
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  // SDL gives finger positions as fractions of the window: 0.25 is pixel 250 of 1000.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = WindowId();
    e.tfinger.touchId = 5;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  // Pumping comes first, so events pushed before the call are part of the frame that Update then
  // publishes.
  static void Frame() {
    Backend::PumpEvents();
    Input::Update();
  }
  static Vec2 PositionOf(int finger) {
    const Touch* t = Input::Find(finger);
    // Positions are clamped to the frame and cannot be negative, so -1 stands clearly for a
    // missing finger.
    return t ? t->position : Vec2{-1, -1};
  }
  Square square_;
};

TEST_F(BackendTest, TheMouseIsFingerZeroInReferencePixelsThroughTheLetterbox) {
  OpenSquareWindow();
  // The 1000 pixels show 1920 reference units, a factor of 1.92. Pixel y = 500 is 281.25 below the
  // top bar, and 281.25 * 1.92 = 540.
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
  Frame();
  ASSERT_NE(Input::Find(0), nullptr);
  EXPECT_EQ(Input::Find(0)->phase, TouchPhase::Began);
  EXPECT_NEAR(PositionOf(0).x, 960, 2);
  EXPECT_NEAR(PositionOf(0).y, 540, 2);

  Mouse(SDL_MOUSEMOTION, 250, 100);  // over the top bar: clamped to the frame's edge
  Frame();
  EXPECT_EQ(Input::Find(0)->phase, TouchPhase::Moved);
  EXPECT_NEAR(PositionOf(0).x, 480, 2);
  EXPECT_EQ(PositionOf(0).y, 0);

  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);  // a touch's synthetic mouse copy
  // Pixel 781 is 562.25 below the top bar, which gives 1079.5, the lower edge within the
  // tolerance.
  Mouse(SDL_MOUSEBUTTONUP, 750, 781);
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::Find(0)->phase, TouchPhase::Ended);
  EXPECT_NEAR(PositionOf(0).x, 1440, 2);
  EXPECT_NEAR(PositionOf(0).y, 1080, 2);

  Mouse(SDL_MOUSEMOTION, 500, 500);  // not held: no finger
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(BackendTest, TouchFingersGetSmallNumbersFromOneAndCancelOnFocusLoss) {
  OpenSquareWindow();
  Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 9002, 0.25f, 0.1f);  // over the bar
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_NEAR(PositionOf(1).x, 960, 2);
  EXPECT_NEAR(PositionOf(1).y, 540, 2);
  EXPECT_NEAR(PositionOf(2).x, 480, 2);
  EXPECT_EQ(PositionOf(2).y, 0);

  Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f);
  Frame();
  // The first frame reports the finger as ended and the second drops it; after that its number is
  // free again.
  Frame();
  Finger(SDL_FINGERDOWN, 3003, 0.75f, 0.5f);  // takes the freed number 1
  Frame();
  EXPECT_NEAR(PositionOf(1).x, 1440, 2);
  ASSERT_NE(Input::Find(2), nullptr);

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = WindowId();
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  Frame();
  for (const Touch& t : Input::touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled) << t.fingerId;
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  // This finger was never lifted, but the focus loss ended it, so a mere motion must not bring it
  // back.
  Finger(SDL_FINGERMOTION, 9002, 0.5f, 0.5f);  // a cancelled finger stays gone
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(BackendTest, EscapeIsBackAndClosingTheWindowAsksToQuit) {
  OpenSquareWindow();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = WindowId();
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  Frame();
  EXPECT_TRUE(Input::KeyPressed(Key::Back));
  Frame();
  // No key-up was sent, so this shows that KeyPressed reports the press itself for one frame, not
  // the key being held.
  EXPECT_FALSE(Input::KeyPressed(Key::Back));
  EXPECT_FALSE(Engine::QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Frame();
  EXPECT_TRUE(Engine::QuitRequested());
}

TEST_F(BackendTest, ScreenshotsAreTheFullReferenceFrameInBothModes) {
  // The windowed pass uses the square window, yet the picture must have the same size and content
  // as the headless one, without bars.
  for (bool headless : {true, false}) {
    SCOPED_TRACE(headless ? "headless" : "windowed");
    if (headless) ASSERT_TRUE(Backend::Init({.headless = true}));
    else OpenSquareWindow();
    RenderPipeline::AddScreenLayer(&square_);
    // The process id keeps test runs that share the temporary directory from overwriting each
    // other's picture.
    std::string path = (std::filesystem::temp_directory_path() / ("pelkin_backend_test_" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(Backend::SavePng(path));
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    auto px = [&](int x, int y) { return png + (static_cast<size_t>(y) * 1920 + x) * 4; };
    EXPECT_EQ(px(1850, 1050)[1], 255);  // the square, bottom right
    EXPECT_EQ(px(1850, 1050)[0], 0);
    EXPECT_EQ(px(100, 100)[1], 0);  // black elsewhere
    EXPECT_EQ(px(100, 100)[3], 255);
    stbi_image_free(png);
    std::filesystem::remove(path);
    // No partly written file may stay beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    RenderPipeline::RemoveScreenLayer(&square_);
    // Shut down inside the loop, so the next mode starts with a fresh Init.
    Backend::Shutdown();
  }
}

TEST_F(BackendTest, HeadlessRunsOnlyLogTheAddressTheyWouldOpen) {
  ASSERT_TRUE(Backend::Init({.headless = true}));
  EXPECT_TRUE(Backend::Headless());
  EXPECT_EQ(Backend::WindowSize(), Vec2(1920, 1080));
  // Cleared first, so an older line cannot satisfy the check.
  Log::ClearHistory();
  Backend::OpenUrl("https://example.org/privacy");
  EXPECT_TRUE(Log::Contains("OpenURL: https://example.org/privacy"));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(BackendWindowTest, F11AndTheOptionToggleFullscreenAndTheWindowIsTheGames) {
  // The icon path given to Init is relative to this root.
  Assets::SetRoot(PELKIN_SOURCE_ASSETS);
  for (bool startFullscreen : {false, true}) {
    ASSERT_TRUE(Backend::Init({.headless = false, .windowWidth = 800, .windowHeight = 450,
                               .icon = "art/ui/app_icon.svg", .fullscreen = startFullscreen}));
    SDL_Window* window = sdl::Window();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Pelkin Pets");
    // The desktop mode is made of several flag bits, one of them shared with plain fullscreen, so
    // the whole mask is compared and not just tested for being non-zero.
    auto fullscreen = [window] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP; };
    EXPECT_EQ(Backend::Fullscreen(), startFullscreen);
    EXPECT_EQ(fullscreen(), startFullscreen);
    for (int press = 1; press <= 2; ++press) {
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.windowID = SDL_GetWindowID(window);
      key.key.keysym.scancode = SDL_SCANCODE_F11;
      key.key.keysym.sym = SDLK_F11;
      SDL_PushEvent(&key);
      // Pumping alone must switch the mode; Input::Update is not called here.
      Backend::PumpEvents();
      // An odd press flips the starting mode and an even one restores it: started in a window,
      // press 1 expects fullscreen and press 2 the window again.
      const bool expected = startFullscreen != (press % 2 == 1);
      EXPECT_EQ(Backend::Fullscreen(), expected) << "press " << press;
      EXPECT_EQ(fullscreen(), expected) << "press " << press;
    }
    Backend::Shutdown();
  }
}

}  // namespace
}  // namespace eng
