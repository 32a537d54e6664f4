// Conversations between grown animals in the real room: walkers meeting side by side start one,
// short ones let each partner walk on after its own turn, long ones take turns, and a partner
// picked up by a finger leaves the conversation without stranding the other.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_dialog.h"
#include "src/animals/animation_track.h"
#include "src/animals/mind_bubble.h"
#include "src/app/game_driver.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

using test::GameHarness;
using test::PlayingOn;
using test::Played;

// Puts grown animals near the camera in the real room, gets two of them talking, and runs frames
// to see how turns, states and partners change. Some tests let walkers bump into each other; the
// others call BeginCommunication directly through Converse, which tries random seeds until it
// draws the type of conversation wanted. The animal that starts a conversation owns the dialog
// object, and the tests reach into it to replace drawn times with fixed ones. States are forced
// only after a first frame has run, and a contact only counts when no ignore timer is running.
class AnimalDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LaunchIntoRoom();
    world = World::instance;
    // Must come before the camera is read through world; a failure here also skips the test body.
    ASSERT_NE(world, nullptr);
    cx = world->gameCamera->transform().position().x;
  }

  // A grown animal that has started before (no greeting), waiting where it is put.
  AnimalBehaviour* Grown(AnimalTypes kind, float x, float z = 1.5f) {
    AnimalBehaviour* a = test::AddGrownAnimal(kind, x, z);
    // A wait of 100 outlasts the short runs in these tests, so an animal stays put until the test
    // moves it. A failed creation is passed on as null.
    if (a) a->waitTime = 100;
    return a;
  }
  // `left` starts a conversation of `type` with `right` standing to its right; the random source
  // is seeded until the conversation drawn is of that type.
  AnimalDialog* Converse(AnimalBehaviour* left, AnimalBehaviour* right, DialogType type) {
    // The number of tries is limited, so a type that is never drawn ends in a failure rather than
    // an endless loop.
    for (uint64_t seed = 1; seed < 64; ++seed) {
      for (AnimalBehaviour* a : {left, right}) {
        // The previous try may have left both talking in a conversation of the wrong type, so each
        // try starts again from Waiting.
        a->SetState(AnimalState::Waiting);
        a->waitTime = 100;
      }
      // Seeded last, right before the conversation begins, so that nothing drawn during the reset
      // can shift what the seed gives.
      eng::Random::Seed(seed);
      // The last argument is the angle towards the other animal: a small one such as 10 degrees
      // means it stands on the right, while 170 means on the left.
      left->BeginCommunication(*left, *right, 10);
      // The pointer is borrowed: left->dialog keeps ownership, so it should not be used once left
      // has begun another conversation.
      if (left->dialog && left->dialog->dialogType == type) return left->dialog.get();
    }
    ADD_FAILURE() << "no seed gives that kind of conversation";
    return nullptr;
  }
  eng::Vec2 ScreenOf(const AnimalBehaviour& a) const {
    // Aims 0.6 above the animal's position, so that a finger put down there picks the animal up.
    return world->gameCamera->WorldToScreen(a.transform().position() + eng::Vec3{0, 0.6f, 0});
  }

  GameHarness game;
  World* world = nullptr;
  float cx = 0;  // the camera's x: animals placed near it are in view
};

