// The scheme popup opened by the machine's scheme button: every row of the table, each kind drawn
// with its own skin, in full when it is grown up in the room and faded otherwise; the room takes
// no touches while it is open; a press is a click only when it lifts within 50 pixels.
#include <gtest/gtest.h>

#include "engine/ui/skeleton_graphic.h"
#include "src/app/game_driver.h"
#include "src/machine/display_matching_scheme_list_item.h"
#include "src/machine/matching_scheme.h"
#include "src/machine/popup_matching_scheme.h"
#include "tests/src/machine/machine_room.h"

namespace Pelkin {
namespace {

class PopupMatchingSchemeTest : public test::MachineRoom {
 protected:
  bool SchemeOpen() const {
    const PopupMatchingScheme* p = world->machineSchemePopup.Get();
    return p && p->gameObject().activeInHierarchy() && p->state != PopupState::BeginHide;
  }
  // A finger down on the scheme button, moved `dx` pixels and lifted.
  void PressScheme(float dx) {
    const eng::Vec2 at = Screen(game.Find("SchemeButton")->transform().position());
    GameDriver::Down(0, at);
    game.Frames(1);
    GameDriver::Move(0, {at.x + dx, at.y});
    game.Frames(1);
    GameDriver::Up(0);
    game.Frames(2);
  }
};

TEST_F(PopupMatchingSchemeTest, TheButtonShowsEveryRowWithGrownKindsInFullAndTheOthersFaded) {
  Adult(AnimalTypes::cat, camX - 6, 1);
  AnimalBehaviour* baby = Adult(AnimalTypes::bunny, camX + 6, 1, AnimalLifeTypes::Baby);
  ASSERT_NE(baby, nullptr);
  game.Frames(1);
  ASSERT_FALSE(SchemeOpen());

  PressScheme(50);
  EXPECT_FALSE(SchemeOpen()) << "lifted 50 pixels away: not a click";
  PressScheme(49);
  ASSERT_TRUE(SchemeOpen());

  PopupMatchingScheme* scheme = world->machineSchemePopup.Get();
  ASSERT_EQ(scheme->items.size(), MatchingScheme::instance->combineArray.size());
  const DisplayMatchingSchemeListItem* catBunny = scheme->items[1].Get();
  ASSERT_EQ(catBunny->type1, AnimalTypes::cat);
  ASSERT_EQ(catBunny->type2, AnimalTypes::bunny);
  EXPECT_EQ(catBunny->skeletonObject1->skeleton()->skin()->name(), "cat");
  EXPECT_EQ(catBunny->skeletonResult->skeleton()->skin()->name(), "cheetah");
  EXPECT_FLOAT_EQ(catBunny->skeletonObject1->color.a, 1) << "grown up";
  EXPECT_FLOAT_EQ(catBunny->skeletonObject2->color.a, DisplayMatchingSchemeListItem::kFadedAlpha) << "a Baby is not";
  EXPECT_FLOAT_EQ(catBunny->skeletonResult->color.a, DisplayMatchingSchemeListItem::kFadedAlpha);

  // The room below takes no fingers while it is open; its close button hides it.
  AnimalBehaviour* cat = world->FindAnimalByID(baby->data.id - 1);
  GameDriver::Down(0, Screen(cat->transform().position() + eng::Vec3{0, 0.6f, 0}));
  game.Frames(2);
  EXPECT_NE(cat->state, AnimalState::Dragging);
  GameDriver::Up(0);
  game.Seconds(0.6);  // grown in
  game.Tap("SchemeCloseButton");
  game.Frames(2);
  EXPECT_FALSE(SchemeOpen());
}

}  // namespace
}  // namespace Pelkin
