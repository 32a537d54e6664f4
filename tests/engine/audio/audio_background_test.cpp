// A phone sending the game to the background silences it until it comes back.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/platform/backend.h"

namespace eng {
namespace {

TEST(AudioBackgroundTest, TheBackgroundMutesAndTheForegroundUnmutes) {
  BackendOptions o;
  o.headless = true;
  ASSERT_TRUE(Backend::Init(o));
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&e);
  Backend::PumpEvents();
  EXPECT_TRUE(AudioDevice::Muted());
  e.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  Backend::PumpEvents();
  EXPECT_FALSE(AudioDevice::Muted());
  Engine::Shutdown();
  Backend::Shutdown();
}

}  // namespace
}  // namespace eng
