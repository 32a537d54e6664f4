#pragma once
// Writes 16-bit PCM WAV files (44.1 kHz) from float samples in -1..1.
#include <string>
#include <vector>

namespace sg {

// Interleaved samples, `channels` per frame. False when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate);

}  // namespace sg
