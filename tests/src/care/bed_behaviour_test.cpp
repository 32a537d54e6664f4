// Beds in the real room: the twelve templates, getting in by walking (crouch first), how long a
// sleep lasts, waking and the minute off beds, two sleepers jumping in together, the spawn list
// and the restore of beds and of their sleepers (still asleep, slept out while closed, bad records).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/assets.h"
#include "engine/platform/files.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animation_track.h"
#include "src/care/bed_kind.h"
#include "src/care/cool_down_timer.h"
#include "src/care/timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/saveable.h"
#include "src/core/world/spawn_data.h"
#include "src/input/collideable.h"
#include "src/input/collision_detector.h"
#include "src/input/hover_feedback.h"
#include "src/input/touchable.h"
#include "tests/harness/room_animals.h"
#include "tests/src/care/bed_test_room.h"
#include "tests/src/toys/fixture_toy.h"

namespace Pelkin {
namespace {

using test::Played;
using test::PlayingOn;

// Seconds from now to a stored date-time text.
double SecondsUntil(const std::string& key) {
  auto text = SavedData::GetString(key, std::nullopt);
  auto when = text ? eng::Culture::ParseGeneral(*text) : std::nullopt;
  // A missing or unreadable time becomes a huge negative number, which cannot come near an
  // expected length, so the check fails instead of crashing.
  if (!when) return -1e9;
  return static_cast<double>(eng::WallClock::FromLocal(*when) - eng::WallClock::NowUtcMicros()) / 1e6;
}

// Writes a time in the text form that SecondsUntil reads, in local time. Negative values lie in
// the past: InSeconds(-60) is a minute ago.
std::string InSeconds(double s) {
  return eng::Culture::FormatGeneral(
      eng::WallClock::ToLocal(eng::WallClock::NowUtcMicros() + static_cast<int64_t>(s * 1e6)));
}

// A sleep shows in three places that the tests compare: the bed and animal objects, the seat's
// countdown, and the seat's keys in SavedData. Only the stored part survives a relaunch, so the
// restore tests keep an animal's id and look up beds and animals again afterwards.
class BedBehaviourTest : public test::BedTestRoom {
 protected:
  // Seats the animal as the drop rule does and waits until it sleeps.
  void SeatAndSleep(BedBehaviour* bed, AnimalBehaviour* a, int seat) {
    // The seat number goes into the animal's own bed data first, because BeginEquip receives only
    // the animal and has no seat argument.
    a->InitBedSeatData(seat, true, false);
    bed->BeginEquip(*a, false);
    // A failed ASSERT leaves only this helper, and the calling test carries on with an animal that
    // is not asleep.
    ASSERT_TRUE(RunUntilBedState(a, AnimalBedState::Equipped));
  }
  // The bed of `kind` among the room's beds, or null.
  BedBehaviour* FindBed(int kind) const {
    // A handle in the list can be empty, so each one is checked before its component is read.
    for (const auto& b : world->beds)
      if (eng::GameObject* o = b.Get())
        if (auto* bed = o->GetComponent<BedBehaviour>(); bed && bed->bedType == kind) return bed;
    return nullptr;
  }
  AnimalBehaviour* FindAnimal(int id) const { return world->FindAnimalByID(id); }
  // What the bed's body hands on when an animal walks into it.
  void Bump(BedBehaviour* bed, AnimalBehaviour* a) {
    // The contact is built by hand and given straight to the bed, so the test needs no physics
    // step and the two bodies need not touch.
    eng::Collider* box = bed->gameObject().Find("Body")->GetComponent<eng::BoxCollider>();
    bed->OnCollisionEnter(eng::Collision{*a->myCollider.Get(), *box, a->transform().position(), {1, 0, 0}, {}});
  }
  // The index is not checked, so the seat must be below the number of timers the bed has.
  Timer* SeatTimer(BedBehaviour* bed, int seat) const { return bed->timers[static_cast<size_t>(seat)].Get(); }
  void Relaunch(double closedSeconds) {
    // The game quits before the clock moves, so what it saves on the way out carries the old time
    // and the added seconds count as time closed. Pointers into the old room must not be used
    // after this.
    game.Quit();
    *game.options.nowUtcMicros += static_cast<int64_t>(closedSeconds * 1e6);
    EnterRoom();
  }
};

TEST_F(BedBehaviourTest, TwelveBedTemplatesEachWithOneToThreeSeatsCountdownsADropAreaAndABody) {
  std::set<size_t> seatCounts;
  for (int i = 0; i < BedKind::kCount; ++i) {
    SCOPED_TRACE("Bed" + std::to_string(i));
    BedBehaviour* bed = Bed(i, camX, 2);
    ASSERT_NE(bed, nullptr);
    const BedKind& kind = BedKind::All()[static_cast<size_t>(i)];
    EXPECT_NE(kind.name, "stand-in") << "authored in assets/care/beds.json";
    EXPECT_EQ(bed->bedType, i);
    EXPECT_GT(bed->jumpHeight, 0);
    // These two sizes must match before the loop below indexes timers and positions by seat.
    ASSERT_EQ(static_cast<size_t>(bed->SeatCount()), kind.seats.size());
    ASSERT_EQ(bed->animalPositions.size(), kind.seats.size());
    seatCounts.insert(kind.seats.size());
    for (int s = 0; s < bed->SeatCount(); ++s) {
      ASSERT_NE(SeatTimer(bed, s), nullptr);
      EXPECT_FALSE(SeatTimer(bed, s)->showing) << "hidden while the seat is empty";
      EXPECT_TRUE(bed->IsSeatEmpty(s));
    }
    for (const std::string& art : {kind.art, kind.front})
      if (!art.empty()) {
        EXPECT_TRUE(eng::Files::Exists(eng::Assets::Path(art))) << art;
      }
    eng::GameObject* visuals = bed->gameObject().Find("Visuals");
    ASSERT_NE(visuals, nullptr);
    const auto* touchable = visuals->GetComponent<Touchable>();
    ASSERT_NE(touchable, nullptr);
    EXPECT_EQ(touchable->type, TouchableTypes::Bed);
    // Touches, overlaps and body contacts each arrive through a different component, and each must
    // lead back to this same bed.
    EXPECT_EQ(touchable->handler.Get(), bed);
    const auto* collideable = visuals->GetComponent<Collideable>();
    ASSERT_NE(collideable, nullptr);
    EXPECT_EQ(collideable->bed.Get(), bed);
    EXPECT_EQ(collideable->myCollider.Get(), visuals->GetComponent<eng::BoxCollider2D>());
    EXPECT_EQ(bed->hoverFeedback.Get(), visuals->GetComponent<HoverFeedback>());
    eng::GameObject* body = bed->gameObject().Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->GetComponent<eng::BoxCollider>(), nullptr);
    EXPECT_EQ(body->GetComponent<CollisionDetector>()->bed.Get(), bed);
    eng::GameObject::Destroy(&bed->gameObject());
    // One frame lets the destruction take effect before the next bed is made at the same spot.
    game.Frames(1);
  }
  // Comparing sets asks for two things: one, two and three seats each occur at least once, and no
  // other number does.
  EXPECT_EQ(seatCounts, (std::set<size_t>{1, 2, 3}));
}

TEST_F(BedBehaviourTest, AnAnimalThatWalksIntoABedCrouchesFirstThenJumpsOntoTheSeatAndSleeps) {
  BedBehaviour* bed = Bed(0, camX, 1.5f);
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 3, 1.5f);
  game.Frames(1);
  // State, timer and destination are set by hand so that the walk starts at once on a known line:
  // from camX - 3 to camX + 3 at depth 1.5, with the bed in the middle.
  cat->SetState(AnimalState::Walking);
  cat->ignoreCollisionTimer = 0;
  cat->destination = {camX + 3, 1.5f};  // straight through the bed
  // Cleared here so that the counts of exactly one jump and one landing sound below belong to this
  // entry alone.
  SoundController::ClearHistory();
  ASSERT_TRUE(game.RunUntil([cat] { return cat->state == AnimalState::InBed; }, 8)) << "walks into the bed";
  EXPECT_TRUE(cat->bedData.enterOnCollision);
  EXPECT_EQ(cat->jumpState, AnimalJumpState::Start) << "crouches before the jump";
  ASSERT_TRUE(cat->trackEntry);
  EXPECT_EQ(cat->trackEntry->animationName(), "Squat");
  EXPECT_EQ(cat->gameObject().parent(), &bed->gameObject());
  // As a trigger with a kinematic body, the animal is not pushed off its path by physics. Both are
  // switched back when it leaves, which the waking test checks.
  EXPECT_TRUE(cat->myCollider->isTrigger);
  EXPECT_TRUE(cat->rb->isKinematic);