TEST_F(AnimalDialogTest, TwoWalkersMeetingSideBySideStartAConversationLeftToRight) {
  // The variable is called cat but holds a puppy, here and in the other tests of this file.
  AnimalBehaviour* cat = Grown(AnimalTypes::puppy, cx - 1.3f);
  AnimalBehaviour* cow = Grown(AnimalTypes::cow, cx + 1.3f);
  // Lets the new animals run their first frame, so nothing done there can overwrite the states set
  // next.
  game.Frames(1);
  for (AnimalBehaviour* a : {cat, cow}) {
    a->SetState(AnimalState::Walking);
    a->ignoreCollisionTimer = 0;
  }
  // Each is sent past the place where the other stands, so their paths must cross.
  cat->destination = {cx + 3, 1.5f};
  cow->destination = {cx - 3, 1.5f};
  ASSERT_TRUE(game.RunUntil([&] { return cat->state == AnimalState::Talking; }, 4));
  EXPECT_EQ(cow->state, AnimalState::Talking);
  // Either walker may be the one to start the conversation, so the owner is looked up. Left and
  // right follow where they stand, not who started.
  AnimalBehaviour* owner = cat->dialog ? cat : cow;
  ASSERT_TRUE(owner->dialog);
  EXPECT_FALSE(owner == cat ? cow->dialog : cat->dialog) << "only the one that started it owns it";
  EXPECT_EQ(owner->dialog->state, AnimalDialogState::InProgress);
  EXPECT_EQ(owner->dialog->animalLeft.Get(), cat);
  EXPECT_EQ(owner->dialog->animalRight.Get(), cow);
  EXPECT_TRUE(cat->rb->isKinematic) << "they stand still while talking";
  EXPECT_FLOAT_EQ(cat->ignoreCollisionTimer, 10);
  const int iterations = owner->dialog->iterations;
  EXPECT_GE(iterations, 2);
  EXPECT_LE(iterations, 4);
  // They met touching; while they talk they step back until both faces show, on their own depths.
  const float catZ = cat->transform().position().z, cowZ = cow->transform().position().z;
  // The gap has to be under 1.5 now for the 1.75 a second later to show that they really stepped
  // apart.
  EXPECT_LT(cow->transform().position().x - cat->transform().position().x, 1.5f);
  game.Seconds(1);
  // A first turn is drawn as at least 2.5 seconds, so one second cannot have ended the
  // conversation; if it had, they would be walking and the gap would mean nothing.
  ASSERT_EQ(cat->state, AnimalState::Talking);
  EXPECT_NEAR(cow->transform().position().x - cat->transform().position().x, 1.75f, 0.01f);
  EXPECT_FLOAT_EQ(cat->transform().position().z, catZ);
  EXPECT_FLOAT_EQ(cow->transform().position().z, cowZ);
}

