/*
 * Synthesises mono float audio, shapes it and brings it to a target level. Generators allocate
 * Frames(seconds) samples and evaluate the caller's curves at sample index over kRate. Filters,
 * envelopes and reverb then rework that buffer in place, and MixInto lays one buffer over another
 * at a time offset. Samples may go beyond 1 on the way, because the level is settled by Finish or
 * FinishLoop, so those belong after the last layer. Generators that use noise advance the caller's
 * Rng, so one extra draw changes whatever is made from it afterwards.
 */
#include "tools/sound_gen/dsp.h"

#include <algorithm>
#include <cmath>

namespace sg {

Rng::Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
  // A zero state would stay zero through the shifts and xors in Next and give an endless run of
  // zeros, so it is replaced by 1.
  if (s_ == 0) s_ = 1;
  for (int i = 0; i < 4; ++i) Next();
}

uint64_t Rng::Next() {
  s_ ^= s_ >> 12;
  s_ ^= s_ << 25;
  s_ ^= s_ >> 27;
  return s_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 24 bits, which a float holds exactly. The largest result is 1 - 2^-24, so rounding
// can't lift it to 1.
float Rng::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
float Rng::Range(float a, float b) { return a + (b - a) * Unit(); }
// Needs hi >= lo: with hi one below lo the modulus is 0. Int(3, 5) takes the remainder by 3,
// giving 0, 1 or 2, and adds 3.
int Rng::Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }

int Frames(double seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRate))); }
double Seconds(const Buffer& b) { return static_cast<double>(b.size()) / kRate; }

