/*
 * Checks random wandering inside a rectangle, first for a UI element and then for a plain scene
 * object. Each test builds an area whose RectTransform gives the limits, starts the wander and
 * steps the engine while it reads the position. A UI element is followed through its
 * anchoredPosition, a scene object through its local position. A trip leads from the origin to a
 * random point and back, and lerpCount sets how many trips are made.
 */
#include "src/ui/tweens/lerp_position.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/image.h"
#include "tests/src/ui/tweens/tween_scene.h"

namespace Pelkin {
namespace {

class LerpPositionTest : public test::TweenScene {};

TEST_F(LerpPositionTest, WandersFromTheOriginToRandomPointsInsideItsBoundsThenStops) {
  LerpPosition* wander = nullptr;
  eng::RectTransform* star = nullptr;
  Boot([&](eng::Scene&) {
    eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas", 0);
    eng::Image* area = eng::ui::CreateImage(canvas, "Area", "", {0.5f, 0.5f}, {0, 0}, {400, 200});
    eng::Image* img = eng::ui::CreateImage(&area->gameObject(), "Star", "", {0.5f, 0.5f}, {0, 0}, {40, 40});
    star = eng::RectTransform::Of(img->gameObject());
    wander = img->gameObject().AddComponent<LerpPosition>();
    wander->bounds = eng::RectTransform::Of(area->gameObject());
    wander->lerpCount = 3;
  });
  wander->StartWithDelay(0.5f, LerpPositionState::Random);
  // The delay is 30 frames. 28 steps leave it still waiting at the origin, and two more carry it
  // into the Random state.
  Step(Frames(0.5f) - 2);
  EXPECT_EQ((eng::Vec2{0, 0}), star->anchoredPosition);
  EXPECT_EQ(LerpPositionState::Delay, wander->lerpState);
  Step(2);
  ASSERT_EQ(LerpPositionState::Random, wander->lerpState);
  float farthest = 0;
  // The first target is noted as soon as the wander begins, so a later difference proves that
  // another point was drawn.
  eng::Vec3 firstEnd = wander->endPos;
  bool newEnd = false;
  // Three trips of about 0.4 s need some 1.2 s, so 1.3 s is enough for the wander to stop by
  // itself.
  for (int i = 0; i < Frames(1.3f); ++i) {
    Step();
    eng::Vec2 p = star->anchoredPosition;
    // The area is 400 x 200 around the origin, so the limits are half of that on each side: 200
    // across and 100 up or down.
    EXPECT_LE(std::fabs(p.x), 200.0f);
    EXPECT_LE(std::fabs(p.y), 100.0f);
    farthest = std::max(farthest, p.Length());
    newEnd = newEnd || !(wander->endPos == firstEnd);
  }
  EXPECT_GT(farthest, 10.0f) << "it moved";
  EXPECT_TRUE(newEnd) << "a new point after each trip";
  EXPECT_EQ(3, wander->lerpCounter);
  eng::Vec2 rest = star->anchoredPosition;
  // Back at the origin within one frame's step of the phase (5 x dt of a trip of at most 224 px).
  EXPECT_LT(rest.Length(), 5 * kDt * 224);
  Step(Frames(1));
  EXPECT_EQ(rest, star->anchoredPosition) << "stopped for good";
}

TEST_F(LerpPositionTest, ASceneObjectMovesByItsLocalPosition) {
  LerpPosition* wander = nullptr;
  eng::GameObject* cloud = nullptr;
  Boot([&](eng::Scene&) {
    eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas", 0);
    eng::Image* area = eng::ui::CreateImage(canvas, "Area", "", {0.5f, 0.5f}, {0, 0}, {4, 2});
    cloud = eng::GameObject::Create("Cloud");
    wander = eng::GameObject::Create("Mover")->AddComponent<LerpPosition>();
    // With obj set, the component moves that object instead of the one it sits on.
    wander->obj = cloud;
    wander->bounds = eng::RectTransform::Of(area->gameObject());
    wander->lerpCount = 0;
  });
  wander->StartRandomLerp();
  Step(Frames(0.1f));
  EXPECT_NE((eng::Vec3{0, 0, 0}), cloud->transform().localPosition());
  // The area is 4 wide, hence at most 2 to either side.
  EXPECT_LE(std::fabs(cloud->transform().localPosition().x), 2.0f);
}

}  // namespace
}  // namespace Pelkin
