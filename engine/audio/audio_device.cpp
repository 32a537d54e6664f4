#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifdef __EMSCRIPTEN__
// The browser's OpenAL has no extension header; the limiter it lacks is asked for by name only.
#ifndef ALC_OUTPUT_LIMITER_SOFT
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#endif
#else
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

struct State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string name;
  bool muted = false;
  uint64_t generation = 1;
  std::vector<ALuint> all;        // every source made for the pool
  std::vector<ALuint> free;       // idle
  std::vector<ALuint> finishing;  // released with their sound still playing, oldest first
  std::vector<ALuint> buffers;    // every buffer of this device
};
// Never destroyed, so clips released during static destruction still find it.
State& S() {
  static State* s = new State;
  return *s;
}

bool Stopped(ALuint voice) {
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state != AL_PLAYING && state != AL_PAUSED;
}

// Resets a voice to the neutral state every source starts from.
void Reset(ALuint voice) {
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  alSourcei(voice, AL_LOOPING, AL_FALSE);
  alSourcef(voice, AL_PITCH, 1);
  alSourcef(voice, AL_GAIN, 1);
  alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(voice, AL_POSITION, 0, 0, 0);
}

void ApplyListenerGain() {
  if (S().context) alListenerf(AL_GAIN, S().muted ? 0.0f : 1.0f);
}

// Headless runs must never reach for a real sound card: OpenAL has no fallback to its null output.
void ChooseHeadlessOutput() {
  if (!std::getenv("ALSOFT_DRIVERS") && !std::getenv("ALSOFT_CONF")) setenv("ALSOFT_DRIVERS", "null", 1);
}

}  // namespace

bool AudioDevice::OutputLimited() {
  auto& s = S();
  if (!s.device || !alcIsExtensionPresent(s.device, "ALC_SOFT_output_limiter")) return false;
  ALCint on = ALC_FALSE;
  alcGetIntegerv(s.device, ALC_OUTPUT_LIMITER_SOFT, 1, &on);
  return on == ALC_TRUE;
}

bool AudioDevice::Open(const AudioDeviceOptions& options) {
  Close();
  auto& s = S();
  if (options.headless) ChooseHeadlessOutput();
  const char* wanted = options.deviceName.empty() ? nullptr : options.deviceName.c_str();
  s.device = alcOpenDevice(wanted);
  if (s.device) {
    // Effects peak near full scale: where several overlap, the limiter lowers the mix instead of
    // letting it clip.
    const bool limiter = alcIsExtensionPresent(s.device, "ALC_SOFT_output_limiter");
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    s.context = alcCreateContext(s.device, limiter ? attributes : nullptr);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
      if (s.context) alcDestroyContext(s.context);
      alcCloseDevice(s.device);
      s.context = nullptr;
      s.device = nullptr;
    }
  }
  if (!s.device) {
    Log::Warning("No audio device could be opened (" + (wanted ? options.deviceName : std::string("default output")) +
                 "); the game runs silent");
    return false;
  }
  ++s.generation;
  const ALCchar* n = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
  s.name = n ? n : "";
  // Sounds pan by direction only; there is no distance falloff in a side-scrolling room.
  alDistanceModel(AL_NONE);
  alListener3f(AL_POSITION, 0, 0, 0);
  ApplyListenerGain();
  Log::Info("Audio output: " + s.name);
  return true;
}

void AudioDevice::Close() {
  auto& s = S();
  if (!s.device) return;
  for (ALuint v : s.all) alSourceStop(v);
  if (!s.all.empty()) alDeleteSources(static_cast<ALsizei>(s.all.size()), s.all.data());
  if (!s.buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(s.buffers.size()), s.buffers.data());
  s.all.clear();
  s.free.clear();
  s.finishing.clear();
  s.buffers.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(s.context);
  alcCloseDevice(s.device);
  s.context = nullptr;
  s.device = nullptr;
  s.name.clear();
  ++s.generation;
}

bool AudioDevice::IsOpen() { return S().device != nullptr; }
const std::string& AudioDevice::DeviceName() { return S().name; }

void AudioDevice::SetMuted(bool muted) {
  S().muted = muted;
  ApplyListenerGain();
}
bool AudioDevice::Muted() { return S().muted; }

uint64_t AudioDevice::Generation() { return S().generation; }

unsigned AudioDevice::AcquireVoice() {
  auto& s = S();
  if (!s.device) return 0;
  // Finished sounds give their voices back first.
  for (auto it = s.finishing.begin(); it != s.finishing.end();) {
    if (Stopped(*it)) {
      s.free.push_back(*it);
      it = s.finishing.erase(it);
    } else {
      ++it;
    }
  }
  if (s.free.empty() && static_cast<int>(s.all.size()) < kMaxVoices) {
    alGetError();
    ALuint v = 0;
    alGenSources(1, &v);
    if (alGetError() == AL_NO_ERROR && v != 0) {
      s.all.push_back(v);
      s.free.push_back(v);
    }
  }
  if (s.free.empty() && !s.finishing.empty()) {
    // Every voice is busy: the oldest tail is cut rather than a new sound dropped.
    s.free.push_back(s.finishing.front());
    s.finishing.erase(s.finishing.begin());
  }
  if (s.free.empty()) return 0;
  ALuint v = s.free.back();
  s.free.pop_back();
  Reset(v);
  return v;
}

void AudioDevice::ReleaseVoice(unsigned voice, bool letFinish) {
  auto& s = S();
  if (!s.device || voice == 0 || std::find(s.all.begin(), s.all.end(), voice) == s.all.end()) return;
  if (letFinish && !Stopped(voice)) {
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    s.finishing.push_back(voice);
    return;
  }
  Reset(voice);
  s.free.push_back(voice);
}

unsigned AudioDevice::CreateBuffer(const int16_t* samples, size_t count, int channels, int sampleRate) {
  auto& s = S();
  if (!s.device || count == 0 || (channels != 1 && channels != 2)) return 0;
  alGetError();
  ALuint b = 0;
  alGenBuffers(1, &b);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(b, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
               static_cast<ALsizei>(count * sizeof(int16_t)), sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &b);
    return 0;
  }
  s.buffers.push_back(b);
  return b;
}

void AudioDevice::DeleteBuffer(unsigned buffer) {
  auto& s = S();
  auto it = std::find(s.buffers.begin(), s.buffers.end(), buffer);
  if (!s.device || it == s.buffers.end()) return;
  // Only finishing voices can still hold it: a source owning a voice also owns the clip.
  for (auto v = s.finishing.begin(); v != s.finishing.end();) {
    ALint b = 0;
    alGetSourcei(*v, AL_BUFFER, &b);
    if (static_cast<ALuint>(b) == buffer) {
      Reset(*v);
      s.free.push_back(*v);
      v = s.finishing.erase(v);
    } else {
      ++v;
    }
  }
  alDeleteBuffers(1, &buffer);
  s.buffers.erase(it);
}

}  // namespace eng
