// The cool-down an animal carries after using a toy or a bed: what it blocks, for how long, and
// the default when no time is given.
#include "src/care/cool_down_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "src/care/bed_behaviour.h"
#include "tests/src/toys/fixture_toy.h"

namespace Pelkin {
namespace {

// Starts a cool-down from one object and asks whether the animal may use another, on bare engine
// objects without the game's room. SetUp makes one timer plus beds, toys and a plain object to
// pair up. One test goes through pairs without letting time pass, the other moves the engine on in
// 0.02 s steps until the block ends.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class CoolDownTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cd = eng::GameObject::Create("Animal")->AddComponent<CoolDownTimer>();
    bedA = Bed("BedA");
    bedB = Bed("BedB");
    trampoline = Toy("Trampoline", ToyType::Trampoline);
    trampoline2 = Toy("Trampoline2", ToyType::Trampoline);
    slide = Toy("Slide", ToyType::Slide);
    ballPit = Toy("BallPit", ToyType::BallPit);
    ballPit2 = Toy("BallPit2", ToyType::BallPit);
    box = Toy("Box", ToyType::Box);
    box2 = Toy("Box2", ToyType::Box);
    plain = eng::GameObject::Create("Plain");
  }
  void TearDown() override { eng::Engine::Shutdown(); }

  static eng::GameObject* Bed(const char* name) {
    eng::GameObject* o = eng::GameObject::Create(name);
    o->AddComponent<BedBehaviour>();
    return o;
  }
  static eng::GameObject* Toy(const char* name, ToyType type) {
    eng::GameObject* o = eng::GameObject::Create(name);
    // The type is the only thing that sets one fixture toy apart from another here, so it decides
    // which toys block each other.
    o->AddComponent<test::FixtureToy>()->toy_type = type;
    return o;
  }
  // Rounds the step count, because a float division can land just below a whole number: 2.4 s has
  // to give 120 steps, and cutting off could give 119.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.02f)); i < n; ++i) eng::Engine::Step(0.02f);
  }

  CoolDownTimer* cd = nullptr;
  eng::GameObject *bedA = nullptr, *bedB = nullptr, *trampoline = nullptr, *trampoline2 = nullptr, *slide = nullptr,
                  *ballPit = nullptr, *ballPit2 = nullptr, *box = nullptr, *box2 = nullptr, *plain = nullptr;
};

TEST_F(CoolDownTimerTest, ABedBlocksEveryBedButNoToyAndAToyBlocksItsOwnKindOnly) {
  struct Case {
    eng::GameObject* from;
    eng::GameObject* to;
    bool allowed;
  };
  // The plain object is neither bed nor toy: it is free after a bed, and does not even block
  // itself.
  const Case cases[] = {
      {bedA, bedA, false},
      {bedA, bedB, false},
      {bedA, trampoline, true},
      {bedA, plain, true},
      {trampoline, trampoline, false},
      {trampoline, trampoline2, false},
      {trampoline, slide, true},
      {trampoline, bedA, true},
      {ballPit, ballPit2, false},
      {ballPit, box, true},
      {box, box2, false},
      {plain, plain, true},
  };
  for (const Case& c : cases) {
    // No engine step runs in this test, so the 60 s cannot run out and only Reset can lift the
    // block.
    cd->StartTimer(c.from, 60);
    EXPECT_EQ(cd->IsCoolDownCompleteForObject(c.to), c.allowed) << c.from->name << " then " << c.to->name;
    cd->Reset();
    EXPECT_TRUE(cd->IsCoolDownCompleteForObject(c.to)) << "nothing blocks after a reset";
  }
}

TEST_F(CoolDownTimerTest, ItRunsOutAfterItsTimeAndANaNTimeMeansTheDefaultTwoAndAHalfSeconds) {
  struct Case {
    float custom;
    float lasts;
  };
  // NaN stands for no time given. That case runs to 2.4 s, still blocked, and then to 2.6 s, free
  // again.
  for (const Case& c : {Case{kNaN, 2.5f}, Case{60, 60}, Case{1, 1}}) {
    cd->StartTimer(slide, c.custom);
    EXPECT_FLOAT_EQ(cd->assignedTime, c.lasts);
    EXPECT_EQ(cd->state, TimerState::Counting);
    Run(c.lasts - 0.1f);
    EXPECT_FALSE(cd->IsCoolDownCompleteForObject(slide)) << c.lasts << " s not yet over";
    Run(0.2f);
    EXPECT_TRUE(cd->IsCoolDownCompleteForObject(slide)) << c.lasts << " s over";
    // Running out also clears the state, the time and the remembered object, so the next case
    // starts the same timer afresh.
    EXPECT_EQ(cd->state, TimerState::None);
    EXPECT_FLOAT_EQ(cd->timer, 0);
    EXPECT_EQ(cd->timerObject.Get(), nullptr);
  }
}

}  // namespace
}  // namespace Pelkin
