#pragma once
// RIFF/WAVE files: 16-bit PCM (plain or WAVE_FORMAT_EXTENSIBLE) and 32-bit float, read into
// interleaved 16-bit samples. Recordings of the game and OpenAL's wave-file output both come
// through here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct WavFile {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;  // as stored: 16 (PCM) or 32 (float)
  std::vector<int16_t> samples;  // interleaved, channels per frame

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
  // Largest absolute sample, 0..32768.
  int Peak() const;

  // Parses the bytes of a file; nullopt with the reason in `error` when they are not a WAV this
  // reader knows. A data chunk cut short (a recording still being written) keeps what is there.
  static std::optional<WavFile> Parse(std::string_view bytes, std::string& error);
  static std::optional<WavFile> Read(const std::string& path, std::string& error);
};

}  // namespace eng
