// The care items on the room's in-game view, driven by a finger: the food box feeding grown
// animals, the milk bottle feeding newborns (its first-time offer included), and the speaker.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/keyframe_animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/mind_bubble.h"
#include "src/app/game_driver.h"
#include "src/care/item_food_box.h"
#include "src/care/item_milk_bottle.h"
#include "src/care/item_speaker.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/ui/tweens/ui_animated_button.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

using test::GameHarness;
using test::Played;

// Launches a game into the room and keeps raw pointers to the first egg, the food box and the milk
// bottle. The fixture never frees them: they belong to the running world. If an ASSERT in SetUp
// fails, googletest skips the test body, so the tests use the pointers without checking them
// again.
class CareItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LaunchIntoRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
    egg = world->babyAnimals.empty() ? nullptr : world->babyAnimals.front().Get();
    ASSERT_NE(egg, nullptr);
    box = world->uiFoodBox->GetComponent<ItemFoodBox>();
    bottle = world->milkBottle.Get();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(bottle, nullptr);
  }

  float CamX() const { return world->gameCamera->transform().position().x; }
  eng::Vec2 Screen(eng::Vec3 worldPoint) const { return world->gameCamera->WorldToScreen(worldPoint); }
  // An item's position is already in frame pixels, the units a finger uses, so it needs no camera
  // conversion. Animals stand in world units and have to go through Screen first.
  eng::Vec2 CentreOf(const ItemBehaviour& item) const {
    const eng::Vec3 p = item.position();
    return {p.x, p.y};
  }
  // An adult that has started before, standing still at (x, 1.5).
  AnimalBehaviour* Adult(AnimalTypes kind, float x) {
    AnimalBehaviour* a = test::AddGrownAnimal(kind, x, 1.5f);
    if (!a) return nullptr;
    // Values far beyond the few seconds a test plays, so that none of these timers changes the
    // animal's behaviour halfway through.
    a->adultHungerTime = 1e6f;
    a->trashTimer = 1e6f;
    a->waitTime = 100;
    return a;
  }
  // Aims 0.65 world units above the animal's position, at its body rather than its origin.
  eng::Vec2 OnAnimal(const AnimalBehaviour& a) const {
    return Screen(a.transform().position() + eng::Vec3{0, 0.65f, 0});
  }
  bool EggColliderOn() const { return egg->gameObject().GetComponent<eng::BoxCollider2D>()->enabled(); }
  // Ends the first egg's countdown and taps it open; the interstitial that follows is left up.
  void Hatch() {
    // One past the timer stored under this egg's id, so the countdown is over and not just at its
    // end.
    GameDriver::Clock(world->timersEggHatch[static_cast<size_t>(egg->data.id)] + 1);
    game.Frames(2);
    ASSERT_EQ(egg->state, AnimalBabyState::CanGrow);
    // Taps until the type changes, so the number of taps an egg needs is not fixed here. The 0.6 s
    // pause is left out after the tap that opens it: the caller gets control back at the moment of
    // hatching, which the four-second measurement relies on.
    while (egg->type == AnimalLifeTypes::Egg) {
      game.TapAt(Screen(egg->transform().position() + eng::Vec3{0, 0.6f, 0}));
      if (egg->type == AnimalLifeTypes::Egg) game.Seconds(0.6);
    }
  }

  GameHarness game;
  World* world = nullptr;
  AnimalBabyBehaviour* egg = nullptr;
  ItemFoodBox* box = nullptr;
  ItemMilkBottle* bottle = nullptr;
};

