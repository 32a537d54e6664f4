// Fingers in the real room: what a new finger reaches, how records are kept up to date and
// dropped, swipes, navigation buttons, beds, and the drag threshold.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "src/animals/animal_behaviour.h"
#include "src/app/game_driver.h"
#include "src/core/world/camera_movement.h"
#include "src/core/world/world.h"
#include "src/input/collideable.h"
#include "src/input/drag_threshold.h"
#include "src/input/input_manager.h"
#include "src/input/nav_btn.h"
#include "src/input/touch_receiver.h"
#include "src/input/touchable.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

using test::GameHarness;

// Drives scripted fingers through GameDriver and checks the InputManager's touch records, the
// camera and the objects that were hit. A test puts a finger down, moves or lifts it and then runs
// frames, so that the game can take the input in before the checks. TouchLog keeps the record
// pointers OnTouch hands it; they are shared with the manager, so a later read sees the current
// position and gesture, and the length of the list tells how often the receiver was called. The
// fixture enters and widens the room, Thing builds targets in it, and the last test needs no game.
class TouchLog : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "TouchLog"; }
  void OnTouch(const PelkTouchPtr& t) override { got.push_back(t); }
  std::vector<PelkTouchPtr> got;
};

class InputManagerTest : public ::testing::Test {
 protected:
  // The order matters: World::instance and the InputManager are read after EnterRoom, once the
  // room is up. The assertion is a fatal one, so if the manager is missing googletest skips the
  // test body instead of letting it use a null input.
  void SetUp() override {
    game.Launch();
    game.RunToMenu();
    game.EnterRoom();
    world = World::instance;
    input = game.Find("InputManager")->GetComponent<InputManager>();
    ASSERT_NE(input, nullptr);
    // Room to scroll both ways from the start.
    world->roomWidthLeft = world->roomWidthRight = 44;
  }
  float CameraX() const { return world->gameCamera->transform().position().x; }
  // The result holds for the camera's position at the moment of the call. Once the room has
  // scrolled, the same world point lies elsewhere on the screen, so the tests convert just before
  // they queue a Down or Move.
  eng::Vec2 ScreenOf(eng::Vec3 p) const { return world->gameCamera->WorldToScreen(p); }

  // A touchable object at a world point with a 2D circle of radius 0.5 and a handler that logs.
  TouchLog* Thing(eng::Vec3 at, TouchableTypes type, bool collideable = false) {
    eng::GameObject* o = eng::GameObject::Create("Thing");
    o->transform().SetLocalPosition(at);
    o->AddComponent<eng::CircleCollider2D>()->SetRadius(0.5f);
    auto* log = o->AddComponent<TouchLog>();
    auto* t = o->AddComponent<Touchable>();
    // Type and handler are in place before the frame below runs, so the Touchable has both when it
    // starts. Its myCollider is left unset; the bed test fills that in itself.
    t->type = type;
    t->handler = log;
    if (collideable) o->AddComponent<Collideable>();
    game.Frames(1);
    return log;
  }

  GameHarness game;
  World* world = nullptr;
  InputManager* input = nullptr;
};

TEST_F(InputManagerTest, EmptyFloorScrollsAnObjectTakesItsFingerAndAToyDoesBoth) {
  const eng::Vec2 floor{960, 900};
  GameDriver::Down(0, floor);
  game.Frames(1);
  ASSERT_EQ(input->touches.size(), 1u);
  const float start = CameraX();
  // 108 pixels correspond to one world unit here. The finger goes right, so the camera goes left
  // by that much, from start to start - 1.
  GameDriver::Move(0, {floor.x + 108, floor.y});
  game.Frames(2);  // the camera may read the record a frame after the input manager refreshed it
  EXPECT_NEAR(CameraX(), start - 1, 1e-3) << "the room follows the finger";
  GameDriver::Up(0);
  game.Frames(2);
  EXPECT_TRUE(input->touches.empty()) << "dropped one frame after the finger ended";

  // Read again because the floor drag has left the camera one unit further left; the item and its
  // finger are placed relative to the new position.
  const float cx = CameraX();
  TouchLog* item = Thing({cx - 3, 0, 1}, TouchableTypes::Item);
  GameDriver::Down(0, ScreenOf({cx - 3, 0, 1}));
  game.Frames(1);
  GameDriver::Move(0, ScreenOf({cx - 1, 0, 1}));
  game.Frames(1);
  // One entry after a Down and a Move shows that the receiver is called for the new finger and not
  // again for its movement. It follows the finger through the shared record instead.
  ASSERT_EQ(item->got.size(), 1u);
  EXPECT_NEAR(item->got[0]->pos.x, cx - 1, 1e-3) << "the receiver reads the record as it moves";
  EXPECT_FLOAT_EQ(CameraX(), cx) << "an object's finger does not scroll the room";
  GameDriver::Up(0);
  game.Frames(2);

  TouchLog* toy = Thing({cx + 3, 0, 1}, TouchableTypes::Toy, true);
  GameDriver::Down(0, ScreenOf({cx + 3, 0, 1}));
  game.Frames(1);
  // Both screen points are converted before the room has scrolled, so the finger travels exactly
  // one unit to the right and the camera should end at cx - 1.
  GameDriver::Move(0, ScreenOf({cx + 4, 0, 1}));
  game.Frames(2);
  EXPECT_EQ(toy->got.size(), 1u);
  EXPECT_NEAR(CameraX(), cx - 1, 1e-3) << "a toy scrolls the room too";
  GameDriver::Up(0);
  game.Frames(2);
}

