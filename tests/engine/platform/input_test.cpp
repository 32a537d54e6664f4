// The touch list: phases across frames for the event orders a device can produce.
#include "engine/platform/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eng {
namespace {

// Finger 0's phase after each frame ("-" when it is not in the list).
std::string Phases(const std::vector<std::function<void()>>& frames) {
  // The touch list is static, so it is emptied before and after; otherwise a finger left down by
  // one case would show up in the next.
  Input::Reset();
  std::string out;
  for (const auto& queue : frames) {
    // An empty function stands for a frame in which the device sent nothing.
    if (queue) queue();
    Input::Update();
    const Touch* t = Input::Find(0);
    // Indexed by the numeric value of TouchPhase, so the letters must stay in the order of that
    // enum.
    const char* names[] = {"B", "M", "S", "E", "C"};
    out += t ? names[static_cast<int>(t->phase)] : "-";
  }
  Input::Reset();
  return out;
}

TEST(InputTest, PhasesFollowTheOrderOfEventsAcrossFrames) {
  const Vec2 a{100, 100}, b{140, 100};
  struct Case {
    const char* what;
    std::vector<std::function<void()>> frames;
    const char* phases;
  };
  // One letter per frame, because a touch shows one phase at a time and later events wait. In
  // "BEBS" the second frame gets both a lift and a new press: it shows only E, the press appears
  // as B in the third frame, and S follows as nothing else is queued.
  const Case cases[] = {
      {"press, move, hold, lift",
       {[&] { Input::QueueDown(0, a); }, [&] { Input::QueueMove(0, b); }, nullptr, [&] { Input::QueueUp(0, b); }, nullptr},
       "BMSE-"},
      {"down and up between two frames",
       {[&] { Input::QueueDown(0, a); Input::QueueUp(0, a); }, nullptr, nullptr},
       "BE-"},
      {"lifted and pressed again between two frames",
       {[&] { Input::QueueDown(0, a); }, [&] { Input::QueueUp(0, a); Input::QueueDown(0, b); }, nullptr, nullptr},
       "BEBS"},
      {"pressed and moved on before the frame ran",
       {[&] { Input::QueueDown(0, a); Input::QueueMove(0, b); }, nullptr, [&] { Input::QueueUp(0, b); }, nullptr},
       "BME-"},
      {"cancelled",
       {[&] { Input::QueueDown(0, a); }, [] { Input::QueueCancel(0); }, nullptr},
       "BC-"},
      {"cancel all while held",
       {[&] { Input::QueueDown(0, a); }, nullptr, [] { Input::QueueCancelAll(); }, nullptr},
       "BSC-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Phases(c.frames), c.phases) << c.what;
}

TEST(InputTest, ABeganTouchIsWhereTheFingerCameDownAndItsMovesFollowTheFrameAfter) {
  Input::Reset();
  Input::QueueDown(0, {100, 100});
  Input::QueueMove(0, {130, 90});
  Input::QueueMove(0, {160, 80});
  Input::Update();
  ASSERT_NE(Input::Find(0), nullptr);
  EXPECT_EQ(Input::Find(0)->phase, TouchPhase::Began);
  EXPECT_EQ(Input::Find(0)->position, (Vec2{100, 100}));
  Input::Update();
  EXPECT_EQ(Input::Find(0)->phase, TouchPhase::Moved);
  // Both moves merge into one step to the last position. The delta runs from where the touch
  // began: 160-100 = 60 and 80-100 = -20.
  EXPECT_EQ(Input::Find(0)->position, (Vec2{160, 80}));
  EXPECT_EQ(Input::Find(0)->deltaPosition, (Vec2{60, -20}));
  Input::Reset();
}

TEST(InputTest, FingersBeyondTheDeviceLimitAreIgnored) {
  Input::Reset();
  // Three fingers too many go down, in id order. The first kMaxFingers are kept, so the id equal
  // to kMaxFingers is the first one turned away.
  for (int f = 0; f < Input::kMaxFingers + 3; ++f) Input::QueueDown(f, {10.0f * static_cast<float>(f), 5});
  Input::Update();
  EXPECT_EQ(Input::touchCount(), Input::kMaxFingers);
  EXPECT_EQ(Input::Find(Input::kMaxFingers), nullptr);
  Input::Reset();
}

}  // namespace
}  // namespace eng