  ASSERT_TRUE(RunUntilBedState(cat, AnimalBedState::Equipped));
  const eng::Vec3 p = cat->transform().position(), seat = bed->SeatPosition(0);
  EXPECT_NEAR(p.x, seat.x, 1e-4f);
  EXPECT_NEAR(p.y, seat.y, 1e-4f);
  EXPECT_EQ(PlayingOn(*cat, AnimationTrack::Movement), "Lay");
  EXPECT_EQ(PlayingOn(*cat, AnimationTrack::Emotion), "EyesClose");
  EXPECT_EQ(Played(Sounds::AnimalJump), 1u);
  EXPECT_EQ(Played(Sounds::AnimalDropOnBed), 1u);
  EXPECT_TRUE(SeatTimer(bed, 0)->showing);
  EXPECT_FALSE(bed->hoverFeedback->canHover) << "no highlight while someone sleeps in it";
  // The keys take the seat first and the bed kind second. The fallback differs from the expected
  // value here and in the later checks, so a missing key fails instead of passing by chance.
  EXPECT_EQ(SavedData::GetInt(BedBehaviour::SeatActiveKey(0, 0), 0), 1);
  EXPECT_EQ(SavedData::GetInt(BedBehaviour::SeatAnimalKey(0, 0), -1), cat->data.id);

