/*
 * Drives the damping functions frame by frame at a fixed step and checks the path they take as
 * well as where they end. Each call takes the current value and returns the next, while the
 * velocity variable is updated in place, so one variable must be carried through a whole run.
 * Scalars come first, then vectors and angles, which must keep the same promises as a single point
 * or a turn. The last test checks the wrapping and stepping helpers by value.
 */
#include "engine/anim/smooth_damp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

constexpr float kDt = 1 / 60.f;

struct DampCase {
  float from, to, velocity, smoothTime, maxSpeed;
};

TEST(SmoothDampTest, ReachesTheTargetWithoutPassingIt) {
  const DampCase cases[] = {
      {0, 10, 0, 0.3f, kInfinity},     // at rest
      {5, -3, 0, 0.1f, kInfinity},     // downwards
      {0, 1, 60, 0.2f, kInfinity},     // flung at the target: would overshoot unchecked
      {0, 1, -5, 0.2f, kInfinity},     // moving away first
      {0, 100, 0, 0.5f, 20},           // speed cap
      {2, 2.0001f, 0, 0.02f, kInfinity},
      {0, 1, 0, 0, kInfinity},         // smoothing time 0 is taken as tiny, not a division by 0
  };
  for (const DampCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " v " << c.velocity << " st " << c.smoothTime
                                    << " max " << c.maxSpeed);
    // The sign of the trip lets one check serve both directions. For 5 -> -3, dir is -1, so (x +
    // 3) * -1 <= 0 holds as long as x stays at or above -3.
    float x = c.from, v = c.velocity, dir = c.to > c.from ? 1.0f : -1.0f;
    int arrived = -1;  // first frame within 1e-4 of the target
    for (int frame = 0; frame < 60 * 10; ++frame) {
      float before = x;
      x = SmoothDamp(x, c.to, v, c.smoothTime, c.maxSpeed, kDt);
      ASSERT_LE((x - c.to) * dir, 0.0f) << "passed the target at frame " << frame;
      if (std::isfinite(c.maxSpeed)) {
        // A cap of 20 allows 20 / 60 = 0.333 per frame; the extra 0.1% absorbs float rounding.
        EXPECT_LE(std::fabs(x - before), c.maxSpeed * kDt * 1.001f);
      }
      if (arrived < 0 && std::fabs(x - c.to) <= 1e-4f) arrived = frame;
    }
    ASSERT_GE(arrived, 0) << "never arrived";
    int frames = arrived;
    EXPECT_NEAR(c.to, x, 1e-4f);
    // Roughly smoothTime to get most of the way; far longer under the cap.
    float limit = std::isfinite(c.maxSpeed) ? std::fabs(c.to - c.from) / c.maxSpeed + 10 * c.smoothTime
                                            : 10 * std::fmax(c.smoothTime, 0.05f) + 0.5f;
    // Worked limits: 0 -> 10 with smoothing time 0.3 may take 10 * 0.3 + 0.5 = 3.5 s. The 0.05
    // floor gives very small smoothing times 1 s instead of almost nothing.
    EXPECT_LE(frames * kDt, limit);
  }
}

TEST(SmoothDampTest, AZeroStepChangesNothingAndAHugeStepStaysFinite) {
  float v = 3;
  // Exact comparison is intended: with no time passed, neither the position nor the velocity may
  // pick up even a rounding error.
  EXPECT_EQ(1.0f, SmoothDamp(1, 5, v, 0.2f, kInfinity, 0));
  EXPECT_EQ(3.0f, v);
  // One step a thousand times the smoothing time, still carrying v = 3 from the call above.
  float x = SmoothDamp(0, 1, v, 0.01f, kInfinity, 10);
  EXPECT_NEAR(1.0f, x, 1e-4f);
  EXPECT_TRUE(std::isfinite(v));
}