void MixInto(Buffer& dst, const Buffer& src, double at, float gain) {
  size_t start = static_cast<size_t>(std::max(0, Frames(at)));
  // Growth is filled with silence, so a layer may start after the current end and leave a gap. The
  // buffer is not cut when the layer ends earlier.
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void Scale(Buffer& b, float gain) {
  for (float& x : b) x *= gain;
}

void Shape(Buffer& b, const Curve& amp) {
  for (size_t i = 0; i < b.size(); ++i) b[i] *= amp(static_cast<float>(i) / kRate);
}

float Attack(float t, float attack) {
  if (t <= 0) return 0;
  if (t >= attack) return 1;
  return 0.5f - 0.5f * std::cos(kPi * t / attack);
}

float Ar(float t, float attack, float release, float length) {
  if (t < 0 || t >= length) return 0;
  float a = Attack(t, attack);
  float left = length - t;
  // The release counts back from the end and multiplies the attack, so when the two overlap in a
  // short sound the peak stays under 1 and the curve has no jump.
  if (left < release) a *= 0.5f - 0.5f * std::cos(kPi * left / release);
  return a;
}

float Perc(float t, float attack, float tau) {
  if (t < 0) return 0;
  return Attack(t, attack) * std::exp(-std::max(0.0f, t - attack) / tau);
}

float Glide(float t, float from, float to, float duration, float curve) {
  float u = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
  u = std::pow(u, curve);
  // Equal time steps give equal ratios: 100 to 400 Hz passes 200, not 250, halfway with curve 1.
  // Both ends must be nonzero and of the same sign.
  return from * std::pow(to / from, u);
}

float SineOf(double phase) { return static_cast<float>(std::sin(kTwoPi * phase)); }

float TriangleOf(double phase) {
  double p = phase - std::floor(phase);
  return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}

namespace {
// The polyBLEP residual that rounds a jump at phase 0.
double Blep(double p, double inc) {
  // Corrects phases within one step of the jump. With inc = 0 neither test passes, so the
  // divisions are not reached.
  if (p < inc) {
    double t = p / inc;
    return t + t - t * t - 1;
  }
  if (p > 1 - inc) {
    double t = (p - 1) / inc;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace

float SawOf(double phase, double inc) {
  double p = phase - std::floor(phase);
  // The raw saw drops from 1 to -1 at the wrap. The residual tends to 1 just before it and is -1
  // just after, so subtracting it makes both sides meet at 0.
  return static_cast<float>(2 * p - 1 - Blep(p, inc));
}

float SquareOf(double phase, double inc, float duty) {
  double p = phase - std::floor(phase);
  double v = p < duty ? 1 : -1;
  v += Blep(p, inc);
  // Shifts the phase so that the falling edge at `duty` sits at 0, then wraps it: phase 0.2 with
  // duty 0.5 gives -0.3, then 0.7.
  double q = p - duty;
  q -= std::floor(q);
  v -= Blep(q, inc);
  return static_cast<float>(v);
}

Buffer Tone(double seconds, Wave wave, const Curve& freq, const Curve& amp) {
  Buffer b(Frames(seconds));
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The step is capped at 0.45 cycles, or 19845 Hz, to stay under half the sample rate. The cap
    // also means that one subtraction is enough to wrap the phase below.
    double inc = std::clamp(static_cast<double>(freq(t)) / kRate, 0.0, 0.45);
    float v = 0;
    switch (wave) {
      case Wave::Sine: v = SineOf(phase); break;
      case Wave::Triangle: v = TriangleOf(phase); break;
      case Wave::Saw: v = SawOf(phase, inc); break;
      case Wave::Square: v = SquareOf(phase, inc); break;
    }
    b[i] = v * amp(t);
    // The phase is accumulated. Computing it as frequency times t would overshoot the wanted pitch
    // while the frequency is moving.
    phase += inc;
    if (phase >= 1) phase -= 1;
  }
  return b;
}

Buffer Sweep(double seconds, Wave wave, float f0, float f1, float glide, float attack, float tau) {
  return Tone(seconds, wave, [=](float t) { return Glide(t, f0, f1, glide); }, [=](float t) { return Perc(t, attack, tau); });
}

Buffer Fm(double seconds, const Curve& freq, float ratio, const Curve& index, const Curve& amp) {
  Buffer b(Frames(seconds));
  double pc = 0, pm = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    double f = freq(t);
    float mod = SineOf(pm) * index(t);
    b[i] = static_cast<float>(std::sin(kTwoPi * pc + mod)) * amp(t);
    pc += f / kRate;
    pm += f * ratio / kRate;
    pc -= std::floor(pc);
    pm -= std::floor(pm);
  }
  return b;
}

void Svf::Set(float cutoff, float q) {
  // tan grows without bound towards half the sample rate, so the cutoff stops at 19845 Hz. The
  // integrator states are left alone, which lets Set be called in the middle of a signal.
  cutoff = std::clamp(cutoff, 10.0f, 0.45f * kRate);
  g_ = std::tan(kPi * cutoff / kRate);
  k_ = 1.0f / std::max(0.05f, q);
  a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

void Svf::Process(float x) {
  float v3 = x - ic2_;
  float v1 = a1_ * ic1_ + a2_ * v3;
  float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  low = v2;
  band = v1;
  // The outputs satisfy x = low + k * band + high. At the cutoff low and high cancel, so band
  // reaches about q times the input: a band pass with q = 9 also makes its centre louder.
  high = x - k_ * v1 - v2;
}

void Filter(Buffer& b, Pass pass, const Curve& cutoff, float q) {
  Svf f;
  for (size_t i = 0; i < b.size(); ++i) {
    if (i % 16 == 0) f.Set(cutoff(static_cast<float>(i) / kRate), q);
    f.Process(b[i]);
    b[i] = pass == Pass::Low ? f.low : pass == Pass::Band ? f.band : f.high;
  }
}

void Filter(Buffer& b, Pass pass, float cutoff, float q) {
  Filter(b, pass, [cutoff](float) { return cutoff; }, q);
}

Buffer Noise(double seconds, Rng& rng, const Curve& amp) {
  Buffer b(Frames(seconds));
  for (size_t i = 0; i < b.size(); ++i) b[i] = rng.Bipolar() * amp(static_cast<float>(i) / kRate);
  return b;
}

Buffer PinkNoise(double seconds, Rng& rng, const Curve& amp) {
  Buffer b(Frames(seconds));
  float b0 = 0, b1 = 0, b2 = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float w = rng.Bipolar();
    b0 = 0.99765f * b0 + w * 0.0990460f;
    b1 = 0.96300f * b1 + w * 0.2965164f;
    b2 = 0.57000f * b2 + w * 1.0526913f;
    b[i] = (b0 + b1 + b2 + w * 0.1848f) * 0.25f * amp(static_cast<float>(i) / kRate);
  }
  return b;
}

Buffer Modal(double seconds, const std::vector<Partial>& partials, float attack) {
  Buffer b(Frames(seconds));
  for (const Partial& p : partials) {
    // Partials near or above half the sample rate would fold back as false lower tones, so they
    // are dropped and high notes lose their top partials.
    if (p.freq <= 0 || p.freq >= 0.45f * kRate) continue;
    // A recursive oscillator: one multiply-add per sample per partial.
    const double w = kTwoPi * p.freq / kRate;
    const double c = 2 * std::cos(w);
    double y1 = 0, y2 = -std::sin(w);
    const float decay = std::exp(-1.0f / (p.tau * kRate));
    float env = p.amp;
    for (size_t i = 0; i < b.size(); ++i) {
      double y = c * y1 - y2;
      y2 = y1;
      y1 = y;
      b[i] += static_cast<float>(y) * env;
      env *= decay;
      // Stops a partial once it has faded out; from amplitude 1 that takes about 13.8 tau.
      if (env < 1e-6f) break;
    }
  }
  for (size_t i = 0; i < b.size(); ++i) b[i] *= Attack(static_cast<float>(i) / kRate, attack);
  return b;
}

Buffer Marimba(float f, double seconds) {
  return Modal(seconds, {{f, 1.0f, 0.45f}, {f * 3.93f, 0.28f, 0.09f}, {f * 9.2f, 0.08f, 0.025f}, {f * 2.0f, 0.05f, 0.2f}});
}

Buffer Bell(float f, double seconds, float brightness) {
  static const float kRatio[] = {0.56f, 0.92f, 1.19f, 1.71f, 2.0f, 2.74f, 3.0f, 3.76f, 4.07f};
  static const float kAmp[] = {0.6f, 0.45f, 1.0f, 0.55f, 0.5f, 0.3f, 0.25f, 0.15f, 0.12f};
  static const float kTau[] = {1.0f, 0.7f, 0.5f, 0.35f, 0.3f, 0.22f, 0.2f, 0.15f, 0.12f};
  std::vector<Partial> p;
  for (int i = 0; i < 9; ++i) {
    float amp = kAmp[i] * (i > 3 ? brightness : 1.0f);
    p.push_back({f * kRatio[i], amp, kTau[i] * static_cast<float>(std::min(1.0, seconds))});
  }
  return Modal(seconds, p, 0.002f);
}

Buffer WoodKnock(float f, double seconds) {
  return Modal(seconds, {{f, 1.0f, 0.06f}, {f * 2.57f, 0.5f, 0.03f}, {f * 4.2f, 0.25f, 0.018f}, {f * 6.3f, 0.12f, 0.01f}},
               0.0008f);
}

Buffer MetalClang(float f, double seconds, Rng& rng) {
  static const float kRatio[] = {1.0f, 1.58f, 2.13f, 2.61f, 3.39f, 4.2f, 5.17f};
  std::vector<Partial> p;
  for (int i = 0; i < 7; ++i) {
    float r = kRatio[i] * rng.Range(0.99f, 1.01f);
    float tau = 0.5f / (1 + 0.5f * i);
    p.push_back({f * r, 1.0f / (1 + 0.6f * i), tau});
    p.push_back({f * r * 1.004f, 0.5f / (1 + 0.6f * i), tau});  // a close pair beats like real metal
  }
  return Modal(seconds, p, 0.001f);
}

Buffer Pluck(float freq, double seconds, float damping, Rng& rng) {
  Buffer b(Frames(seconds));
  // The line holds one period in whole samples: 440 Hz gives 100. It needs at least 2 cells so
  // that `next` differs from `idx`, and freq must be positive.
  int n = std::max(2, static_cast<int>(std::lround(kRate / freq)));
  std::vector<float> line(n);
  float prev = 0;
  float bright = 1 - 0.8f * damping;
  for (float& x : line) {
    float w = rng.Bipolar();
    prev = prev + bright * (w - prev);  // the pick: darker for softer strings
    x = prev;
  }
  float loss = 0.996f - 0.01f * damping;
  int idx = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    int next = (idx + 1) % n;
    float y = line[idx];
    line[idx] = 0.5f * (line[idx] + line[next]) * loss;
    b[i] = y * Attack(static_cast<float>(i), 60);  // a soft pick: no click at the onset
    idx = next;
  }
  return b;
}

Buffer Voice(double seconds, const Curve& pitch, const Curve& vowel, const Curve& amp, float formantScale) {
  struct Formant {
    float f1, f2, f3;
  };
  static const Formant kVowels[] = {{270, 2290, 3010}, {530, 1840, 2480}, {730, 1090, 2440}, {570, 840, 2410}, {300, 870, 2240}};
  Buffer b(Frames(seconds));
  Svf f1, f2, f3;
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    if (i % 16 == 0) {
      float v = std::clamp(vowel(t), 0.0f, 4.0f);
      // Capping at 3 keeps a + 1 inside the table. Vowel 4 becomes a = 3 with u = 1, the last
      // entry; vowel 2.5 puts the first formant at 650 Hz, midway between 730 and 570, before
      // scaling.
      int a = std::min(3, static_cast<int>(v));
      float u = v - a;
      const Formant& x = kVowels[a];
      const Formant& y = kVowels[a + 1];
      float s = formantScale;
      f1.Set((x.f1 + (y.f1 - x.f1) * u) * s, 5);
      f2.Set((x.f2 + (y.f2 - x.f2) * u) * s, 8);
      f3.Set((x.f3 + (y.f3 - x.f3) * u) * s, 10);
    }
    double inc = std::clamp(static_cast<double>(pitch(t)) / kRate, 0.0, 0.45);
    // A softened saw: bright enough for formants, without a harsh buzz.
    float src = 0.7f * SawOf(phase, inc) + 0.3f * SineOf(phase);
    phase += inc;
    if (phase >= 1) phase -= 1;
    f1.Process(src);
    f2.Process(src);
    f3.Process(src);
    b[i] = (f1.band * 1.0f + f2.band * 0.55f + f3.band * 0.25f + src * 0.04f) * amp(t);
  }
  return b;
}