  // Asleep, a finger does not pick it up.
  game.TapAt(Screen(cat->transform().position() + eng::Vec3{0, 0.6f, 0}));
  EXPECT_EQ(cat->state, AnimalState::InBed);
  EXPECT_FALSE(world->isDraggingAnimal);
}

TEST_F(BedBehaviourTest, ASleepLastsTenSecondsWithTwoAnimalsAndTwentyWithFour) {
  struct Case {
    int animals;
    double seconds;
  };
  const AnimalTypes kinds[] = {AnimalTypes::puppy, AnimalTypes::cow, AnimalTypes::bunny, AnimalTypes::panda};
  int made = 0, bedKind = 0;
  for (const Case& c : {Case{2, 10}, Case{4, 20}}) {
    // The counter lives outside the rounds: the first makes two animals, the second adds two more
    // to reach four, spaced 2.5 apart from camX - 6.
    for (; made < c.animals; ++made) Adult(kinds[made], camX - 6 + 2.5f * static_cast<float>(made), 0.5f);
    BedBehaviour* bed = Bed(bedKind, camX + 4, 2.5f);
    // Each round takes the newest animal and a new bed kind, because the first sleeper may still
    // be in its bed.
    AnimalBehaviour* sleeper = world->animals.back().Get();
    SeatAndSleep(bed, sleeper, 0);
    EXPECT_NEAR(SeatTimer(bed, 0)->SecondsLeft(), c.seconds, 0.05) << c.animals << " animals";
    // The stored end is read back from date-time text, so it is allowed a wider error than the
    // live countdown.
    EXPECT_NEAR(SecondsUntil(BedBehaviour::SeatEndKey(0, bedKind)), c.seconds, 1.0) << "the stored end";
    EXPECT_TRUE(SavedData::HasKey(BedBehaviour::SeatStartKey(0, bedKind)));
    ++bedKind;
  }
  struct Length {
    int animals;
    float seconds;
  };
  // The length does not grow evenly: it stays at 10 s up to three animals, even with none, then
  // goes to 20 for four, 30 for five, 110 for ten and 330 for eighteen.
  for (const Length& l : {Length{0, 10}, Length{1, 10}, Length{3, 10}, Length{5, 30}, Length{10, 110}, Length{18, 330}})
    EXPECT_FLOAT_EQ(BedBehaviour::SleepSeconds(l.animals), l.seconds) << l.animals;
}

