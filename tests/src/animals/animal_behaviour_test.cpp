// Grown animals in the real room: the first-start greeting, walking and waiting, being picked up,
// dragged, dropped and thrown, which states a finger cannot pick up from, and bumping into each
// other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/platform/files.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animation_track.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/app/game_driver.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/ui/dev/dev_spawn_panel.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

using test::GameHarness;
using test::PlayingOn;

using test::Played;

// Each test gets a harness and a room of its own. `world` is taken once the room is entered, so it
// belongs to that one launch.
class AnimalBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LaunchIntoRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
  }

  // Spawns through the developer panel and returns the last entry of world->animals, which relies
  // on the new animal being appended there.
  AnimalBehaviour* Spawn(AnimalTypes kind, bool seenBefore = false) {
    // This has to be stored before the spawn: animalId is still the id the new animal is about to
    // take, and its start decides by this key whether to greet.
    if (seenBefore) SavedData::SetInt(AnimalBehaviour::FirstTimeKey(world->animalId), 1);
    const size_t before = world->animals.size();
    DevSpawnPanel::SpawnAdult(kind);
    EXPECT_EQ(world->animals.size(), before + 1);
    return world->animals.back().Get();
  }
  // Name of what plays now on a track of the animal's skeleton ("" for nothing).
  eng::Vec2 ScreenOf(const AnimalBehaviour& a, float lift = 0.6f) const {
    // `lift` is in world units above the animal's base. The default 0.6 is the height of its
    // body's centre, the same offset its 2D circle has in the slide test.
    return world->gameCamera->WorldToScreen(a.transform().position() + eng::Vec3{0, lift, 0});
  }
  bool RunUntilState(AnimalBehaviour* a, AnimalState s, double seconds) {
    return game.RunUntil([a, s] { return a->state == s; }, seconds);
  }
  // Moves the animal to the floor at depth z. State, wait time and velocity stay as they were, so
  // a test that needs it to stand still sets those as well.
  void Place(AnimalBehaviour* a, float x, float z) {
    a->transform().SetPosition({x, world->GetYFromZ(z), z});
  }

  GameHarness game;
  World* world = nullptr;
};

// The spawn leaves the first-time key unset, so the animal greets; the key must read 1 right after
// that, which is what keeps a later start from greeting again.
TEST_F(AnimalBehaviourTest, AFirstTimeAnimalGreetsInLoveForTwoSecondsThenWaitsAndOnlyOnce) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy);
  EXPECT_EQ(cat->data.type, AnimalTypes::puppy);
  EXPECT_EQ(cat->data.lifeType, AnimalLifeTypes::Adult);
  EXPECT_EQ(cat->state, AnimalState::ShowAffection);
  EXPECT_EQ(SavedData::GetInt(AnimalBehaviour::FirstTimeKey(cat->data.id), 0), 1);
  game.Frames(1);
  EXPECT_EQ(PlayingOn(*cat, AnimationTrack::Emotion), "InLove");
  EXPECT_FLOAT_EQ(cat->transform().position().y, world->GetYFromZ(1.5f)) << "stands on the floor";

  // One frame has already run, so 1.9 s stops just short of the two seconds and the further 0.2 s
  // goes just past them.
  game.Seconds(1.9);
  EXPECT_EQ(cat->state, AnimalState::ShowAffection);
  game.Seconds(0.2);
  EXPECT_EQ(cat->state, AnimalState::Waiting);

  // An animal whose id has started before waits at once.
  AnimalBehaviour* bunny = Spawn(AnimalTypes::bunny, /*seenBefore=*/true);
  EXPECT_EQ(bunny->state, AnimalState::Waiting);
}