Buffer Crackle(double seconds, Rng& rng, const Curve& density, float lowCut, float highCut) {
  Buffer b(Frames(seconds));
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    if (rng.Unit() < density(t) / kRate) {
      float amp = rng.Range(0.2f, 1.0f);
      int len = rng.Int(40, 220);
      // Whatever its length, a burst has faded to e^-5, about 0.7%, when it stops, so the cut adds
      // no click.
      float decay = std::exp(-5.0f / len);
      for (int k = 0; k < len && i + k < b.size(); ++k) {
        b[i + k] += rng.Bipolar() * amp;
        amp *= decay;
      }
    }
  }
  Filter(b, Pass::High, lowCut, 0.7f);
  Filter(b, Pass::Low, highCut, 0.7f);
  return b;
}

void Reverb(Buffer& b, float room, float wet, double tailSeconds) {
  static const int kComb[] = {1116, 1188, 1277, 1356};
  static const int kAllpass[] = {556, 441};
  const size_t dry = b.size();
  // The silent tail is added first, so the combs keep running past the dry sound and can ring out.
  b.resize(dry + Frames(tailSeconds), 0.0f);
  Buffer out(b.size(), 0.0f);
  // Feedback runs from 0.70 to 0.97 for room 0 to 1. It has to stay below 1, or the echoes would
  // grow instead of dying.
  float fb = 0.70f + 0.27f * room;
  for (int c : kComb) {
    int n = static_cast<int>(c * (0.6f + 0.5f * room));
    std::vector<float> line(n, 0.0f);
    float store = 0;
    int idx = 0;
    for (size_t i = 0; i < b.size(); ++i) {
      float y = line[idx];
      store = y * 0.75f + store * 0.25f;  // damping: highs die first
      line[idx] = b[i] * 0.25f + store * fb;
      out[i] += y;
      idx = (idx + 1) % n;
    }
  }
  for (int a : kAllpass) {
    std::vector<float> line(a, 0.0f);
    int idx = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      float buf = line[idx];
      float y = buf - out[i];
      line[idx] = out[i] + buf * 0.5f;
      out[i] = y;
      idx = (idx + 1) % a;
    }
  }
  for (size_t i = 0; i < b.size(); ++i) b[i] = b[i] * (1 - wet * 0.5f) + out[i] * wet;
}

