/*
 * Drives a colour flash frame by frame and checks its timing, its colours and its return to rest.
 * The fixture builds one scene in which a single LerpColor tints both a UI image and a sprite, and
 * the tests read the result from those two and from the component's state. A flash runs from the
 * start colour to the end colour and back in about 0.4 s, and the longer durations below are
 * multiples of that.
 */
#include "src/ui/tweens/lerp_color.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "tests/src/ui/tweens/tween_scene.h"

namespace Pelkin {
namespace {

class LerpColorTest : public test::TweenScene {
 protected:
  void SetUp() override {
    TweenScene::SetUp();
    Boot([this](eng::Scene&) {
      eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas", 0);
      image = eng::ui::CreateImage(canvas, "CoinsBar", "", {0.5f, 0.5f}, {0, 0}, {300, 80});
      sprite = eng::GameObject::Create("Sprite")->AddComponent<eng::SpriteRenderer>();
      flash = image->gameObject().AddComponent<LerpColor>();
      flash->image = image;
      flash->sprite = sprite;
    });
  }
  eng::Image* image = nullptr;
  eng::SpriteRenderer* sprite = nullptr;
  LerpColor* flash = nullptr;
};

TEST_F(LerpColorTest, OneFlashGoesWhiteRedWhiteInFourTenthsOfASecond) {
  flash->StartLerp();
  float reddest = 1;
  int frames = 0;
  // The frame limit turns a flash that never ends into a failed check instead of a hang.
  while (flash->lerpState == LerpState::Lerp && frames < 100) {
    Step();
    ++frames;
    // Going from white to red leaves the red channel at 1 and lowers green, so the lowest green
    // seen tells how close to red it came.
    reddest = std::min(reddest, image->color.g);
    EXPECT_EQ(image->color, sprite->color) << "both carry the colour";
    EXPECT_EQ(1.0f, image->color.r);
  }
  EXPECT_LT(reddest, 0.05f) << "reached red";
  EXPECT_NEAR(0.4f, frames * kDt, 0.03f);
  EXPECT_EQ(eng::Color::White(), image->color) << "ends on the start colour";
  EXPECT_EQ(LerpState::Neutral, flash->lerpState);
  EXPECT_EQ(0, flash->lerpCounter);
}

TEST_F(LerpColorTest, ADelayedFlashWaitsAndACustomOneRepeats) {
  flash->StartLerp(0.5f);
  // Half a second is 30 frames, so 29 steps stop just short of the end of the delay.
  Step(Frames(0.5f) - 1);
  EXPECT_EQ(eng::Color::White(), image->color);
  EXPECT_EQ(LerpState::Delay, flash->lerpState);
  Step(4);
  EXPECT_EQ(LerpState::Lerp, flash->lerpState);
  EXPECT_LT(image->color.g, 1.0f);
  flash->EndLerp();

  flash->StartCustomLerp(LerpState::Lerp, 5, 3);
  flash->lerpTimer = -0.01f;
  // After 1.1 s the third flash is still running, and at 1.3 s in total all three are over.
  Step(Frames(1.1f));
  EXPECT_EQ(LerpState::Lerp, flash->lerpState) << "three flashes take 1.2 s";
  Step(Frames(0.2f));
  EXPECT_EQ(LerpState::Neutral, flash->lerpState);
}

TEST_F(LerpColorTest, AFlashSetInTheSceneStartsWithIt) {
  Boot([this](eng::Scene&) {
    eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas", 0);
    // SetUp has already built a scene, so image and flash must be pointed at the new scene's
    // objects before they are used below.
    image = eng::ui::CreateImage(canvas, "Locked", "", {0.5f, 0.5f}, {0, 0}, {300, 80});
    flash = image->gameObject().AddComponent<LerpColor>();
    flash->image = image;
    flash->endColor = eng::Color::Hex(0x0000ff, 0.5f);
    flash->lerpState = LerpState::Lerp;
    flash->lerpTimer = 1.5f;  // reset when the scene starts
  });
  // 0.2 s is half of one 0.4 s flash, where the colour is closest to endColor: red near 0 and
  // alpha near 0.5. A timer still at 1.5 would put the flash elsewhere in its cycle.
  Step(Frames(0.2f));
  EXPECT_NEAR(0.0f, image->color.r, 0.1f) << "blue at the middle of the flash";
  EXPECT_NEAR(0.5f, image->color.a, 0.05f) << "alpha is tweened too";
}

}  // namespace
}  // namespace Pelkin
