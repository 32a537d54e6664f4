// The canvas drawn for real, headless, read back as pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace eng {
namespace {

class CanvasDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a video driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    BackendOptions options;
    options.headless = true;
    ASSERT_TRUE(Backend::Init(options));
  }
  void TearDown() override {
    // The engine ends before the backend, so that its objects are gone while the backend they draw
    // through still exists.
    Engine::Shutdown();
    Backend::Shutdown();
  }
  // A solid rectangle placed by its top-left corner.
  static Image* Box(GameObject* parent, Rect r, Color c) {
    Image* img = ui::CreateImage(parent, "Box", "", {0, 0}, {r.x, r.y}, {r.w, r.h});
    // The position places the pivot, so moving the pivot to the corner makes r.x and r.y the top
    // left corner instead of the centre. Both count from the parent's top left corner.
    RectTransform::Of(img->gameObject())->pivot = {0, 0};
    img->color = c;
    return img;
  }
};

TEST_F(CanvasDrawTest, DrawsInHierarchyAndSortingOrderWithGroupsAndFills) {
  const Color red = Color::Hex(0xFF0000), blue = Color::Hex(0x0000FF), green = Color::Hex(0x00FF00);
  GameObject* top = ui::CreateCanvas("Top", 1);  // made first, drawn last
  Box(top, {600, 100, 100, 100}, green);
  GameObject* canvas = ui::CreateCanvas("Main", 0);
  ui::CreateFullScreenImage(canvas, Color::White());
  Box(canvas, {100, 100, 200, 200}, red);
  Box(canvas, {200, 100, 200, 200}, blue);  // later sibling: on top
  // This has the same rectangle as the green box on the other canvas. Green must win by sorting
  // order alone, since that canvas was created earlier.
  Box(canvas, {600, 100, 100, 100}, red);   // under the higher canvas
  Box(canvas, {800, 100, 100, 100}, red)->gameObject().SetActive(false);
  GameObject* half = GameObject::Create("Half", canvas);
  half->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // Black at half alpha over white gives about 127.5, which is why the probe expects 128 and the
  // comparison allows a difference of 2.
  Box(half, {800, 400, 100, 100}, Color::Black());
  Image* bar = Box(canvas, {1000, 100, 400, 100}, blue);
  bar->fillMethod = Image::FillMethod::Horizontal;
  // The bar spans x 1000 to 1400, so the fill ends at 1200. The probes at 1100 and 1300 lie on
  // either side of that.
  bar->fillAmount = 0.5f;

  std::vector<uint8_t> px;
  int w = 0, h = 0;
  // No frame is stepped before this call, so the test relies on ReadPixels to draw the canvases as
  // they stand now.
  ASSERT_TRUE(Backend::ReadPixels(px, w, h));
  ASSERT_EQ(1920, w);
  ASSERT_EQ(1080, h);
  struct Probe {
    const char* what;
    int x, y;
    int r, g, b;
  };
  const Probe probes[] = {
      {"under only", 150, 200, 255, 0, 0},        {"later sibling on top", 250, 200, 0, 0, 255},
      {"higher canvas on top", 650, 150, 0, 255, 0}, {"inactive not drawn", 850, 150, 255, 255, 255},
      {"group alpha 0.5", 850, 450, 128, 128, 128}, {"filled half", 1100, 150, 0, 0, 255},
      {"unfilled half", 1300, 150, 255, 255, 255},  {"background", 1800, 1000, 255, 255, 255},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    // Pixels are stored row by row from the top, four bytes each with red first.
    const uint8_t* c = &px[(static_cast<size_t>(p.y) * w + p.x) * 4];
    EXPECT_NEAR(p.r, c[0], 2);
    EXPECT_NEAR(p.g, c[1], 2);
    EXPECT_NEAR(p.b, c[2], 2);
  }
}

TEST_F(CanvasDrawTest, AMaskClipsItsSubtreeAndNestedMasksIntersect) {
  const Color red = Color::Hex(0xFF0000), blue = Color::Hex(0x0000FF);
  GameObject* canvas = ui::CreateCanvas("Main", 0);
  ui::CreateFullScreenImage(canvas, Color::White());
  // The clear image adds no colour and only supplies the rectangle for the mask, x 100 to 400 and
  // y 100 to 300.
  Image* view = Box(canvas, {100, 100, 300, 200}, Color::Clear());
  view->gameObject().AddComponent<RectMask>();
  // Counted from the view's corner, this spans x 0 to 600 on screen, so the probes at 80 and 420
  // would be red without the mask.
  Box(&view->gameObject(), {-100, 50, 600, 100}, red);  // sticks out left and right
  // The inner rectangle spans x 350 to 550 and reaches past the outer one, which leaves only x 350
  // to 400 common to both.
  Image* inner = Box(&view->gameObject(), {250, 0, 200, 200}, Color::Clear());
  inner->gameObject().AddComponent<RectMask>();
  Box(&inner->gameObject(), {0, 160, 100, 100}, blue);  // only x 350..400, y 260..300 stays

  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(Backend::ReadPixels(px, w, h));
  struct Probe {
    const char* what;
    int x, y;
    int r, g, b;
  };
  // The probe at 420,280 is inside the inner mask and the blue box but outside the outer mask. It
  // would turn blue if a nested mask replaced its parent's instead of narrowing it.
  const Probe probes[] = {
      {"inside the mask", 120, 200, 255, 0, 0},      {"left of it", 80, 200, 255, 255, 255},
      {"right of it", 420, 200, 255, 255, 255},       {"both masks", 380, 280, 0, 0, 255},
      {"below both", 380, 320, 255, 255, 255},        {"inner mask only", 420, 280, 255, 255, 255},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    const uint8_t* c = &px[(static_cast<size_t>(p.y) * w + p.x) * 4];
    EXPECT_NEAR(p.r, c[0], 2);
    EXPECT_NEAR(p.g, c[1], 2);
    EXPECT_NEAR(p.b, c[2], 2);
  }
}

}  // namespace
}  // namespace eng