TEST_F(AnimalBehaviourTest, WalksWithTheWalkCycleFacingItsDestinationArrivesAndWaitsAgain) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  ASSERT_TRUE(RunUntilState(cat, AnimalState::Walking, 4)) << "waits 1 to 3 seconds";
  // Follow walks until one ends in Waiting; each walk faces the side its destination lies on.
  bool arrived = false, lastWalkLeft = false;
  // A walk may lead straight into another one instead of a wait, so up to six are followed, and
  // each is checked for its facing and its end point.
  for (int walk = 0; walk < 6 && !arrived; ++walk) {
    // A copy, because the animal overwrites its destination when it sets off again. It is a point
    // on the floor: x is world x and y is world z.
    const eng::Vec2 dest = cat->destination;
    const float startX = cat->transform().position().x;
    lastWalkLeft = dest.x < startX;
    game.Frames(2);
    EXPECT_EQ(PlayingOn(*cat, AnimationTrack::Movement), dest.x < startX ? "WalkLeft" : "WalkRight");
    EXPECT_EQ(PlayingOn(*cat, AnimationTrack::Emotion), "Neutral");
    // Watching the state alone would miss a walk that is followed at once by the next one, as the
    // state then stays Walking; a changed destination marks that case.
    ASSERT_TRUE(game.RunUntil([&] { return cat->state != AnimalState::Walking || !(cat->destination == dest); }, 60));
    const eng::Vec3 p = cat->transform().position();
    EXPECT_LE(std::hypot(p.x - dest.x, p.z - dest.y), 0.35f) << "walk " << walk << " ended at its destination" << " p " << p.x << "," << p.y << "," << p.z << " dest " << dest.x << "," << dest.y << " v " << cat->rb->velocity().Length() << " state " << (int)cat->state;
    arrived = cat->state == AnimalState::Waiting;
  }
  ASSERT_TRUE(arrived);
  EXPECT_TRUE(cat->rb->isKinematic) << "stands still while waiting";
  // A track that was reset still has an entry, named "<empty>". PlayingOn gives "" for a track
  // with nothing on it, so the two can be told apart.
  EXPECT_EQ(PlayingOn(*cat, AnimationTrack::Movement), "<empty>") << "the movement track is reset";
  game.Frames(30);
  // Facing left is a mirrored skeleton: the root bone's x scale is negative. It is read from the
  // bone because the movement track no longer names a direction.
  auto mirrored = [cat] { return cat->skeletonAnimation->skeleton()->FindBone("root")->scaleX < 0; };
  EXPECT_EQ(mirrored(), lastWalkLeft) << "it still faces the way it walked";
  // Both ways, whatever the walks above drew: waiting keeps the facing of the walk before it.
  for (const bool left : {true, false, true}) {
    // Playing the walk cycle directly gives a known facing without waiting for a random
    // destination. The order left, right, left covers a change in both directions.
    cat->animController()->PlayAni(left ? cat->animList()->WalkLeft : cat->animList()->WalkRight, true);
    game.Frames(5);
    cat->SetState(AnimalState::Waiting);
    game.Frames(30);
    EXPECT_EQ(mirrored(), left) << (left ? "left" : "right");
  }
}

TEST_F(AnimalBehaviourTest, AFingerPicksItUpWithASurprisedFaceDragsItAndLettingGoDropsItToTheFloor) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  game.Frames(2);
  // Pick-up and drop are counted from here on, so sounds from entering the room or from the spawn
  // cannot add to the expected single plays.
  SoundController::ClearHistory();
  GameDriver::Down(0, ScreenOf(*cat));
  game.Frames(1);
  EXPECT_EQ(cat->state, AnimalState::Dragging);
  EXPECT_TRUE(world->isDraggingAnimal);
  EXPECT_EQ(world->draggingAnimal.Get(), cat);
  EXPECT_EQ(Played(Sounds::AnimalPickup), 1u);
  EXPECT_EQ(PlayingOn(*cat, AnimationTrack::Emotion), "Surprise");
  EXPECT_EQ(PlayingOn(*cat, AnimationTrack::Movement), "InTheAir");

  // It hangs half a unit below the finger.
  const eng::Vec2 up{960, 300};
  GameDriver::Move(0, up);
  game.Seconds(1);
  // A screen point has no depth of its own, so the finger is projected onto the plane at the
  // animal's depth before the two positions are compared.
  const eng::Vec3 finger = world->gameCamera->ScreenToWorld(up, cat->transform().position().z);
  EXPECT_NEAR(cat->transform().position().x, finger.x, 0.05f);
  EXPECT_NEAR(cat->transform().position().y, finger.y - 0.5f, 0.05f);

  GameDriver::Up(0);
  game.Frames(2);  // the release is read on the frame after the input manager saw it, at the latest
  EXPECT_EQ(cat->state, AnimalState::GetBackUp);
  EXPECT_EQ(cat->interact_type, InteractionTypes::Drop);
  EXPECT_FALSE(world->isDraggingAnimal);
  EXPECT_EQ(world->draggingAnimal.Get(), nullptr);
  ASSERT_TRUE(RunUntilState(cat, AnimalState::Walking, 5)) << "lands and walks on";
  EXPECT_EQ(Played(Sounds::AnimalDrop), 1u);
  EXPECT_NE(game.Find("Poof"), nullptr) << "a puff where it lands";
  const eng::Vec3 p = cat->transform().position();
  EXPECT_NEAR(p.y, world->GetYFromZ(p.z), 0.1f) << "back on the floor";
}

