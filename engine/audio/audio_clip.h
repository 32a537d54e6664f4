#pragma once
// A recording: 16-bit samples, mono or stereo, loaded once from a WAV among the assets and shared
// by every source that plays it. Mono recordings pan with their source; stereo ones play as they are.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
  const std::vector<int16_t>& samples() const { return samples_; }

  // The clip at `relative` ("sounds/ButtonClick_1.wav"), looked up in the asset folder, then in
  // the extra roots; loaded on first use and cached. Null when missing or unreadable; each such
  // path is logged once.
  static std::shared_ptr<AudioClip> Load(std::string_view relative);
  // True when a file for `relative` exists in one of the roots (nothing is loaded or logged).
  static bool Exists(std::string_view relative);
  // Folders searched after the asset folder (generated recordings in the build tree).
  static void SetExtraRoots(std::vector<std::string> roots);
  // Forgets every cached clip (tests that change the roots).
  static void ClearCache();

  // Internal to engine/audio: the clip's buffer on the open device (uploaded on first use), or 0.
  unsigned Buffer();

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<int16_t> samples_;
  unsigned buffer_ = 0;
  uint64_t bufferGeneration_ = 0;
};

}  // namespace eng
