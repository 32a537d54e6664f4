// Tap hints on eggs and gift boxes in the real room: never two within four seconds of each other,
// and never on an egg outside the camera's view.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/core/world/giftbox_type.h"
#include "src/core/world/spawn_data.h"
#include "src/machine/hint.h"
#include "src/machine/hint_manager.h"
#include "tests/src/care/bed_test_room.h"

namespace Pelkin {
namespace {

class HintManagerTest : public test::BedTestRoom {
 protected:
  Hint* HintOf(eng::GameObject* holder) {
    Hint* h = holder ? holder->GetComponentInChildren<Hint>() : nullptr;
    EXPECT_NE(h, nullptr);
    return h;
  }
};

TEST_F(HintManagerTest, TwoTapHintsNeverStartWithinFourSecondsAndAnEggOutOfViewNeverPlays) {
  ASSERT_NE(HintManager::instance, nullptr);
  // The first egg stands far off to the left, out of view; two gifts and a second egg in view.
  Hint* farEgg = HintOf(&world->babyAnimals.front()->gameObject());
  test::AddEgg(AnimalTypes::puppy);
  game.Frames(1);
  Hint* nearEgg = HintOf(&world->babyAnimals.back()->gameObject());
  const float x = world->gameCamera->transform().position().x;  // the new egg brought the camera
  std::vector<Hint*> inView = {HintOf(world->CreateGift(GiftboxType::Coins, true, {x - 2, 0, 0})),
                               HintOf(world->CreateGift(GiftboxType::Coins, true, {x + 2, 0, 0}))};
  inView.push_back(nearEgg);

  // Every frame: which hints started a wiggle, and when.
  std::vector<double> starts;
  std::vector<int> before(inView.size(), 0);
  const double end = eng::Time::time + 60;
  while (eng::Time::time < end) {
    game.Frames(1);
    for (size_t i = 0; i < inView.size(); ++i)
      if (inView[i]->played != before[i]) {
        starts.push_back(eng::Time::time);
        before[i] = inView[i]->played;
      }
  }
  ASSERT_GE(starts.size(), 4u) << "hints do play now and then";
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 4.0 - 1e-6);
  EXPECT_EQ(farEgg->played, 0) << "out of the camera's view";
}

}  // namespace
}  // namespace Pelkin