TEST_F(CareItemsTest, TheFoodBoxShowsWithAGrownAnimalAndFedToAWalkerThatStopsUnderItMakesItEat) {
  EXPECT_FALSE(world->uiFoodBox->activeSelf()) << "only an egg in the room";
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, CamX() + 3);
  game.Frames(2);
  ASSERT_TRUE(world->uiFoodBox->activeSelf());
  const eng::Vec3 home = box->initialPos;
  EXPECT_EQ(box->position(), home);

  cow->SetState(AnimalState::Walking);
  // Cleared just before the press, so the count of one Pop below belongs to this pick-up alone.
  SoundController::ClearHistory();
  GameDriver::Down(0, CentreOf(*box));
  game.Frames(1);
  EXPECT_EQ(box->state, ItemState::Dragging);
  EXPECT_EQ(Played(Sounds::Pop), 1u);
  EXPECT_FALSE(EggColliderOn()) << "eggs and newborns are out of the way while the box is held";

  // The point is taken while the cow is still walking. Only two frames follow, too few for it to
  // walk out from under the box before it is stopped.
  const eng::Vec2 over = OnAnimal(*cow);
  GameDriver::Move(0, over);
  game.Frames(2);
  EXPECT_NEAR(box->position().x, over.x, 1);
  EXPECT_NEAR(box->position().y, over.y, 1);
  EXPECT_EQ(cow->state, AnimalState::StopForFood) << "a walker stops under the box";
  EXPECT_EQ(box->animal.Get(), cow);

  GameDriver::Up(0);
  // An accepted meal hides the box and puts it home without a glide. It stays Hidden for as long
  // as the cow eats, so it cannot be dragged to another animal meanwhile.
  game.Frames(2);
  EXPECT_EQ(cow->state, AnimalState::Eating);
  EXPECT_EQ(box->state, ItemState::Hidden);
  EXPECT_EQ(box->position(), home) << "back home at once";
  EXPECT_TRUE(EggColliderOn());
  ASSERT_TRUE(game.RunUntil([cow] { return cow->state != AnimalState::Eating; }, 5));
  // One more frame, for the box to notice that the cow has stopped eating.
  game.Frames(1);
  EXPECT_EQ(box->state, ItemState::None) << "free again once the meal is over";
}

TEST_F(CareItemsTest, TheFoodBoxDroppedOnAnAnimalThatCannotEatOrOnNothingGlidesHome) {
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, CamX() + 3);
  game.Frames(2);
  const eng::Vec3 home = box->initialPos;
  struct Case {
    AnimalState state;  // the animal's; None: the box is dropped on the empty room
  };
  for (Case c :
       {Case{AnimalState::Eating}, Case{AnimalState::InBed}, Case{AnimalState::InToy}, Case{AnimalState::None}}) {
    // Each round starts from the same waiting cow. The state under test is then written straight
    // to the field, without SetState, because there is no bed, toy or meal behind it. For None the
    // cow simply stays Waiting, and that is what `before` holds.
    cow->SetState(AnimalState::Waiting);
    cow->waitTime = 100;
    if (c.state != AnimalState::None) cow->state = c.state;
    const AnimalState before = cow->state;
    GameDriver::Down(0, CentreOf(*box));
    game.Frames(1);
    // The empty spot is 2 units left of the camera and 3 up, while the cow stands 3 units to the
    // right, so the box meets no animal there.
    GameDriver::Move(0, c.state == AnimalState::None ? Screen({CamX() - 2, 3, 0}) : OnAnimal(*cow));
    game.Frames(2);
    GameDriver::Up(0);
    game.Frames(2);
    EXPECT_EQ(cow->state, before) << AnimalStateName(before);
    EXPECT_EQ(box->state, ItemState::Returning) << AnimalStateName(before);
    EXPECT_NE(box->position(), home) << "it glides, it does not jump";
    // The glide has to be finished within 1.05 s, and the next round needs the box at rest at home
    // to pick it up again.
    game.Seconds(1.05);
    EXPECT_EQ(box->state, ItemState::None) << AnimalStateName(before);
    EXPECT_EQ(box->position(), home) << AnimalStateName(before);
  }
}

TEST_F(CareItemsTest, OpeningTheGamesListCancelsADragOfTheFoodBox) {
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, CamX() + 3);
  game.Frames(2);
  GameDriver::Down(0, CentreOf(*box));
  game.Frames(1);
  GameDriver::Move(0, OnAnimal(*cow));
  game.Frames(2);
  ASSERT_EQ(box->state, ItemState::Dragging);
  world->GamesOpen();
  // Checked with no frame in between: GamesOpen itself must end the drag, let go of the touch and
  // turn the egg's collider back on.
  EXPECT_EQ(box->state, ItemState::Returning);
  EXPECT_EQ(box->touch, nullptr);
  EXPECT_TRUE(EggColliderOn());
  // The finger lifts only now, after the drag was cancelled over the cow. This late release must
  // not count as a drop, so the cow does not eat.
  GameDriver::Up(0);
  world->GamesClose();
  game.Frames(2);
  EXPECT_NE(cow->state, AnimalState::Eating);
}

