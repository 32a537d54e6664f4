// Music survives scene changes and dips when the kind of track changes.
#include "src/core/audio/music_controller.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tests/engine/audio/audio_test_scene.h"

namespace Pelkin {
namespace {

using eng::test::AudioSceneTest;

// Loads the room in SetUp, so each test starts with a controller whose Start has already run.
class MusicControllerTest : public AudioSceneTest {
 protected:
  void SetUp() override {
    AudioSceneTest::SetUp();
    // The pointer is static and outlives a test, so a controller left from an earlier one must not
    // pass for the current music object.
    MusicController::instance = nullptr;
    // A room scene that brings its own music object every time it loads, and a game scene without.
    eng::SceneManager::Register({122, "MusicRoom", [this](eng::Scene&) {
      auto* m = eng::GameObject::Create("MusicController")->AddComponent<MusicController>();
      m->tracks = {room};
      // Two clips are the fewest that show both the step to the next track and the wrap back to
      // the first.
      m->basketball = {ball0, ball1};
      m->jumper = jumper;
    }, {}});
    eng::SceneManager::Register({123, "MusicGame", [](eng::Scene&) {}, {}});
    LoadRoom();
  }
  void TearDown() override {
    AudioSceneTest::TearDown();
    MusicController::instance = nullptr;
  }
  void LoadRoom() { Load(122); }
  void Load(int scene) {
    eng::SceneManager::LoadScene(scene);
    Frames(2);  // the switch, then Start
  }
  // Dereferenced without a check, here and in Src(), so a controller must exist; the room loaded
  // in SetUp provides it.
  MusicController& M() { return *MusicController::instance; }
  eng::AudioSource& Src() { return *M().sourceMusic.Get(); }

  // The lengths are far above the time any test here runs, so no track wraps and time() can be
  // compared with the seconds played.
  std::shared_ptr<eng::AudioClip> room = Clip("room", 40), ball0 = Clip("ball0", 30), ball1 = Clip("ball1", 30),
                                  jumper = Clip("jumper", 30);
};

TEST_F(MusicControllerTest, TheRoomTrackFadesInAtTheFirstStart) {
  ASSERT_NE(MusicController::instance, nullptr);
  EXPECT_EQ(M().track, Track::None);
  EXPECT_EQ(M().targetTrack, Track::None);
  EXPECT_EQ(Src().clip, room);
  EXPECT_TRUE(Src().loop);
  EXPECT_TRUE(Src().isPlaying());
  EXPECT_EQ(Src().group, eng::AudioMixer::Group::Music);
  EXPECT_LT(M().fade, 0.1f);
  Seconds(0.3);
  // The fade rises by one per second: 0.3 s adds 0.3, and kDt is the frame of fading already done
  // while the room loaded.
  EXPECT_NEAR(M().fade, 0.3f + kDt, 0.01f);
  EXPECT_FLOAT_EQ(Src().volume, M().fade);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(M().fade, MusicController::kFullVolume);
  EXPECT_FLOAT_EQ(Src().volume, MusicController::kFullVolume);
}

TEST_F(MusicControllerTest, ANewKindOfTrackStartsAtOnceWhileTheVolumeDipsAndComesBack) {
  Seconds(1);
  M().PlayJumperSoundtrack();
  EXPECT_EQ(Src().clip, jumper);
  EXPECT_EQ(M().targetTrack, Track::Jumper);
  Seconds(0.3);
  EXPECT_NEAR(M().fade, 0.3f, 0.03f);
  // The clip has already changed, but track stays None until the volume has passed the bottom of
  // the dip; targetTrack holds the new kind meanwhile.
  EXPECT_EQ(M().track, Track::None);
  Seconds(0.35);
  EXPECT_EQ(M().track, Track::Jumper);
  EXPECT_LT(M().fade, 0.1f);
  Seconds(0.7);
  EXPECT_FLOAT_EQ(M().fade, MusicController::kFullVolume);
  // 0.3 + 0.35 + 0.7 = 1.35 s since PlayJumperSoundtrack.
  EXPECT_NEAR(Src().time(), 1.35f, 0.05f);  // it kept playing through the dip
}

TEST_F(MusicControllerTest, BasketballTracksPlayInTurn) {
  std::vector<std::shared_ptr<eng::AudioClip>> heard;
  for (int i = 0; i < 3; ++i) {
    Load(123);
    M().PlayBasketballSoundtrack();
    heard.push_back(Src().clip);
    Seconds(0.5);
  }
  // The third play wraps round the list of two.
  EXPECT_EQ(heard, (std::vector<std::shared_ptr<eng::AudioClip>>{ball0, ball1, ball0}));
}

TEST_F(MusicControllerTest, LoadingTheRoomAgainKeepsTheMusicObjectAndRestartsTheRoomTrack) {
  // A Ref turns false once its object is destroyed, so the checks on first show that the object
  // outlived both scene loads.
  eng::Ref<MusicController> first = MusicController::instance;
  Seconds(2);
  Load(123);
  ASSERT_TRUE(first);
  EXPECT_TRUE(Src().isPlaying());
  Seconds(1);
  LoadRoom();
  ASSERT_TRUE(first);
  EXPECT_EQ(MusicController::instance, first.Get());
  EXPECT_EQ(Src().clip, room);
  // More than three seconds have been played by now, so a time near zero means a restart, not a
  // continuation.
  EXPECT_LT(Src().time(), 0.05f);
  // The duplicate brought by the new room is gone; the volume did not dip.
  Frames(1);
  int controllers = 0;
  // The kept object and one brought by a room can be in different scenes, so both are searched.
  // Looking at roots is enough, because the room creates its object without a parent.
  for (eng::Scene* s : {eng::SceneManager::Active(), &eng::SceneManager::Persistent()})
    for (const auto& r : s->roots())
      if (r->GetComponent<MusicController>()) ++controllers;
  EXPECT_EQ(controllers, 1);
  EXPECT_FLOAT_EQ(M().fade, MusicController::kFullVolume);
}

}  // namespace
}  // namespace Pelkin
