// A skeleton drawn on the canvas: it stands on the bottom centre of its rectangle at its
// pixelsPerUnit, follows the scales above it and takes its colour's alpha.
#include "engine/ui/skeleton_graphic.h"

#include <gtest/gtest.h>

#include "engine/anim/skeleton_loader.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "tests/engine/render/headless_render.h"

namespace eng {
namespace {

using test::IsNear;
using test::Rgba;

class SkeletonGraphicTest : public test::HeadlessRender {
 protected:
  void TearDown() override {
    SkeletonLoader::ClearCache();
    HeadlessRender::TearDown();
  }
  // The fixture pet (tests/fixtures/skeletons/pet.json) in a 400 x 300 rectangle centred on the
  // screen, under a holder of the given scale: its body (red left half, blue right half, 2 x 1
  // units) stands 0.5 units above the rectangle's bottom centre (960, 690).
  SkeletonGraphic* Pet(float holderScale, float alpha) {
    SkeletonGraphic* pet = nullptr;
    Boot([&](Scene&) {
      GameObject* canvas = ui::CreateCanvas("UI", 0);
      ui::CreateFullScreenImage(canvas, Color::White());
      GameObject* holder = GameObject::Create("Holder", canvas);
      holder->AddComponent<RectTransform>()->Stretch();
      holder->transform().SetLocalScale({holderScale, holderScale, 1});
      GameObject* o = GameObject::Create("Pet", holder);
      auto* rt = o->AddComponent<RectTransform>();
      rt->SetAnchors({0.5f, 0.5f});
      rt->sizeDelta = {400, 300};
      pet = o->AddComponent<SkeletonGraphic>();
      pet->skeletonData = "skeletons/pet.json";
      pet->pixelsPerUnit = 100;
      pet->color.a = alpha;
      pet->Initialize();
    });
    Render();
    return pet;
  }
};

TEST_F(SkeletonGraphicTest, StandsOnItsRectanglesBottomCentreAtItsScale) {
  ASSERT_NE(Pet(1, 1)->skeleton(), nullptr);
  EXPECT_TRUE(IsNear(At(910, 590), {255, 0, 0, 255}));
  EXPECT_TRUE(IsNear(At(1010, 590), {0, 0, 255, 255}));
  EXPECT_TRUE(IsNear(At(910, 660), {255, 255, 255, 255})) << "below the body";
}

TEST_F(SkeletonGraphicTest, FollowsTheScalesAboveIt) {
  // Half size about the screen's centre: the rectangle's bottom centre moves to (960, 615) and a
  // unit is 50 pixels, so the body spans x 910..1010 and y 540..590.
  Pet(0.5f, 1);
  EXPECT_TRUE(IsNear(At(935, 565), {255, 0, 0, 255}));
  EXPECT_TRUE(IsNear(At(985, 565), {0, 0, 255, 255}));
  EXPECT_TRUE(IsNear(At(890, 565), {255, 255, 255, 255})) << "beyond the half-size body";
}

TEST_F(SkeletonGraphicTest, TakesItsColoursAlpha) {
  Pet(1, 0.5f);
  EXPECT_TRUE(IsNear(At(910, 590), {255, 128, 128, 255}));
}

}  // namespace
}  // namespace eng
