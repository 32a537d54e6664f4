// Sources on OpenAL's null output, timed by frame time.
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include "engine/core/log.h"
#include "tests/engine/audio/audio_test_scene.h"

namespace eng::test {
namespace {

// OpenAL ignores a query on an invalid voice, so the preset AL_INITIAL comes back and cannot be
// mistaken for playing.
ALint State(unsigned voice) {
  ALint s = AL_INITIAL;
  alGetSourcei(voice, AL_SOURCE_STATE, &s);
  return s;
}
// A gain is never negative in OpenAL, so -1 coming back means that the query failed.
float Gain(unsigned voice) {
  float g = -1;
  alGetSourcef(voice, AL_GAIN, &g);
  return g;
}

class AudioSourceTest : public AudioSceneTest {
 protected:
  // The game object owns the returned source, so the pointer is good only until that object is
  // destroyed. The defaults put it in line with the camera and leave it non-spatial.
  AudioSource* Make(float x = 0, bool spatial = false) {
    GameObject* o = GameObject::Create("Speaker");
    o->transform().SetLocalPosition({x, 2.2f, -6});
    auto* s = o->AddComponent<AudioSource>();
    s->spatial = spatial;
    return s;
  }
};

TEST_F(AudioSourceTest, DelayedStartBeginsAfterItsDelayAndEndsAfterTheClip) {
  AudioSource* s = Make();
  s->clip = Clip("beep", 2);
  s->PlayDelayed(1.0f);
  // The checks sit 0.05 s either side of each event: 57 frames is 0.95 s, before the start at 1 s,
  // and 63 frames is just after it. The end at 3 s is likewise bracketed by 2.95 s and 3.05 s.
  Seconds(0.95);
  EXPECT_TRUE(s->isScheduled());
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->voice(), 0u);
  Seconds(0.1);
  EXPECT_TRUE(s->isPlaying());
  ASSERT_NE(s->voice(), 0u);
  EXPECT_EQ(State(s->voice()), AL_PLAYING);
  Seconds(1.9);
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongAClipPlays) {
  AudioSource* s = Make();
  s->clip = Clip("half", 0.5f);
  s->pitch = 2;
  s->Play();
  // At pitch 2 the 0.5 s clip lasts 0.25 s, between the checks at 0.2 s and 0.3 s.
  Seconds(0.2);
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopsUntilStoppedOrUntilLoopIsTurnedOff) {
  AudioSource* s = Make();
  s->clip = Clip("short", 0.2f);
  s->loop = true;
  s->Play();
  // Five times the clip's length, so a source that did not loop would have ended long before.
  Seconds(1.0);
  ASSERT_TRUE(s->isPlaying());
  ALint looping = 0;
  alGetSourcei(s->voice(), AL_LOOPING, &looping);
  EXPECT_EQ(looping, AL_TRUE);
  // Turning loop off does not cut the sound: the current pass plays out, and 0.25 s is enough for
  // a whole 0.2 s pass.
  s->loop = false;
  Seconds(0.25);
  EXPECT_FALSE(s->isPlaying());
  s->loop = true;
  s->Play();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndEndOnTheirOwn) {
  AudioSource* s = Make();
  auto a = Clip("a", 0.2f), b = Clip("b", 0.6f);
  s->PlayOneShot(a);
  s->PlayOneShot(b, 0.5f);
  ASSERT_EQ(s->ClipsPlaying().size(), 2u);
  // At 0.3 s the 0.2 s clip is over and the 0.6 s one is not; by 0.7 s both are.
  Seconds(0.3);
  ASSERT_EQ(s->ClipsPlaying().size(), 1u);
  EXPECT_EQ(s->ClipsPlaying()[0], b);
  Seconds(0.4);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SpatialSourcesPanWithTheirXAgainstTheCamera) {
  struct Case {
    float x;
    bool spatial;
    float pan;
  };
  for (const Case& c : {Case{0, true, 0}, Case{kHalfWidth / 2, true, 0.5f}, Case{-kHalfWidth, true, -1},
                        Case{-100, true, -1}, Case{100, true, 1}, Case{kHalfWidth / 2, false, 0}}) {
    AudioSource* s = Make(c.x, c.spatial);
    s->clip = Clip("p", 1);
    s->Play();
    Frames(1);
    // Pan is x over the half width, clamped to -1..1. The half width is 5 * 16 / 9 = 8.89, so x =
    // 4.44 gives 0.5 and x = 100 gives 1. A non-spatial source stays at 0 wherever it is.
    EXPECT_NEAR(s->pan(), c.pan, 1e-4f) << "x " << c.x;
    float pos[3] = {0, 0, 0};
    alGetSourcefv(s->voice(), AL_POSITION, pos);
    // Right of the camera is right in the ears; the centre is straight ahead.
    if (c.pan > 0) {
      EXPECT_GT(pos[0], 0.3f);
    } else if (c.pan < 0) {
      EXPECT_LT(pos[0], -0.3f);
    } else {
      EXPECT_NEAR(pos[0], 0, 1e-4f);
    }
    // OpenAL's listener faces down -z by default, so a negative z keeps the sound in front.
    EXPECT_LT(pos[2], 0);
    // Destruction waits for the end of a frame, so one more frame is run to remove this source
    // before the next case.
    GameObject::Destroy(&s->gameObject());
    Frames(1);
  }
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
  AudioSource* s = Make();
  s->clip = Clip("long", 5);
  s->Play();
  // The voice number is copied now because s dangles once the frame below has destroyed the
  // object.
  unsigned v = s->voice();
  ASSERT_NE(v, 0u);
  GameObject::Destroy(&s->gameObject());
  Frames(1);
  EXPECT_NE(State(v), AL_PLAYING);
}

TEST_F(AudioSourceTest, ADisabledOrInactiveSourceDoesNotPlay) {
  AudioSource* s = Make();
  s->clip = Clip("x", 1);
  s->SetEnabled(false);
  s->Play();
  s->PlayOneShot(s->clip);
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(true);
  s->gameObject().SetActive(false);
  s->PlayDelayed(0.5f);
  EXPECT_FALSE(s->isScheduled());
  s->gameObject().SetActive(true);
  // Needs its own Play call: the test expects a request made while inactive to leave nothing
  // scheduled.
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->gameObject().SetActive(false);  // deactivating stops it
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, GroupGainsFollowTheMixerParameters) {
  AudioSource* music = Make();
  music->group = AudioMixer::Group::Music;
  music->volume = 0.6f;
  music->clip = Clip("m", 5);
  music->loop = true;
  AudioSource* sfx = Make();
  sfx->clip = Clip("s", 5);
  music->Play();
  sfx->Play();
  Frames(1);
  // The voice's gain is the source's volume times its group's gain, here 0.6 * 1.
  EXPECT_NEAR(Gain(music->voice()), 0.6f, 1e-5f);
  EXPECT_NEAR(Gain(sfx->voice()), 1.0f, 1e-5f);

  AudioMixer::SetFloat("MusicVolume", -80);
  Frames(1);
  EXPECT_EQ(Gain(music->voice()), 0.0f);
  EXPECT_NEAR(Gain(sfx->voice()), 1.0f, 1e-5f);
  AudioMixer::SetFloat("SFXVolume", -6);
  AudioMixer::SetFloat("MusicVolume", 0);
  Frames(1);
  // -6 dB is 10^(-6/20) = 0.501. The music returns to 0.6, so muting its group did not disturb the
  // source's own volume.
  EXPECT_NEAR(Gain(sfx->voice()), 0.501f, 1e-3f);
  EXPECT_NEAR(Gain(music->voice()), 0.6f, 1e-5f);

  // A sound started while its group is muted starts silent.
  AudioMixer::SetFloat("SFXVolume", -80);
  AudioSource* late = Make();
  late->PlayOneShot(Clip("late", 1));
  // Read before any frame runs, so the group gain has to be applied when the sound starts, not at
  // the next update.
  EXPECT_EQ(late->outputGain(), 0.0f);
}

TEST_F(AudioSourceTest, MuteSilencesEverythingWithoutStoppingIt) {
  AudioSource* s = Make();
  s->clip = Clip("x", 2);
  s->Play();
  AudioDevice::SetMuted(true);
  Frames(1);
  float g = -1;
  alGetListenerf(AL_GAIN, &g);
  // Mute acts on the listener, which scales the whole mix, so the voices keep running underneath.
  EXPECT_EQ(g, 0.0f);
  EXPECT_EQ(State(s->voice()), AL_PLAYING);
  AudioDevice::SetMuted(false);
  // No frame is run first: unmuting must reach OpenAL at once.
  alGetListenerf(AL_GAIN, &g);
  EXPECT_EQ(g, 1.0f);
}

TEST(AudioMixerTest, DecibelsBecomeGroupGains) {
  struct Case {
    float dB, gain;
  };
  for (const Case& c : {Case{0, 1}, Case{-6, 0.5012f}, Case{-20, 0.1f}, Case{-79, 0.000112f}, Case{-80, 0}, Case{-120, 0}}) {
    // The gain is 10^(dB/20), so -20 dB gives 0.1; from -80 dB down the expected gain is 0.
    EXPECT_NEAR(AudioMixer::DbToGain(c.dB), c.gain, 1e-4f) << c.dB << " dB";
    AudioMixer::SetFloat("SFXVolume", c.dB);
    EXPECT_NEAR(AudioMixer::GroupGain(AudioMixer::Group::SFX), c.gain, 1e-4f);
    EXPECT_EQ(AudioMixer::GroupGain(AudioMixer::Group::Music), 1.0f);  // never set: full volume
  }
  // Mixer parameters are global and this test has no fixture to clear them, so it resets them
  // itself.
  AudioMixer::ResetForTests();
  EXPECT_FALSE(AudioMixer::GetFloat("SFXVolume").has_value());
}

}  // namespace
}  // namespace eng::test
