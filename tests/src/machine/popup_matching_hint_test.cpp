// The hint panel above the real machine: a full hint for a grown pair, rows whose result is owned
// (even as an egg) skipped, an optional hint with the missing partner as an egg that goes after
// ten seconds and gives way to a full hint, and the rest after a completed match.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "tests/src/machine/machine_room.h"

namespace Pelkin {
namespace {

class PopupMatchingHintTest : public test::MachineRoom {
 protected:
  void Settle() { game.Seconds(0.6); }
  std::string Shown() const {
    return hint->shown ? std::string(AnimalTypeName(hint->shown->type1)) + "+" +
                             std::string(AnimalTypeName(hint->shown->type2)) + "=" +
                             std::string(AnimalTypeName(hint->shown->result))
                       : std::string();
  }
};

TEST_F(PopupMatchingHintTest, AGrownPairGivesAFullHintAndARowWhoseResultIsOwnedIsSkipped) {
  Adult(AnimalTypes::cat, camX - 6, 1);
  Adult(AnimalTypes::puppy, camX + 6, 1);  // the cat's optional hint is still growing in: it stays
  hint->Hide();
  Settle();
  hint->TryShowHint();
  Settle();
  EXPECT_EQ(hint->state, PopupState::Active);
  EXPECT_EQ(hint->popupType, PopupType::Hint);
  EXPECT_EQ(Shown(), "cat+puppy=hamster");
  EXPECT_FLOAT_EQ(hint->animal2->transform().localScale().x, PopupMatchingHint::kAnimalScale);
  EXPECT_TRUE(MachinePlaying() == "idle");

  test::AddEgg(AnimalTypes::hamster);
  game.Frames(1);
  hint->Hide();
  Settle();
  hint->TryShowHint();
  Settle();
  EXPECT_NE(hint->shown ? hint->shown->result : AnimalTypes::None, AnimalTypes::hamster);
  EXPECT_EQ(Shown(), "cat+bunny=cheetah") << "the next useful row, with the bunny still to get";
  EXPECT_EQ(hint->popupType, PopupType::OptionalHint);
}

TEST_F(PopupMatchingHintTest, OneOwnedPartnerGivesAnOptionalHintWithTheOtherAsAnEggForTenSeconds) {
  Adult(AnimalTypes::cat, camX - 6, 1);
  Settle();
  EXPECT_EQ(hint->popupType, PopupType::OptionalHint);
  EXPECT_EQ(Shown(), "cat+puppy=hamster");
  EXPECT_EQ(hint->animal2->sprite, "art/eggs/puppy.svg");
  EXPECT_FLOAT_EQ(hint->animal2->transform().localScale().x, PopupMatchingHint::kEggScale);
  EXPECT_FLOAT_EQ(hint->animal1->transform().localScale().x, PopupMatchingHint::kAnimalScale);
  EXPECT_EQ(MachinePlaying(), "idle_question");
  game.Seconds(8.5);
  EXPECT_EQ(hint->state, PopupState::Active);
  game.Seconds(2.5);
  EXPECT_EQ(hint->state, PopupState::Inactive) << "gone after its ten seconds";
}

TEST_F(PopupMatchingHintTest, AnOptionalHintGivesWayToAFullHintAndAfterAMatchNoHintShowsForTenSeconds) {
  Adult(AnimalTypes::cow, camX - 6, 1);
  Settle();
  ASSERT_EQ(hint->popupType, PopupType::OptionalHint);
  ASSERT_EQ(hint->state, PopupState::Active);
  AnimalBehaviour* horse = Adult(AnimalTypes::horse, camX + 6, 1);
  Settle();
  EXPECT_EQ(hint->popupType, PopupType::Hint);
  EXPECT_EQ(Shown(), "cow+horse=deer");

  machine->putAnimalInPod1(*world->FindAnimalByID(horse->data.id - 1));
  machine->putAnimalInPod2(*horse);
  machine->BeginMatching();
  EXPECT_EQ(hint->state, PopupState::BeginHide) << "starting a match hides the panel";
  ASSERT_TRUE(game.RunUntil([&] { return !machine->working; }, 3));
  EXPECT_EQ(hint->state, PopupState::CoolDown);
  game.Seconds(9.5);
  hint->TryShowHint();
  EXPECT_EQ(hint->state, PopupState::CoolDown) << "nothing shows while it rests";
  game.Seconds(1);
  EXPECT_NE(hint->state, PopupState::CoolDown);
  EXPECT_NE(hint->state, PopupState::Inactive) << "a fresh evaluation after the rest finds a hint";
}

}  // namespace
}  // namespace Pelkin
