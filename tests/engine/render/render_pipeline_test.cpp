#include "engine/render/render_pipeline.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/shape_renderer.h"
#include "tests/engine/render/headless_render.h"

namespace eng {
namespace {

using test::Rgba;

class RenderPipelineTest : public test::HeadlessRender {
 protected:
  static ShapeRenderer* Square(const char* name, Vec3 pos, Color c, int order = 0, int layer = 0) {
    GameObject* o = GameObject::Create(name);
    o->layer = layer;
    o->transform().SetLocalPosition(pos);
    auto* s = o->AddComponent<ShapeRenderer>();
    s->size = {2, 2};
    s->color = c;
    s->sortingOrder = order;
    return s;
  }
  static Camera* MainCamera(unsigned mask = ~0u) {
    GameObject* o = GameObject::Create("Main Camera");
    o->tag = "MainCamera";
    o->transform().SetLocalPosition({0, 0, -10});
    Camera* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 5;  // 108 px per unit
    cam->backgroundColor = Color::Hex(0x808080);
    cam->cullingMask = mask;
    return cam;
  }
  // Screen point of a world point for the camera above.
  static Vec2 Px(float x, float y) { return {960 + x * 108, 540 - y * 108}; }
  Rgba AtWorld(float x, float y) const {
    Vec2 p = Px(x, y);
    return At(p.x, p.y);
  }
};

class Overlay : public ScreenLayer {
 public:
  int ScreenOrder() const override { return 0; }
  void DrawScreen() override { Draw::FillRect({0, 0, 100, 100}, Color::Hex(0xffff00)); }
};

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kGrey{128, 128, 128, 255},
    kYellow{255, 255, 0, 255}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

TEST_F(RenderPipelineTest, DrawsBySortingOrderThenFarthestFirstThenRegistration) {
  Boot([](Scene&) {
    MainCamera(~(1u << 3));
    // Row y = 2: nearer red over farther green; blue over both by sorting order though farthest.
    Square("near red", {-1, 2, 0}, Color::Hex(0xff0000));
    Square("far green", {0, 2, 5}, Color::Hex(0x00ff00));
    Square("late blue", {1, 2, 10}, Color::Hex(0x0000ff), 1);
    // Row y = -2: equal order and depth, the later registered draws on top.
    Square("first white", {-0.5f, -2, 0}, Color::Hex(0xffffff));
    Square("second black", {0.5f, -2, 0}, Color::Hex(0x000000));
    // A layer the camera does not draw.
    Square("hidden", {6, 0, 0}, Color::Hex(0xff0000), 5, 3);
  });
  Render();
  EXPECT_TRUE(test::IsNear(AtWorld(-1.5f, 2), kRed));
  EXPECT_TRUE(test::IsNear(AtWorld(-0.5f, 2), kRed));    // red over green
  EXPECT_TRUE(test::IsNear(AtWorld(0.5f, 2), kBlue));    // blue over green
  EXPECT_TRUE(test::IsNear(AtWorld(-1.2f, -2), kWhite));
  EXPECT_TRUE(test::IsNear(AtWorld(0, -2), kBlack));     // later over earlier
  EXPECT_TRUE(test::IsNear(AtWorld(6, 0), kGrey));       // culled layer
  EXPECT_TRUE(test::IsNear(AtWorld(0, 4.5f), kGrey));    // background

  // Moving the green one nearer than red puts it on top where they overlap.
  SceneManager::Active()->Find("far green")->transform().EditLocalPosition().z = -1;
  Render();
  EXPECT_TRUE(test::IsNear(AtWorld(-0.5f, 2), kGreen));
}

TEST_F(RenderPipelineTest, ScreenLayersDrawOverTheWorldAndWithoutACamera) {
  Overlay overlay;
  RenderPipeline::AddScreenLayer(&overlay);
  Render();  // no camera: black, overlay still drawn
  EXPECT_TRUE(test::IsNear(At(50, 50), kYellow));
  EXPECT_TRUE(test::IsNear(At(500, 500), kBlack));

  Boot([](Scene&) {
    MainCamera();
    Square("under the overlay", {-8.4f, 4.4f, 0}, Color::Hex(0x0000ff), 100);
  });
  Render();
  EXPECT_TRUE(test::IsNear(At(50, 50), kYellow));
  EXPECT_TRUE(test::IsNear(At(150, 50), kBlue));
  RenderPipeline::RemoveScreenLayer(&overlay);
  Render();
  EXPECT_TRUE(test::IsNear(At(50, 50), kBlue));
}

}  // namespace
}  // namespace eng