TEST_F(InputManagerTest, ASwipeIsDecidedOnceFiftyMillisecondsAfterTheFingerCameDown) {
  struct Case {
    float earlyMove;  // world units within the first 50 ms
    bool swipe;
  };
  // The two cases lie on either side of the swipe limit: 0.3 units in 50 ms counts as a swipe, 0.1
  // does not.
  for (const Case c : {Case{0.3f, true}, Case{0.1f, false}}) {
    const float cx = CameraX();
    TouchLog* thing = Thing({cx, 0, 1}, TouchableTypes::Item);
    GameDriver::Down(0, ScreenOf({cx, 0, 1}));
    game.Frames(1);
    // A steady slide covering earlyMove in the first 50 ms (three frames at 1/60 s), then a long way.
    for (int i = 1; i <= 4; ++i) {
      // Each frame adds a third of earlyMove: for 0.3 the finger stands at 0.1, 0.2 and 0.3 after
      // three frames. The fourth step, to 0.4, keeps the same speed, so the outcome does not hang
      // on which frame the 50 ms run out in.
      GameDriver::Move(0, ScreenOf({cx + c.earlyMove * static_cast<float>(i) / 3, 0, 1}));
      game.Frames(1);
    }
    // This jump is far longer than either early slide. In the 0.1 case it must not turn the
    // gesture into a swipe, which shows that the decision is not taken again later.
    GameDriver::Move(0, ScreenOf({cx + 3, 0, 1}));
    game.Frames(2);
    ASSERT_EQ(thing->got.size(), 1u);
    const PelkTouch& t = *thing->got[0];
    EXPECT_TRUE(t.swipeTested);
    EXPECT_EQ(t.gesture == TouchGesture::Swipe, c.swipe) << c.earlyMove;
    if (c.swipe) {
      EXPECT_LT(t.swipeDirection.x, 0) << "the direction points against the movement";
    }
    GameDriver::Up(0);
    game.Frames(2);
    // An item's finger does not scroll the room, so the next case puts its object at the same
    // point. The old one has to go first or it could take that finger.
    eng::GameObject::Destroy(&thing->gameObject());
  }
}

TEST_F(InputManagerTest, TwoFingersAreTrackedApartAndAnOpenPopupPausesEverything) {
  GameDriver::Down(0, {400, 900});
  GameDriver::Down(1, {1500, 900});
  game.Frames(1);
  ASSERT_EQ(input->touches.size(), 2u);
  EXPECT_NE(input->touches[0]->touch.fingerId, input->touches[1]->touch.fingerId);

  world->popupActive = true;
  // Finger 1 was already held and finger 2 is new, so one popup frame covers both rules: no update
  // of an existing record and no new record. The queued move is not lost, as the check for 1400
  // after the popup closes shows.
  GameDriver::Move(1, {1400, 800});
  GameDriver::Down(2, {900, 900});
  game.Frames(1);
  EXPECT_EQ(input->touches.size(), 2u) << "no record while a popup is open";
  EXPECT_FLOAT_EQ(input->touches[1]->screenPos.x, 1500) << "held fingers are not updated meanwhile";
  world->popupActive = false;
  game.Frames(1);
  EXPECT_FLOAT_EQ(input->touches[1]->screenPos.x, 1400);
  for (int f : {0, 1, 2}) GameDriver::Up(f);
  game.Frames(2);
  EXPECT_TRUE(input->touches.empty());
}

