// Effects by name: random recordings and pitches from the seeded random source, positioned
// one-shots that clean up after themselves, loops by name.
#include "src/core/audio/sound_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/random.h"
#include "src/core/audio/sound_source.h"
#include "tests/engine/audio/audio_test_scene.h"

namespace Pelkin {
namespace {

using eng::test::AudioSceneTest;

// Gives each test a fresh controller with a small set of known clips, so that picks, lengths and
// lifetimes can be worked out beforehand.
class SoundControllerTest : public AudioSceneTest {
 protected:
  void SetUp() override {
    AudioSceneTest::SetUp();
    // The history is static, so plays from an earlier test would otherwise be counted here.
    SoundController::ClearHistory();
    controller = eng::GameObject::Create("SoundController")->AddComponent<SoundController>();
    // Known recordings instead of the generated ones: three clicks, one pop, a loop.
    controller->sounds.assign(kSoundsCount, Sound{});
    Set(Sounds::ButtonClick, {Clip("click1", 0.05f), Clip("click2", 0.06f), Clip("click3", 0.07f)});
    Set(Sounds::Pop, {Clip("pop", 0.2f)});
    Set(Sounds::TreadmillRun, {Clip("run", 0.5f)});
    Set(Sounds::DrawLoop, {Clip("draw", 0.5f)});
  }
  // Stores the clips at the index of the enum value, which is how the tests look them up too.
  // Sounds never passed to Set keep an empty clip list, which the Plane test relies on.
  void Set(Sounds s, std::vector<std::shared_ptr<eng::AudioClip>> clips) {
    controller->sounds[static_cast<int>(s)] = {std::string(SoundName(s)), std::move(clips)};
  }
  // Not owned: the component belongs to the game object made in SetUp.
  SoundController* controller = nullptr;
};

// Draws the expected values first, then seeds again with 42 and lets the controller draw the same
// sequence.
TEST_F(SoundControllerTest, EachPlayPicksARecordingAndAPitchFromTheSeededRandom) {
  eng::AudioSource* shared = controller->source.Get();
  ASSERT_NE(shared, nullptr);
  EXPECT_FALSE(shared->spatial);
  EXPECT_EQ(shared->group, eng::AudioMixer::Group::SFX);

  // What the seeded random source says, in the order of a play: the pitch, then the recording.
  eng::Random::Seed(42);
  std::vector<float> pitches;
  std::vector<int> picks;
  // Both draws come from one generator, so their order matters: taking the recording before the
  // pitch would shift every later value. The bounds 0 and 2 are the first and last of the three
  // clips.
  for (int i = 0; i < 5; ++i) {
    pitches.push_back(eng::Random::Range(0.95f, 1.05f));
    picks.push_back(eng::Random::RangeInt(0, 2));
  }
  eng::Random::Seed(42);
  const auto& clips = controller->sounds[static_cast<int>(Sounds::ButtonClick)].clips;
  for (int i = 0; i < 5; ++i) {
    // A play that is not spatial goes through the shared source, so the same pointer comes back
    // each time.
    EXPECT_EQ(controller->PlaySound(Sounds::ButtonClick, 0.8f), shared);
    EXPECT_FLOAT_EQ(shared->pitch, pitches[i]);
    EXPECT_EQ(shared->ClipsPlaying().back(), clips[picks[i]]) << "play " << i;
  }
  // The one-shots overlap on the one shared source.
  EXPECT_EQ(shared->ClipsPlaying().size(), 5u);
  // Guards the test itself: if the seed gave one index five times, a controller that always took
  // the same clip would pass as well.
  EXPECT_GE(std::set<int>(picks.begin(), picks.end()).size(), 2u);
  EXPECT_EQ(std::count(SoundController::History().begin(), SoundController::History().end(), Sounds::ButtonClick), 5);
}

TEST_F(SoundControllerTest, ASpatialEffectWithADelayStartsLaterAndIsRemovedAfterItEnds) {
  eng::AudioSource* src = controller->PlaySound(Sounds::Pop, 1, true, kHalfWidth / 2, 1.0f);
  ASSERT_NE(src, nullptr);
  ASSERT_NE(src, controller->source.Get());
  // Held as a Ref because src dangles once the object is removed; only obj may be looked at after
  // that.
  eng::Ref<eng::GameObject> obj = &src->gameObject();
  EXPECT_EQ(src->transform().position().x, kHalfWidth / 2);
  EXPECT_FLOAT_EQ(src->transform().position().y, SoundController::kSourceY);
  EXPECT_FLOAT_EQ(src->transform().position().z, SoundController::kSourceZ);
  EXPECT_GE(src->pitch, 0.95f);
  EXPECT_LE(src->pitch, 1.05f);
  // The delay is 1.0 s: silent at 0.9 s, playing at 1.05 s. The object has to survive the wait, so
  // not playing yet must not count as finished.
  Seconds(0.9);
  ASSERT_TRUE(obj);
  EXPECT_FALSE(src->isPlaying());
  Seconds(0.15);
  ASSERT_TRUE(obj);
  EXPECT_TRUE(src->isPlaying());
  // Half of kHalfWidth to the right gives a pan of one half.
  EXPECT_NEAR(src->pan(), 0.5f, 1e-4f);
  Seconds(0.3);  // the 0.2 s pop (at a pitch near 1) is over
  EXPECT_FALSE(obj);
}

// The 0.2 passed as volume does not show in the source's volume, which stays 1.
TEST_F(SoundControllerTest, ASpatialEffectWithoutDelayPlaysAtOnceAtItsTemplatesVolume) {
  eng::AudioSource* src = controller->PlaySound(Sounds::Pop, 0.2f, true, -3, 0);
  ASSERT_NE(src, nullptr);
  eng::Ref<eng::GameObject> obj = &src->gameObject();
  EXPECT_TRUE(src->isPlaying());
  // With no delay to wait for, the object may be removed as soon as the clip ends.
  EXPECT_TRUE(obj->GetComponent<SoundSource>()->canDestroy);
  EXPECT_EQ(src->volume, 1.0f);
  Frames(1);
  EXPECT_LT(src->pan(), 0);
  // At the lowest pitch, 0.95, the 0.2 s clip lasts about 0.21 s, so 0.3 s is enough for any pitch
  // drawn.
  Seconds(0.3);
  EXPECT_FALSE(obj);
}

TEST_F(SoundControllerTest, LoopsStartAndStopByNameOldestFirst) {
  // Asks for a loop that is not spatial, yet the source is expected to be spatial below.
  eng::AudioSource* first = controller->PlayLoopSound(Sounds::TreadmillRun, false, 2, 0.5f);
  eng::AudioSource* second = controller->PlayLoopSound(Sounds::TreadmillRun, true, -2, 0.7f);
  ASSERT_TRUE(first && second);
  eng::Ref<eng::GameObject> a = &first->gameObject(), b = &second->gameObject();
  EXPECT_TRUE(first->spatial);  // always positioned
  EXPECT_TRUE(first->loop);
  EXPECT_EQ(first->volume, 0.5f);
  EXPECT_EQ(second->volume, 0.7f);
  // With its SoundSource disabled, a loop is not cleaned up like a one-shot; it runs until
  // StopLoopSound ends it.
  EXPECT_FALSE(first->gameObject().GetComponent<SoundSource>()->enabled());
  ASSERT_EQ(controller->loopingSounds.size(), 2u);
  EXPECT_EQ(controller->loopingSounds[0].identifier, "TreadmillRun");
  Seconds(3);  // far longer than the 0.5 s recording
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());