void MakeSeamless(Buffer& b, double overlap) {
  const size_t x = static_cast<size_t>(Frames(overlap));
  if (x == 0 || b.size() <= 2 * x) return;
  const size_t keep = b.size() - x;
  for (size_t i = 0; i < x; ++i) {
    float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(x);
    float in = std::sin(0.5f * kPi * u), out = std::cos(0.5f * kPi * u);
    // The first sample becomes almost purely b[keep], which used to follow b[keep - 1], the new
    // last sample. That is what makes the wrap continuous.
    b[i] = b[i] * in + b[keep + i] * out;
  }
  b.resize(keep);
}

void FinishLoop(Buffer& b, float loudnessDb) {
  if (b.empty()) return;
  double mean = 0;
  for (float x : b) mean += x;
  mean /= static_cast<double>(b.size());
  // A constant shift moves both ends equally. The high-pass in Finish starts from a zero state and
  // its fades pull the ends to silence, and either would open the seam.
  for (float& x : b) x -= static_cast<float>(mean);
  Scale(b, NormalisingGain(b, 1, loudnessDb));
}

float LoudnessDb(const Buffer& samples, int channels) {
  const size_t ch = static_cast<size_t>(std::max(1, channels));
  const size_t frames = samples.size() / ch;
  if (frames == 0) return -200;
  // Sums of squares per frame, then the loudest window in steps of 10 ms.
  std::vector<double> sum(frames + 1, 0.0);
  for (size_t f = 0; f < frames; ++f) {
    double e = 0;
    for (size_t c = 0; c < ch; ++c) e += static_cast<double>(samples[f * ch + c]) * samples[f * ch + c];
    sum[f + 1] = sum[f] + e / static_cast<double>(ch);
  }
  const size_t window = std::min(frames, static_cast<size_t>(Frames(0.1)));
  const size_t hop = std::max<size_t>(1, static_cast<size_t>(Frames(0.01)));
  double loudest = 0;
  for (size_t f = 0;; f += hop) {
    // The last window is pulled back to end on the last frame, so the end is measured even when
    // the length is no multiple of the hop. Reaching that position ends the loop.
    const size_t at = std::min(f, frames - window);
    loudest = std::max(loudest, (sum[at + window] - sum[at]) / static_cast<double>(window));
    if (at == frames - window) break;
  }
  return loudest > 0 ? static_cast<float>(10 * std::log10(loudest)) : -200;
}