TEST_F(InputManagerTest, ACancelledFingerEndsLikeALiftedOne) {
  GameDriver::Down(0, {900, 900});
  game.Frames(1);
  ASSERT_EQ(input->touches.size(), 1u);
  // This copy keeps the record alive after the manager has dropped it from its list, so finished()
  // can still be read below.
  PelkTouchPtr held = input->touches[0];
  eng::Input::QueueCancel(0);
  game.Frames(2);
  EXPECT_TRUE(held->finished());
  EXPECT_FALSE(world->camMovement->dragging);
  EXPECT_TRUE(input->touches.empty()) << "not kept beyond the frame after it ended";
}

// Two animals side by side at one depth at the front (nothing stands before them), standing still;
// a finger on the middle of `pick` (0 the puppy, 1 the cow) must carry that one and leave the other.
void ExpectTheFingerTakesOnlyThePickedOne(test::GameHarness& game, World& world, float cx, int pick) {
  AnimalBehaviour* puppy = test::AddGrownAnimal(AnimalTypes::puppy, cx, 0.4f);
  AnimalBehaviour* cow = test::AddGrownAnimal(AnimalTypes::cow, cx - 1.25f, 0.4f);
  ASSERT_TRUE(puppy && cow);
  // Both get the floor height for depth 0.4, so they differ in x alone, by 1.25 units. Depth
  // therefore cannot decide which of them the finger takes.
  puppy->transform().SetPosition({cx, world.GetYFromZ(0.4f), 0.4f});
  cow->transform().SetPosition({cx - 1.25f, world.GetYFromZ(0.4f), 0.4f});
  for (AnimalBehaviour* a : {puppy, cow}) a->SetState(AnimalState::Waiting);
  game.Frames(2);
  AnimalBehaviour* target = pick == 0 ? puppy : cow;
  AnimalBehaviour* other = pick == 0 ? cow : puppy;
  const auto screen = [&](eng::Vec3 p) { return world.gameCamera->WorldToScreen(p); };
  GameDriver::Down(0, screen(target->transform().position() + eng::Vec3{0, 0.6f, 0}));
  game.Frames(2);
  // The finger goes straight up from 0.6 to 2.5 above the animal, with x unchanged, so it does not
  // pass over the neighbour on its way.
  GameDriver::Move(0, screen(target->transform().position() + eng::Vec3{0, 2.5f, 0}));
  game.Frames(3);
  EXPECT_EQ(target->state, AnimalState::Dragging);
  EXPECT_NE(other->state, AnimalState::Dragging);
  GameDriver::Up(0);
  game.Frames(2);
}

TEST_F(InputManagerTest, AFingerOnTheLeftOfTwoAnimalsSideBySideTakesThatOneNotItsNeighbour) {
  ExpectTheFingerTakesOnlyThePickedOne(game, *world, CameraX(), 1);
}

TEST_F(InputManagerTest, AFingerOnTheRightOfTwoAnimalsSideBySideTakesThatOneNotItsNeighbour) {
  ExpectTheFingerTakesOnlyThePickedOne(game, *world, CameraX(), 0);
}

TEST_F(InputManagerTest, FingersLiftedWhileTheGamesListIsOpenEndAndHoldNothingAfterIt) {
  const float cx = CameraX();
  AnimalBehaviour* cow = test::AddGrownAnimal(AnimalTypes::cow, cx - 3, 1.5f);
  ASSERT_NE(cow, nullptr);
  game.Frames(2);
  eng::GameObject* nav = game.Find("NavRight");
  ASSERT_NE(nav, nullptr);
  GameDriver::Down(0, *GameDriver::ScreenPointOf(*nav));
  GameDriver::Down(1, ScreenOf(cow->transform().position() + eng::Vec3{0, 0.6f, 0}));
  game.Frames(2);
  ASSERT_EQ(cow->state, AnimalState::Dragging);
  ASSERT_EQ(input->touches.size(), 2u);
  // Records stand in the order the fingers came down, the arrow's first. The copies let the test
  // ask for finished() after the manager's list has been emptied.
  PelkTouchPtr navFinger = input->touches[0], cowFinger = input->touches[1];

  world->GamesOpen();
  game.Frames(1);
  // The fingers are lifted while the list is still open. If their ends were missed during that
  // time, the cow would stay in the dragging state and the arrow would stay pressed after
  // GamesClose.
  GameDriver::Up(0);
  GameDriver::Up(1);
  game.Frames(3);
  EXPECT_TRUE(navFinger->finished());
  EXPECT_TRUE(cowFinger->finished());
  EXPECT_TRUE(input->touches.empty());
  world->GamesClose();
  game.Frames(2);
  EXPECT_NE(cow->state, AnimalState::Dragging) << "let go, not left hanging in mid-air";
  EXPECT_FALSE(world->isDraggingAnimal);
  const float stopped = CameraX();
  // At the arrow's speed of 10 units a second, a button that was still held would move the camera
  // about 5 units in this time.
  game.Seconds(0.5);
  EXPECT_FLOAT_EQ(CameraX(), stopped) << "the navigation arrow does not scroll on by itself";

  // A new finger with the same id is a new finger: it carries nothing it did not touch.
  GameDriver::Down(1, {960, 900});
  game.Frames(1);
  // Finger id 1 carried the cow before. A long move from empty floor would drag the cow along if
  // anything were still tied to the id rather than to the finished record.
  GameDriver::Move(1, {700, 300});
  game.Frames(5);
  EXPECT_NE(cow->state, AnimalState::Dragging);
  GameDriver::Up(1);
  game.Frames(2);
}

