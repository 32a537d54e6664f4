#pragma once
// A component that plays clips: its own clip (Play, PlayDelayed, looping) and any number of
// overlapping one-shots. Playback is timed by frame time, so a headless run with a set frame time
// sees sounds start and end exactly when they would be heard; the device only renders them.
// Gain = volume x the mixer group's gain; a spatial source pans with its object's x against the
// main camera (left edge of the view fully left, right edge fully right).
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  const char* TypeName() const override { return "AudioSource"; }
  void DescribeFields(FieldSink& out) const override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed; one-shots keep the pitch they started with
  bool loop = false;
  bool spatial = false;
  AudioMixer::Group group = AudioMixer::Group::SFX;

  // The play calls do nothing on a disabled source or an inactive object (it could never end).
  // Plays `clip` from its start, replacing what the source itself was playing (one-shots go on).
  void Play();
  // Plays `clip` after `seconds` of frame time (at once for 0 or less).
  void PlayDelayed(float seconds);
  // Plays another clip once over whatever is playing, at volume x volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);
  // Stops everything, a pending delayed start too.
  void Stop();

  // Something is sounding (the source's clip or a one-shot); false while a delayed start waits.
  bool isPlaying() const;
  bool isScheduled() const { return delay_.has_value(); }
  // Seconds into the source's own clip (0 when it is not playing).
  float time() const;
  // As last applied: -1 (left) .. 1 (right), and the linear gain before the master mute.
  float pan() const { return pan_; }
  float outputGain() const { return gain_; }
  // The clips sounding now: the source's own first, then the one-shots, oldest first.
  std::vector<std::shared_ptr<AudioClip>> ClipsPlaying() const;
  // The OpenAL voice of the source's own clip, 0 when none (silent or not playing). For tests.
  unsigned voice() const;

  void Update() override;
  void OnDisable() override;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    float pitch = 1;
    double position = 0;  // seconds into the clip at pitch 1
    bool loop = false;
    unsigned al = 0;
    uint64_t generation = 0;
    std::unique_ptr<AudioStream> stream;  // a streamed clip's buffers on `al`
  };
  bool CanPlay() const;
  void Start(Voice& v);
  void Apply(Voice& v, bool followPitch);
  void Release(Voice& v, bool letFinish);
  // Advances by dt seconds of frame time; false once a non-looping voice has ended.
  bool Advance(Voice& v, double dt);
  void UpdatePan();

  std::optional<Voice> main_;
  std::vector<Voice> shots_;
  std::optional<float> delay_;  // seconds left before the delayed start
  float pan_ = 0;
  float gain_ = 0;
};

}  // namespace eng
