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

#include "engine/audio/wav_file.h"
#include "src/core/audio/sounds.h"

extern char** environ;

namespace Pelkin {
namespace {

namespace fs = std::filesystem;
const fs::path kGenerated = PELKIN_GENERATED_ASSETS;

double PeakDb(const eng::WavFile& w) { return 20 * std::log10(std::max(1, w.Peak()) / 32768.0); }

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

TEST(GeneratedSoundsTest, EveryEffectHasOneToThreeRecordingsAtSensibleLevels) {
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
      EXPECT_LT(PeakDb(w), -6) << name;
      EXPECT_GT(PeakDb(w), -30) << name;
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
}

TEST(GeneratedSoundsTest, MusicLoopsAreLongAndSeamless) {
  for (const char* file : {"room.wav", "basketball_1.wav", "basketball_2.wav", "jumper.wav"}) {
    eng::WavFile w = Load(kGenerated / "music" / file);
    EXPECT_EQ(w.sampleRate, 44100) << file;
    EXPECT_EQ(w.bitsPerSample, 16) << file;
    EXPECT_GE(w.seconds(), 30) << file;
    EXPECT_LT(PeakDb(w), -6) << file;
    EXPECT_GT(PeakDb(w), -30) << file;
    ExpectSeamless(w, file);
  }
  eng::WavFile intro = Load(kGenerated / "music" / "intro.wav");
  EXPECT_GT(intro.seconds(), 1);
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