TEST_F(BedBehaviourTest, AfterItsSleepItJumpsDownWalksAwayAndKeepsOffEveryBedForAMinuteButNotOffToys) {
  BedBehaviour* sofa = Bed(3, camX, 2.5f);
  BedBehaviour* cushion = Bed(0, camX + 6, 2.5f);
  eng::GameObject* trampoline = eng::GameObject::Create("Trampoline", world->gameParent.Get());
  trampoline->AddComponent<test::FixtureToy>()->toy_type = ToyType::Trampoline;
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 1, 1);
  // Brings the room to two animals, which gives a sleep of ten seconds. With four or more, the
  // times checked below would no longer fit.
  Adult(AnimalTypes::cow, camX - 7, 0.5f);
  SeatAndSleep(sofa, cat, 0);
  // Taken while it sleeps: beginPos still holds the place from which it jumped in, and that is
  // where it should land again.
  const eng::Vec3 landing = cat->beginPos;

  // The two waits bracket the ten seconds: still asleep after 9.5 s, on its way out after 10.1 s.
  game.Seconds(9.5);
  EXPECT_EQ(cat->animalBedState, AnimalBedState::Equipped);
  game.Seconds(0.6);
  EXPECT_EQ(cat->animalBedState, AnimalBedState::Removing) << "ten seconds with two animals";
  EXPECT_FALSE(SeatTimer(sofa, 0)->showing);
  ASSERT_TRUE(game.RunUntil([cat] { return cat->state == AnimalState::Walking; }, 3));
  EXPECT_EQ(cat->gameObject().parent(), world->gameParent.Get());
  EXPECT_FALSE(cat->rb->isKinematic);
  EXPECT_FALSE(cat->myCollider->isTrigger);
  EXPECT_NEAR(cat->transform().position().x, landing.x, 0.1f) << "lands in front of where it got in";
  EXPECT_NEAR(cat->transform().position().z, landing.z, 0.1f);
  EXPECT_TRUE(sofa->IsSeatEmpty(0));
  EXPECT_TRUE(sofa->hoverFeedback->canHover);
  // The stored record must be switched off as well, or the next start would try to put the animal
  // back to sleep.
  EXPECT_EQ(SavedData::GetInt(BedBehaviour::SeatActiveKey(0, 3), 1), 0);

  // The pause belongs to the animal and not to the bed it left, so it also covers a bed it has
  // never used.
  EXPECT_FALSE(cat->CanUseObject(sofa->gameObject()));
  EXPECT_FALSE(cat->CanUseObject(cushion->gameObject())) << "any bed";
  EXPECT_TRUE(cat->CanUseObject(*trampoline)) << "toys are fine";
  Bump(cushion, cat);
  EXPECT_EQ(cat->state, AnimalState::Walking) << "walks on past the bed";
  EXPECT_FLOAT_EQ(cat->coolDownTimer->assignedTime, 60);

  // The timer counts up towards its assigned 60 s, so 59.5 plus the 0.6 s run below takes it just
  // past the end.
  cat->coolDownTimer->timer = 59.5f;  // most of the minute gone
  game.Seconds(0.6);
  EXPECT_TRUE(cat->CanUseObject(cushion->gameObject()));
  Bump(cushion, cat);
  EXPECT_EQ(cat->state, AnimalState::InBed);
}

TEST_F(BedBehaviourTest, TwoAnimalsJumpingIntoOneBedTogetherEachKeepTheirOwnPath) {
  BedBehaviour* sofa = Bed(3, camX, 2.5f);
  AnimalBehaviour* left = Adult(AnimalTypes::puppy, camX - 4, 1);
  AnimalBehaviour* right = Adult(AnimalTypes::cow, camX + 4, 1);
  game.Frames(1);
  // Kept before either jump starts, since the animals' own positions change from the next frame
  // on.
  const eng::Vec3 fromLeft = left->transform().position(), fromRight = right->transform().position();
  left->InitBedSeatData(0, true, false);
  sofa->BeginEquip(*left, false);
  // The second jump begins before the first has moved at all, so a start point shared through the
  // bed would be overwritten here.
  right->InitBedSeatData(1, true, false);
  sofa->BeginEquip(*right, false);
  game.Frames(2);
  // The animals start 8 apart. Two frames into the jump each must be within 0.5 of its own start,
  // which an animal moved from the other's start could not be.
  EXPECT_LT(std::fabs(left->transform().position().x - fromLeft.x), 0.5f) << "starts from where it stood";
  EXPECT_LT(std::fabs(right->transform().position().x - fromRight.x), 0.5f);
  ASSERT_TRUE(RunUntilBedState(left, AnimalBedState::Equipped));
  ASSERT_TRUE(RunUntilBedState(right, AnimalBedState::Equipped));
  EXPECT_NEAR(left->transform().position().x, sofa->SeatPosition(0).x, 1e-4f);
  EXPECT_NEAR(right->transform().position().x, sofa->SeatPosition(1).x, 1e-4f);
}

