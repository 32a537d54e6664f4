/*
 * Covers the modes of the scale tween: single, counted and endless pulses, growth along a curve, a
 * looping curve, a damped custom move and a delayed random pulse. Make builds a one-object scene
 * and hands back the component, which the tests start and then step while they watch lerpState,
 * lerpCounter and the x scale. Unless a test changes the speed, a pulse goes out and back in about
 * 0.4 s, and several frame counts rest on that figure.
 */
#include "src/ui/tweens/lerp_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "src/ui/tweens/animation_curves_holder.h"
#include "tests/src/ui/tweens/tween_scene.h"

namespace Pelkin {
namespace {

class LerpScaleTest : public test::TweenScene {
 protected:
  LerpScale* Make(LerpState state = LerpState::Neutral, eng::Vec3 scale = {1, 1, 1}) {
    LerpScale* s = nullptr;
    Boot([&](eng::Scene&) {
      eng::GameObject* o = eng::GameObject::Create("Pulsing");
      o->transform().SetLocalScale(scale);
      s = o->AddComponent<LerpScale>();
      // The state is set while the scene is being built, so it is already there when the component
      // is enabled. The curve modes depend on this, for they take their starting scale and curve
      // at that moment.
      s->lerpState = state;
    });
    return s;
  }
  static float X(const LerpScale* s) { return s->transform().localScale().x; }
};

TEST_F(LerpScaleTest, OnePulseGoesToFivePercentMoreAndBackInAboutFourTenthsThenStops) {
  LerpScale* s = Make();
  EXPECT_EQ((eng::Vec3{1.05f, 1.05f, 1.05f}), s->endScale) << "set up when enabled";
  s->StartLerp();
  float peak = 0, last = 0;
  int frames = 0;
  while (s->lerpState == LerpState::Lerp && frames < 200) {
    Step();
    ++frames;
    peak = std::max(peak, X(s));
    last = X(s);
  }
  EXPECT_EQ(LerpState::Neutral, s->lerpState);
  EXPECT_NEAR(1.05f, peak, 0.002f);
  EXPECT_NEAR(0.4f, frames * kDt, 0.03f);
  // The last frame leaves the scale within one frame's step (5 x dt x 0.05) of the start.
  EXPECT_NEAR(1.0f, last, 5 * kDt * 0.05f);
  EXPECT_EQ(last, X(s)) << "left where the last frame put it";
  EXPECT_EQ(0, s->lerpCounter);
}

TEST_F(LerpScaleTest, ACountOfZeroPulsesForever) {
  LerpScale* s = Make();
  s->lerpCount = 0;
  s->StartLerp();
  // A pulse takes 25 frames at 60 per second, so the 180 frames here hold seven full ones and part
  // of an eighth.
  Step(Frames(3));
  EXPECT_EQ(LerpState::Lerp, s->lerpState);
  EXPECT_GE(s->lerpCounter, 7);
}

TEST_F(LerpScaleTest, ScaleToCurveGrowsFromZeroAndCompletesOnceAfterHalfASecond) {
  LerpScale* s = Make(LerpState::ScaleToCurve);
  EXPECT_EQ((eng::Vec3{0, 0, 0}), s->transform().localScale()) << "starts at nothing";
  int completions = 0, completedAt = -1, frame = 0;
  s->onComplete.AddListener([&] {
    ++completions;
    // The listener captures the loop variable by reference and so records the frame in which the
    // curve ended.
    completedAt = frame;
  });
  // 120 frames is four times the length of the curve, which leaves room for a wrong second
  // completion to show up.
  for (frame = 1; frame <= 120; ++frame) Step();
  EXPECT_EQ(1, completions);
  EXPECT_EQ(Frames(0.5f), completedAt);
  // The Spring curve ends at 1: the object has grown to its full size.
  EXPECT_NEAR(1.0f, X(s), 1e-3f);
  EXPECT_TRUE(s->isComplete);
}

TEST_F(LerpScaleTest, LoopToCurveStartsOverEachTimeItReachesTheEnd) {
  LerpScale* s = Make(LerpState::LoopToCurve);
  s->curve = AnimationCurves::BoomBox;
  // The curve is looked up on enabling, so the new choice takes effect only after switching the
  // component off and on.
  s->SetEnabled(false);
  s->SetEnabled(true);  // picks the curve again
  float seen = 0;
  for (int i = 0; i < Frames(0.5f) - 1; ++i) {
    Step();
    seen = std::max(seen, s->animationTime);
  }
  // The curve time runs from 0 to 1 in half a second, which is 2 x dt a frame. After 29 frames it
  // is one step short of 1.
  EXPECT_NEAR(1.0f - 2 * kDt, s->animationTime, 1e-4f);
  Step(2);
  EXPECT_LT(s->animationTime, 0.1f) << "started over";
  EXPECT_GT(X(s), 1.0f) << "the beat adds to the scale";
}

TEST_F(LerpScaleTest, CustomScaleDampsToTheEndAfterItsDelayAndStops) {
  LerpScale* s = Make();
  s->customSpeed = 0.1f;
  s->StartCustomlerp({1, 1, 1}, {2, 2, 2}, 0.25f);
  // The delay is 15 frames, so after 14 the scale must not have moved at all.
  Step(Frames(0.25f) - 1);
  EXPECT_EQ(1.0f, X(s)) << "waits for its delay";
  Step(Frames(2));
  EXPECT_EQ(LerpState::Neutral, s->lerpState);
  // Damping only creeps towards its target, so exact equality means the end value is set outright
  // when the move stops.
  EXPECT_EQ((eng::Vec3{2, 2, 2}), s->transform().localScale());
}

TEST_F(LerpScaleTest, ADelayedStartShrinksWaitsThenPulsesWithRandomEnds) {
  LerpScale* s = Make();
  s->lerpCount = 3;
  s->StartLerp(0.5f);
  EXPECT_EQ(0.0f, X(s));
  Step(Frames(0.5f) - 2);
  EXPECT_EQ(LerpState::Delay, s->lerpState);
  EXPECT_EQ(0.0f, X(s));
  Step(2);
  EXPECT_EQ(LerpState::RandomScale, s->lerpState);
  // 27 frames are enough for one pulse of about 25 but not for two, which is why the counter must
  // read 1.
  Step(Frames(0.45f));
  EXPECT_EQ(1, s->lerpCounter);
  // After a pulse the end is (start + increase) times a factor from [-0.2, 0.2].
  float f = s->endScale.x / 1.05f;
  EXPECT_GE(f, -0.2f);
  EXPECT_LE(f, 0.2f);
  EXPECT_EQ(s->endScale.x, s->endScale.y);
  Step(Frames(1));
  EXPECT_EQ(LerpState::Neutral, s->lerpState);
}

// The scene gives the object a scale of 1.4, so the test can tell a reset to one from a return to
// the starting scale.
TEST_F(LerpScaleTest, DisablingPutsTheScaleBackToOne) {
  LerpScale* s = Make(LerpState::Neutral, {1.4f, 1.4f, 1});
  s->StartLerp();
  Step(5);
  s->SetEnabled(false);
  EXPECT_EQ(eng::Vec3::One(), s->transform().localScale());
}

TEST_F(LerpScaleTest, StartCustomLerpSetsItsPulse) {
  LerpScale* s = Make();
  s->StartCustomLerp(LerpState::Lerp, 10, 2, 0.2f, 0);
  EXPECT_EQ((eng::Vec3{1.2f, 1.2f, 1.2f}), s->endScale);
  int frames = 0;
  float peak = 0;
  while (s->lerpState == LerpState::Lerp && frames < 200) {
    Step();
    ++frames;
    peak = std::max(peak, X(s));
  }
  EXPECT_NEAR(1.2f, peak, 0.01f);
  // Two pulses at twice the speed: each takes the frames that phase 2.01 needs at 10 per second.
  EXPECT_EQ(2 * static_cast<int>(std::ceil(2.01f / (10 * kDt))), frames);
}

}  // namespace
}  // namespace Pelkin