TEST_F(AnimalDialogTest, ALongConversationTakesTurnsLeftRightLeftThenBothWalkOn) {
  AnimalBehaviour* cat = Grown(AnimalTypes::puppy, cx - 1);
  AnimalBehaviour* cow = Grown(AnimalTypes::cow, cx + 1);
  game.Frames(1);
  AnimalDialog* d = Converse(cat, cow, DialogType::Long);
  ASSERT_NE(d, nullptr);
  d->iterations = 3;
  // Equal limits leave the draw only one result. They affect later turns only, since the first
  // turn's time was drawn when the conversation began and is replaced separately on the next line.
  d->communicateMin = d->communicateMax = 1;  // later turns last a second
  d->animalLeftTimer = 1;
  const std::set<std::string> rightResponses{"NodRight", "IdleRight", "HeadShakeRight"};
  const std::set<std::string> leftResponses{"NodLeft", "IdleLeft", "HeadShakeLeft"};

  std::vector<std::string> speakers;
  // Allows one turn more than the three expected, so a conversation that runs too long shows up in
  // speakers instead of being cut off unnoticed.
  for (int turn = 0; turn < 4 && d->state == AnimalDialogState::InProgress; ++turn) {
    // waitingSide names the listener, so Right means the left animal is speaking.
    const bool leftSpeaks = d->waitingSide == WaitingSide::Right;
    AnimalBehaviour* speaker = leftSpeaks ? cat : cow;
    AnimalBehaviour* listener = leftSpeaks ? cow : cat;
    speakers.push_back(leftSpeaks ? "left" : "right");
    EXPECT_EQ(d->iterationCount, turn + 1);
    EXPECT_EQ(PlayingOn(*speaker, AnimationTrack::Emotion), "Talk") << turn;
    EXPECT_EQ(PlayingOn(*speaker, AnimationTrack::Movement), leftSpeaks ? "IdleRight" : "IdleLeft") << turn;
    // The sets are named after the way the animal faces: when the left one speaks, the cow on the
    // right answers facing left, with NodLeft for example.
    EXPECT_TRUE((leftSpeaks ? leftResponses : rightResponses).count(PlayingOn(*listener, AnimationTrack::Movement)))
        << "the listener answers towards the speaker, turn " << turn;
    const MindBubble* bubble = speaker->mindBubble.Get();
    EXPECT_TRUE(bubble->IsShowing()) << "the speaker shows an emoji, turn " << turn;
    EXPECT_EQ(bubble->bubleType, MindBubbleType::Communicate);
    // For its turn: the first one as drawn when the conversation began.
    if (turn == 0) {
      EXPECT_GE(bubble->customTime, 2.5f);
      EXPECT_LE(bubble->customTime, 5);
    } else {
      EXPECT_FLOAT_EQ(bubble->customTime, 1);
    }

    // Taken before the turn runs, so the check below sees exactly one more sound for the handover
    // to the next speaker.
    const size_t sounds = Played(Sounds::AnimalConversation);
    const double began = eng::Time::time;
    // A turn ends either with the sides changing over or, for the last one, with the conversation
    // itself ending. The limit of 1.5 leaves room for a late turn, which the time check then
    // reports.
    ASSERT_TRUE(game.RunUntil(
        [&] { return d->state != AnimalDialogState::InProgress || (d->waitingSide == WaitingSide::Right) != leftSpeaks; },
        1.5));
    EXPECT_NEAR(eng::Time::time - began, 1, 0.05) << "a turn of one second, turn " << turn;
    if (d->state == AnimalDialogState::InProgress) {
      EXPECT_EQ(Played(Sounds::AnimalConversation), sounds + 1);
    }
  }
  EXPECT_EQ(speakers, (std::vector<std::string>{"left", "right", "left"}));
  EXPECT_EQ(d->state, AnimalDialogState::Completed);
  // A completed conversation lets go of both partners, while the object itself can still be read
  // because the cat owns it.
  EXPECT_FALSE(d->animalLeft);
  EXPECT_FALSE(d->animalRight);
  for (AnimalBehaviour* a : {cat, cow}) {
    EXPECT_EQ(a->state, AnimalState::Walking);
    // Still near 10 after three seconds of talk, so the time to ignore each other counts from the
    // end of the conversation, not from the meeting.
    EXPECT_GT(a->ignoreCollisionTimer, 9.9f) << "they ignore each other for a while";
  }
}

TEST_F(AnimalDialogTest, AShortConversationHasBothTurnToEachOtherAndEachWalksOnAfterItsOwnTurn) {
  AnimalBehaviour* cat = Grown(AnimalTypes::puppy, cx - 1);
  AnimalBehaviour* cow = Grown(AnimalTypes::cow, cx + 1);
  game.Frames(1);
  AnimalDialog* d = Converse(cat, cow, DialogType::Short);
  ASSERT_NE(d, nullptr);
  const std::set<std::string> facingRight{"NodRight", "FawnRight", "IdleRight", "WaveRight", "HeadShakeRight"};
  const std::set<std::string> facingLeft{"NodLeft", "FawnLeft", "IdleLeft", "WaveLeft", "HeadShakeLeft"};
  EXPECT_TRUE(facingRight.count(PlayingOn(*cat, AnimationTrack::Movement))) << PlayingOn(*cat, AnimationTrack::Movement);
  EXPECT_TRUE(facingLeft.count(PlayingOn(*cow, AnimationTrack::Movement))) << PlayingOn(*cow, AnimationTrack::Movement);
  for (float t : {d->animalLeftTimer, d->animalRightTimer}) {
    EXPECT_GE(t, 2.5f);
    EXPECT_LE(t, 5);
  }
  // Both timers run at the same time in a short conversation, so the left should leave after one
  // second and the right after two, not three.
  d->animalLeftTimer = 1;
  d->animalRightTimer = 2;

  // 0.95 seconds is just short of the left's turn, the next 0.1 passes its end at 1, and a further
  // second brings the total to 2.05, past the right's end at 2.
  game.Seconds(0.95);
  EXPECT_EQ(cat->state, AnimalState::Talking);
  game.Seconds(0.1);
  EXPECT_EQ(cat->state, AnimalState::Walking);
  EXPECT_EQ(cow->state, AnimalState::Talking);
  EXPECT_FALSE(d->animalLeft) << "the left one has gone";
  // One partner leaving does not complete a short conversation; that waits for the second.
  EXPECT_EQ(d->state, AnimalDialogState::InProgress);
  game.Seconds(1);
  EXPECT_EQ(cow->state, AnimalState::Walking);
  EXPECT_EQ(d->state, AnimalDialogState::Completed);
}