TEST_F(BedBehaviourTest, ABedFromTheSpawnListIsStoredAndComesBackWhereItStood) {
  SpawnData data;
  data.spawnType = SpawnType::Bed;
  data.bedType = 7;
  data.templateName = "Bed7";
  world->SpawnObject(data);
  world->DecorateMode();  // placed: back to the room
  ASSERT_FALSE(world->beds.empty());
  // The new bed is expected at the end of the world's list.
  eng::GameObject* spawned = world->beds.back().Get();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->GetComponent<BedBehaviour>()->bedType, 7);
  // One key serves twice: its number 1 marks the bed as present, and the Saveable carries the same
  // key.
  EXPECT_EQ(SavedData::GetInt("Bed7", 0), 1);
  ASSERT_NE(spawned->GetComponent<Saveable>(), nullptr);
  EXPECT_EQ(spawned->GetComponent<Saveable>()->key, "Bed7");
  spawned->transform().SetPosition({camX + 4, world->GetYFromZ(2), 2});
  game.Seconds(1.2);

  Relaunch(0);
  BedBehaviour* back = FindBed(7);
  ASSERT_NE(back, nullptr) << "restored from the store";
  // Exactly one bed, so the restore has not made it twice.
  EXPECT_EQ(world->beds.size(), 1u);
  const eng::Vec3 p = back->transform().position();
  EXPECT_NEAR(p.x, camX + 4, 0.01f);
  EXPECT_NEAR(p.z, 2, 0.01f);
  EXPECT_NEAR(p.y, world->GetYFromZ(2), 1e-4f);
  EXPECT_EQ(back->gameObject().parent(), world->gameParent.Get());
  ASSERT_NE(back->gameObject().GetComponent<Saveable>(), nullptr);
  EXPECT_EQ(back->gameObject().GetComponent<Saveable>()->key, "Bed7");
}

TEST_F(BedBehaviourTest, ASleeperStillAsleepAtTheNextStartIsBackOnItsSeatWithItsCountdown) {
  BedBehaviour* bed = Bed(1, camX + 3, 2.5f);
  // This bed was not made through the spawn list, so its mark and position are stored by hand; the
  // next start restores beds from these.
  SavedData::SetInt("Bed1", 1);
  World::SavePosition("Bed1", bed->transform().position());
  AnimalBehaviour* cat = nullptr;
  // The loop overwrites the pointer each time, so the sleeper is the last animal made, the panda.
  // The number of the kind spreads the animals 2 apart.
  for (AnimalTypes k : {AnimalTypes::puppy, AnimalTypes::cow, AnimalTypes::bunny, AnimalTypes::panda})
    cat = Adult(k, camX - 6 + 2 * static_cast<float>(k), 0.5f);
  SeatAndSleep(bed, cat, 0);  // four animals: twenty seconds
  // The object does not survive the relaunch; the id is what finds the same animal again.
  const int id = cat->data.id;

  Relaunch(2);
  BedBehaviour* back = FindBed(1);
  ASSERT_NE(back, nullptr);
  AnimalBehaviour* sleeper = FindAnimal(id);
  ASSERT_NE(sleeper, nullptr);
  EXPECT_EQ(back->animals[0].Get(), sleeper);
  EXPECT_EQ(sleeper->state, AnimalState::InBed);
  EXPECT_EQ(sleeper->animalBedState, AnimalBedState::Equipped);
  EXPECT_EQ(sleeper->gameObject().parent(), &back->gameObject());
  EXPECT_NEAR(sleeper->transform().position().x, back->SeatPosition(0).x, 1e-4f);
  EXPECT_NEAR(sleeper->transform().position().y, back->SeatPosition(0).y, 1e-4f);
  EXPECT_EQ(PlayingOn(*sleeper, AnimationTrack::Movement), "Lay");
  Timer* t = SeatTimer(back, 0);
  EXPECT_TRUE(t->showing);
  EXPECT_GT(t->SecondsLeft(), 0);
  // Two of the twenty seconds passed while closed, so fewer than 18 may be left. There is no exact
  // value because entering the room takes time too.
  EXPECT_LT(t->SecondsLeft(), 20 - 2);
  EXPECT_FALSE(back->hoverFeedback->canHover);

  // A skipped minute is longer than the 18 s that can remain, so the countdown ends at once.
  t->SetSkipMinutes(1);  // the rest of the sleep granted: it wakes and leaves
  ASSERT_TRUE(game.RunUntil([sleeper] { return sleeper->state == AnimalState::Walking; }, 4));
  EXPECT_EQ(SavedData::GetInt(BedBehaviour::SeatActiveKey(0, 1), 1), 0);
}

