// sound_gen: synthesizes every sound effect and music loop of the game into a folder.
//   sound_gen OUT_DIR [--only NAME]
// Writes OUT_DIR/sounds/<Sounds name>_<n>.wav (n = 1..3), the instrument notes in
// OUT_DIR/sounds/instruments, OUT_DIR/music/*.wav and, last,
// OUT_DIR/sounds.stamp. 44.1 kHz 16-bit; the same bytes on every run.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "src/core/audio/sounds.h"
#include "tools/sound_gen/effects.h"
#include "tools/sound_gen/instruments.h"
#include "tools/sound_gen/music.h"
#include "tools/sound_gen/wav_writer.h"

namespace {

// One output file to make. Recordings of the same effect share a name, so --only renders them all;
// the error message shows this name when run returns false.
struct Job {
  std::string name;
  std::function<bool()> run;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace sg;
  if (argc < 2) {
    std::fprintf(stderr, "usage: sound_gen OUT_DIR [--only NAME]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // Stays empty unless both the flag and its value are given, and empty means every job runs.
  std::string only = argc >= 4 && std::string(argv[2]) == "--only" ? argv[3] : "";
  std::error_code ec;
  std::filesystem::create_directories(out / "sounds", ec);
  std::filesystem::create_directories(out / "music", ec);
  std::filesystem::create_directories(out / "sounds" / "instruments", ec);
  if (ec) {
    std::fprintf(stderr, "sound_gen: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();

  std::vector<Job> jobs;
  // Music first: the longest jobs, so the threads finish together.
  for (int i = 0; i < MusicCount(); ++i)
    jobs.push_back({"music " + std::to_string(i), [i, out] {
                      // Runs later on a worker, after the loop has ended, so the lambda holds
                      // copies of i and out, not references.
                      MusicPiece m = MakeMusic(i);
                      return WriteWav((out / m.file).string(), m.stereo, 2, kRate);
                    }});
  jobs.push_back({"Intro", [out] { return WriteWav((out / "music/intro.wav").string(), MakeIntroJingle(), 1, kRate); }});
  for (int s = 0; s < Pelkin::kSoundsCount; ++s) {
    auto sound = static_cast<Pelkin::Sounds>(s);
    std::string name(Pelkin::SoundName(sound));
    for (int k = 0; k < RecordingCount(sound); ++k)
      jobs.push_back({name, [sound, k, name, out] {
                        // Recordings count from 0 but file names from 1: k = 0 writes
                        // <name>_1.wav.
                        auto file = out / "sounds" / (name + "_" + std::to_string(k + 1) + ".wav");
                        return WriteWav(file.string(), MakeRecording(sound, k), 1, kRate);
                      }});
    // A sound without a recipe ends the run before a thread has started, so no file is written,
    // even when --only asks for another sound.
    if (RecordingCount(sound) == 0) {
      std::fprintf(stderr, "sound_gen: no recipe for %s\n", name.c_str());
      return 1;
    }
  }
  for (int i = 0; i < kXylophoneBars; ++i)
    jobs.push_back({"xylophone " + std::to_string(i + 1), [i, out] {
                      auto file = out / "sounds" / "instruments" / ("xylophone_" + std::to_string(i + 1) + ".wav");
                      return WriteWav(file.string(), MakeXylophoneNote(i), 1, kRate);
                    }});
  for (int i = 0; i < kDrums; ++i)
    jobs.push_back({"drums " + std::to_string(i + 1), [i, out] {
                      auto file = out / "sounds" / "instruments" / ("drums_" + std::to_string(i + 1) + ".wav");
                      return WriteWav(file.string(), MakeDrum(i), 1, kRate);
                    }});
  // Whole names are compared, so an instrument note needs its number too, as in "xylophone 3".
  if (!only.empty()) std::erase_if(jobs, [&](const Job& j) { return j.name != only; });

  // The job list no longer changes from here on, so the workers read it without a lock.
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto worker = [&] {
    // The post-increment hands each index to one thread; with 20 jobs, drawing 20 ends the loop.
    // After a failed job the others still run.
    for (size_t i; (i = next++) < jobs.size();)
      if (!jobs[i].run()) {
        std::fprintf(stderr, "sound_gen: cannot write %s\n", jobs[i].name.c_str());
        failed = true;
      }
  };
  // hardware_concurrency may return 0, which max turns into 1. Eight cores give 4: three pool
  // threads and the main thread, which calls worker itself.
  unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  // Returning here leaves the stamp unwritten, so a new stamp means every job succeeded.
  if (failed) return 1;

  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ofstream(out / "sounds.stamp") << jobs.size() << " files\n";
  std::printf("sound_gen: %zu files in %.1f s\n", jobs.size(), secs);
  return 0;
}
