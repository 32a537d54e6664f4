#pragma once
// Building blocks of the sound generator: deterministic noise, oscillators, envelopes, filters,
// plucked strings, modal resonators, a formant voice and a small reverb. Mono float buffers at
// 44.1 kHz, samples in -1..1. Nothing here depends on the platform's random or maths libraries'
// unspecified behaviour, so the output is the same on every machine.
#include <cstdint>
#include <functional>
#include <vector>

namespace sg {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

using Buffer = std::vector<float>;
using Curve = std::function<float(float t)>;  // a value over time t in seconds

// xorshift64*: the same sequence everywhere for a seed.
class Rng {
 public:
  explicit Rng(uint64_t seed);
  uint64_t Next();
  float Unit();                   // [0, 1)
  float Range(float a, float b);  // [a, b)
  float Bipolar() { return Range(-1, 1); }
  int Int(int lo, int hi);        // lo..hi inclusive

 private:
  uint64_t s_;
};

int Frames(double seconds);
double Seconds(const Buffer& b);

// Adds `src` x gain into `dst` starting at `at` seconds; dst grows as needed.
void MixInto(Buffer& dst, const Buffer& src, double at, float gain = 1);
void Scale(Buffer& b, float gain);
// Multiplies by an envelope over time.
void Shape(Buffer& b, const Curve& amp);

// Envelopes (t in seconds).
float Attack(float t, float attack);                                 // raised cosine 0 -> 1
float Ar(float t, float attack, float release, float length);        // attack, hold, raised-cosine release ending at length
float Perc(float t, float attack, float tau);                        // soft attack then exponential decay
float Glide(float t, float from, float to, float duration, float curve = 1);  // exponential glide, curve shapes the timing

// Oscillator shapes of a phase in [0, 1).
float SineOf(double phase);
float TriangleOf(double phase);
// Band-limited (polyBLEP) saw and square; `inc` is the phase step per sample.
float SawOf(double phase, double inc);
float SquareOf(double phase, double inc, float duty = 0.5f);

enum class Wave { Sine, Triangle, Saw, Square };

// A tone whose frequency and amplitude follow curves.
Buffer Tone(double seconds, Wave wave, const Curve& freq, const Curve& amp);
// A tone gliding from f0 to f1 over `glide` seconds, soft attack, exponential decay.
Buffer Sweep(double seconds, Wave wave, float f0, float f1, float glide, float attack, float tau);
// Frequency modulation: carrier `freq`, modulator at freq x ratio with index `index`.
Buffer Fm(double seconds, const Curve& freq, float ratio, const Curve& index, const Curve& amp);

// Topology-preserving state-variable filter: stable while its cutoff moves.
class Svf {
 public:
  void Set(float cutoff, float q);
  // One sample in; low, band and high outputs of it.
  void Process(float x);
  float low = 0, band = 0, high = 0;

 private:
  float g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

enum class Pass { Low, Band, High };
// Filters in place with a cutoff that may move over time.
void Filter(Buffer& b, Pass pass, const Curve& cutoff, float q = 0.707f);
void Filter(Buffer& b, Pass pass, float cutoff, float q = 0.707f);

// White noise shaped by `amp`, optionally band-limited.
Buffer Noise(double seconds, Rng& rng, const Curve& amp);
// Pink-ish noise (Kellet's filter), for rumbles and air.
Buffer PinkNoise(double seconds, Rng& rng, const Curve& amp);

// Decaying sine partials: frequency (Hz), amplitude, decay time constant (s).
struct Partial {
  float freq, amp, tau;
};
Buffer Modal(double seconds, const std::vector<Partial>& partials, float attack = 0.0015f);
// A struck bar or bell on `freq` with inharmonic partials (wood, glass, metal presets below).
Buffer Marimba(float freq, double seconds);
Buffer Bell(float freq, double seconds, float brightness = 1);
Buffer WoodKnock(float freq, double seconds);
Buffer MetalClang(float freq, double seconds, Rng& rng);

// Karplus-Strong plucked string; damping 0..1 (higher: darker and shorter).
Buffer Pluck(float freq, double seconds, float damping, Rng& rng);

// A cartoon animal voice: a buzzy source at `pitch` through vowel formants; vowel runs 0..4
// through i, e, a, o, u and may move over time.
Buffer Voice(double seconds, const Curve& pitch, const Curve& vowel, const Curve& amp, float formantScale = 1.3f);

// A few sparse clicks of a rough surface (crackle, crumple); density in events per second.
Buffer Crackle(double seconds, Rng& rng, const Curve& density, float lowCut, float highCut);

// Schroeder reverb (mono in, mono out), wet mix 0..1, room 0..1.
void Reverb(Buffer& b, float room, float wet, double tailSeconds = 0.6);

// Levels of everything the game plays. Effects share one loudness (the RMS of their loudest 100 ms)
// unless their peak would pass the ceiling first; music sits a little under them. Nothing clips.
constexpr float kPeakCeilingDb = -1;
constexpr float kEffectLoudnessDb = -10;
constexpr float kMusicLoudnessDb = -13;

// The RMS of the loudest 100 ms of `samples` (interleaved, `channels` per frame; the whole buffer
// when shorter), in dBFS; -200 for silence.
float LoudnessDb(const Buffer& samples, int channels = 1);
// The gain that brings `samples` to `loudnessDb` without their peak passing kPeakCeilingDb.
float NormalisingGain(const Buffer& samples, int channels, float loudnessDb);

// The last step of every effect: removes DC, softens the first `attack` seconds and the end,
// and normalises to `loudnessDb`.
void Finish(Buffer& b, float loudnessDb = kEffectLoudnessDb, float attack = 0.003f);

// For loops: folds the last `overlap` seconds of `b` over its start with an equal-power crossfade
// and drops them, so the end runs on into the start without a seam.
void MakeSeamless(Buffer& b, double overlap);
// Like Finish, for a loop: removes DC and normalises, leaving both ends untouched.
void FinishLoop(Buffer& b, float loudnessDb = kEffectLoudnessDb);

float DbToGain(float db);
float Peak(const Buffer& b);
// Note number (A4 = 69) to Hz.
float Midi(float note);

}  // namespace sg