// A window at a low frame rate often sees the press and the first slide of a quick drag in one
// frame: the animal under the point where the finger came down is still the one taken.
TEST_F(AnimalBehaviourTest, AFingerThatSlidesOnBeforeTheFrameRunsStillTakesTheWalkingAnimalItPressed) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  ASSERT_TRUE(RunUntilState(cat, AnimalState::Walking, 4));
  game.Frames(10);
  // Taken before the press, since the animal is walking and its place on the screen changes with
  // the frames.
  const eng::Vec2 pressed = ScreenOf(*cat);
  // A drag that takes no animal scrolls the room, so an unchanged camera shows that the slide was
  // not read as a scroll.
  const float camX = world->gameCamera->transform().position().x;
  GameDriver::Down(0, pressed);
  // Press and slide are both queued before a frame runs. Screen y grows downwards, so -260 puts
  // the finger well above the animal by the time the game looks.
  GameDriver::Move(0, pressed + eng::Vec2{0, -260});
  game.Frames(1);
  EXPECT_EQ(cat->state, AnimalState::Dragging);
  EXPECT_EQ(world->draggingAnimal.Get(), cat);
  EXPECT_FLOAT_EQ(world->gameCamera->transform().position().x, camX) << "the room did not scroll";
  game.Frames(5);
  const eng::Vec3 finger = world->gameCamera->ScreenToWorld(pressed + eng::Vec2{0, -260}, cat->transform().position().z);
  // The tolerance is wider than in the plain drag test because the body has had just a few frames
  // to catch up with the finger.
  EXPECT_NEAR(cat->transform().position().x, finger.x, 0.3f) << "it follows the finger";
  GameDriver::Up(0);
  game.Frames(2);
  EXPECT_FALSE(world->isDraggingAnimal);
}

// Compares the body's velocity just before and just after the release, once with a pull beyond the
// limit and once with a gentle one.
TEST_F(AnimalBehaviourTest, AThrowLeavesTheHandAtMostTwelveUnitsPerSecondInTheSameDirection) {
  struct Case {
    float fingerDx;  // reference pixels the finger jumps in the last frame
    bool limited;
  };
  for (const Case& c : {Case{900, true}, Case{20, false}}) {
    // The second case goes on with the animal of the first, so the test ends by waiting until it
    // walks again.
    AnimalBehaviour* cat = world->animals.empty() ? Spawn(AnimalTypes::puppy, true) : world->animals[0].Get();
    Place(cat, world->gameCamera->transform().position().x - 3, 1.5f);
    game.Frames(2);
    const eng::Vec2 at = ScreenOf(*cat, 2);
    GameDriver::Down(0, ScreenOf(*cat));
    game.Frames(1);
    ASSERT_EQ(cat->state, AnimalState::Dragging);
    GameDriver::Move(0, at);
    // The pause lets the body come to rest under the finger, so the speed measured later comes
    // from the last jump and not from the lift.
    game.Seconds(0.5);  // held still at `at`
    GameDriver::Move(0, {at.x + c.fingerDx, at.y});
    game.Frames(3);  // a physics step has pulled towards the finger's new place
    const eng::Vec3 before = cat->rb->velocity();
    GameDriver::Up(0);
    // Stops at the first frame after the release, before the fall has had time to change the
    // velocity that is compared.
    game.RunUntil([cat] { return cat->state != AnimalState::Dragging; }, 0.1);
    ASSERT_EQ(cat->state, AnimalState::GetBackUp);
    const eng::Vec3 after = cat->rb->velocity();
    if (c.limited) {
      EXPECT_GT(before.Length(), 12) << "the finger outran the limit";
      EXPECT_NEAR(after.Length(), 12, 1e-3f);
    } else {
      EXPECT_LT(after.Length(), 12);
    }
    // The cross product of parallel vectors is 0. A pull of (16, 12), length 20, would be cut to
    // (9.6, 7.2), length 12, and 9.6 * 12 - 7.2 * 16 = 0. The opposite direction would pass too,
    // so the sign of x is checked next.
    EXPECT_NEAR(after.x * before.y - after.y * before.x, 0, 1e-2f) << "same direction";
    EXPECT_GT(after.x, 0);
    ASSERT_TRUE(RunUntilState(cat, AnimalState::Walking, 5));
  }
}

