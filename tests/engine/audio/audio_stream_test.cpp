// Streamed clips: read from their file in order, wrapping when looping, and played on OpenAL's null
// output (which plays in real time) to their end or round and round.
#include "engine/audio/audio_stream.h"

#include <AL/al.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_source.h"
#include "tests/engine/audio/audio_test_scene.h"

namespace eng::test {
namespace {

void Put16(std::ofstream& f, uint16_t v) {
  f.put(static_cast<char>(v & 0xff));
  f.put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& f, uint32_t v) {
  Put16(f, static_cast<uint16_t>(v));
  Put16(f, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit 44.1 kHz WAV whose sample i is i % 30000: every frame tells where it came from.
std::string WriteCountingWav(const std::string& name, size_t frames) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream f(path, std::ios::binary);
  f << "RIFF";
  Put32(f, static_cast<uint32_t>(36 + frames * 2));
  f << "WAVEfmt ";
  Put32(f, 16);
  Put16(f, 1);
  Put16(f, 1);
  Put32(f, 44100);
  Put32(f, 88200);
  Put16(f, 2);
  Put16(f, 16);
  f << "data";
  Put32(f, static_cast<uint32_t>(frames * 2));
  for (size_t i = 0; i < frames; ++i) Put16(f, static_cast<uint16_t>(i % 30000));
  return path;
}

std::shared_ptr<AudioClip> StreamedClip(const std::string& path) {
  std::string error;
  auto layout = WavFile::ReadLayout(path, error);
  EXPECT_TRUE(layout) << error;
  return layout ? std::make_shared<AudioClip>("streamed", path, *layout) : nullptr;
}

TEST(StreamReaderTest, ReadsTheFileInOrderAndWrapsOnlyWhenLooping) {
  const std::string path = WriteCountingWav("pelkin_stream_reader.wav", 1000);
  auto clip = StreamedClip(path);
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->streamed());
  EXPECT_TRUE(clip->samples().empty());  // nothing decoded is held
  EXPECT_EQ(clip->frames(), 1000u);
  struct Case {
    bool loop;
    std::vector<size_t> reads;  // frames read by successive calls of 300
  };
  const Case cases[] = {{false, {300, 300, 300, 100, 0}}, {true, {300, 300, 300, 300, 300}}};
  for (const Case& c : cases) {
    StreamReader r(*clip);
    ASSERT_TRUE(r.ok());
    size_t expected = 0;  // the file frame the next sample should be
    std::vector<int16_t> out;
    for (size_t want : c.reads) {
      EXPECT_EQ(r.Read(300, c.loop, out), want) << (c.loop ? "looping" : "once");
      ASSERT_EQ(out.size(), want);
      for (int16_t s : out) {
        EXPECT_EQ(s, static_cast<int16_t>(expected));
        expected = (expected + 1) % 1000;
      }
    }
  }
  std::filesystem::remove(path);
}

class AudioStreamTest : public AudioSceneTest {};

ALint Queued(unsigned voice) {
  ALint n = -1;
  alGetSourcei(voice, AL_BUFFERS_QUEUED, &n);
  return n;
}
ALint State(unsigned voice) {
  ALint s = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &s);
  return s;
}

// Frames paced to the wall clock, as a windowed game runs, so the device plays what is queued.
void RealTimeSeconds(double s) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(s);
  while (std::chrono::steady_clock::now() < end) {
    Engine::Step(AudioSceneTest::kDt);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
}

TEST_F(AudioStreamTest, AStreamedTrackPlaysToItsEndOrLoopsOnPastIt) {
  // 0.3 s: shorter than the four buffers queued at the start, so looping needs the reader to wrap.
  const std::string path = WriteCountingWav("pelkin_stream_play.wav", 13230);
  auto clip = StreamedClip(path);
  ASSERT_TRUE(clip);
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    GameObject* o = GameObject::Create("Music");
    auto* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    s->Play();
    ASSERT_NE(s->voice(), 0u);
    EXPECT_EQ(State(s->voice()), AL_PLAYING);
    const unsigned voice = s->voice();
    RealTimeSeconds(1.5);  // five times the track
    if (loop) {
      EXPECT_TRUE(s->isPlaying());
      EXPECT_EQ(State(voice), AL_PLAYING);
      EXPECT_EQ(Queued(voice), AudioStream::kBuffers);  // refilled as they were played
    } else {
      EXPECT_FALSE(s->isPlaying());
      EXPECT_EQ(s->voice(), 0u);
    }
    s->Stop();
    GameObject::Destroy(o);
    Frames(1);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace eng::test
