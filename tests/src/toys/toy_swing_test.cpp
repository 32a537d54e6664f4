// The swing: in every room from the first play and kept where it stands, a push as the rider
// sits down, swipes that swing it further (and do not take the rider off), touches that restart
// the stay, and the creak only at the bottom of the arc.
#include <gtest/gtest.h>

#include <cmath>

#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/toys/toy_swing.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

using test::Played;

class ToySwingTest : public test::ToyTestRoom {
 protected:
  ToySwing* RoomSwing() {
    for (const auto& t : world->toys)
      if (eng::GameObject* o = t.Get())
        if (auto* s = o->GetComponent<ToySwing>()) return s;
    return nullptr;
  }
  float Amplitude(ToySwing* s, double seconds) {
    float most = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      game.Frames(1);
      most = std::fmax(most, std::fabs(s->angle));
    }
    return most;
  }
  // A stroke across the rider along the way the seat moves now.
  void SwipeAlong(ToySwing* s, const AnimalBehaviour* a) {
    const eng::Vec2 at = Screen(a->transform().position() + eng::Vec3{0, 0.3f, 0});
    const float dir = s->angularVelocity >= 0 ? 1.0f : -1.0f;
    GameDriver::Down(0, at);
    game.Frames(1);
    for (int i = 1; i <= 6; ++i) {  // a steady stroke: the swipe's direction is its last movement
      GameDriver::Move(0, at + eng::Vec2{40.0f * i * dir, 0});
      game.Frames(1);
    }
    GameDriver::Up(0);
    game.Frames(1);
  }
};

TEST_F(ToySwingTest, EveryRoomHasTheSwingAndItStaysWhereItWasPut) {
  ToySwing* s = RoomSwing();
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->transform().position().x, World::kSwingPosition.x, 1e-3f);
  EXPECT_TRUE(SavedData::HasKey("Swingx"));
  s->transform().SetPosition({4, world->GetYFromZ(1.5f), 1.5f});
  game.Seconds(1.5);  // its Saveable stores the new place
  game.Quit();
  EnterRoom();
  s = RoomSwing();
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->transform().position().x, 4, 0.01f);
  EXPECT_NEAR(s->transform().position().z, 1.5f, 0.01f);
  int swings = 0;
  for (const auto& t : world->toys) swings += t.Get() && t.Get()->GetComponent<ToySwing>() ? 1 : 0;
  EXPECT_EQ(swings, 1);
}

TEST_F(ToySwingTest, ItSwingsFurtherWithEachSwipeAndEveryTouchRestartsTheStay) {
  ToySwing* s = RoomSwing();
  ASSERT_NE(s, nullptr);
  s->transform().SetPosition({camX, world->GetYFromZ(2.2f), 2.2f});
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 4, 1);
  game.Seconds(1);
  EXPECT_NEAR(s->angle, 0, 0.5f) << "at rest while empty";
  SoundController::ClearHistory();
  ASSERT_TRUE(Ride(s, cat));
  EXPECT_LT(s->angularVelocity, 0) << "the rider's push sends it left first";
  // Creaks only as it passes the bottom: two a full swing, one each way.
  game.Seconds(2.5);  // from the bottom, out left, through the bottom, out right (a swing takes 3.2 s)
  EXPECT_EQ(Played(Sounds::ToySwingLeft), 1u);
  EXPECT_EQ(Played(Sounds::ToySwingRight), 1u);
  const float first = Amplitude(s, 1.6);
  EXPECT_GT(first, 10);
  EXPECT_NEAR(cat->transform().position().x, s->SeatPosition().x, 1e-3f) << "on the seat as it swings";

  SwipeAlong(s, cat);
  EXPECT_EQ(s->state, ToyState::Equipped) << "a swipe swings, the rider stays";
  EXPECT_LT(s->equipedTimer, 0.2f) << "and restarts the stay";
  const float second = Amplitude(s, 1.6);
  EXPECT_GT(second, first + 5);
  SwipeAlong(s, cat);
  EXPECT_GT(Amplitude(s, 1.6), second + 5) << "and further again";
  EXPECT_LE(std::fabs(s->angle), ToySwing::kMaxAngle);

  game.Seconds(2.9);
  EXPECT_EQ(s->state, ToyState::Equipped);
  ASSERT_TRUE(RunUntilToyState(s, ToyState::Removing, 0.7)) << "five seconds after the last touch";
  ASSERT_TRUE(RunUntilToyState(s, ToyState::Empty, 2));
  const eng::Vec3 p = cat->transform().position();
  EXPECT_NEAR(p.y, world->GetYFromZ(p.z), 0.05f);
  EXPECT_NEAR(cat->transform().rotation().AngleZ(), 0, 0.5f) << "upright on the floor";
}

}  // namespace
}  // namespace Pelkin