TEST_F(AnimalDialogTest, APartnerPickedUpLeavesTheConversationAndTheOtherWalksOn) {
  AnimalBehaviour* cat = Grown(AnimalTypes::puppy, cx - 1.5f);
  AnimalBehaviour* cow = Grown(AnimalTypes::cow, cx + 1.5f);
  game.Frames(1);
  struct Case {
    DialogType type;
    bool takeLeft, takeRight;
  };
  // The cases share one pair of animals, so each has to leave them released and back in place for
  // the next.
  for (const Case& c : {Case{DialogType::Long, false, true}, Case{DialogType::Long, true, false},
                        Case{DialogType::Short, true, false}, Case{DialogType::Long, true, true}}) {
    SCOPED_TRACE(::testing::Message() << (c.type == DialogType::Long ? "long" : "short") << " taking"
                                      << (c.takeLeft ? " left" : "") << (c.takeRight ? " right" : ""));
    AnimalDialog* d = Converse(cat, cow, c.type);
    ASSERT_NE(d, nullptr);
    // With 100 on the left, the first turn of a long conversation cannot run out during the two
    // frames below, so only the picking up can have ended it.
    d->animalLeftTimer = 100;
    d->animalRightTimer = 1;  // in a short one the right walks on after a second
    // Each animal gets its own finger, 0 for the cat and 1 for the cow, so that both can be held
    // at once.
    if (c.takeLeft) GameDriver::Down(0, ScreenOf(*cat));
    if (c.takeRight) GameDriver::Down(1, ScreenOf(*cow));
    game.Frames(2);
    if (c.takeLeft) {
      EXPECT_EQ(cat->state, AnimalState::Dragging);
    }
    if (c.takeRight) {
      EXPECT_EQ(cow->state, AnimalState::Dragging);
    }
    // Null when both are taken, as then nobody is left to walk on.
    AnimalBehaviour* other = c.takeLeft && c.takeRight ? nullptr : c.takeLeft ? cow : cat;
    if (c.type == DialogType::Long) {
      EXPECT_EQ(d->state, AnimalDialogState::Completed) << "a long conversation ends at once";
      if (other) {
        EXPECT_EQ(other->state, AnimalState::Walking);
      }
    } else {
      EXPECT_FALSE(d->animalLeft);
      EXPECT_EQ(cow->state, AnimalState::Talking) << "a short one lets the other finish its turn";
      // The cow's own timer of 1 must finish the conversation without its partner; 1.2 leaves a
      // little slack.
      ASSERT_TRUE(game.RunUntil([&] { return d->state == AnimalDialogState::Completed; }, 1.2));
      EXPECT_EQ(cow->state, AnimalState::Walking);
    }
    // Nobody held by a finger is dropped into Walking.
    if (c.takeLeft) {
      EXPECT_EQ(cat->state, AnimalState::Dragging);
    }
    if (c.takeRight) {
      EXPECT_EQ(cow->state, AnimalState::Dragging);
    }
    // Both fingers are lifted whichever case ran, so no animal is still held when the next one
    // begins.
    GameDriver::Up(0);
    GameDriver::Up(1);
    game.Frames(2);
    // A drag may have moved them, so both return to their starting places, with the height that
    // belongs to depth 1.5. Converse resets their states itself.
    for (AnimalBehaviour* a : {cat, cow}) a->transform().SetPosition({a == cat ? cx - 1.5f : cx + 1.5f, world->GetYFromZ(1.5f), 1.5f});
  }
}