TEST_F(InputManagerTest, HoldingANavigationButtonScrollsAtItsSpeedUntilTheRoomEnds) {
  eng::GameObject* right = game.Find("NavRight");
  ASSERT_NE(right, nullptr);
  EXPECT_FLOAT_EQ(right->GetComponent<NavBtn>()->speed, 10);
  const float start = CameraX();
  GameDriver::Down(0, *GameDriver::ScreenPointOf(*right));
  game.Seconds(1);
  // One frame of scrolling is 10 / 60, about 0.17 units, so the tolerance of 0.2 allows for being
  // one frame early or late.
  EXPECT_NEAR(CameraX(), start + 10, 0.2f);
  game.Seconds(5);
  // The camera's centre stops half a view's width before the wall: 5 * 16 / 9 is about 8.89, so
  // with the room widened to 44 it ends at about 35.11.
  EXPECT_FLOAT_EQ(CameraX(), world->roomWidthRight - 5.0f * 16 / 9) << "stops at the room's edge";
  GameDriver::Up(0);
  game.Frames(2);
  const float stopped = CameraX();
  game.Frames(10);
  EXPECT_FLOAT_EQ(CameraX(), stopped);
}

TEST_F(InputManagerTest, ABedCanBeHitOnlyWhileDecoratingOrWhileAnAnimalIsDragged) {
  const float cx = CameraX();
  TouchLog* bed = Thing({cx, 0, 1}, TouchableTypes::Bed);
  auto* touchable = bed->gameObject().GetComponent<Touchable>();
  // Thing does not set this field, and it is the collider whose enabled state the checks below
  // read. The frame after it lets the Touchable apply its rule.
  touchable->myCollider = bed->gameObject().GetComponent<eng::CircleCollider2D>();
  game.Frames(1);
  EXPECT_FALSE(touchable->myCollider->enabled());
  world->isDraggingAnimal = true;
  game.Frames(1);
  EXPECT_TRUE(touchable->myCollider->enabled());
  // The drag flag goes off in the same step as decorate mode comes on, so the next check rests on
  // decorate mode alone.
  world->isDraggingAnimal = false;
  world->decorateMode = true;
  game.Frames(1);
  EXPECT_TRUE(touchable->myCollider->enabled());
  EXPECT_TRUE(bed->got.empty());

  eng::GameObject* gone = eng::GameObject::Create("NoneThing");
  gone->AddComponent<Touchable>()->type = TouchableTypes::None;
  game.Frames(2);
  EXPECT_EQ(game.Find("NoneThing"), nullptr) << "type None removes its object when it starts";
}

TEST(DragThresholdTest, ScalesWithTheScreenDensityRoundingHalvesToEven) {
  struct Case {
    float dpi;
    int pixels;
  };
  // The base is 8 pixels at 100 dpi, so 150 dpi gives 12. The two halves are what tell the
  // rounding apart: 106.25 gives 8.5 and must become 8, while 118.75 gives 9.5 and must become 10.
  // Rounding halves up would make the first 9, and cutting off would make the second 9.
  for (const Case c : {Case{100, 8}, Case{400, 32}, Case{150, 12}, Case{106.25f, 8}, Case{118.75f, 10}, Case{50, 4}})
    EXPECT_EQ(DragThreshold::PixelsFor(c.dpi, 8, 100), c.pixels) << c.dpi;
}

}  // namespace
}  // namespace Pelkin