TEST_F(CareItemsTest, TheFirstTimeANewbornNeedsTheBottleItComesAfterFourSecondsWithAFanfareLaterAtOnce) {
  EXPECT_EQ(bottle->showState, ShowState::Hide);
  EXPECT_FALSE(bottle->image->enabled());
  SoundController::ClearHistory();
  ASSERT_NO_FATAL_FAILURE(Hatch());
  // Taken as soon as Hatch returns; the four seconds are measured from here.
  const double hatched = eng::Time::time;
  EXPECT_EQ(bottle->showState, ShowState::Delay);
  EXPECT_FALSE(bottle->image->enabled());
  ASSERT_TRUE(game.RunUntil([this] { return bottle->showState == ShowState::Show; }, 6));
  EXPECT_NEAR(eng::Time::time - hatched, 4, 0.05);
  EXPECT_TRUE(bottle->image->enabled());
  EXPECT_TRUE(bottle->animator->enabled());
  EXPECT_TRUE(bottle->animator->IsInState("attention"));
  eng::GameObject* burst = world->gameCamera->gameObject().Find("StarBurst");
  ASSERT_NE(burst, nullptr) << "a star burst as a child of the room camera";
  EXPECT_GT(burst->transform().position().z, world->gameCamera->transform().position().z);
  EXPECT_EQ(Played(Sounds::BoxOpen), 1u);
  // Showing the bottle for the first time saves this flag. The tests below set it to 1 before
  // hatching to skip the delay and the fanfare.
  EXPECT_EQ(SavedData::GetInt(ItemMilkBottle::kTutorialKey, 0), 1);

  // Picked up, the bottle stops calling for attention.
  GameDriver::Down(0, CentreOf(*bottle));
  game.Frames(1);
  EXPECT_FALSE(bottle->animator->enabled());
  // The scale must be back at exactly 1, not left wherever the attention animation had brought it.
  EXPECT_EQ(bottle->transform().localScale(), eng::Vec3(1, 1, 1));
  GameDriver::Up(0);
  game.Frames(2);

  // Offered again later: at once and quietly.
  bottle->Hide();
  SoundController::ClearHistory();
  // With the flag now saved, the bottle has to be showing when this call returns, so no frame is
  // run before the checks.
  world->ActivateMilkBottleUI();
  EXPECT_EQ(bottle->showState, ShowState::Show);
  EXPECT_EQ(Played(Sounds::BoxOpen), 0u);
  EXPECT_FALSE(bottle->animator->enabled());
}