float NormalisingGain(const Buffer& samples, int channels, float loudnessDb) {
  const float peak = Peak(samples);
  if (peak <= 0) return 0;
  const float byLoudness = DbToGain(loudnessDb - LoudnessDb(samples, channels));
  // The smaller gain wins. At -20 dB with a target of -10, loudness asks for 3.16, but a peak of
  // 0.5 allows 0.891 / 0.5 = 1.78, so the sound ends up quieter than the target.
  return std::min(byLoudness, DbToGain(kPeakCeilingDb) / peak);
}

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

float Peak(const Buffer& b) {
  float p = 0;
  for (float x : b) p = std::max(p, std::fabs(x));
  return p;
}

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

void Finish(Buffer& b, float loudnessDb, float attack) {
  if (b.empty()) return;
  // DC and sub-audio rumble out: a one-pole high-pass near 20 Hz.
  float prevIn = 0, prevOut = 0;
  const float r = 1 - kTwoPi * 20 / kRate;
  for (float& x : b) {
    float y = x - prevIn + r * prevOut;
    prevIn = x;
    prevOut = y;
    x = y;
  }
  float peak = Peak(b);
  if (peak <= 0) return;
  // Trim the inaudible end of decays and tails.
  size_t end = b.size();
  while (end > 0 && std::fabs(b[end - 1]) < peak * 3e-4f) --end;
  b.resize(std::max<size_t>(end + Frames(0.005), 1), 0.0f);
  // The buffer now ends 5 ms after the last audible sample. If the old tail was longer, faint
  // samples are still in that margin, and this clears them.
  if (b.size() > end) std::fill(b.begin() + static_cast<long>(end), b.end(), 0.0f);
  const int in = std::max(1, Frames(attack));
  const int out = std::min<int>(Frames(0.008), static_cast<int>(b.size()) / 2);
  for (int i = 0; i < in && i < static_cast<int>(b.size()); ++i) b[i] *= Attack(static_cast<float>(i), static_cast<float>(in));
  for (int i = 0; i < out; ++i) b[b.size() - 1 - i] *= Attack(static_cast<float>(i), static_cast<float>(out));
  // The gain comes last because trimming and fading change both peak and loudness.
  Scale(b, NormalisingGain(b, 1, loudnessDb));
}

}  // namespace sg