TEST_F(AnimalBehaviourTest, ATapAnywhereOnItDropsItWhereItStandsInsteadOfFlingingIt) {
  // The body hangs half a unit below the finger: a tap on its head leaves it far below the finger's
  // point, a tap on its feet above it. Either way the finger never moved, so nothing is thrown.
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  // With the body held half a unit below the finger, a press at 1.6 pulls it towards 1.1 above
  // where it stands, and one at 0.1 towards 0.4 below.
  for (float lift : {0.1f, 0.6f, 1.2f, 1.6f}) {
    SCOPED_TRACE(lift);
    Place(cat, world->gameCamera->transform().position().x - 2, 1.5f);
    game.Frames(2);
    const eng::Vec3 start = cat->transform().position();
    GameDriver::Down(0, ScreenOf(*cat, lift));
    game.Frames(1);
    ASSERT_EQ(cat->state, AnimalState::Dragging);
    game.Frames(1);
    GameDriver::Up(0);
    game.RunUntil([cat] { return cat->state != AnimalState::Dragging; }, 0.1);
    ASSERT_EQ(cat->state, AnimalState::GetBackUp);
    // The body may be moving towards its place under the finger when it is let go; that speed must
    // not be handed on as a throw.
    EXPECT_LT(cat->rb->velocity().Length(), 0.5f) << "let go at rest";
    float highest = cat->transform().position().y;
    ASSERT_TRUE(game.RunUntil([&] {
      // The condition runs once per frame, so it also records the peak of the flight. The end
      // position alone would not show a hop in between.
      highest = std::max(highest, cat->transform().position().y);
      return cat->state == AnimalState::Walking;
    }, 5));
    EXPECT_LT(highest - start.y, 1.2f) << "not thrown up";
    EXPECT_NEAR(cat->transform().position().x, start.x, 0.5f) << "lands where it was tapped";
  }
}

TEST_F(AnimalBehaviourTest, FlungDraggedOrPushedAnimalsStayInsideTheWallsAndOnTheFloor) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  game.Frames(2);
  const float innerWall = world->roomWidthRight - 1.5f;  // where the side walls meet the back wall
  // Checks the base of the animal against the walls, the floor's depth and the floor's height
  // there. The small slacks allow for physics contact, and `what` names the failing case.
  auto expectInside = [&](const char* what) {
    const eng::Vec3 p = cat->transform().position();
    EXPECT_GE(p.x, -innerWall) << what;
    EXPECT_LE(p.x, innerWall) << what;
    EXPECT_GE(p.z, -0.05f) << what << ": not off the front of the floor";
    EXPECT_LE(p.z, 5) << what;
    EXPECT_GE(p.y, world->GetYFromZ(p.z) - 0.1f) << what << ": not sunk into the floor";
    // World bounds do not show whether the animal can be seen, so its base is projected too; 1080
    // is the bottom edge of the reference screen.
    const eng::Vec2 feet = world->gameCamera->WorldToScreen(p);
    EXPECT_LE(feet.y, 1080) << what << ": its feet show";
  };

  // Thrown as hard as a finger can, every way, from near the wall it is thrown at.
  struct Fling {
    const char* name;
    float startX;      // world x, near the camera's clamp on that side
    eng::Vec2 flick;   // reference pixels the finger jumps in its last frame
  };
  const Fling flings[] = {{"left", -8, {-900, 0}},        {"right", 8, {900, 0}},
                          {"down-left", -8, {-700, 600}}, {"down-right", 8, {700, 600}},
                          {"up-right", 8, {600, -900}},   {"down", 0, {0, 900}}};
  for (const Fling& f : flings) {
    // The camera moves first, because the press point is computed from the camera and must lie on
    // the screen.
    world->MoveCameraTo(f.startX);
    Place(cat, f.startX, 1);
    cat->SetState(AnimalState::Waiting);
    // A long wait keeps the animal from setting off between placing it and the press.
    cat->waitTime = 100;
    game.Frames(2);
    const eng::Vec2 at = ScreenOf(*cat, 2);
    GameDriver::Down(0, ScreenOf(*cat));
    game.Frames(1);
    ASSERT_EQ(cat->state, AnimalState::Dragging) << f.name;
    GameDriver::Move(0, at);
    game.Seconds(0.3);
    GameDriver::Move(0, {at.x + f.flick.x, at.y + f.flick.y});
    game.Frames(3);
    GameDriver::Up(0);
    ASSERT_TRUE(RunUntilState(cat, AnimalState::Walking, 8)) << f.name << ": lands and walks on";
    // It walks for another second before the check, so a landing spot from which it would stray
    // out of bounds shows up too.
    game.Seconds(1);
    expectInside(f.name);
  }

  // Held at the screen's edge while the room scrolls to its end, and let go there.
  world->MoveCameraTo(0);
  Place(cat, 0, 1.5f);
  cat->SetState(AnimalState::Waiting);
  game.Frames(2);
  GameDriver::Down(0, ScreenOf(*cat));
  game.Frames(1);
  // 1919 is the last column of the 1920 wide reference screen, deep in the band that scrolls the
  // room, so the animal is carried along to the room's end.
  GameDriver::Move(0, {1919, 700});
  game.Seconds(2);
  // Stricter than the check after landing: while held, the animal has to stay half a unit clear of
  // the wall.
  EXPECT_LE(cat->transform().position().x, innerWall - 0.5f) << "the finger holds it inside the wall";
  GameDriver::Up(0);
  ASSERT_TRUE(RunUntilState(cat, AnimalState::Walking, 8));
  expectInside("let go at the edge");

  // Pushed towards the front, as by a crowd: it stops at the floor's front edge.
  Place(cat, 0, 0.5f);
  cat->SetState(AnimalState::Walking);
  // A walker that is held up may stop or pick another way, so state and destination are set again
  // before each of the 180 frames. Depth -5 lies in front of the floor, whose front edge is at 0,
  // which keeps the push going.
  for (int i = 0; i < 180; ++i) {
    if (cat->state != AnimalState::Walking) cat->SetState(AnimalState::Walking);
    cat->destination = {0, -5};
    game.Frames(1);
  }
  expectInside("pushed to the front");
}

