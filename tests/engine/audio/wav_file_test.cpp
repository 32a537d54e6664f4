/*
 * Builds small WAV files in memory, byte by byte, and checks what the parser makes of them. The
 * helpers write little-endian fields into a string, and Wav assembles them into a mono 44.1 kHz
 * file whose declared data size is given apart from the real data, so the two can disagree. The
 * tests cover the accepted formats, a file still being written, and the exact reason given for
 * each refusal.
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace eng {
namespace {

// Low byte first, as RIFF requires: 0x1234 is stored as 34 12.
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

// A WAV with the given format code (1 PCM, 3 float, 0xFFFE extensible with sub-format `sub`).
std::string Wav(uint16_t format, uint16_t bits, const std::string& data, uint32_t dataSize, uint16_t sub = 1) {
  // Built apart from the file so that its finished size can be written ahead of it.
  std::string fmt;
  Put16(fmt, format);
  Put16(fmt, 1);
  Put32(fmt, 44100);
  Put32(fmt, 44100 * bits / 8);
  Put16(fmt, bits / 8);
  Put16(fmt, bits);
  if (format == 0xFFFE) {
    // The extension is 22 bytes: 2 for the valid bits, 4 for the speaker mask and 16 for the
    // sub-format, whose first 2 bytes hold the real format code.
    Put16(fmt, 22);
    Put16(fmt, bits);
    Put32(fmt, 4);
    Put16(fmt, sub);
    fmt.append(14, '\0');
  }
  std::string s = "RIFF";
  Put32(s, 0);
  s += "WAVEfmt ";
  Put32(s, static_cast<uint32_t>(fmt.size()));
  s += fmt;
  s += "LIST";  // an unknown chunk is skipped
  Put32(s, 3);
  s += "abc";
  s.push_back('\0');  // pad byte
  s += "data";
  Put32(s, dataSize);
  s += data;
  return s;
}

std::string Pcm(std::initializer_list<int16_t> v) {
  std::string s;
  for (int16_t x : v) Put16(s, static_cast<uint16_t>(x));
  return s;
}

TEST(WavFileTest, ReadsPcmExtensibleAndFloat) {
  std::string err;
  auto a = WavFile::Parse(Wav(1, 16, Pcm({0, 1000, -32768}), 6), err);
  ASSERT_TRUE(a) << err;
  EXPECT_EQ(a->samples, (std::vector<int16_t>{0, 1000, -32768}));
  // One more than an int16_t can hold, so the peak has to be worked out in a wider type.
  EXPECT_EQ(a->Peak(), 32768);
  EXPECT_EQ(a->bitsPerSample, 16);

  auto b = WavFile::Parse(Wav(0xFFFE, 16, Pcm({7, -7}), 4), err);
  ASSERT_TRUE(b) << err;
  EXPECT_EQ(b->samples, (std::vector<int16_t>{7, -7}));

  std::string f(8, '\0');
  float v[2] = {0.5f, -2.0f};
  std::memcpy(f.data(), v, 8);
  auto c = WavFile::Parse(Wav(3, 32, f, 8), err);
  ASSERT_TRUE(c) << err;
  // 0.5 * 32767 = 16383.5 rounds to 16384, and -2.0 is clamped to -1.0, giving -32767.
  EXPECT_EQ(c->samples, (std::vector<int16_t>{16384, -32767}));  // clamped to full scale
}

TEST(WavFileTest, ARecordingStillBeingWrittenKeepsWhatIsThere) {
  std::string err;
  // Sizes left at 0 by a writer that has not closed the file yet, and a last frame cut in half.
  auto w = WavFile::Parse(Wav(1, 16, Pcm({1, 2, 3}) + "x", 0), err);
  ASSERT_TRUE(w) << err;
  // Seven bytes are present: three whole samples, and one stray byte that is dropped.
  EXPECT_EQ(w->samples.size(), 3u);
}

TEST(WavFileTest, RefusesWhatItCannotRead) {
  struct Case {
    std::string bytes;
    const char* reason;
  };
  std::string noData = Wav(1, 16, "", 0);
  // The last 8 bytes are the data chunk's name and size, so cutting them leaves a valid format
  // chunk and nothing after it.
  noData.resize(noData.size() - 8);
  for (const Case& c : {Case{"", "not a RIFF/WAVE file"}, Case{"RIFF\0\0\0\0WAVX", "not a RIFF/WAVE file"},
                        Case{Wav(1, 8, "ab", 2), "only 16-bit PCM and 32-bit float are supported (format 1, 8 bits)"},
                        Case{Wav(0xFFFE, 16, "ab", 2, 2), "only 16-bit PCM and 32-bit float are supported (format 2, 16 bits)"},
                        Case{noData, "no data chunk"},
                        Case{std::string("RIFF\0\0\0\0WAVEdata\2\0\0\0ab", 22), "data before the format chunk"},
                        Case{std::string("RIFF\0\0\0\0WAVEfmt \4\0\0\0ab", 22), "format chunk too short"}}) {
    std::string err;
    EXPECT_FALSE(WavFile::Parse(c.bytes, err));
    EXPECT_EQ(err, c.reason);
  }
  std::string err;
  EXPECT_FALSE(WavFile::Read("/nonexistent/dir/x.wav", err));
  EXPECT_EQ(err, "cannot be opened");
}

}  // namespace
}  // namespace eng