  controller->StopLoopSound(Sounds::DrawLoop);  // not looping: nothing happens
  Frames(1);
  EXPECT_EQ(controller->loopingSounds.size(), 2u);
  // Both loops share one name, and a stop ends just the oldest, so each start needs its own stop.
  controller->StopLoopSound(Sounds::TreadmillRun);
  // The removal shows only after a frame has run.
  Frames(1);
  EXPECT_FALSE(a);
  ASSERT_TRUE(b);
  EXPECT_TRUE(second->isPlaying());
  ASSERT_EQ(controller->loopingSounds.size(), 1u);
  controller->StopLoopSound(Sounds::TreadmillRun);
  Frames(1);
  EXPECT_FALSE(b);
  EXPECT_TRUE(controller->loopingSounds.empty());
}

TEST_F(SoundControllerTest, CustomPitchOnTheSharedSourceStaysUntilTheNextPlay) {
  // 1.5 lies outside the 0.95 to 1.05 that PlaySound draws from, so the later check for a changed
  // pitch cannot fail by chance.
  eng::AudioSource* shared = controller->PlaySoundCustomPitch(Sounds::ButtonClick, 1.5f);
  ASSERT_EQ(shared, controller->source.Get());
  EXPECT_EQ(shared->pitch, 1.5f);
  // The first recording is expected here, not a random one.
  EXPECT_EQ(shared->ClipsPlaying().back(), controller->sounds[static_cast<int>(Sounds::ButtonClick)].clips[0]);
  Frames(3);
  EXPECT_EQ(shared->pitch, 1.5f);
  controller->PlaySound(Sounds::Pop);
  EXPECT_NE(shared->pitch, 1.5f);

  // An instrument note: positioned, at exactly its pitch, cleaned up after it has played.
  auto note = Clip("note", 0.1f);
  eng::AudioSource* n = controller->PlaySoundCustomPitch(note, 2.0f, 0, 1);
  ASSERT_NE(n, nullptr);
  eng::Ref<eng::GameObject> obj = &n->gameObject();
  EXPECT_EQ(n->pitch, 2.0f);
  // At pitch 2 the 0.1 s note lasts 0.05 s, which leaves time for the clean-up.
  Seconds(0.1);
  EXPECT_FALSE(obj);
}

// Plane was given no clips in SetUp. The caller still gets a source, its object goes away within
// two frames, and the history records the play.
TEST_F(SoundControllerTest, AnEffectWithoutRecordingsIsSilentButStillCounted) {
  eng::AudioSource* src = controller->PlaySound(Sounds::Plane, 1, true, 0, 0);
  ASSERT_NE(src, nullptr);
  eng::Ref<eng::GameObject> obj = &src->gameObject();
  EXPECT_FALSE(src->isPlaying());
  Frames(2);
  EXPECT_FALSE(obj);
  EXPECT_EQ(SoundController::History().back(), Sounds::Plane);
}

TEST_F(SoundControllerTest, TheNewestControllerIsTheInstance) {
  EXPECT_EQ(SoundController::instance, controller);
  auto* second = eng::GameObject::Create("Other")->AddComponent<SoundController>();
  EXPECT_EQ(SoundController::instance, second);
  eng::GameObject::Destroy(&second->gameObject());
  Frames(1);
  // Destroying the newest controller leaves no instance, although the first one still exists;
  // there is no fallback to it.
  EXPECT_EQ(SoundController::instance, nullptr);
}

}  // namespace
}  // namespace Pelkin