TEST_F(AnimalBehaviourTest, DraggingNearTheRightScreenEdgeScrollsTheRoom) {
  // Widened so that the camera has room to travel; in a narrow room it could reach its end within
  // the second and show a lower speed.
  world->roomWidthLeft = world->roomWidthRight = 40;
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  game.Frames(2);
  const float camX = world->gameCamera->transform().position().x;
  GameDriver::Down(0, ScreenOf(*cat));
  game.Frames(1);
  // 64 pixels from the right edge is half of a 128 pixel band. At 8 units per second, one second
  // of holding moves the camera by 8.
  GameDriver::Move(0, {1920 - 64, 500});
  game.Seconds(1);
  // Half way into the edge band: 8 units per second.
  EXPECT_NEAR(world->gameCamera->transform().position().x - camX, 8, 0.5f);
  GameDriver::Up(0);
  game.Frames(1);
}

TEST_F(AnimalBehaviourTest, AFingerDoesNotPickUpAnAnimalThatIsBusy) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy);
  game.Frames(1);
  ASSERT_EQ(cat->state, AnimalState::ShowAffection);
  for (AnimalState busy : {AnimalState::ShowAffection, AnimalState::Eating, AnimalState::InToy, AnimalState::InBed,
                           AnimalState::Pooping, AnimalState::StopForFood, AnimalState::PhysicsTakeOver}) {
    // Assigned directly instead of through SetState, so the animal takes on the state without a
    // real toy, bed or food. The fresh timer and the 10 s wait keep it from running out during the
    // press.
    cat->state = busy;
    cat->timer = 0;
    cat->waitTime = 10;
    // This state ends once the body is at rest, so it gets a slow drift; gravity is off so that
    // nothing else changes the motion.
    if (busy == AnimalState::PhysicsTakeOver) {  // still tumbling
      cat->rb->isKinematic = false;
      cat->rb->useGravity = false;
      cat->rb->SetVelocity({0.5f, 0, 0});
    }
    GameDriver::Down(0, ScreenOf(*cat));
    game.Frames(1);
    EXPECT_NE(cat->state, AnimalState::Dragging) << AnimalStateName(busy);
    EXPECT_FALSE(world->isDraggingAnimal) << AnimalStateName(busy);
    // The finger is lifted and the frames run so that the next round begins with a new press, not
    // with one still held.
    GameDriver::Up(0);
    game.Frames(2);
  }
  // Waiting is not busy.
  cat->SetState(AnimalState::Waiting);
  cat->waitTime = 10;
  GameDriver::Down(0, ScreenOf(*cat));
  game.Frames(1);
  EXPECT_EQ(cat->state, AnimalState::Dragging);
  GameDriver::Up(0);
  game.Frames(1);
}

