/*
 * Plays a clip from its file through a small set of recycled OpenAL buffers. StreamReader seeks,
 * reads and decodes the next frames; Start fills and queues the first buffers, and Pump refills
 * those the device has finished and puts them back at the end of the queue. When the reader has
 * nothing more, buffers stay out of the queue and playback runs dry. The generation noted in Start
 * keeps Pump and the destructor away from names of a closed device.
 */
#include "engine/audio/audio_stream.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/audio_device.h"

namespace eng {

StreamReader::StreamReader(const AudioClip& clip) : file_(clip.path(), std::ios::binary), layout_(clip.layout()) {
  ok_ = clip.streamed() && file_.good() && layout_.frames() > 0;
}

size_t StreamReader::Read(size_t frames, bool loop, std::vector<int16_t>& out) {
  const size_t total = layout_.frames(), frameBytes = layout_.frameBytes();
  const size_t channels = static_cast<size_t>(layout_.channels);
  out.resize(frames * channels);
  size_t done = 0;
  while (ok_ && done < frames) {
    // Tested before reading, so one call can cross the loop point: with 10000 frames in total and
    // next_ at 8192, a looping request for 8192 takes 1808 frames, wraps, then takes 6384.
    if (next_ >= total) {
      if (!loop) break;
      next_ = 0;
    }
    const size_t n = std::min(frames - done, total - next_);
    raw_.resize(n * frameBytes);
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(layout_.dataOffset + next_ * frameBytes));
    file_.read(raw_.data(), static_cast<std::streamsize>(raw_.size()));
    if (!file_) {
      ok_ = false;  // the file changed under us: end the track rather than play noise
      break;
    }
    layout_.Decode(raw_.data(), n, out.data() + done * channels);
    done += n;
    next_ += n;
  }
  // Trimmed to what arrived, since Fill uploads the whole vector.
  out.resize(done * channels);
  return done;
}

AudioStream::AudioStream(const AudioClip& clip)
    : reader_(clip), channels_(clip.channels()), sampleRate_(clip.sampleRate()) {}

AudioStream::~AudioStream() {
  if (buffers_[0] && generation_ == AudioDevice::Generation() && AudioDevice::IsOpen())
    alDeleteBuffers(kBuffers, buffers_.data());
}

bool AudioStream::Fill(unsigned buffer, bool loop) {
  if (reader_.Read(kFramesPerBuffer, loop, samples_) == 0) return false;
  alBufferData(buffer, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples_.data(),
               static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), sampleRate_);
  return alGetError() == AL_NO_ERROR;
}

bool AudioStream::Start(unsigned voice, bool loop) {
  if (!voice || !reader_.ok() || !AudioDevice::IsOpen()) return false;
  // Discards any earlier error, so the check below concerns alGenBuffers alone.
  alGetError();
  alGenBuffers(kBuffers, buffers_.data());
  if (alGetError() != AL_NO_ERROR) {
    // Zeroed names tell the destructor there is nothing to delete.
    buffers_ = {};
    return false;
  }
  generation_ = AudioDevice::Generation();
  voice_ = voice;
  alSourcei(voice_, AL_LOOPING, AL_FALSE);  // the loop is ours: the reader wraps
  int queued = 0;
  for (unsigned b : buffers_) {
    if (!Fill(b, loop)) break;
    alSourceQueueBuffers(voice_, 1, &b);
    ++queued;
  }
  // Fewer than kBuffers is fine: a 10000-frame clip that does not loop fills two, and the rest
  // stay idle until the destructor.
  if (queued == 0) return false;
  alSourcePlay(voice_);
  return true;
}

void AudioStream::Pump(bool loop) {
  if (!voice_ || generation_ != AudioDevice::Generation()) return;
  ALint processed = 0;
  alGetSourcei(voice_, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint b = 0;
    alSourceUnqueueBuffers(voice_, 1, &b);
    if (b && Fill(b, loop)) alSourceQueueBuffers(voice_, 1, &b);
  }
  ALint queued = 0, state = 0;
  alGetSourcei(voice_, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(voice_, AL_SOURCE_STATE, &state);
  // OpenAL stops a source whose queue runs out, and refilling does not restart it. An empty queue
  // means the track has ended, so it is left stopped.
  if (queued > 0 && state != AL_PLAYING && state != AL_PAUSED) alSourcePlay(voice_);
}

}  // namespace eng
