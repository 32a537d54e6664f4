/*
 * Checks curve parsing, evaluation, wrap modes and error reports, then the shapes of two authored
 * curve files. Most tests feed small JSON texts through Parse and compare values worked out by
 * hand; the last one loads real assets and so has to switch the asset root for a moment.
 */
#include "engine/anim/animation_curve.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/assets.h"

namespace eng {
namespace {

// A text that does not parse fails the test with the parser's reason and yields an empty curve, so
// the caller can go on without a null check.
AnimationCurve Parsed(const char* json) {
  std::string why;
  auto c = AnimationCurve::Parse(json, &why);
  EXPECT_TRUE(c) << why;
  return c.value_or(AnimationCurve{});
}

TEST(AnimationCurveTest, HitsItsKeysAndFollowsTheTangentsBetweenThem) {
  // Flat tangents at both ends: the smooth step 3s^2 - 2s^3.
  AnimationCurve ease = Parsed(R"({"keys": [[0, 0, 0, 0], [2, 1, 0, 0]]})");
  struct Case {
    float t, want;
  };
  // Here s = t / 2, as the keys are 2 apart: t = 0.5 gives s = 0.25 and 3 x 0.0625 - 2 x 0.015625
  // = 0.15625.
  for (Case c : {Case{0, 0}, {2, 1}, {1, 0.5f}, {0.5f, 0.15625f}, {1.5f, 0.84375f}})
    EXPECT_NEAR(c.want, ease.Evaluate(c.t), 1e-5f) << "t " << c.t;

  AnimationCurve line = AnimationCurve::Linear(2, 4);
  for (Case c : {Case{0, 2}, {0.25f, 2.5f}, {0.5f, 3}, {1, 4}}) EXPECT_NEAR(c.want, line.Evaluate(c.t), 1e-5f);

  // Keys given out of order, the middle one with a smooth tangent from its neighbours.
  AnimationCurve bump = Parsed(R"({"keys": [[1, 0], [0, 0], [0.5, 2]]})");
  // An assertion that stops the test, because keys[1] is read next.
  ASSERT_EQ(3u, bump.keys.size());
  // The key at 0.5 was given last; finding it at index 1 shows that parsing sorts by time.
  EXPECT_EQ(0.5f, bump.keys[1].time);
  EXPECT_EQ(0.0f, bump.keys[1].inTangent);  // (0 - 0) / (1 - 0)
  EXPECT_NEAR(2, bump.Evaluate(0.5f), 1e-6f);
  // A curve without keys evaluates to 0 at any time asked for.
  EXPECT_EQ(0.0f, AnimationCurve{}.Evaluate(3));
}

TEST(AnimationCurveTest, WrapModesBeforeAndAfterTheKeys) {
  // The two keys form the line value = time, so each wanted value below is simply the wrapped
  // time.
  const char* json = R"({"preWrap": "%s", "postWrap": "%s", "keys": [[0, 0, 1, 1], [1, 1, 1, 1]]})";
  struct Case {
    const char* wrap;
    float t, want;
  };
  // For example, loop takes -0.25 to 0.75, and pingpong takes 1.25 to 2 - 1.25 = 0.75 and 2.25
  // back to 0.25.
  const Case cases[] = {
      {"clamp", 1.5f, 1},     {"clamp", -3, 0},       {"loop", 1.25f, 0.25f}, {"loop", -0.25f, 0.75f},
      {"loop", 7.5f, 0.5f},   {"pingpong", 1.25f, 0.75f}, {"pingpong", 2.25f, 0.25f}, {"pingpong", -0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    char text[200];
    // The same mode fills both places, so times before and after the keys are covered by one
    // format.
    std::snprintf(text, sizeof text, json, c.wrap, c.wrap);
    EXPECT_NEAR(c.want, Parsed(text).Evaluate(c.t), 1e-5f) << c.wrap << " at " << c.t;
  }
}

TEST(AnimationCurveTest, MalformedCurvesAreRefusedWithTheReason) {
  // `reason` is a fragment to be found in the message, so the rest of the wording may change.
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {"nope", "not a JSON object"},
      {R"({"keys": []})", "'keys' must be a non-empty array"},
      {R"({"keys": [[0]]})", "each key is"},
      {R"({"keys": [[0, "a"]]})", "finite numbers"},
      {R"({"postWrap": "bounce", "keys": [[0, 1]]})", "'postWrap' must be"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(AnimationCurve::Parse(c.json, &why)) << c.json;
    EXPECT_NE(std::string::npos, why.find(c.reason)) << why;
  }
  // Cleared first, so the path found in the log below comes from this load.
  Log::ClearHistory();
  EXPECT_FALSE(AnimationCurve::Load("anim/curves/missing.json"));
  EXPECT_TRUE(Log::Contains("anim/curves/missing.json"));
}

TEST(AnimationCurveTest, TheAuthoredCurvesHaveTheirShapes) {
  Assets::SetRoot(PELKIN_SOURCE_ASSETS);
  auto spring = AnimationCurve::Load("anim/curves/spring.json");
  auto boom = AnimationCurve::Load("anim/curves/boom_box.json");
  // Put back before the assertion, which leaves the test on failure and would otherwise keep the
  // changed root for later tests.
  Assets::SetRoot("assets");
  ASSERT_TRUE(spring && boom);
  EXPECT_EQ("Spring", spring->name);
  EXPECT_EQ(0.0f, spring->Evaluate(0));
  EXPECT_EQ(1.0f, spring->Evaluate(1));
  EXPECT_EQ(1.0f, spring->Evaluate(5)) << "held after its end";
  float peak = 0;
  // Samples the curve in steps of 0.01 to find its highest point.
  for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, spring->Evaluate(t));
  EXPECT_GT(peak, 1.05f) << "springs past 1 before settling";
  EXPECT_LT(peak, 1.3f);

  EXPECT_EQ("BoomBox", boom->name);
  EXPECT_EQ(0.0f, boom->Evaluate(0));
  EXPECT_NEAR(1.0f, boom->Evaluate(0.1f), 1e-6f);
  // The times are three whole rounds apart, so a curve that loops with length 1 gives the same
  // value.
  EXPECT_NEAR(boom->Evaluate(0.3f), boom->Evaluate(3.3f), 1e-5f) << "loops";
  EXPECT_NEAR(0.0f, boom->Evaluate(1), 1e-6f) << "ends where it starts, so the loop has no jump";
}

}  // namespace
}  // namespace eng
