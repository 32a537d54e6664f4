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
  // Where a file's samples are and how they are stored, read from its chunk headers alone.
  struct Layout {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;   // 16 (PCM) or 32 (float)
    size_t dataOffset = 0;   // of the first sample, from the start of the file
    size_t dataBytes = 0;    // whole frames only
    size_t frameBytes() const { return static_cast<size_t>(channels) * static_cast<size_t>(bitsPerSample) / 8; }
    size_t frames() const { return frameBytes() ? dataBytes / frameBytes() : 0; }
    // Turns `frames` stored frames at `data` into interleaved 16-bit samples (out: frames x channels).
    void Decode(const char* data, size_t frames, int16_t* out) const;
  };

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
  // The layout from `head`, the first bytes of a file `fileSize` bytes long (head must reach the
  // data chunk's header); a data chunk longer than the file keeps what the file holds.
  static std::optional<Layout> ParseLayout(std::string_view head, size_t fileSize, std::string& error);
  // The layout of a file, reading only its headers (for playing it while it is read).
  static std::optional<Layout> ReadLayout(const std::string& path, std::string& error);
};

}  // namespace eng