TEST_F(AnimalDialogTest, AnAnimalThatHasJustTalkedIsNotPulledIntoANewConversationByAnother) {
  AnimalBehaviour* cat = Grown(AnimalTypes::puppy, cx - 1.3f);
  AnimalBehaviour* cow = Grown(AnimalTypes::cow, cx + 1.3f);
  game.Frames(1);
  // The second round repeats the same meeting without the earlier talk, which shows that the first
  // stayed silent because of the ignore timer and not because the two never touched.
  for (const bool catJustTalked : {true, false}) {
    cat->transform().SetPosition({cx - 1.3f, world->GetYFromZ(1.5f), 1.5f});
    cow->transform().SetPosition({cx + 1.3f, world->GetYFromZ(1.5f), 1.5f});
    if (catJustTalked) {
      // Entering Talking is enough to start the ignore timer; no dialog or partner is needed.
      cat->SetState(AnimalState::Talking);  // a conversation with someone else has just ended
    } else {
      for (AnimalBehaviour* a : {cat, cow}) {
        a->SetState(AnimalState::Waiting);
        a->waitTime = 100;
      }
      // The timer is 10, so 10.5 seconds clears it, and the wait of 100 keeps both animals in
      // place meanwhile.
      game.Seconds(10.5);  // the ignore after that conversation has run out
    }
    // This also takes the cat out of Talking in the first round; otherwise the condition below
    // would be true at once.
    for (AnimalBehaviour* a : {cat, cow}) a->SetState(AnimalState::Walking);
    // With the cow's timer at zero, only the cat's can prevent a conversation: one partner
    // ignoring contacts is enough.
    cow->ignoreCollisionTimer = 0;  // the cow has talked to nobody: its own contacts count
    cat->destination = {cx + 3, 1.5f};
    cow->destination = {cx - 3, 1.5f};
    // Three seconds is well inside the cat's ignore time of 10, so the timer cannot run out during
    // the first round.
    const bool talked = game.RunUntil([&] { return cat->state == AnimalState::Talking; }, 3);
    EXPECT_EQ(talked, !catJustTalked) << catJustTalked;
    if (talked) {
      EXPECT_EQ(cow->state, AnimalState::Talking);
    }
  }
}

TEST_F(AnimalDialogTest, StartingANewConversationLetsThePartnerOfAnUnfinishedOneWalkOn) {
  AnimalBehaviour* cat = Grown(AnimalTypes::puppy, cx - 1);
  AnimalBehaviour* cow = Grown(AnimalTypes::cow, cx + 1);
  AnimalBehaviour* bunny = Grown(AnimalTypes::bunny, cx - 3);
  game.Frames(1);
  AnimalDialog* d = Converse(cat, cow, DialogType::Short);
  ASSERT_NE(d, nullptr);
  // Keeps the cow from finishing by itself, so if it walks on below, the cat's new conversation
  // must have released it.
  d->animalRightTimer = 100;
  // The cat was carried off and set down again; the cow still has its turn to finish.
  cat->SetState(AnimalState::Walking);
  game.Frames(1);
  // The cat still owns the unfinished dialog, and beginning another replaces it. From here on the
  // test reads cat->dialog and no longer d.
  cat->BeginCommunication(*cat, *bunny, 170);
  EXPECT_EQ(cow->state, AnimalState::Walking) << "not left talking with nobody advancing its turn";
  ASSERT_TRUE(cat->dialog);
  EXPECT_EQ(cat->dialog->state, AnimalDialogState::InProgress);
  EXPECT_EQ(cat->dialog->animalLeft.Get(), bunny) << "at 170 degrees the other stands on the left";
  EXPECT_EQ(cat->dialog->animalRight.Get(), cat);
}

}  // namespace
}  // namespace Pelkin