TEST_F(CareItemsTest, TheBottleFeedsAHungryNewbornHeldOverItForHalfASecondAndOnlyAHungryOne) {
  // Has to be saved before the egg hatches, since hatching is what offers the bottle.
  SavedData::SetInt(ItemMilkBottle::kTutorialKey, 1);
  ASSERT_NO_FATAL_FAILURE(Hatch());
  game.DismissInterstitial();
  AnimalBabyBehaviour* nb = egg;
  ASSERT_TRUE(game.RunUntil([nb] { return nb->status == AnimalBabyStatus::Hungry; }, 5));
  EXPECT_EQ(bottle->showState, ShowState::Show) << "offered at once";
  // The newborn stands where the bottle rests, so a drag begins over it.
  const eng::Vec3 under = world->gameCamera->ScreenToWorld(CentreOf(*bottle), 0);
  nb->transform().SetPosition({under.x, world->GetYFromZ(0), 0});
  game.Frames(1);

  SoundController::ClearHistory();
  GameDriver::Down(0, CentreOf(*bottle));
  game.Frames(1);
  EXPECT_EQ(bottle->state, ItemState::Dragging);
  EXPECT_EQ(Played(Sounds::Pop), 1u);
  // The finger never moves or lifts here. After 0.4 s the hold is still short of half a second;
  // another 0.15 s makes 0.55 s and the newborn is fed. The bottle then drops the touch by itself,
  // although the finger is still down.
  game.Seconds(0.4);
  EXPECT_EQ(nb->status, AnimalBabyStatus::Hungry) << "not yet";
  game.Seconds(0.15);
  EXPECT_EQ(nb->status, AnimalBabyStatus::Eat) << "held still for half a second, without lifting";
  EXPECT_EQ(nb->feedToGrowCounter, 1);
  EXPECT_EQ(bottle->state, ItemState::Returning);
  EXPECT_EQ(bottle->touch, nullptr);
  EXPECT_GE(bottle->holdTimer, ItemMilkBottle::kHoldToFeed) << "kept while over a newborn";
  GameDriver::Up(0);
  game.Frames(2);

  // Hungry again right after: a new drag beginning over it feeds it at once.
  nb->ChangeStatus(AnimalBabyStatus::Hungry);
  // The hold time kept from the first feeding is already long enough, so two frames do instead of
  // another half second.
  GameDriver::Down(0, CentreOf(*bottle));
  game.Frames(2);
  EXPECT_EQ(nb->status, AnimalBabyStatus::Eat);
  EXPECT_EQ(nb->feedToGrowCounter, 2);
  GameDriver::Up(0);
  game.Frames(2);

  // Away from newborns the hold time clears; dropped on a newborn that is eating, nothing happens.
  nb->transform().SetPosition({CamX(), world->GetYFromZ(1), 1});
  game.Frames(1);
  GameDriver::Down(0, CentreOf(*bottle));
  game.Frames(1);
  GameDriver::Move(0, Screen({CamX() + 2, 3, 0}));
  game.Frames(2);
  EXPECT_EQ(bottle->holdTimer, 0);
  EXPECT_EQ(bottle->state, ItemState::Dragging);
  GameDriver::Move(0, Screen(nb->transform().position() + eng::Vec3{0, 0.6f, 0}));
  // A single frame over the newborn and then the release: this tries the drop, not the hold. The
  // counter staying at 2 shows that a newborn still eating takes no second meal.
  game.Frames(1);
  GameDriver::Up(0);
  game.Frames(2);
  EXPECT_EQ(nb->status, AnimalBabyStatus::Eat);
  EXPECT_EQ(nb->feedToGrowCounter, 2);
  EXPECT_EQ(bottle->state, ItemState::Returning);
  game.Seconds(1.1);
  EXPECT_EQ(bottle->state, ItemState::None);
  EXPECT_EQ(bottle->position(), bottle->initialPos);
}

TEST_F(CareItemsTest, TheBottleStaysInTheHandOverAnEggOrAFedNewbornUntilItReachesAHungryOne) {
  SavedData::SetInt(ItemMilkBottle::kTutorialKey, 1);
  ASSERT_NO_FATAL_FAILURE(Hatch());
  game.DismissInterstitial();
  AnimalBabyBehaviour* nb = egg;
  ASSERT_TRUE(game.RunUntil([nb] { return nb->status == AnimalBabyStatus::Hungry; }, 5));
  test::AddEgg(AnimalTypes::cow);
  AnimalBabyBehaviour* second = world->babyAnimals.back().Get();
  ASSERT_NE(second, nb);
  game.Seconds(3);  // the camera has moved to the new egg
  // Both points are worked out after the camera has moved, because the same screen pixel falls on
  // another world position once it does. `corner` lies under the resting bottle, `away` well clear
  // of it.
  const eng::Vec3 corner = world->gameCamera->ScreenToWorld(CentreOf(*bottle), 0);
  const eng::Vec3 away = world->gameCamera->ScreenToWorld({960, 700}, 1);

  struct Case {
    const char* what;
    AnimalBabyBehaviour* inTheWay;
  };
  // The order matters: the egg's round ends by feeding `nb`, which makes it the newborn that has
  // just drunk in the second round. That round has no hungry newborn, so there only lifting the
  // finger ends the drag.
  for (const Case& c : {Case{"an egg", second}, Case{"a newborn that has just drunk", nb}}) {
    SCOPED_TRACE(c.what);
    AnimalBabyBehaviour* hungry = c.inTheWay == nb ? nullptr : nb;
    c.inTheWay->transform().SetPosition({corner.x, world->GetYFromZ(0), 0});
    if (hungry) hungry->transform().SetPosition({away.x, world->GetYFromZ(1), 1});
    game.Frames(1);
    GameDriver::Down(0, CentreOf(*bottle));
    game.Frames(1);
    game.Seconds(1);  // held over it twice the feeding time
    EXPECT_EQ(bottle->state, ItemState::Dragging) << "still in the hand";
    EXPECT_NE(bottle->touch, nullptr);
    EXPECT_EQ(bottle->holdTimer, 0) << "it does not count for the hold";
    if (hungry) {
      GameDriver::Move(0, Screen(hungry->transform().position() + eng::Vec3{0, 0.6f, 0}));
      // The hold starts from zero on reaching the hungry newborn, and 0.6 s is just over the half
      // second it takes. The second spent over the egg added nothing.
      game.Seconds(0.6);
      EXPECT_EQ(hungry->status, AnimalBabyStatus::Eat) << "fed by holding the bottle over it";
      EXPECT_EQ(bottle->state, ItemState::Returning);
    }
    GameDriver::Up(0);
    game.Frames(2);
    EXPECT_NE(bottle->state, ItemState::Dragging) << "lifting the finger lets go";
    // Gives the bottle time to glide home before the next round picks it up there.
    game.Seconds(1.2);
  }
  EXPECT_EQ(second->type, AnimalLifeTypes::Egg) << "the egg was never fed";
}