TEST_F(AnimalBehaviourTest, DraggingOneAnimalIntoAnotherGivesBothACollisionFace) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  AnimalBehaviour* cow = Spawn(AnimalTypes::cow, true);
  // Positions are relative to the camera so that both animals are on the screen, four units apart,
  // and can be reached by the finger.
  const float cx = world->gameCamera->transform().position().x;
  Place(cat, cx - 3, 1.5f);
  Place(cow, cx + 1, 1.5f);
  game.Frames(2);
  cow->waitTime = 100;  // stays put
  AnimalAnimationsList* cowList = cow->animList();
  // Sad is not among the faces a bump can give, so a later change to one of those must come from
  // the collision.
  cow->animController()->PlayAni(cowList->Sad, true);
  cat->animController()->PlayAni(cat->animList()->Sad, true);
  game.Frames(1);
  ASSERT_EQ(PlayingOn(*cow, AnimationTrack::Emotion), "Sad");

  const auto bumpFace = [](const std::string& n) {
    return n == "Happy" || n == "Surprise" || n == "EyesClose" || n == "TongueEyes";
  };
  const eng::Vec2 from = ScreenOf(*cat), to = ScreenOf(*cow);
  GameDriver::Down(0, from);
  game.Frames(1);
  ASSERT_EQ(cat->state, AnimalState::Dragging);
  bool bumped = false;
  for (int i = 1; i <= 60 && !bumped; ++i) {
    // The finger crosses in 60 equal steps at constant height, so step 30 is half way. One big
    // jump could carry the body past the other without a contact.
    GameDriver::Move(0, {from.x + (to.x - from.x) * i / 60, from.y});
    game.Frames(1);
    bumped = bumpFace(PlayingOn(*cow, AnimationTrack::Emotion));
  }
  EXPECT_TRUE(bumped) << "the cow shows a collision emotion";
  EXPECT_TRUE(bumpFace(PlayingOn(*cat, AnimationTrack::Emotion))) << PlayingOn(*cat, AnimationTrack::Emotion);
  GameDriver::Up(0);
  game.Frames(1);
}

// Calls BeginCommunication with chosen angles, so the limits are tested exactly, without steering
// two bodies into each other.
TEST_F(AnimalBehaviourTest, OnlyAnimalsOneBehindTheOtherBumpWithoutTalking) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  AnimalBehaviour* cow = Spawn(AnimalTypes::cow, true);
  game.Frames(1);
  struct Case {
    float angle;
    bool bump;  // else side by side: they talk
  };
  // The values sit on and beside the limits: 29.9 still talks while 30 bumps, and 150 still bumps
  // while 170 talks.
  for (const Case& c : {Case{10, false}, Case{29.9f, false}, Case{30, true}, Case{90, true}, Case{150, true},
                        Case{170, false}}) {
    for (AnimalBehaviour* a : {cat, cow}) {
      // Brings both back from the talk an earlier case may have started, and the Sad face below
      // makes a new emotion visible.
      a->SetState(AnimalState::Waiting);
      a->waitTime = 100;
      a->animController()->PlayAni(a->animList()->Sad, true);
    }
    // Without this a dialog left from the case before would fail the check that a bump starts
    // none.
    cat->dialog.reset();
    cat->BeginCommunication(*cat, *cow, c.angle);
    if (c.bump) {
      EXPECT_NE(PlayingOn(*cow, AnimationTrack::Emotion), "Sad") << c.angle;
      EXPECT_NE(PlayingOn(*cat, AnimationTrack::Emotion), "Sad") << c.angle;
      EXPECT_FALSE(cat->dialog) << c.angle;
      EXPECT_EQ(cat->state, AnimalState::Waiting) << c.angle;
    } else {
      ASSERT_TRUE(cat->dialog) << c.angle;
      EXPECT_EQ(cat->dialog->state, AnimalDialogState::InProgress) << c.angle;
      EXPECT_EQ(cat->state, AnimalState::Talking) << c.angle;
      EXPECT_EQ(cow->state, AnimalState::Talking) << c.angle;
      // Below 30 degrees the other stands to the right, above 150 to the left.
      EXPECT_EQ(cat->dialog->animalLeft.Get(), c.angle < 30 ? cat : cow) << c.angle;
    }
  }
}

