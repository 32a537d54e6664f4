#pragma once
// The audio output (OpenAL Soft): one device and context for the process, a pool of voices that
// sources play on, and the master mute. Without a device everything still runs, silently: sources
// keep their timing, so the game behaves the same whether or not it is heard.
#include <cstdint>
#include <string>

namespace eng {

struct AudioDeviceOptions {
  // Headless runs use OpenAL's null output unless the environment chooses one (ALSOFT_DRIVERS, or a
  // configuration file in ALSOFT_CONF, e.g. the wave-file writer for tests that listen).
  bool headless = false;
  // A specific output device; empty for the default one.
  std::string deviceName;
};

class AudioDevice {
 public:
  // Opens the output. When no device or context can be made, logs exactly one line and returns
  // false; the game then runs silent. Opening again closes the previous device first.
  static bool Open(const AudioDeviceOptions& options = {});
  // Stops every voice and releases the device (sources keep running silently).
  static void Close();
  static bool IsOpen();
  // The output device's name as OpenAL reports it, empty when closed.
  static const std::string& DeviceName();
  // The output's limiter is on: overlapping sounds are turned down rather than clipped.
  static bool OutputLimited();

  // Mutes all output (master gain 0) without stopping anything; kept across Open/Close.
  static void SetMuted(bool muted);
  static bool Muted();

  // Internal to engine/audio. Changes at every Open and Close: AL names taken under an older
  // generation are dead and must not be used.
  static uint64_t Generation();
  // A free OpenAL source, or 0 when the device is closed or every voice is busy. A voice that was
  // released to finish its sound is reused first once it has stopped, then taken over if needed.
  static unsigned AcquireVoice();
  // Gives a voice back. `letFinish` keeps it playing to the end of its sound (no cut tail).
  static void ReleaseVoice(unsigned voice, bool letFinish);
  // Uploads 16-bit interleaved samples; 0 when closed or on failure.
  static unsigned CreateBuffer(const int16_t* samples, size_t count, int channels, int sampleRate);
  // Deletes a buffer of the current generation, first stopping finishing voices still playing it.
  static void DeleteBuffer(unsigned buffer);

  static constexpr int kMaxVoices = 64;
};

}  // namespace eng