TEST_F(CareItemsTest, TheBottleDroppedOnAHungryNewbornsBubbleFeedsIt) {
  SavedData::SetInt(ItemMilkBottle::kTutorialKey, 1);
  ASSERT_NO_FATAL_FAILURE(Hatch());
  game.DismissInterstitial();
  AnimalBabyBehaviour* nb = egg;
  ASSERT_TRUE(game.RunUntil([nb] { return nb->status == AnimalBabyStatus::Hungry; }, 5));
  game.Seconds(0.5);  // the bubble has grown in
  MindBubble* bubble = nb->mindBubble.Get();
  ASSERT_TRUE(bubble && bubble->IsShowing());
  const eng::BoxCollider2D* tap = bubble->myCollider.Get();
  const float s = bubble->transform().lossyScale().x;
  // The middle of the bubble's tap area in world units: the collider's offset is local, so it is
  // scaled before being added to the position.
  const eng::Vec3 centre = bubble->transform().position() + eng::Vec3{tap->offset().x * s, tap->offset().y * s, 0};
  // The probe under the bottle must miss the newborn's own tap area.
  const auto* body = nb->gameObject().GetComponent<eng::BoxCollider2D>();
  // The top edge of the newborn's own collider. With an offset of 0.5, a height of 1 and a scale
  // of 2, for example, it would lie (0.5 + 0.5) * 2 = 2 above the position. The probe's lower
  // edge, half its size under the bubble's centre, must stay above this, or the feeding could come
  // from the body and prove nothing about the bubble.
  const float bodyTop =
      nb->transform().position().y + (body->offset().y + body->size().y / 2) * nb->transform().lossyScale().y;
  ASSERT_GT(centre.y - ItemMilkBottle::kProbeSize / 2, bodyTop);

  GameDriver::Down(0, CentreOf(*bottle));
  game.Frames(1);
  GameDriver::Move(0, Screen(centre));
  // One frame is far shorter than the hold, so the meal can only come from letting go over the
  // bubble.
  game.Frames(1);
  GameDriver::Up(0);
  game.Frames(2);
  EXPECT_EQ(nb->status, AnimalBabyStatus::Eat);
  EXPECT_EQ(nb->feedToGrowCounter, 1);
}

TEST_F(CareItemsTest, TheSpeakerClicksCheersAndStaysPressedWhileTheFingerIsDown) {
  eng::GameObject* speakerObj = game.Find("Speaker");
  ASSERT_NE(speakerObj, nullptr);
  auto* speaker = speakerObj->GetComponent<ItemSpeaker>();
  ASSERT_NE(speaker, nullptr);
  SoundController::ClearHistory();
  GameDriver::Down(0, CentreOf(*speaker));
  // Click and cheer are both expected while the finger is still down: the speaker acts on the
  // press, not on the release.
  game.Frames(1);
  EXPECT_EQ(Played(Sounds::ButtonClick), 1u);
  EXPECT_EQ(Played(Sounds::AnimalYaaYY), 1u) << "its configured action";
  EXPECT_TRUE(speaker->btn->clicked);
  game.Frames(5);
  EXPECT_TRUE(speaker->btn->clicked);
  GameDriver::Up(0);
  game.Frames(2);
  EXPECT_FALSE(speaker->btn->clicked);
  EXPECT_EQ(speaker->touch, nullptr);
  // The history was cleared only before the press, so a count still at one shows that neither
  // holding nor lifting the finger cheers again.
  EXPECT_EQ(Played(Sounds::AnimalYaaYY), 1u);
}

}  // namespace
}  // namespace Pelkin
