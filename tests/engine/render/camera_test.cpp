/*
 * Tests the orthographic camera's mapping between world and screen, and the choice of the main
 * camera. Make builds a game object with a Camera on it, and the tests then query that camera or
 * Camera::main(). Engine::Shutdown after each test keeps cameras from leaking into the next.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace eng {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
  static Camera* Make(Vec3 position, float size, const char* tag = "Untagged") {
    GameObject* o = GameObject::Create("Camera");
    o->tag = tag;
    o->transform().SetLocalPosition(position);
    Camera* c = o->AddComponent<Camera>();
    c->orthographicSize = size;
    return c;
  }
};

// At size 2.5 the view is 5 units tall, so a unit covers 1080 / 5 = 216 px, and a point one unit
// right of the camera lands at 960 + 216.
struct MappingCase {
  Vec3 camera;
  float size;
  Vec3 world;
  Vec2 screen;
};

TEST_F(CameraTest, WorldAndScreenMapBothWaysAroundTheViewCentre) {
  // The view is 2*size units tall over 1080 px and 16:9 wide; screen y runs down.
  const MappingCase cases[] = {
      {{0, 0, -10}, 5, {0, 0, 0}, {960, 540}},
      {{0, 0, -10}, 5, {-5 * 16 / 9.f, 5, 0}, {0, 0}},
      {{0, 0, -10}, 5, {5 * 16 / 9.f, -5, 0}, {1920, 1080}},
      {{3, -2, -10}, 5, {3, -2, 4}, {960, 540}},
      {{3, -2, -10}, 2.5f, {4, -2, 0}, {960 + 216, 540}},
      {{-1, 1, 0}, 10, {-1, 0, 0}, {960, 540 + 54}},
  };
  for (const auto& c : cases) {
    Camera* cam = Make(c.camera, c.size);
    Vec2 s = cam->WorldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    // A screen point carries no depth, so the wanted world z has to be passed in and comes back
    // unchanged.
    Vec3 back = cam->ScreenToWorld(s, c.world.z);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    EXPECT_EQ(back.z, c.world.z);
    EXPECT_FLOAT_EQ(cam->UnitsPerPixel(), 2 * c.size / 1080.f);
    // The zero-length step lets the destruction finish before the next case makes its own camera.
    GameObject::Destroy(&cam->gameObject());
    Engine::Step(0);
  }
}

TEST_F(CameraTest, MainPrefersTheEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = Make({}, 5);
  // Created second, so it is the tag and not the creation order that makes it win.
  Camera* tagged = Make({}, 5, "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), plain);
  plain->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace eng