TEST_F(AnimalBehaviourTest, WalkersMeetingOneBehindTheOtherBumpUnlessTheyStillIgnoreEachOther) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  AnimalBehaviour* cow = Spawn(AnimalTypes::cow, true);
  const float cx = world->gameCamera->transform().position().x;
  const auto bumpFace = [](const std::string& n) {
    return n == "Happy" || n == "Surprise" || n == "EyesClose" || n == "TongueEyes";
  };
  // With 10 s left on the timer the meeting must pass unnoticed; with -1 the timer has run out and
  // the same meeting must cause a bump.
  for (float ignoreFor : {10.0f, -1.0f}) {
    // Twelve units apart for three frames, so a contact from the round before has ended and the
    // next one counts as new.
    Place(cat, cx - 6, 1);
    Place(cow, cx + 6, 2);
    game.Frames(3);
    for (AnimalBehaviour* a : {cat, cow}) {
      a->SetState(AnimalState::Walking);
      a->ignoreCollisionTimer = ignoreFor;
      a->animController()->PlayAni(a->animList()->Sad, true);
    }
    // One a unit behind the other: about 90 degrees from the x axis.
    Place(cat, cx, 1);
    Place(cow, cx, 2);
    // A slow walker held up by the other picks a new way (and face) on a later step: look at
    // every frame.
    bool catBumped = false, cowBumped = false;
    // The flags keep a bump face seen in any of the four frames, even if another face has replaced
    // it by the last one.
    for (int f = 0; f < 4; ++f) {
      game.Frames(1);
      catBumped = catBumped || bumpFace(PlayingOn(*cat, AnimationTrack::Emotion));
      cowBumped = cowBumped || bumpFace(PlayingOn(*cow, AnimationTrack::Emotion));
    }
    EXPECT_EQ(catBumped, ignoreFor <= 0) << ignoreFor;
    EXPECT_EQ(cowBumped, ignoreFor <= 0) << ignoreFor;
  }
}

TEST_F(AnimalBehaviourTest, AfterAToyThrewItAboutItTurnsUprightOnceAtRestAndWalksOn) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  game.Frames(1);
  // Sets up by hand what a toy leaves behind: ragdoll material, free rotation, a tilt of 40
  // degrees. Zero velocity makes it count as at rest straight away.
  cat->EnableRagdoll();
  cat->EnableRotation();
  EXPECT_EQ(cat->myCollider->material, cat->pMatRagdoll);
  cat->transform().SetRotation(eng::Quat::EulerZ(40));
  cat->rb->SetVelocity({});
  cat->state = AnimalState::PhysicsTakeOver;
  ASSERT_TRUE(RunUntilState(cat, AnimalState::Walking, 2));
  // Leaving the state has to undo all of it: upright again, rotation frozen and the normal
  // material back. Otherwise it would tip over while walking.
  EXPECT_EQ(cat->transform().rotation(), eng::Quat{});
  EXPECT_EQ(cat->rb->constraints, eng::RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(cat->myCollider->material, cat->pMat);
}

// The body fields must switch within the call itself, while the old component is looked for two
// frames later, once its removal has gone through.
TEST_F(AnimalBehaviourTest, ASlideSwapsTheSphereForA2DCircleAndBack) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  game.Frames(1);
  ASSERT_TRUE(cat->rb);
  ASSERT_TRUE(cat->myCollider);
  cat->Toggle2DPhysics(true, true);
  EXPECT_TRUE(cat->physics2D);
  EXPECT_FALSE(cat->rb);
  ASSERT_TRUE(cat->rb2d);
  ASSERT_TRUE(cat->myCollider2D);
  EXPECT_FLOAT_EQ(cat->myCollider2D->radius(), 0.6f);
  // The offset equals the radius, so the circle's lowest point is at the animal's base and it
  // rests on the slide with its feet.
  EXPECT_EQ(cat->myCollider2D->offset(), eng::Vec2(0, 0.6f));
  EXPECT_EQ(cat->myCollider2D->material(), cat->pMat2DSlide);
  game.Frames(2);
  EXPECT_EQ(cat->gameObject().GetComponent<eng::Rigidbody>(), nullptr) << "the 3D body is gone";
  cat->Toggle2DPhysics(false, false);
  EXPECT_FALSE(cat->rb2d);
  ASSERT_TRUE(cat->rb);
  EXPECT_FLOAT_EQ(cat->myCollider->radius, 0.6f);
  game.Frames(2);
  EXPECT_EQ(cat->gameObject().GetComponent<eng::Rigidbody2D>(), nullptr);
  EXPECT_NE(cat->touchableCollider.Get(), nullptr) << "fingers still reach it";
}

TEST_F(AnimalBehaviourTest, AHatPictureIsTheKindsFileInTheDataFolderAndRemovingTheHatDeletesIt) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  EXPECT_EQ(cat->HatPath(), game.dataDir() + "/Hatpuppy.png");
  EXPECT_FALSE(cat->DoesHatExist());
  // The content is no real picture; DoesHatExist has to answer by the file being there.
  ASSERT_TRUE(eng::Files::WriteAtomic(cat->HatPath(), "png", false));
  EXPECT_TRUE(cat->DoesHatExist());
  cat->RemoveHat();
  EXPECT_FALSE(cat->DoesHatExist());
  cat->RemoveHat();  // nothing left to delete
}

