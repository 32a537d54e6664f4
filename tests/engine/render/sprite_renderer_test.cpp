/*
 * Draws one two-coloured picture through a camera and reads single pixels to learn where each half
 * landed. Boot builds the scene and returns the sprite, a test may then change its flip, scale or
 * angle, and Render must follow before AtWorld gives the new result. World points are used
 * throughout, so the expected places can be read straight from the sprite's position and size.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "tests/engine/render/headless_render.h"

namespace eng {
namespace {

using test::IsNear;
using test::Rgba;

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGrey{128, 128, 128, 255};

class SpriteRendererTest : public test::HeadlessRender {
 protected:
  // halves.svg is 100x50: left half red, right half blue.
  SpriteRenderer* Boot(Vec3 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    // The scene callback fills this in, so the pointer can be used only once the base Boot has run
    // it.
    SpriteRenderer* sprite = nullptr;
    HeadlessRender::Boot([&](Scene&) {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->transform().SetLocalPosition({0, 0, -10});
      Camera* c = cam->AddComponent<Camera>();
      c->orthographicSize = 5;  // 108 px per unit
      c->backgroundColor = Color::Hex(0x808080);
      GameObject* o = GameObject::Create("sprite");
      o->transform().SetLocalPosition(pos);
      sprite = o->AddComponent<SpriteRenderer>();
      sprite->sprite = "render/halves.svg";
      sprite->size = size;
      sprite->pivot = pivot;
    });
    return sprite;
  }
  // The view is 10 units high on 1080 pixels, hence 108 per unit. World y grows upwards and screen
  // y downwards, so y is subtracted.
  Rgba AtWorld(float x, float y) const { return At(960 + x * 108, 540 - y * 108); }
};

TEST_F(SpriteRendererTest, AnSvgLandsAtItsPivotWithItsNativeSize) {
  // With the pivot at the bottom left corner the sprite covers x 2 to 3 and y 1 to 1.5. The grey
  // probes lie 0.1 outside the top, left and bottom edges.
  SpriteRenderer* s = Boot({2, 1, 0}, {0, 0}, {0, 0});  // native 100x50 px at 100 px per unit
  EXPECT_FLOAT_EQ(s->WorldSize().x, 1.0f);
  EXPECT_FLOAT_EQ(s->WorldSize().y, 0.5f);
  Render();
  EXPECT_TRUE(IsNear(AtWorld(2.1f, 1.25f), kRed));
  EXPECT_TRUE(IsNear(AtWorld(2.9f, 1.25f), kBlue));
  EXPECT_TRUE(IsNear(AtWorld(2.1f, 1.6f), kGrey));  // above its top edge
  EXPECT_TRUE(IsNear(AtWorld(1.9f, 1.25f), kGrey));
  EXPECT_TRUE(IsNear(AtWorld(2.5f, 0.9f), kGrey));
}

struct MirrorCase {
  bool flipX;
  float scaleX;
  float angle;
  Vec2 redAt, blueAt;  // world points
};

TEST_F(SpriteRendererTest, FlipsNegativeScaleAndRotationMoveTheHalves) {
  // A flip and a negative scale each mirror the picture, so together they cancel out, as the
  // fourth case expects.
  const MirrorCase cases[] = {
      {false, 1, 0, {-0.5f, 0}, {0.5f, 0}},
      {true, 1, 0, {0.5f, 0}, {-0.5f, 0}},
      {false, -1, 0, {0.5f, 0}, {-0.5f, 0}},
      {true, -1, 0, {-0.5f, 0}, {0.5f, 0}},
      {false, 1, 90, {0, -0.5f}, {0, 0.5f}},  // counter-clockwise: the left half goes down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " scaleX " << c.scaleX << " angle " << c.angle);
    // Each case gets a newly made sprite, so no flip, scale or angle carries over from the case
    // before.
    SpriteRenderer* s = Boot({0, 0, 0}, {2, 1});
    s->flipX = c.flipX;
    s->transform().EditLocalScale().x = c.scaleX;
    s->transform().SetLocalAngleZ(c.angle);
    Render();
    EXPECT_TRUE(IsNear(AtWorld(c.redAt.x, c.redAt.y), kRed));
    EXPECT_TRUE(IsNear(AtWorld(c.blueAt.x, c.blueAt.y), kBlue));
  }
}

}  // namespace
}  // namespace eng
