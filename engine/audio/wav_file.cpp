/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. Read loads the whole file into
 * memory and hands it to Parse, which walks the chunks after the 12-byte header, remembers the
 * format chunk and returns as soon as it has converted the first data chunk. The format chunk
 * therefore has to come before the data. A failure comes back as nullopt with a short reason in
 * `error`, which a success leaves untouched.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {
namespace {
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Larger than any recording the game ships or a test makes (10 minutes of stereo 48 kHz float).
constexpr size_t kMaxBytes = 256u << 20;

// Built byte by byte as little-endian, so neither the host's byte order nor the alignment of p
// matters. The caller must have checked that four bytes are there. The top byte is widened first
// because shifting a value of 0x80 or more by 24 would overflow an int.
uint32_t U32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
uint16_t U16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
}  // namespace

int WavFile::Peak() const {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

std::optional<WavFile> WavFile::Parse(std::string_view bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    std::string_view id = bytes.substr(pos, 4);
    uint32_t size = U32(bytes.data() + pos + 4);
    size_t body = pos + 8;
    // Cannot wrap below zero: the loop condition guarantees that the 8-byte chunk header fits.
    size_t available = bytes.size() - body;
    if (id == "fmt ") {
      if (size < 16 || available < 16) {
        error = "format chunk too short";
        return std::nullopt;
      }
      const char* f = bytes.data() + body;
      format = U16(f);
      channels = U16(f + 2);
      rate = U32(f + 4);
      bits = U16(f + 14);
      // The sub-format GUID starts with the plain format code.
      if (format == kFormatExtensible && size >= 26 && available >= 26) format = U16(f + 24);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "data before the format chunk";
        return std::nullopt;
      }
      if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        error = "unsupported channel count or sample rate";
        return std::nullopt;
      }
      const bool pcm16 = format == kFormatPcm && bits == 16;
      const bool float32 = format == kFormatFloat && bits == 32;
      if (!pcm16 && !float32) {
        error = "only 16-bit PCM and 32-bit float are supported (format " + std::to_string(format) + ", " +
                std::to_string(bits) + " bits)";
        return std::nullopt;
      }
      // A writer that has not finished yet leaves the size at 0 or too large: take what is there.
      size_t n = size == 0 || size > available ? available : size;
      // Drops a trailing partial frame, so the sample count stays a multiple of the channels: 4099
      // bytes of 16-bit stereo become 4096, which is 1024 frames. The divisor is not zero, as
      // channels and bits were checked above.
      size_t frameBytes = static_cast<size_t>(channels) * bits / 8;
      n -= n % frameBytes;
      WavFile w;
      w.sampleRate = static_cast<int>(rate);
      w.channels = channels;
      w.bitsPerSample = bits;
      const char* d = bytes.data() + body;
      if (pcm16) {
        w.samples.resize(n / 2);
        for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<int16_t>(U16(d + 2 * i));
      } else {
        w.samples.resize(n / 4);
        for (size_t i = 0; i < w.samples.size(); ++i) {
          uint32_t u = U32(d + 4 * i);
          float f;
          std::memcpy(&f, &u, 4);
          if (!std::isfinite(f)) f = 0;
          // Clamped before scaling so that loud input saturates instead of wrapping: 1.5 gives
          // 32767, 0.5 gives 16384 and -1 gives -32767.
          w.samples[i] = static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        }
      }
      return w;
    }
    // Chunks are padded to an even length, so a chunk of 5 bytes moves on by 6.
    pos = body + size + (size & 1);
    if (pos < body) break;  // size wrapped around
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

std::optional<WavFile> WavFile::Read(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  // The sign is tested first: tellg gives -1 on failure, which the cast would turn into a huge
  // size.
  if (size < 0 || static_cast<size_t>(size) > kMaxBytes) {
    error = "too large";
    return std::nullopt;
  }
  in.seekg(0);
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), size);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  return Parse(bytes, error);
}

}  // namespace eng
