/*
 * Keeps each sound's position by frame time and mirrors it onto OpenAL voices. Play and
 * PlayOneShot build a Voice and pass it to Start, which takes a voice from AudioDevice and either
 * attaches the clip's buffer or starts an AudioStream. Update then advances the positions,
 * releases what has ended and reapplies gain, pitch and pan. Only the position decides when a
 * sound ends, so a Voice whose al is 0 runs the same course unheard. A stored AL name is used only
 * while its generation matches the device's.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace eng {
namespace {
// Widest angle a sound at the edge of the view is placed at: far enough to hear the side, not so
// far that one ear goes quiet.
constexpr float kMaxPanRadians = 1.0f;
}  // namespace

void AudioSource::DescribeFields(FieldSink& out) const {
  out.Add("clip", clip ? std::string_view(clip->name()) : std::string_view{});
  out.Add("volume", static_cast<double>(volume));
  out.Add("pitch", static_cast<double>(pitch));
  out.Add("loop", loop);
  out.Add("spatial", spatial);
  out.Add("group", AudioMixer::GroupName(group));
  out.Add("isPlaying", isPlaying());
}

bool AudioSource::CanPlay() const { return enabled() && gameObject().activeInHierarchy(); }

void AudioSource::Play() {
  // Cleared before the early return below: Update calls this when a delay runs out, and a delay
  // left in place would fire again next frame.
  delay_.reset();
  if (main_) Release(*main_, false);
  main_.reset();
  // The previous sound is already gone here, so calling Play without a usable clip still silences
  // the source's own voice.
  if (!clip || clip->frames() == 0 || !CanPlay()) return;
  Voice v;
  v.clip = clip;
  v.pitch = pitch;
  v.loop = loop;
  main_ = std::move(v);
  Start(*main_);
}

void AudioSource::PlayDelayed(float seconds) {
  // Written as a negation so that NaN also starts at once instead of becoming a delay that never
  // reaches zero.
  if (!(seconds > 0)) {
    Play();
    return;
  }
  if (main_) Release(*main_, false);
  main_.reset();
  // The clip is not looked at until the delay ends, so whatever is in `clip` at that moment is
  // what plays.
  if (CanPlay()) delay_ = seconds;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
  if (!shot || shot->frames() == 0 || !CanPlay()) return;
  Voice v;
  v.clip = std::move(shot);
  v.volumeScale = std::max(0.0f, volumeScale);
  v.pitch = pitch;
  shots_.push_back(std::move(v));
  // Started after it is stored, so the AL name and generation land in the list entry that Update
  // and Stop will release.
  Start(shots_.back());
}

void AudioSource::Stop() {
  delay_.reset();
  if (main_) Release(*main_, false);
  main_.reset();
  for (auto& s : shots_) Release(s, false);
  shots_.clear();
}

bool AudioSource::isPlaying() const { return main_.has_value() || !shots_.empty(); }

std::vector<std::shared_ptr<AudioClip>> AudioSource::ClipsPlaying() const {
  std::vector<std::shared_ptr<AudioClip>> out;
  if (main_) out.push_back(main_->clip);
  for (const auto& s : shots_) out.push_back(s.clip);
  return out;
}

float AudioSource::time() const { return main_ ? static_cast<float>(main_->position) : 0.0f; }

unsigned AudioSource::voice() const {
  return main_ && main_->generation == AudioDevice::Generation() ? main_->al : 0;
}

void AudioSource::Start(Voice& v) {
  // Pan is refreshed before Apply, and Apply runs before playback, so the first samples already
  // have the right side and loudness.
  UpdatePan();
  v.al = AudioDevice::AcquireVoice();
  v.generation = AudioDevice::Generation();
  if (!v.al) return;  // silent: timing goes on without output
  if (v.clip->streamed()) {
    v.stream = std::make_unique<AudioStream>(*v.clip);
    Apply(v, false);
    // A stream that cannot start gives its voice back, but the Voice stays with its owner and its
    // time still runs.
    if (!v.stream->Start(v.al, v.loop)) Release(v, false);
    return;
  }
  ALuint buffer = v.clip->Buffer();
  if (!buffer) {
    AudioDevice::ReleaseVoice(v.al, false);
    v.al = 0;
    return;
  }
  alSourcei(v.al, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(v.al, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
  Apply(v, false);
  alSourcePlay(v.al);
}

void AudioSource::UpdatePan() {
  pan_ = 0;
  if (!spatial) return;
  const Camera* cam = Camera::main();
  if (!cam) return;
  // Half the view's width in world units. With a half width of 8, an object 4 units right of the
  // camera gets pan 0.5, and one 12 units right is held at 1.
  float halfWidth = cam->orthographicSize * Screen::kWidth / Screen::kHeight;
  if (halfWidth <= 0) return;
  float dx = transform().position().x - cam->transform().position().x;
  pan_ = Clamp(dx / halfWidth, -1, 1);
}

void AudioSource::Apply(Voice& v, bool followPitch) {
  // Computed before the voice check, so outputGain() is right for a silent source too.
  gain_ = std::clamp(volume, 0.0f, 1.0f) * AudioMixer::GroupGain(group);
  if (followPitch) v.pitch = pitch;
  if (!v.al || v.generation != AudioDevice::Generation()) return;
  alSourcef(v.al, AL_GAIN, gain_ * v.volumeScale);
  // The same limits as in Advance; if they differed, the tracked position would drift from what
  // the device plays.
  alSourcef(v.al, AL_PITCH, std::clamp(v.pitch, 0.01f, 4.0f));
  float a = pan_ * kMaxPanRadians;
  // Places the sound on a unit circle around the origin, so panning does not change its distance
  // from there. Pan 0 gives (0, 0, -1), straight ahead in OpenAL's default orientation; pan 1
  // gives about (0.84, 0, -0.54).
  alSource3f(v.al, AL_POSITION, std::sin(a), 0, -std::cos(a));
}

void AudioSource::Release(Voice& v, bool letFinish) {
  // A stream's buffers go with it, so its voice cannot play on after it.
  if (v.al && v.generation == AudioDevice::Generation()) AudioDevice::ReleaseVoice(v.al, letFinish && !v.stream);
  // Zeroing the name makes a second Release harmless. The stream goes last because OpenAL refuses
  // to delete buffers still attached to a source.
  v.al = 0;
  v.stream.reset();
}

bool AudioSource::Advance(Voice& v, double dt) {
  v.position += dt * std::clamp(v.pitch, 0.01f, 4.0f);
  double length = v.clip->length();
  if (v.position < length) return true;
  if (v.loop && length > 0) {
    // The overshoot is kept so loops stay in time: a 2 s clip at 1.9 s advanced by 0.3 s continues
    // at 0.2 s. A clip of zero length ends even when looping.
    v.position = std::fmod(v.position, length);
    return true;
  }
  return false;
}

void AudioSource::Update() {
  const double dt = Time::deltaTime;
  if (delay_) {
    *delay_ -= static_cast<float>(dt);
    // The clip starts at position 0 and first advances in the next Update.
    if (*delay_ <= 0) Play();
  } else if (main_) {
    // Copied every frame, so switching `loop` off during playback lets the current pass run to its
    // end and stop there.
    main_->loop = loop;
    if (!Advance(*main_, dt)) {
      // Its end may still be a few milliseconds ahead on the device: let it finish there.
      Release(*main_, true);
      main_.reset();
    }
  }
  for (auto it = shots_.begin(); it != shots_.end();) {
    if (Advance(*it, dt)) {
      ++it;
    } else {
      Release(*it, true);
      it = shots_.erase(it);
    }
  }
  UpdatePan();
  if (main_) {
    Apply(*main_, true);
    // A stream wraps in its reader, so only a voice with a single whole buffer gets the AL looping
    // flag.
    if (main_->stream)
      main_->stream->Pump(main_->loop);
    else if (main_->al && main_->generation == AudioDevice::Generation())
      alSourcei(main_->al, AL_LOOPING, main_->loop ? AL_TRUE : AL_FALSE);
  }
  for (auto& s : shots_) {
    Apply(s, false);
    if (s.stream) s.stream->Pump(false);
  }
  // No Apply ran this frame, so the gain is refreshed here to keep following the volume and the
  // group.
  if (!main_ && shots_.empty()) gain_ = std::clamp(volume, 0.0f, 1.0f) * AudioMixer::GroupGain(group);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace eng
