#pragma once
// A streamed clip played from its file: a few short buffers queued on a voice ahead of the device
// and refilled as it plays them, so a long track costs a fraction of a second of samples instead
// of its whole length (twice: ours and the device's copy).
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

// The samples of a streamed clip in playing order, back to its first frame when looping.
class StreamReader {
 public:
  explicit StreamReader(const AudioClip& clip);
  bool ok() const { return ok_; }
  // The next frames, at most `frames` of them, into `out` (frames read x channels samples): fewer
  // only at the end of a clip that does not loop (none once it has ended) or when the file fails.
  size_t Read(size_t frames, bool loop, std::vector<int16_t>& out);
  size_t nextFrame() const { return next_; }

 private:
  std::ifstream file_;
  WavFile::Layout layout_;
  size_t next_ = 0;
  bool ok_ = false;
  std::vector<char> raw_;
};

class AudioStream {
 public:
  static constexpr int kBuffers = 4;
  static constexpr size_t kFramesPerBuffer = 8192;  // about 0.19 s at 44.1 kHz; 0.7 s queued in all

  explicit AudioStream(const AudioClip& clip);
  ~AudioStream();  // the voice must have been reset (nothing queued) before
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Queues the first buffers on `voice` (an OpenAL source) and plays it; false when nothing could
  // be queued (unreadable file, no device).
  bool Start(unsigned voice, bool loop);
  // Once a frame: refills and requeues the buffers the device has played, and plays on after an
  // underrun (a frame that took longer than the queue lasts).
  void Pump(bool loop);

 private:
  bool Fill(unsigned buffer, bool loop);

  StreamReader reader_;
  unsigned voice_ = 0;
  std::array<unsigned, kBuffers> buffers_{};
  uint64_t generation_ = 0;
  int channels_ = 1, sampleRate_ = 44100;
  std::vector<int16_t> samples_;
};

}  // namespace eng
