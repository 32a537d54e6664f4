#pragma once
// A recording: 16-bit samples, mono or stereo, loaded once from a WAV among the assets and shared
// by every source that plays it. Mono recordings pan with their source; stereo ones play as they are.
// A streamed clip (OpenStream: music) holds only where its samples are in the file; each source
// playing it reads them a little ahead of the device (AudioStream).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/wav_file.h"

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  // A streamed clip over the samples of the file at `path`.
  AudioClip(std::string name, std::string path, const WavFile::Layout& layout);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  size_t frames() const { return streamed() ? layout_.frames() : samples_.size() / static_cast<size_t>(channels_); }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
  // Empty for a streamed clip.
  const std::vector<int16_t>& samples() const { return samples_; }
  bool streamed() const { return !path_.empty(); }
  // Of a streamed clip: its file and where the samples are in it.
  const std::string& path() const { return path_; }
  const WavFile::Layout& layout() const { return layout_; }

  // The clip at `relative` ("sounds/ButtonClick_1.wav"), looked up in the asset folder, then in
  // the extra roots; loaded on first use and cached. Null when missing or unreadable; each such
  // path is logged once.
  static std::shared_ptr<AudioClip> Load(std::string_view relative);
  // As Load, but streamed from its file while it plays (a long recording: music). Only the
  // headers are read here; a file that cannot be streamed is loaded whole instead.
  static std::shared_ptr<AudioClip> OpenStream(std::string_view relative);
  // True when a file for `relative` exists in one of the roots (nothing is loaded or logged).
  static bool Exists(std::string_view relative);
  // Folders searched after the asset folder (generated recordings in the build tree).
  static void SetExtraRoots(std::vector<std::string> roots);
  // Forgets every cached clip (tests that change the roots).
  static void ClearCache();

  // Internal to engine/audio: the clip's buffer on the open device (uploaded on first use), or 0
  // (always for a streamed clip).
  unsigned Buffer();

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<int16_t> samples_;
  std::string path_;  // streamed clips only
  WavFile::Layout layout_;
  unsigned buffer_ = 0;
  uint64_t bufferGeneration_ = 0;
};

}  // namespace eng
