/*
 * Finds recordings by relative path, loads them whole or opens them for streaming, and shares the
 * resulting clips through one process-wide cache. Whole and streamed clips sit in separate maps,
 * so one path can have both. A whole clip keeps its samples in memory and uploads them to the
 * device when Buffer is first called; the device generation stored with the buffer tells whether
 * that upload is still usable.
 */
#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "engine/audio/audio_device.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/platform/assets.h"

namespace eng {
namespace {
struct Cache {
  std::vector<std::string> extraRoots;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> streams;
  std::set<std::string, std::less<>> reported;  // missing or broken paths already logged
};
// Never destroyed: clips may outlive other statics at exit, and the process frees everything.
Cache& C() {
  static Cache* c = new Cache;
  return *c;
}

std::string Join(const std::string& root, std::string_view relative) {
  std::string p = root;
  if (!p.empty() && p.back() != '/') p += '/';
  p += relative;
  return p;
}

// The first root holding the file, or empty.
std::string Locate(std::string_view relative) {
  // With an error_code the check yields false on a file system error instead of throwing.
  std::error_code ec;
  std::string p = Assets::Path(relative);
  if (std::filesystem::is_regular_file(p, ec)) return p;
  for (const auto& root : C().extraRoots) {
    p = Join(root, relative);
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {
  // Drops a trailing partial frame: 7 stereo samples become 6. Uses the corrected channels_, which
  // is 1 or 2, so the remainder never divides by zero.
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

AudioClip::AudioClip(std::string name, std::string path, const WavFile::Layout& layout)
    : name_(std::move(name)),
      sampleRate_(layout.sampleRate),
      channels_(layout.channels),
      path_(std::move(path)),
      layout_(layout) {}

AudioClip::~AudioClip() {
  // Closing the device deletes its buffers and changes the generation, so an id from an earlier
  // generation must not be deleted: the new device may have given it to another clip.
  if (buffer_ && bufferGeneration_ == AudioDevice::Generation()) AudioDevice::DeleteBuffer(buffer_);
}

unsigned AudioClip::Buffer() {
  if (!AudioDevice::IsOpen() || samples_.empty() || streamed()) return 0;
  // A failed upload leaves buffer_ at 0, so the next call tries again.
  if (buffer_ == 0 || bufferGeneration_ != AudioDevice::Generation()) {
    buffer_ = AudioDevice::CreateBuffer(samples_.data(), samples_.size(), channels_, sampleRate_);
    bufferGeneration_ = AudioDevice::Generation();
  }
  return buffer_;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view relative) {
  auto& c = C();
  if (auto it = c.clips.find(relative); it != c.clips.end()) return it->second;
  auto report = [&](const std::string& why) {
    // Only the message is remembered, not the failure: a later Load searches the disk again and
    // succeeds if the file has since appeared.
    if (c.reported.emplace(relative).second) Log::Error("Sound '" + std::string(relative) + "' " + why);
    return nullptr;
  };
  std::string path = Locate(relative);
  if (path.empty()) return report("is missing from " + Assets::Root());
  std::string error;
  auto wav = WavFile::Read(path, error);
  if (!wav) return report("cannot be read from " + path + ": " + error);
  if (wav->channels > 2 || wav->samples.empty()) return report("in " + path + " is empty or has more than two channels");
  auto clip = std::make_shared<AudioClip>(std::string(relative), wav->sampleRate, wav->channels, std::move(wav->samples));
  c.clips.emplace(std::string(relative), clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::OpenStream(std::string_view relative) {
  auto& c = C();
  if (auto it = c.streams.find(relative); it != c.streams.end()) return it->second;
  const std::string path = Locate(relative);
  std::string error;
  const std::optional<WavFile::Layout> layout = path.empty() ? std::nullopt : WavFile::ReadLayout(path, error);
  // The fallback clip is cached by Load among the whole clips, so streams holds only clips that
  // really stream.
  if (!layout || layout->channels > 2 || layout->frames() == 0) return Load(relative);  // Load logs why
  auto clip = std::make_shared<AudioClip>(std::string(relative), path, *layout);
  c.streams.emplace(std::string(relative), clip);
  return clip;
}

bool AudioClip::Exists(std::string_view relative) {
  // Only presence counts, so a file that Load would reject still gives true.
  return C().clips.count(relative) > 0 || !Locate(relative).empty();
}

void AudioClip::SetExtraRoots(std::vector<std::string> roots) { C().extraRoots = std::move(roots); }

// Clips still held elsewhere live on, the extra roots stay, and failing paths are logged afresh.
void AudioClip::ClearCache() {
  C().clips.clear();
  C().streams.clear();
  C().reported.clear();
}

}  // namespace eng
