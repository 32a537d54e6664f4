// The animation layer over the skeletal runtime: tracks, time scales, resets and bad names.
#include "src/animals/skeleton_animations_controller.h"

#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/src/animals/animal_skeleton_fixture.h"

namespace Pelkin {
namespace {

// Drives a SkeletonAnimationsController over the fixture's skeleton and compares three views of
// the same playback: the controller's own track records, the entries in the skeleton's animation
// state, and the posed bones. A call such as PlayAni or ResetTrack changes the first two; Advance
// then moves time on and poses the bones. The record and the state should name the same entry on a
// track, except after queueing, when the record stays with the entry that was played. Each test
// makes its own controller, so the records start empty.
class SkeletonAnimationsControllerTest : public test::AnimalSkeletonFixture {
 protected:
  void SetUp() override {
    AnimalSkeletonFixture::SetUp();
    skel = BootSkeleton();
    ASSERT_TRUE(skel && skel->valid());
    // The tests need the named animations and compare exact bone values, so fallback data stops
    // them here.
    ASSERT_FALSE(skel->skeleton()->data().fallback);
  }
  eng::SkeletonAnimation* skel = nullptr;
  // The number is the track. Walk and idle share track 0, so one replaces the other, while chew on
  // track 1 can run beside them.
  const SkeletonAni walkLeft{"WalkLeft", 0}, idle{"Idle", 0}, chew{"Chew", 1};
};

TEST_F(SkeletonAnimationsControllerTest, ReferencesTakeTheirTrackAndTheNextOneGoesOnTheFollowingTrack) {
  SkeletonAnimationsController c(skel);
  EXPECT_EQ(c.aniInd, 0);
  SkeletonAni a = c.AddRef("Chew", 1);
  EXPECT_EQ(a.refAni, "Chew");
  EXPECT_EQ(a.ind, 1);
  // The counter goes to one past the index just given: an explicit 1 leaves it at 2, and the two
  // calls without an index then take 2 and 3 and leave it at 4.
  EXPECT_EQ(c.aniInd, 2);
  EXPECT_EQ(c.AddRef("Idle").ind, 2);
  EXPECT_EQ(c.AddRef("Idle").ind, 3);
  EXPECT_EQ(c.aniInd, 4);
}

TEST_F(SkeletonAnimationsControllerTest, AFirstUseOfATrackMakesItsRecordWithAnEmptyAnimation) {
  SkeletonAnimationsController c(skel);
  SkeletonTrack* t = c.GetTrack(2);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->index, 2);
  EXPECT_FLOAT_EQ(t->timeScale, 1);
  ASSERT_NE(t->track, nullptr);
  EXPECT_TRUE(t->track->IsEmptyAnimation());
  // GetTrack does more than look up: the empty entry it makes is also the current one in the
  // animation state.
  EXPECT_EQ(skel->state()->GetCurrent(2), t->track.get());
  EXPECT_EQ(c.GetTrack(2), t) << "the same record on later uses";
}

TEST_F(SkeletonAnimationsControllerTest, ChewOnTheEmotionTrackLeavesTheWalkRunning) {
  SkeletonAnimationsController c(skel);
  eng::TrackEntryPtr walk = c.PlayAni(walkLeft, true);
  eng::TrackEntryPtr chewing = c.PlayAni(chew, true);
  ASSERT_TRUE(walk && chewing);
  skel->Advance(0.5f);
  ASSERT_NE(skel->state()->GetCurrent(0), nullptr);
  EXPECT_EQ(skel->state()->GetCurrent(0)->animationName(), "WalkLeft");
  EXPECT_TRUE(walk->IsActive());
  EXPECT_NEAR(BoneRotation(*skel, "body"), 20, 1e-3) << "the legs still walk";
  // Chew loops at 0.4 s: 0.1 s into its second cycle the head is half way to (1.5, 0.8).
  EXPECT_NEAR(skel->skeleton()->FindBone("head")->scaleX, 1.25f, 1e-3);
  // Records are looked up by track index, and at() throws if the track was never used.
  EXPECT_EQ(c.tracks.at(0).track, walk);
  EXPECT_EQ(c.tracks.at(1).track, chewing);
}

TEST_F(SkeletonAnimationsControllerTest, ResetTrackOnMovementGivesTheSetupPoseAtOnce) {
  SkeletonAnimationsController c(skel);
  c.PlayAni(walkLeft, true);
  skel->Advance(0.5f);
  // Shows that the walk has really turned the body; without this, the zero after the reset would
  // prove nothing.
  ASSERT_NEAR(BoneRotation(*skel, "body"), 20, 1e-3);
  // Set before the reset, so the new empty entry can only have 3 if the reset copies it from the
  // record.
  c.tracks.at(0).setTimeScale(3);
  c.ResetTrack(c.tracks.at(0));
  EXPECT_FLOAT_EQ(BoneRotation(*skel, "body"), 0) << "no frame in between";
  const SkeletonTrack& t = c.tracks.at(0);
  ASSERT_NE(t.track, nullptr);
  EXPECT_TRUE(t.track->IsEmptyAnimation());
  EXPECT_EQ(skel->state()->GetCurrent(0), t.track.get());
  EXPECT_FLOAT_EQ(t.track->timeScale, 3) << "the record keeps its time scale";
  // More time passes to show that the old walk does not blend back in after the reset.
  skel->Advance(0.3f);
  EXPECT_FLOAT_EQ(BoneRotation(*skel, "body"), 0);
}

TEST_F(SkeletonAnimationsControllerTest, ATrackTimeScaleReachesLaterPlaysButNotQueuedEntries) {
  SkeletonAnimationsController c(skel);
  c.GetTrack(0)->setTimeScale(2);
  eng::TrackEntryPtr walk = c.PlayAni(walkLeft, false);
  ASSERT_NE(walk, nullptr);
  EXPECT_FLOAT_EQ(walk->timeScale, 2);
  eng::TrackEntryPtr queued = c.AddToPlaySequence(idle, true, 0);
  ASSERT_NE(queued, nullptr);
  // The queued entry keeps 1 although the record says 2, because only PlayAni hands the record's
  // scale on.
  EXPECT_FLOAT_EQ(queued->timeScale, 1);
  EXPECT_EQ(c.tracks.at(0).track, walk) << "queueing leaves the record's entry";
  // 0.25 s of state time at scale 2 is 0.5 s of track time, half of the one-second walk.
  skel->Advance(0.25f);
  EXPECT_NEAR(walk->trackTime(), 0.5f, 1e-4) << "the played entry runs twice as fast";
  // The one-second walk ends after 0.5 s of state time; the queued idle then runs at normal speed.
  skel->Advance(0.5f);
  ASSERT_EQ(skel->state()->GetCurrent(0), queued.get());
  // The idle began somewhere inside the last step, so its time is read here and only the
  // difference over the next 0.2 s is checked.
  const float t0 = queued->trackTime();
  skel->Advance(0.2f);
  EXPECT_NEAR(queued->trackTime() - t0, 0.2f, 1e-4);

  c.tracks.at(0).setTimeScale(0.5f);
  EXPECT_FLOAT_EQ(c.PlayAni(walkLeft, true)->timeScale, 0.5f) << "every later PlayAni";
}

TEST_F(SkeletonAnimationsControllerTest, AnUnknownAnimationIsLoggedOnceAndTheTrackPlaysOn) {
  SkeletonAnimationsController c(skel);
  eng::TrackEntryPtr walk = c.PlayAni(walkLeft, true);
  const SkeletonAni gallop{"Gallop", 0};
  EXPECT_EQ(c.PlayAni(gallop, true), nullptr);
  EXPECT_EQ(c.PlayAni(gallop, false), nullptr);
  EXPECT_EQ(c.AddToPlaySequence(gallop, false, 0), nullptr);
  // Three failed calls, two plays and one queueing, share a single log line.
  EXPECT_EQ(eng::Log::Count("Skeleton 'skeletons/animal_kinds.json' has no animation 'Gallop'"), 1u);
  EXPECT_EQ(c.tracks.at(0).track, walk);
  EXPECT_EQ(skel->state()->GetCurrent(0), walk.get());
  EXPECT_EQ(c.PlayAni(SkeletonAni{"", 0}, true), nullptr) << "an unset reference plays nothing";
  // An empty list has nothing to pick from, so the result is null, as it is for an unset name.
  EXPECT_EQ(c.PlayRandomAni({}, true), nullptr);
}

TEST_F(SkeletonAnimationsControllerTest, WithoutASkeletonEveryOperationDoesNothing) {
  SkeletonAnimationsController none(nullptr);
  EXPECT_EQ(none.GetTrack(0), nullptr);
  EXPECT_EQ(none.PlayAni(walkLeft, true), nullptr);
  EXPECT_EQ(none.AddToPlaySequence(walkLeft, true, 0), nullptr);
  none.ResetTrack(SkeletonTrack{});
  // The calls above must not leave records behind, since such a record would have no entry to
  // point to.
  EXPECT_TRUE(none.tracks.empty());
}

TEST_F(SkeletonAnimationsControllerTest, RandomPlaysComeFromTheList) {
  // A fixed seed makes the 40 picks repeatable, so seeing both names does not depend on luck from
  // run to run.
  eng::Random::Seed(7);
  SkeletonAnimationsController c(skel);
  const std::vector<SkeletonAni> nods{{"NodRight", 0}, {"NodLeft", 0}};
  bool seen[2] = {false, false};
  for (int i = 0; i < 40; ++i) {
    eng::TrackEntryPtr e = c.PlayRandomAni(nods, false);
    ASSERT_NE(e, nullptr);
    // The comparison gives the index: false is slot 0 for NodRight, true is slot 1 for NodLeft.
    // Another name would also land in slot 0, so the next line checks the name itself.
    seen[e->animationName() == "NodLeft"] = true;
    EXPECT_TRUE(e->animationName() == "NodRight" || e->animationName() == "NodLeft");
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace Pelkin