TEST_F(AnimalBehaviourTest, AnAnimalFallenOutOfTheRoomComesBackAtTheMiddle) {
  AnimalBehaviour* cat = Spawn(AnimalTypes::puppy, true);
  game.Frames(1);
  // Start x 5 and depth 2 differ from the expected 0 and 1, so both coordinates must really be
  // reset and not merely the height.
  cat->transform().SetPosition({5, -150, 2});
  game.Frames(1);
  const eng::Vec3 p = cat->transform().position();
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.z, 1);
  EXPECT_NEAR(p.y, world->GetYFromZ(1), 0.05f);
}

}  // namespace
}  // namespace Pelkin

namespace Pelkin {
namespace {

// Quits and launches again with the same store, then looks for the animal in the new room.
TEST(AdultRestoreTest, AnAdultComesBackAfterARelaunchWhereItStood) {
  test::GameHarness game;
  game.Launch();
  game.RunToMenu();
  game.EnterRoom();
  AnimalBehaviour* panda = World::instance->CreateGrownAnimal(AnimalTypes::panda, AnimalLifeTypes::Adult,
                                                               {2, World::instance->GetYFromZ(1.5f), 1.5f});
  ASSERT_NE(panda, nullptr);
  // The restore goes by this entry, the kind's name with the life stage as its number, so it is
  // written for an animal created directly.
  SavedData::SetInt("panda", static_cast<int>(AnimalLifeTypes::Adult));
  game.Seconds(1.5);
  // Read before the relaunch, because the animal and the pointer to it belong to the room that is
  // about to be torn down.
  const float x = panda->transform().position().x;
  game.Relaunch();
  game.RunToMenu();
  game.EnterRoom();
  AnimalBehaviour* back = nullptr;
  // The restored animal is a new object, so it is searched for by kind.
  for (const auto& a : World::instance->animals)
    if (a && a->data.type == AnimalTypes::panda) back = a.Get();
  ASSERT_NE(back, nullptr) << "the adult is restored from the store";
  EXPECT_EQ(back->data.lifeType, AnimalLifeTypes::Adult);
  EXPECT_NEAR(back->transform().position().x, x, 0.5f) << "where it stood when the room was left";
}

TEST(AdultRestoreTest, AStoredKindThatIsNoAnimalOrAStageOutOfRangeMakesNoAnimalAndSaysSo) {
  struct Case {
    const char* key;
    int stage;
    const char* line;
  };
  // One name that is no animal and two stages beyond the range, 4 being the first value past
  // Adult, which is 3. Each must leave its own line in the log.
  const Case cases[] = {
      {"None", 3, "Restore: \"None\" = 3 names no animal; skipped"},
      {"horse", 99, "Restore: \"horse\" = 99 is no life stage (0 to 3); skipped"},
      {"zebra", 4, "Restore: \"zebra\" = 4 is no life stage (0 to 3); skipped"},
  };
  test::GameHarness game;
  game.LaunchIntoRoom();
  for (const Case& c : cases) SavedData::SetInt(c.key, c.stage);
  SavedData::SetInt("panda", static_cast<int>(AnimalLifeTypes::Adult));  // a sound one beside them
  game.Quit();
  // Cleared between the runs, so the lines found later can come from no run but the one that
  // restores.
  eng::Log::ClearHistory();
  game.Launch();
  game.RunToMenu();
  game.EnterRoom();
  std::vector<AnimalTypes> kinds;
  for (const auto& a : World::instance->animals) {
    if (!a) continue;
    kinds.push_back(a->data.type);
    EXPECT_LE(static_cast<int>(a->data.lifeType), static_cast<int>(AnimalLifeTypes::Adult));
  }
  // Babies are gathered as well, since a bad stage could otherwise slip through as an egg or a
  // newborn.
  for (const auto& b : World::instance->babyAnimals) {
    if (b) kinds.push_back(b->data.type);
  }
  // Exactly one panda shows that the bad entries neither stop the restore nor make it run twice
  // for a good one.
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), AnimalTypes::panda), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(eng::Log::Contains(c.line));
    // A key that gives no kind has nothing to count here; animals of kind None are ruled out after
    // the loop.
    if (auto kind = AnimalTypeFromName(c.key)) {
      EXPECT_EQ(std::count(kinds.begin(), kinds.end(), *kind), 0);
    }
    EXPECT_EQ(SavedData::GetInt(c.key, -1), c.stage) << "kept in the store as it was";
  }
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), AnimalTypes::None), 0);
}

}  // namespace
}  // namespace Pelkin