TEST(SmoothDampTest, VectorsMoveAsOnePointAndDoNotOvershoot) {
  Vec3 x{0, 0, 0}, v{0, 30, 0};  // thrown sideways across the line to the target
  const Vec3 target{4, -2, 1};
  for (int i = 0; i < 240; ++i) {
    x = SmoothDamp(x, target, v, 0.15f, kInfinity, kDt);
    Vec3 d = target - x;
    EXPECT_TRUE(std::isfinite(d.Length()));
  }
  EXPECT_NEAR(0, (target - x).Length(), 1e-3f);

  // Head-on: the distance only shrinks.
  Vec2 p{0, 0}, pv{50, 0};
  // Starts at the full distance, so the first frame is checked too.
  float last = 10;
  for (int i = 0; i < 120; ++i) {
    p = SmoothDamp(p, Vec2{10, 0}, pv, 0.1f, kInfinity, kDt);
    ASSERT_LE(p.x, 10.0f);
    EXPECT_LE(10 - p.x, last + 1e-6f);
    last = 10 - p.x;
  }
  // The cap is on the speed along the way, not per axis.
  Vec2 q{0, 0}, qv{0, 0};
  Vec2 next = SmoothDamp(q, Vec2{100, 100}, qv, 0.5f, 10, kDt);
  // The step may be 10 / 60 = 0.167 long. A cap per axis would let the diagonal reach about 0.236.
  EXPECT_LE(next.Length(), 10 * kDt * 1.001f);
}

struct AngleCase {
  float from, to, turn;  // turn: the short way, signed
};

TEST(SmoothDampTest, AnglesTurnTheShortWayRound) {
  const AngleCase cases[] = {
      {10, 350, -20}, {350, 10, 20}, {-170, 170, -20}, {170, -170, 20},
      {0, 179, 179},  {725, 0, -5},  {0, 0, 0},        {-90, 45, 135},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    float a = c.from, v = 0;
    for (int i = 0; i < 180; ++i) {
      float before = a;
      a = SmoothDampAngle(a, c.to, v, 0.1f, kInfinity, kDt);
      if (c.turn != 0) {
        // Movement and turn must share a sign, so their product is negative only when the angle
        // goes the wrong way.
        EXPECT_GE((a - before) * c.turn, -1e-4f) << "turned the long way at frame " << i;
      }
    }
    // The result is not wrapped: 10 -> 350 ends at -10, and 725 -> 0 ends at 720. The next check
    // confirms that this is the same direction as the target.
    EXPECT_NEAR(c.from + c.turn, a, 1e-3f);
    EXPECT_NEAR(0, DeltaAngle(a, c.to), 1e-3f);
  }
}

TEST(MathHelpersTest, WrappingAndSteppingHelpers) {
  struct Case {
    float got, want;
  };
  // Edge cases worth keeping: a half turn (0 to 540) comes out as -180, not 180; MoveTowardsAngle
  // from 350 with room to spare returns the target as given, 10 and not 370; InverseLerp over an
  // empty range gives 0.
  const Case cases[] = {
      {Repeat(5.5f, 2), 1.5f},       {Repeat(-0.5f, 2), 1.5f},     {Repeat(4, 2), 0},
      {PingPong(0, 1), 0},           {PingPong(0.25f, 1), 0.25f},  {PingPong(1.5f, 1), 0.5f},
      {PingPong(2, 1), 0},           {PingPong(-0.01f, 1), 0.01f}, {PingPong(3.5f, 2), 0.5f},
      {DeltaAngle(10, 350), -20},    {DeltaAngle(350, 10), 20},    {DeltaAngle(0, 540), -180},
      {MoveTowards(0, 10, 3), 3},    {MoveTowards(9, 10, 3), 10},  {MoveTowards(0, -10, 3), -3},
      {MoveTowardsAngle(350, 10, 5), 355}, {MoveTowardsAngle(350, 10, 50), 10},
      {InverseLerp(2, 4, 3), 0.5f},  {InverseLerp(2, 2, 3), 0},    {LerpUnclamped(0, 10, 1.5f), 15},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(cases[i].want, cases[i].got, 1e-5f) << "case " << i;
  // The distance is 10, so a step of 5 lands halfway; the step of 50 below must stop exactly on
  // the target.
  EXPECT_EQ((Vec2{3, 4}), MoveTowards(Vec2{0, 0}, Vec2{6, 8}, 5));
  EXPECT_EQ((Vec3{6, 8, 0}), MoveTowards(Vec3{0, 0, 0}, Vec3{6, 8, 0}, 50));
  EXPECT_TRUE(ApproxEqual(Vec3{1, 1, 1}, Vec3{1, 1, 1.000001f}));
  EXPECT_FALSE(ApproxEqual(Vec3{1, 1, 1}, Vec3{1, 1, 1.001f}));
}

}  // namespace
}  // namespace eng
