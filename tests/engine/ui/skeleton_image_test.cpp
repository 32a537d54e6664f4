// A skeleton drawn on a canvas: its pose fitted into the element's rectangle, aspect kept and
// centred, wherever the bones put it in skeleton space.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/assets.h"
#include "engine/platform/backend.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_image.h"
#include "engine/ui/ui_factory.h"

namespace eng {
namespace {

TEST(SkeletonImageTest, ThePoseIsFittedIntoTheRectangleWithItsAspectKept) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  Assets::SetRoot((std::filesystem::path(PELKIN_SOURCE_ASSETS).parent_path() / "tests" / "fixtures").string());
  BackendOptions options;
  options.headless = true;
  ASSERT_TRUE(Backend::Init(options));
  GameObject* canvas = ui::CreateCanvas("Main", 0);
  ui::CreateFullScreenImage(canvas, Color::White());
  // Two 400 x 400 boxes: a 2 x 1 picture (red left half, blue right half), then a 1 x 2 one.
  auto box = [canvas](const char* skin, float x) {
    GameObject* o = GameObject::Create("Portrait", canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, 100};
    rt->sizeDelta = {400, 400};
    o->AddComponent<SkeletonImage>()->Set("skeletons/portrait.json", skin);
  };
  box("default", 100);
  box("tall", 700);

  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(Backend::ReadPixels(px, w, h));
  struct Probe {
    const char* what;
    int x, y;
    int r, b;
  };
  const Probe probes[] = {
      {"wide: left half", 150, 300, 255, 0},   {"wide: right half", 450, 300, 0, 255},
      {"wide: above, empty", 300, 150, 255, 255}, {"wide: below, empty", 300, 450, 255, 255},
      {"tall: left half", 850, 300, 255, 0},   {"tall: right half", 950, 300, 0, 255},
      {"tall: beside, empty", 750, 300, 255, 255},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    const uint8_t* c = &px[(static_cast<size_t>(p.y) * w + p.x) * 4];
    EXPECT_NEAR(p.r, c[0], 2);
    EXPECT_NEAR(p.b, c[2], 2);
  }
  Engine::Shutdown();
  Backend::Shutdown();
  Assets::SetRoot("assets");
}

}  // namespace
}  // namespace eng
