/*
 * Turns RIFF/WAVE bytes into a Layout and interleaved 16-bit samples. ParseLayout walks the chunks
 * and alone decides which formats are accepted. Read loads a whole file and passes it to Parse,
 * which decodes everything at once; ReadLayout loads only the start of a file, leaving the samples
 * to be decoded piece by piece with Layout::Decode. Each failure returns nullopt with a reason in
 * `error`.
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

// Built byte by byte, so neither alignment nor the host's byte order matters: 44 AC 00 00 gives
// 44100. The top byte is cast before the shift because 0x80 or more would overflow a signed int.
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
  // Widened to int first, as the magnitude of -32768 does not fit in 16 bits.
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

std::optional<WavFile::Layout> WavFile::ParseLayout(std::string_view bytes, size_t fileSize, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  // Ensures fileSize is never below the bytes in hand, so `fileSize - body` further down cannot
  // wrap below zero.
  fileSize = std::max(fileSize, bytes.size());
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFormat = false;
  size_t pos = 12;
  // A full 8-byte chunk header must remain, which also keeps `body` within `bytes`.
  while (pos + 8 <= bytes.size()) {
    std::string_view id = bytes.substr(pos, 4);
    uint32_t size = U32(bytes.data() + pos + 4);
    size_t body = pos + 8;
    if (id == "fmt ") {
      size_t available = bytes.size() - body;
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
      // The frame size comes from the format chunk, so sample data cannot be measured before it
      // has been seen.
      if (!haveFormat) {
        error = "data before the format chunk";
        return std::nullopt;
      }
      // Rejecting zero channels here also keeps frameBytes() from being zero in the remainder
      // below.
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
      const size_t available = fileSize - body;
      Layout l;
      l.sampleRate = static_cast<int>(rate);
      l.channels = channels;
      l.bitsPerSample = bits;
      l.dataOffset = body;
      // With the data starting at byte 44 of a 1046-byte file, a stored size of 0 or 5000 becomes
      // 1002.
      l.dataBytes = size == 0 || size > available ? available : size;
      // Drops a trailing partial frame: for 16-bit stereo, 4 bytes a frame, 1002 becomes 1000.
      l.dataBytes -= l.dataBytes % l.frameBytes();
      return l;
    }
    // Chunks are padded to an even length, so a 5-byte chunk takes up 6 and the next header is
    // still found.
    pos = body + size + (size & 1);
    if (pos < body) break;  // size wrapped around
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

// Does no bounds checking: the caller must supply frames x frameBytes() input bytes and room for
// frames x channels samples.
void WavFile::Layout::Decode(const char* d, size_t frames, int16_t* out) const {
  const size_t n = frames * static_cast<size_t>(channels);
  if (bitsPerSample == 16) {
    // The cast restores the sign: bytes FF FF read as 65535 and become -1.
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(U16(d + 2 * i));
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    uint32_t u = U32(d + 4 * i);
    float f;
    std::memcpy(&f, &u, 4);
    // NaN would pass through the clamp and has no valid rounding; infinities become silence too,
    // not full scale.
    if (!std::isfinite(f)) f = 0;
    // Scaling by 32767 is symmetric: -1 gives -32767, and 0.5 gives 16383.5, rounded away from
    // zero to 16384.
    out[i] = static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
  }
}

std::optional<WavFile> WavFile::Parse(std::string_view bytes, std::string& error) {
  // Passing the real byte count as the file size keeps the data range inside `bytes`, which the
  // Decode call below relies on.
  const std::optional<Layout> l = ParseLayout(bytes, bytes.size(), error);
  if (!l) return std::nullopt;
  WavFile w;
  w.sampleRate = l->sampleRate;
  w.channels = l->channels;
  w.bitsPerSample = l->bitsPerSample;
  w.samples.resize(l->frames() * static_cast<size_t>(l->channels));
  l->Decode(bytes.data() + l->dataOffset, l->frames(), w.samples.data());
  return w;
}

std::optional<WavFile::Layout> WavFile::ReadLayout(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  if (size < 0) {
    error = "cannot be read";
    return std::nullopt;
  }
  in.seekg(0);
  // The headers of every file the game writes or ships fit well inside this.
  std::string head(std::min<size_t>(static_cast<size_t>(size), 64u << 10), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  // The full file size goes along with the partial head, so the data length is measured against
  // the file and not the 64 KiB read. A data header beyond that head is reported as missing.
  return ParseLayout(head, static_cast<size_t>(size), error);
}

std::optional<WavFile> WavFile::Read(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  // Checked before the string is allocated, so an oversized file costs no memory.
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
