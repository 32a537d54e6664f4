// What the sound generator made at build time: every effect has its recordings, levels are
// sensible, loops repeat without a seam, and the generator gives the same bytes every run.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/audio/wav_file.h"
#include "src/core/audio/sounds.h"

extern char** environ;

namespace Pelkin {
namespace {

namespace fs = std::filesystem;
const fs::path kGenerated = PELKIN_GENERATED_ASSETS;

double PeakDb(const eng::WavFile& w) { return 20 * std::log10(std::max(1, w.Peak()) / 32768.0); }

// How loud a recording sounds: the RMS of its loudest 100 ms (all of it when shorter), in dBFS.
double LoudnessDb(const eng::WavFile& w) {
  const size_t ch = static_cast<size_t>(w.channels), frames = w.samples.size() / ch;
  std::vector<double> sum(frames + 1, 0.0);
  for (size_t f = 0; f < frames; ++f) {
    double e = 0;
    for (size_t c = 0; c < ch; ++c) e += std::pow(w.samples[f * ch + c] / 32768.0, 2);
    sum[f + 1] = sum[f] + e / static_cast<double>(ch);
  }
  const size_t window = std::min<size_t>(frames, 4410);
  double loudest = 0;
  for (size_t at = 0; at + window <= frames; at += 441) loudest = std::max(loudest, (sum[at + window] - sum[at]) / window);
  loudest = std::max(loudest, (sum[frames] - sum[frames - window]) / window);
  return 10 * std::log10(std::max(loudest, 1e-20));
}

// The levels the generator aims at: effects at one loudness unless the peak ceiling comes first,
// music 3 dB under, no peak above -1 dBFS.
constexpr double kCeilingDb = -1, kEffectDb = -10, kMusicDb = -13, kTolerance = 0.15;

// Never louder than its aim nor over the ceiling, and at one of the two.
void ExpectNormalised(const eng::WavFile& w, double aimDb, const std::string& name) {
  const double peak = PeakDb(w), loud = LoudnessDb(w);
  EXPECT_LT(w.Peak(), 32767) << name << " clips";
  EXPECT_LE(peak, kCeilingDb + kTolerance) << name;
  EXPECT_LE(loud, aimDb + kTolerance) << name;
  EXPECT_TRUE(loud >= aimDb - kTolerance || peak >= kCeilingDb - kTolerance)
      << name << " is quieter than it could be: peak " << peak << " dBFS, loudness " << loud << " dBFS";
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The jump from the last sample back to the first, against the largest jumps inside the file.
void ExpectSeamless(const eng::WavFile& w, const std::string& name) {
  const int ch = w.channels;
  std::vector<int> steps;
  for (size_t i = ch; i < w.samples.size(); i += ch) steps.push_back(std::abs(w.samples[i] - w.samples[i - ch]));
  std::sort(steps.begin(), steps.end());
  int typicalMax = steps[steps.size() * 999 / 1000];
  for (int c = 0; c < ch; ++c) {
    int seam = std::abs(w.samples[c] - w.samples[w.samples.size() - ch + c]);
    EXPECT_LE(seam, typicalMax) << name << " clicks where it loops";
  }
}

eng::WavFile Load(const fs::path& p) {
  std::string err;
  auto w = eng::WavFile::Read(p.string(), err);
  EXPECT_TRUE(w) << p << ": " << err;
  return w ? *w : eng::WavFile{};
}

TEST(GeneratedSoundsTest, EveryEffectHasOneToThreeRecordingsAtACommonLoudnessWithPeaksNearMinusOneDb) {
  std::vector<double> peaks, loudness;
  for (int i = 0; i < kSoundsCount; ++i) {
    std::string name(SoundName(static_cast<Sounds>(i)));
    int n = 0;
    while (fs::exists(kGenerated / "sounds" / (name + "_" + std::to_string(n + 1) + ".wav"))) ++n;
    EXPECT_GE(n, 1) << name;
    EXPECT_LE(n, 3) << name;
    for (int k = 1; k <= n; ++k) {
      eng::WavFile w = Load(kGenerated / "sounds" / (name + "_" + std::to_string(k) + ".wav"));
      EXPECT_EQ(w.sampleRate, 44100) << name;
      EXPECT_EQ(w.bitsPerSample, 16) << name;
      EXPECT_EQ(w.channels, 1) << name << ": effects are mono so they can pan";
      ExpectNormalised(w, kEffectDb, name);
      peaks.push_back(PeakDb(w));
      loudness.push_back(LoudnessDb(w));
      EXPECT_GT(w.seconds(), 0.03) << name;
      EXPECT_LT(w.seconds(), 5) << name;
      bool loop = name == "TreadmillRun" || name == "DrawLoop" || name == "EraseLoop";
      if (loop) {
        ExpectSeamless(w, name);
      } else if (!w.samples.empty()) {
        // Soft attack: one-shots start from silence.
        EXPECT_EQ(w.samples.front(), 0) << name;
        EXPECT_LT(std::abs(w.samples[20]), w.Peak() / 2) << name;
      }
    }
  }
  // Most reach the ceiling; only steady tones stop lower, at the common loudness.
  EXPECT_GE(Median(peaks), kCeilingDb - 0.5);
  EXPECT_GE(Median(loudness), kEffectDb - 3);
}

TEST(GeneratedSoundsTest, MusicLoopsAreLongSeamlessAndALittleUnderTheEffects) {
  for (const char* file : {"room.wav", "basketball_1.wav", "basketball_2.wav", "jumper.wav"}) {
    eng::WavFile w = Load(kGenerated / "music" / file);
    EXPECT_EQ(w.sampleRate, 44100) << file;
    EXPECT_EQ(w.bitsPerSample, 16) << file;
    EXPECT_GE(w.seconds(), 30) << file;
    ExpectNormalised(w, kMusicDb, file);
    ExpectSeamless(w, file);
  }
  eng::WavFile intro = Load(kGenerated / "music" / "intro.wav");
  EXPECT_GT(intro.seconds(), 1);
  ExpectNormalised(intro, kMusicDb, "intro.wav");
}

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(GeneratedSoundsTest, TheGeneratorGivesTheSameBytesEveryRun) {
  fs::path dir = fs::temp_directory_path() / ("pelkin-sound-gen-" + std::to_string(getpid()));
  std::string out = dir.string();
  char only[] = "--only";
  char name[] = "EggCrack";
  char* argv[] = {const_cast<char*>(PELKIN_SOUND_GEN), out.data(), only, name, nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, PELKIN_SOUND_GEN, nullptr, nullptr, argv, environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int k = 1; k <= 3; ++k) {
    std::string f = "EggCrack_" + std::to_string(k) + ".wav";
    std::string again = Bytes(dir / "sounds" / f);
    EXPECT_FALSE(again.empty()) << f;
    EXPECT_TRUE(again == Bytes(kGenerated / "sounds" / f)) << f << " differs from the build's";
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace Pelkin