TEST_F(BedBehaviourTest, ASleepThatEndedWhileTheGameWasClosedLeavesTheAnimalAwakeAndOffBedsForAMinute) {
  BedBehaviour* bed = Bed(2, camX + 3, 2.5f);
  SavedData::SetInt("Bed2", 1);
  World::SavePosition("Bed2", bed->transform().position());
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 2, 1);
  Adult(AnimalTypes::cow, camX - 6, 0.5f);
  SeatAndSleep(bed, cat, 0);
  const int id = cat->data.id;

  // Ten minutes closed is far more than the ten seconds that two animals sleep, so the stored end
  // is long past at the next start.
  Relaunch(600);
  BedBehaviour* back = FindBed(2);
  ASSERT_NE(back, nullptr);
  AnimalBehaviour* awake = FindAnimal(id);
  ASSERT_NE(awake, nullptr);
  EXPECT_TRUE(back->IsSeatEmpty(0));
  EXPECT_NE(awake->state, AnimalState::InBed);
  EXPECT_EQ(awake->gameObject().parent(), world->gameParent.Get());
  EXPECT_FALSE(SeatTimer(back, 0)->showing);
  EXPECT_EQ(SavedData::GetInt(BedBehaviour::SeatActiveKey(0, 2), 1), 0);
  EXPECT_FALSE(awake->CanUseObject(back->gameObject())) << "a minute off beds";
  // The full minute is assigned at the return, although the sleep ended long before it.
  EXPECT_FLOAT_EQ(awake->coolDownTimer->assignedTime, 60);
}

