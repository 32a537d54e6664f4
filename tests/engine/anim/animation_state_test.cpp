#include "engine/anim/animation_state.h"

#include <string>
#include <vector>

#include "tests/engine/anim/pet_fixture.h"

namespace eng {
namespace {

constexpr float kEps = 1e-4f;

class AnimationStateTest : public test::PetFixture {
 protected:
  void SetUp() override {
    PetFixture::SetUp();
    skeleton = std::make_unique<Skeleton>(data);
    state = std::make_unique<AnimationState>(data);
  }
  void Step(float dt) {
    state->Update(dt);
    state->Apply(*skeleton);
  }
  Bone& body() { return *skeleton->FindBone("body"); }
  Bone& head() { return *skeleton->FindBone("head"); }
  Slot& headSlot() { return *skeleton->FindSlot("head"); }
  std::unique_ptr<Skeleton> skeleton;
  std::unique_ptr<AnimationState> state;
};

struct SampleCase {
  const char* animation;
  float time;
  const char* bone;
  BoneProperty property;
  float a, b;  // rotation in a; x, y of translate and scale
};

TEST_F(AnimationStateTest, KeysInterpolateLinearSteppedAndBezier) {
  const SampleCase cases[] = {
      {"Walk", 0.25f, "body", BoneProperty::Rotate, 10, 0},    // linear, halfway to 20
      {"Walk", 0.75f, "body", BoneProperty::Rotate, 10, 0},    // back down
      {"Walk", 0.25f, "body", BoneProperty::Translate, 0, 1},  // stepped: the first key's y (setup y 1)
      {"Walk", 0.5f, "body", BoneProperty::Translate, 0, 1.25f},
      {"Walk", 0.95f, "body", BoneProperty::Translate, 0, 1.25f},
      {"Chew", 0.2f, "head", BoneProperty::Scale, 1.125f, 0.9375f},  // eased fraction 0.5^3
      {"Chew", 0.32f, "head", BoneProperty::Scale, 1.512f, 0.744f},  // 0.8^3
      {"Chew", 0.5f, "head", BoneProperty::Scale, 2, 0.5f},          // held after the last key
      {"Nod", 0.25f, "head", BoneProperty::Rotate, -15, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animation << " at " << c.time << " on " << c.bone);
    skeleton->SetToSetupPose();
    state->ClearTracks();
    ASSERT_NE(state->SetAnimation(0, c.animation, false), nullptr);
    Step(c.time);
    const Bone& b = *skeleton->FindBone(c.bone);
    switch (c.property) {
      case BoneProperty::Rotate:
        EXPECT_NEAR(b.rotation, c.a, kEps);
        break;
      case BoneProperty::Translate:
        EXPECT_NEAR(b.x, c.a, kEps);
        EXPECT_NEAR(b.y, c.b, kEps);
        break;
      case BoneProperty::Scale:
        EXPECT_NEAR(b.scaleX, c.a, kEps);
        EXPECT_NEAR(b.scaleY, c.b, kEps);
        break;
    }
  }
}

TEST_F(AnimationStateTest, SlotTimelinesSetAttachmentAndTint) {
  state->SetAnimation(0, "Chew", false);
  Step(0.1f);
  EXPECT_EQ(headSlot().attachmentName, "head");  // before the first attachment key: the setup one
  EXPECT_NEAR(headSlot().color.r, 0.75f, 1e-3f);
  Step(0.1f);
  EXPECT_EQ(headSlot().attachmentName, "head_alt");
  EXPECT_EQ(headSlot().attachment->picture, "skeletons/head_alt.svg");
  EXPECT_NEAR(headSlot().color.g, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(headSlot().color.a, 1);
}

TEST_F(AnimationStateTest, AHigherTrackOnlyReplacesWhatItKeys) {
  state->SetAnimation(0, "Walk", true);
  state->SetAnimation(1, "Chew", true);
  Step(0.25f);
  EXPECT_NEAR(body().rotation, 10, kEps);  // the walk goes on under the chewing
  EXPECT_NEAR(head().scaleX, 1 + 0.625f * 0.625f * 0.625f, kEps);

  state->SetAnimation(1, "Nod", false);  // keys the body's rotation, not its translation
  Step(0.25f);
  EXPECT_NEAR(body().rotation, 10, kEps);  // Nod's, where the walk would be at 20
  EXPECT_NEAR(body().y, 1.25f, kEps);      // still the walk's step
  EXPECT_NEAR(head().rotation, -15, kEps);
  EXPECT_NEAR(head().scaleX, 1, kEps);  // Chew has gone: back to what lies beneath, the setup
}

struct QueueCase {
  const char* first;
  bool firstLoops;
  float playedBeforeQueueing;
  float defaultMix;
  float delay;
  float expectedStart;  // the first entry's track time at which the queued one starts
};

TEST_F(AnimationStateTest, QueuedEntriesStartAfterTheirDelay) {
  const QueueCase cases[] = {
      {"Nod", false, 0, 0, 0, 0.5f},      // at the end of a one-shot
      {"Nod", false, 0, 0, -0.2f, 0.3f},  // that much before its end
      {"Nod", false, 0, 0.1f, 0, 0.4f},   // early by the mix, so the fade ends at the end
      {"Walk", true, 0, 0, 0.3f, 0.3f},   // a positive delay counts from the start
      {"Walk", true, 1.3f, 0, 0, 2.0f},   // the end of the loop cycle in progress
      {"Walk", true, 1.3f, 0, -0.5f, 1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " played " << c.playedBeforeQueueing << " mix " << c.defaultMix
                                    << " delay " << c.delay);
    state->ClearTracks();
    state->defaultMix = c.defaultMix;
    TrackEntryPtr first = state->SetAnimation(0, c.first, c.firstLoops);
    Step(c.playedBeforeQueueing);
    TrackEntryPtr queued = state->AddAnimation(0, "Chew", false, c.delay);
    ASSERT_NE(queued, nullptr);
    EXPECT_NEAR(queued->delay(), c.expectedStart, kEps);
    EXPECT_EQ(first->next(), queued.get());
    float untilStart = c.expectedStart - c.playedBeforeQueueing;
    Step(untilStart - 0.05f);
    EXPECT_EQ(state->GetCurrent(0), first.get());
    Step(0.1f);
    ASSERT_EQ(state->GetCurrent(0), queued.get());
    EXPECT_NEAR(queued->trackTime(), 0.05f, kEps);  // the time past the start carries over
    // It fades in over the first for its mix duration; with none the first goes at once.
    EXPECT_EQ(queued->mixingFrom(), c.defaultMix > 0 ? first.get() : nullptr);
    EXPECT_EQ(first->IsActive(), c.defaultMix > 0);
  }
}

TEST_F(AnimationStateTest, AnEmptyAnimationFadesBackToTheSetupPose) {
  TrackEntryPtr walk = state->SetAnimation(0, "Walk", true);
  Step(0.5f);
  ASSERT_NEAR(body().rotation, 20, kEps);
  TrackEntryPtr empty = state->SetEmptyAnimation(0, 0.5f);
  ASSERT_TRUE(empty->IsEmptyAnimation());
  EXPECT_EQ(empty->mixingFrom(), walk.get());
  Step(0.25f);  // the walk plays on to 0.75 (rotation 10) at half weight
  EXPECT_NEAR(body().rotation, 5, kEps);
  EXPECT_NEAR(body().y, 1.125f, kEps);
  Step(0.25f);
  EXPECT_NEAR(body().rotation, 0, kEps);
  EXPECT_NEAR(body().y, 1, kEps);
  EXPECT_EQ(empty->mixingFrom(), nullptr);  // faded out and dropped
  EXPECT_FALSE(walk->IsActive());

  // With no mix the pose beneath returns at the next Apply.
  state->SetAnimation(1, "Nod", false);
  Step(0.5f);
  ASSERT_NEAR(head().rotation, -30, kEps);
  state->SetEmptyAnimation(1, 0);
  Step(0);
  EXPECT_NEAR(head().rotation, 0, kEps);
}

TEST_F(AnimationStateTest, MixingBlendsBonesAndHoldsOldAttachmentsUntilHalfway) {
  state->SetAnimation(0, "Walk", true);
  state->SetAnimation(1, "Chew", false);
  Step(0.3f);
  ASSERT_EQ(headSlot().attachmentName, "head_alt");
  Step(0.2f);  // walk at 0.5; Chew holds its end
  TrackEntryPtr nod = state->SetAnimation(0, "Nod", false);
  nod->mixDuration = 0.4f;
  TrackEntryPtr stop = state->SetEmptyAnimation(1, 0.4f);
  Step(0.1f);  // walk at 0.6 (rotation 16), Nod holds the body at 10: a quarter of the way
  EXPECT_NEAR(body().rotation, 16 + 0.25f * (10 - 16), kEps);
  EXPECT_EQ(headSlot().attachmentName, "head_alt");  // Chew's attachment until halfway
  Step(0.15f);
  EXPECT_EQ(headSlot().attachmentName, "head");  // then the setup attachment
  Step(0.2f);
  EXPECT_NEAR(body().rotation, 10, kEps);
  EXPECT_FALSE(stop->mixingFrom());
}

TEST_F(AnimationStateTest, ClearTrackDropsEntriesAndLeavesThePose) {
  TrackEntryPtr walk = state->SetAnimation(0, "Walk", true);
  TrackEntryPtr queued = state->AddAnimation(0, "Nod", false, 0);
  Step(0.25f);
  state->ClearTrack(0);
  EXPECT_EQ(state->GetCurrent(0), nullptr);
  EXPECT_FALSE(walk->IsActive());
  EXPECT_FALSE(queued->IsActive());
  EXPECT_NEAR(walk->trackTime(), 0.25f, kEps);  // a kept handle still reads
  Step(0.5f);
  EXPECT_NEAR(body().rotation, 10, kEps);  // nothing poses it any more
  skeleton->SetToSetupPose();
  Step(0.1f);
  EXPECT_NEAR(body().rotation, 0, kEps);
}

TEST_F(AnimationStateTest, CompletionOnceForOneShotsAndEachCycleForLoops) {
  int nodDone = 0, walkCycles = 0, stateCompletions = 0;
  state->onComplete = [&](TrackEntry&) { ++stateCompletions; };
  TrackEntryPtr nod = state->SetAnimation(1, "Nod", false);
  nod->onComplete = [&](TrackEntry& e) {
    EXPECT_EQ(&e, nod.get());
    ++nodDone;
  };
  TrackEntryPtr walk = state->SetAnimation(0, "Walk", true);
  walk->onComplete = [&](TrackEntry&) { ++walkCycles; };
  Step(0.45f);
  EXPECT_FALSE(nod->IsComplete());
  EXPECT_FALSE(walk->IsComplete());
  Step(0.1f);
  EXPECT_TRUE(nod->IsComplete());
  EXPECT_EQ(nodDone, 1);
  Step(0.5f);
  EXPECT_TRUE(walk->IsComplete());
  EXPECT_EQ(walkCycles, 1);
  Step(1.0f);
  EXPECT_EQ(nodDone, 1);
  EXPECT_EQ(walkCycles, 2);
  EXPECT_EQ(stateCompletions, 3);
  EXPECT_TRUE(state->SetEmptyAnimation(2, 0)->IsComplete());  // an empty animation has no length
}

TEST_F(AnimationStateTest, TimeScalesOfEntryAndStateMultiply) {
  TrackEntryPtr walk = state->SetAnimation(0, "Walk", true);
  walk->timeScale = 2;
  Step(0.125f);
  EXPECT_NEAR(walk->trackTime(), 0.25f, kEps);
  EXPECT_NEAR(body().rotation, 10, kEps);
  state->timeScale = 0.5f;
  Step(0.25f);
  EXPECT_NEAR(walk->trackTime(), 0.5f, kEps);
  walk->timeScale = 0;
  Step(1);
  EXPECT_NEAR(walk->trackTime(), 0.5f, kEps);
}

TEST_F(AnimationStateTest, EventsFireOncePerLoopCrossing) {
  std::vector<float> at;
  TrackEntryPtr walk = state->SetAnimation(0, "Walk", true);
  walk->onEvent = [&](TrackEntry& e, const Event& ev) {
    EXPECT_EQ(ev.name, "step");
    EXPECT_EQ(ev.intValue, 1);
    EXPECT_EQ(ev.stringValue, "left");
    at.push_back(e.trackTime());
  };
  for (int i = 0; i < 30; ++i) Step(0.1f);  // three cycles in small steps
  EXPECT_EQ(at.size(), 3u);
  at.clear();
  Step(2.0f);  // two crossings in one step
  EXPECT_EQ(at.size(), 2u);
  at.clear();
  TrackEntryPtr once = state->SetAnimation(0, "Walk", false);
  once->onEvent = walk->onEvent;
  Step(0.5f);  // exactly at the event
  Step(0.5f);
  Step(0.5f);  // held at the end of a one-shot: no more
  EXPECT_EQ(at.size(), 1u);
}

TEST_F(AnimationStateTest, CallbacksMaySetAnimations) {
  TrackEntryPtr nod = state->SetAnimation(0, "Nod", false);
  nod->onComplete = [&](TrackEntry&) { state->SetAnimation(0, "Walk", true); };
  Step(0.3f);
  Step(0.3f);
  ASSERT_NE(state->GetCurrent(0), nullptr);
  EXPECT_EQ(state->GetCurrent(0)->animationName(), "Walk");
  EXPECT_FALSE(nod->IsActive());
  Step(0.25f);
  EXPECT_NEAR(body().rotation, 10, kEps);
}

TEST_F(AnimationStateTest, AnUnknownAnimationIsLoggedOnceAndChangesNothing) {
  TrackEntryPtr walk = state->SetAnimation(0, "Walk", true);
  Log::ClearHistory();
  EXPECT_EQ(state->SetAnimation(0, "Gallop", true), nullptr);
  EXPECT_EQ(state->AddAnimation(0, "Gallop", true, 0), nullptr);
  EXPECT_EQ(state->SetAnimation(1, "Gallop", false), nullptr);
  EXPECT_EQ(Log::Count("Skeleton 'skeletons/pet.json' has no animation 'Gallop'"), 1u);
  EXPECT_EQ(state->GetCurrent(0), walk.get());
  EXPECT_EQ(walk->next(), nullptr);
  EXPECT_EQ(state->GetCurrent(1), nullptr);
  EXPECT_EQ(state->SetAnimation(-1, "Walk", true), nullptr);
  EXPECT_EQ(state->SetAnimation(AnimationState::kMaxTracks, "Walk", true), nullptr);
}

TEST_F(AnimationStateTest, ApplyRefusesASkeletonOfOtherData) {
  auto other = SkeletonLoader::Placeholder("other.json");
  Skeleton foreign(other);
  Log::ClearHistory();
  EXPECT_FALSE(state->Apply(foreign));
  EXPECT_TRUE(Log::Contains("cannot pose a skeleton of 'other.json'"));
}

}  // namespace
}  // namespace eng