TEST_F(BedBehaviourTest, BadSeatRecordsAreClearedWithALogLineAndTheOtherSeatsStillRestore) {
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX - 2, 1);
  const int id = cat->data.id;
  // The family bed: seat 0 slept out, its sleeper gone; seat 1 with an end nobody can read; seat 2
  // asleep. The cushion: asleep, but its sleeper is gone.
  SavedData::SetInt("Bed10", 1);
  World::SavePosition("Bed10", {camX, 0, 2.5f});
  SavedData::SetInt("Bed0", 1);
  World::SavePosition("Bed0", {camX + 6, 0, 2.5f});
  struct Record {
    int bed, seat, animal;
    std::string end;
  };
  // Seats 1 and 2 name the same animal. Clearing the unreadable seat 1 must not stop that animal
  // from being put to sleep on seat 2, and the bad records come first to show that the restore
  // goes on after them.
  for (const Record& r : {Record{10, 0, 77, InSeconds(-60)}, Record{10, 1, id, "not a date"},
                          Record{10, 2, id, InSeconds(300)}, Record{0, 0, 88, InSeconds(300)}}) {
    SavedData::SetInt(BedBehaviour::SeatActiveKey(r.seat, r.bed), 1);
    SavedData::SetInt(BedBehaviour::SeatAnimalKey(r.seat, r.bed), r.animal);
    SavedData::SetString(BedBehaviour::SeatEndKey(r.seat, r.bed), r.end);
    SavedData::SetString(BedBehaviour::SeatStartKey(r.seat, r.bed), InSeconds(-10));
  }

  // Quit and EnterRoom are called separately so that the log can be cleared between them; the
  // messages checked below then come from the restore alone.
  game.Quit();
  eng::Log::ClearHistory();
  EnterRoom();
  BedBehaviour* family = FindBed(10);
  BedBehaviour* cushion = FindBed(0);
  ASSERT_NE(family, nullptr);
  ASSERT_NE(cushion, nullptr);
  // A sleeper can be missing in two ways, each with its own message: here the sleep had already
  // ended, while animal 88 would still be asleep.
  EXPECT_TRUE(eng::Log::Contains("Bed 10 seat 0: the sleeper (animal 77) is gone"));
  EXPECT_TRUE(
      eng::Log::Contains("Bed 10 seat 1: the stored end of the sleep (\"not a date\") cannot be read; "
                         "the seat is cleared"));
  EXPECT_TRUE(eng::Log::Contains("Bed 0 seat 0: the sleeper (animal 88) no longer exists; the seat is cleared"));
  AnimalBehaviour* sleeper = FindAnimal(id);
  ASSERT_NE(sleeper, nullptr);
  EXPECT_EQ(family->animals[2].Get(), sleeper) << "the good record after the bad ones still restores";
  EXPECT_EQ(sleeper->state, AnimalState::InBed);
  EXPECT_TRUE(family->IsSeatEmpty(0));
  EXPECT_TRUE(family->IsSeatEmpty(1));
  EXPECT_TRUE(cushion->IsSeatEmpty(0));
  // Only the bed and the seat of these records are read, so the other two fields are left blank.
  for (const Record& r : {Record{10, 0, 0, ""}, Record{10, 1, 0, ""}, Record{0, 0, 0, ""}}) {
    EXPECT_EQ(SavedData::GetInt(BedBehaviour::SeatActiveKey(r.seat, r.bed), 1), 0) << r.bed << "/" << r.seat;
    EXPECT_FALSE(SeatTimer(r.bed == 10 ? family : cushion, r.seat)->showing) << r.bed << "/" << r.seat;
  }
  EXPECT_TRUE(SeatTimer(family, 2)->showing);
}

TEST_F(BedBehaviourTest, OverlappingBedsLeaveASleeperAloneAndARefusalIsLoggedOncePerCause) {
  BedBehaviour* bed = Bed(0, camX, 1.5f);
  BedBehaviour* other = Bed(1, camX, 1.5f);  // placed at the same spot
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX, 1.5f);
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX + 4, 1.5f);
  game.Frames(1);
  SeatAndSleep(bed, cat, 0);
  // A copy, not a reference, so the seat data can be compared after the fifty contacts.
  const BedSeatData before = cat->bedData;
  eng::Log::ClearHistory();
  // Each contact gets its own frame, as it would with two beds that overlap and touch the sleeper
  // again and again.
  for (int i = 0; i < 50; ++i) {
    Bump(other, cat);
    game.Frames(1);
  }
  EXPECT_EQ(cat->bedData.seat, before.seat);
  EXPECT_EQ(cat->bedData.enterOnCollision, before.enterOnCollision) << "its seat record is untouched";
  EXPECT_EQ(cat->animalBedState, AnimalBedState::Equipped);
  EXPECT_EQ(cat->gameObject().parent(), &bed->gameObject());
  EXPECT_TRUE(other->IsSeatEmpty(0));
  // A contact with an animal already asleep is turned away before any seat is asked for, so it
  // must not reach the messages checked at the end of this test.
  EXPECT_EQ(eng::Log::Count("Bed 1: seat"), 0u) << "a contact the bed refuses says nothing";

  // A seat asked for twice (what only a bad store can do): refused every time, said once.
  for (int i = 0; i < 5; ++i) {
    // The two refusals have different causes: the cow asks for a seat that is taken, while the
    // sleeper is sent to a free seat in another bed without leaving its own.
    cow->InitBedSeatData(0, true, false);
    bed->BeginEquip(*cow, false);
    other->BeginEquip(*cat, false);
  }
  EXPECT_NE(cow->state, AnimalState::InBed);
  // Five tries for each cause leave one line each, so the second cause is still logged although
  // the first was reported before it.
  EXPECT_EQ(eng::Log::Count("Bed 0: seat 0 is not free"), 1u);
  EXPECT_EQ(eng::Log::Count("Bed 1: seat 0 refused: the animal sleeps elsewhere"), 1u);
  EXPECT_EQ(bed->animals[0].Get(), cat);
}

}  // namespace
}  // namespace Pelkin
