/*
 * Builds sound effects by layering synthesised gestures, with one function per effect taking an
 * Rng and a take number. MakeRecording finds the function in a table indexed by the Sounds value,
 * seeds a new Rng from the sound's name and the take, runs the function and levels the result.
 * Recipes place layers at offsets in seconds and set their loudness relative to each other, since
 * the finishing step decides the final level. Inside a recipe an extra random draw changes what is
 * drawn after it, but other recordings are not affected. The intro jingle bypasses the table and
 * is levelled as music.
 */
#include "tools/sound_gen/effects.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace sg {
namespace {
using Pelkin::Sounds;

// A constant as a Curve, for parameters that may move over time but here hold still.
Curve K(float v) {
  return [v](float) { return v; };
}

// --- Shared gestures -------------------------------------------------------------------------

// A body hitting something: a low sine dropping in pitch.
Buffer Thump(float f0, float f1, float tau, double dur = 0.4) {
  // The pitch drop takes 80 ms whatever the duration, so the 60 ms thump in MachineClick ends
  // before it reaches f1. tau decides how long the hit is heard.
  return Sweep(dur, Wave::Sine, f0, f1, 0.08f, 0.002f, tau);
}

Buffer NoiseHit(Rng& rng, double dur, float attack, float tau, Pass pass, float cutoff, float q = 0.7f) {
  // The envelope goes on before the filter, so the filter also rounds the onset and can ring on
  // after the noise has died.
  Buffer b = Noise(dur, rng, [=](float t) { return Perc(t, attack, tau); });
  Filter(b, pass, cutoff, q);
  return b;
}

// Air moving past: band-passed noise whose centre rises to a peak and falls, swelling in and out.
Buffer Whoosh(Rng& rng, double dur, float f0, float fPeak, float f1, float q = 1.5f) {
  const float d = static_cast<float>(dur);
  Buffer b = PinkNoise(dur, rng, [=](float t) {
    float u = std::clamp(t / d, 0.0f, 1.0f);
    float s = std::sin(kPi * u);
    // The squared sine is silent at both ends and loudest in the middle, the moment at which the
    // filter's centre reaches fPeak below.
    return s * s;
  });
  Filter(b, Pass::Band,
         [=](float t) {
           float u = std::clamp(t / d, 0.0f, 1.0f);
           // Glide gets the fraction of the sound here, not seconds, so each leg lasts 0.5. Both
           // legs use fPeak where they meet, which keeps the centre from jumping.
           return u < 0.5f ? Glide(u, f0, fPeak, 0.5f) : Glide(u - 0.5f, fPeak, f1, 0.5f);
         },
         q);
  return b;
}

// One syllable of an animal voice: pitch glides p0 -> p1, vowel v0 -> v1, with vibrato.
Buffer Syllable(double dur, float p0, float p1, float v0, float v1, float vibHz = 6, float vibDepth = 0.02f,
                float formant = 1.35f) {
  const float d = static_cast<float>(dur);
  // The release is 60 ms, or 40% of the length for short syllables: at 0.12 s it is 48 ms. A
  // vibDepth of 0 leaves the pitch without vibrato whatever vibHz says.
  return Voice(
      dur,
      [=](float t) { return Glide(t, p0, p1, d) * (1 + vibDepth * std::sin(kTwoPi * vibHz * t)); },
      [=](float t) { return v0 + (v1 - v0) * std::clamp(t / d, 0.0f, 1.0f); },
      [=](float t) { return Ar(t, 0.012f, std::min(0.06f, d * 0.4f), d); }, formant);
}

// A spring: a sine whose pitch wobbles fast and settles while it rises from f0 to f1.
Buffer Boing(float f0, float f1, double dur, float wobbleHz, float depth, float tau) {
  return Tone(
      dur, Wave::Sine,
      [=](float t) {
        // The rise is over at 60% of the length. The wobble fades with 0.8 tau, a little faster
        // than the loudness, so the pitch settles while the tail can still be heard. A depth above
        // 1 would drive the frequency below zero, where Tone holds the phase still.
        return Glide(t, f0, f1, static_cast<float>(dur) * 0.6f) *
               (1 + depth * std::sin(kTwoPi * wobbleHz * t) * std::exp(-t / (tau * 0.8f)));
      },
      [=](float t) { return Perc(t, 0.003f, tau); });
}

// A small hard tick (button, switch): two short partials and a breath of noise.
Buffer Tick(Rng& rng, float freq, float tau) {
  Buffer b = Modal(0.08, {{freq, 1.0f, tau}, {freq * 1.51f, 0.45f, tau * 0.6f}, {freq * 0.5f, 0.25f, tau * 1.5f}}, 0.0008f);
  MixInto(b, NoiseHit(rng, 0.01, 0.0005f, 0.0015f, Pass::High, 3000), 0, 0.5f);
  return b;
}

// A bubble or pop: a sine chirping upward as it decays.
Buffer Bubble(float f0, float f1, double dur, float tau) {
  // The chirp reaches f1 after 70% of the length and stays there. tau is independent of that, so a
  // short one hides the top of the rise.
  return Sweep(dur, Wave::Sine, f0, f1, static_cast<float>(dur) * 0.7f, 0.002f, tau);
}

// Wood or rope under strain: stick-slip pulses through the resonances of the part.
Buffer Creak(Rng& rng, double dur, float rate0, float rate1, float resonance) {
  const float d = static_cast<float>(dur);
  Buffer pulses(Frames(dur), 0.0f);
  double t = 0;
  while (t < dur) {
    size_t i = static_cast<size_t>(t * kRate);
    // A pulse is a single sample, which the filters below turn into a ringing knock. The bounds
    // check is needed because Frames rounds, so a time just under dur can map past the last
    // sample.
    if (i < pulses.size()) pulses[i] += rng.Range(0.6f, 1.0f);
    float rate = Glide(static_cast<float>(t), rate0, rate1, d);
    // The gap is one period of the gliding rate, give or take 15%: 40 per second gives about 21 to
    // 29 ms. The rates must be positive for t to advance.
    t += (1.0 / rate) * rng.Range(0.85f, 1.15f);
  }
  Buffer a = pulses, b = pulses;
  Filter(a, Pass::Band, resonance, 9);
  Filter(b, Pass::Band, resonance * 2.3f, 7);
  MixInto(a, b, 0, 0.6f);
  // The envelope is applied after the filters, so the ringing of the two resonances is faded out
  // as well.
  Shape(a, [=](float x) { return Ar(x, 0.03f, d * 0.3f, d); });
  return a;
}

// Notes one after another on an instrument.
template <class Instrument>
Buffer Arpeggio(const std::vector<float>& midiNotes, double spacing, Instrument play, float decayPerNote = 1.0f) {
  Buffer out;
  float gain = 1;
  for (size_t i = 0; i < midiNotes.size(); ++i) {
    // Notes start every `spacing` seconds but keep their full length, so their tails overlap and
    // the buffer grows to hold the last one.
    MixInto(out, play(Midi(midiNotes[i]), i), spacing * static_cast<double>(i), gain);
    gain *= decayPerNote;
  }
  return out;
}

// Many tiny hollow plastic or kibble hits scattered over time.
Buffer Scatter(Rng& rng, double dur, float density, float fLow, float fHigh, float tau, const Curve& amp) {
  Buffer out(Frames(dur), 0.0f);
  for (double t = 0; t < dur;) {
    // Exponential gaps make the hits fall independently, 1 / density seconds apart on average. The
    // floor of 1e-4 avoids log(0) and caps a gap at 9.2 / density: at density 110 the mean is 9 ms
    // and the limit 84 ms.
    t += -std::log(std::max(1e-4f, rng.Unit())) / density;
    if (t >= dur) break;
    float f = rng.Range(fLow, fHigh);
    // Six time constants let a hit fall to about 0.25% before its buffer ends. A late hit can
    // therefore run past dur and lengthen the result.
    Buffer hit = Modal(tau * 6, {{f, 1.0f, tau}, {f * rng.Range(2.2f, 2.9f), 0.4f, tau * 0.5f}}, 0.0006f);
    MixInto(out, hit, t, rng.Range(0.3f, 1.0f) * amp(static_cast<float>(t)));
  }
  return out;
}

// Sparkles: quick high bell notes of a pentatonic run.
Buffer Sparkle(Rng& rng, int notes, float baseMidi, double spacing) {
  static const int kPent[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
  Buffer out;
  for (int i = 0; i < notes; ++i) {
    // From the twelfth note on, the run repeats its top step, two octaves up, instead of reading
    // past the table. Base 88 with three notes gives 88, 90 and 92.
    float m = baseMidi + static_cast<float>(kPent[std::min(i, 10)]);
    MixInto(out, Bell(Midi(m), 0.6, 0.6f), spacing * i + rng.Range(0.0f, 0.008f), 0.5f + 0.5f * rng.Unit());
  }
  return out;
}

Buffer Cheer(double dur, float p0, float p1) {
  Buffer a = Syllable(dur, p0, p1, 0.0f, 2.0f, 6, 0.03f);
  // The second voice sings a fifth above (3:2), 10 ms late and with higher formants, so it stands
  // apart from the first instead of merging with it.
  MixInto(a, Syllable(dur, p0 * 1.5f, p1 * 1.5f, 0.2f, 2.2f, 5.5f, 0.03f, 1.5f), 0.01, 0.35f);
  return a;
}

// --- Recipes ---------------------------------------------------------------------------------

Buffer AnimalConversation(Rng& rng, int) {
  Buffer out;
  int syllables = rng.Int(3, 5);
  double t = 0;
  // Drawn once for the phrase, so the syllables vary around one pitch and sound like one speaker.
  // The take number is unused; takes differ through their seed.
  float base = rng.Range(420, 560);
  for (int i = 0; i < syllables; ++i) {
    double d = rng.Range(0.07f, 0.15f);
    float p0 = base * rng.Range(0.85f, 1.2f);
    float p1 = p0 * rng.Range(0.8f, 1.3f);
    float v0 = rng.Range(0, 4), v1 = rng.Range(0, 4);
    MixInto(out, Syllable(d, p0, p1, v0, v1, 7, 0.015f), t, rng.Range(0.7f, 1.0f));
    t += d + rng.Range(0.02f, 0.06f);
  }
  Reverb(out, 0.2f, 0.12f, 0.3);
  return out;
}

Buffer AnimalInLove(Rng& rng, int k) {
  float p = k == 0 ? 480 : 560;
  // In take 0 the pitch climbs from 480 to 768 Hz in 0.35 s and then sinks to 600; both legs use p
  // * 1.6 where they meet. The envelope carries an 8 Hz tremolo that dips by up to a quarter.
  Buffer out = Voice(
      0.8, [=](float t) { return (t < 0.35f ? Glide(t, p, p * 1.6f, 0.35f) : Glide(t - 0.35f, p * 1.6f, p * 1.25f, 0.45f)) *
                                 (1 + 0.03f * std::sin(kTwoPi * 6 * t)); },
      [](float t) { return t < 0.3f ? 4 - 8 * t : 1.6f + t; },
      [](float t) { return Ar(t, 0.05f, 0.3f, 0.8f) * (1 - 0.25f * (0.5f + 0.5f * std::sin(kTwoPi * 8 * t))); }, 1.3f);
  MixInto(out, Sparkle(rng, 3, k == 0 ? 88 : 91, 0.09), 0.25, 0.25f);
  Reverb(out, 0.4f, 0.2f);
  return out;
}

Buffer AnimalHappy(Rng& rng, int k) {
  // Nothing random is drawn here. The takes are the same phrase from 560, 620 or 680 Hz, and take
  // 2 adds a third syllable at 0.38 s, just after the second ends at 0.35.
  float p = 560 + 60.0f * k;
  Buffer out = Syllable(0.13, p, p * 1.3f, 1.0f, 0.0f, 8, 0.02f);
  MixInto(out, Syllable(0.2, p * 1.15f, p * 1.6f, 1.2f, 0.0f, 7, 0.03f), 0.15, 1.0f);
  if (k == 2) MixInto(out, Syllable(0.12, p * 1.5f, p * 1.4f, 0.5f, 2.0f), 0.38, 0.7f);
  Reverb(out, 0.2f, 0.12f, 0.3);
  (void)rng;
  return out;
}

Buffer AnimalPickup(Rng& rng, int k) {
  float p = k == 0 ? 420 : 500;
  Buffer out = Syllable(0.26, p, p * 1.7f, 3.0f, 2.0f, 6, 0.01f);
  MixInto(out, Whoosh(rng, 0.25, 500, 1600, 1200, 2), 0, 0.25f);
  return out;
}

Buffer AnimalDrop(Rng& rng, int k) {
  Buffer out = Thump(150 - 20.0f * k, 45, 0.09f);
  MixInto(out, NoiseHit(rng, 0.15, 0.001f, 0.03f, Pass::Low, 500), 0, 0.6f);
  MixInto(out, Syllable(0.12, 380, 280, 4, 3.5f, 0, 0), 0.02, 0.35f);
  return out;
}

Buffer AnimalJump(Rng& rng, int k) {
  float p = 460 + 50.0f * k;
  Buffer out = Syllable(0.12, p, p * 1.35f, 2.5f, 1.5f, 0, 0);
  MixInto(out, Sweep(0.2, Wave::Triangle, 300, 950, 0.16f, 0.004f, 0.08f), 0.03, 0.35f);
  MixInto(out, Whoosh(rng, 0.2, 600, 2000, 1500), 0.02, 0.2f);
  return out;
}

Buffer AnimalBirthday(Rng& rng, int) {
  // The plucks enter at 0, 0.1, 0.2 and 0.3 s, and the bell, an octave above the last, enters
  // together with it. The lambda holds rng by reference, so each pluck starts from new noise.
  Buffer out = Arpeggio({72, 76, 79, 84}, 0.1, [&](float f, size_t) { return Pluck(f, 0.8, 0.3f, rng); });
  MixInto(out, Bell(Midi(96), 1.0, 0.7f), 0.3, 0.35f);
  // Party horn: a buzzy reed that unrolls with a wobble.
  Buffer horn = Tone(0.55, Wave::Saw, [](float t) { return 330.0f * (1 + 0.02f * std::sin(kTwoPi * 9 * t)) * (t < 0.08f ? 0.9f + t * 1.25f : 1.0f); },
                     [](float t) { return Ar(t, 0.04f, 0.12f, 0.55f); });
  // The horn starts at 0.9 of its pitch and gains 1.25 per second, reaching 1.0 at 80 ms, exactly
  // where the steady branch takes over. This filter then takes the edge off the raw saw.
  Filter(horn, Pass::Low, 1800, 1.2f);
  MixInto(out, horn, 0.45, 0.5f);
  MixInto(out, Crackle(0.6, rng, K(90), 2500, 9000), 0.45, 0.3f);
  Reverb(out, 0.35f, 0.15f);
  return out;
}

// A shell giving way: tiny broadband snaps with a brittle ring.
Buffer ShellSnap(Rng& rng, float ring) {
  Buffer b = NoiseHit(rng, 0.03, 0.0004f, 0.003f, Pass::High, 1800);
  MixInto(b, Modal(0.05, {{ring, 0.5f, 0.012f}, {ring * 1.7f, 0.3f, 0.008f}}, 0.0005f), 0, 0.6f);
  return b;
}

Buffer EggCrack(Rng& rng, int k) {
  Buffer out;
  // Takes 0, 1 and 2 have two, three and four snaps, 25 to 70 ms apart. The first is at full level
  // and the later ones are weaker.
  int snaps = 2 + k;
  double t = 0;
  for (int i = 0; i < snaps; ++i) {
    MixInto(out, ShellSnap(rng, rng.Range(1800, 3200)), t, i == 0 ? 1.0f : rng.Range(0.5f, 0.9f));
    t += rng.Range(0.025f, 0.07f);
  }
  MixInto(out, Crackle(0.12, rng, K(300), 2000, 8000), 0.01, 0.3f);
  return out;
}

// Declared here because EggHatch uses it ahead of its definition.
Buffer Pop(Rng& rng, int k);

Buffer EggHatch(Rng& rng, int k) {
  Buffer out;
  for (int i = 0; i < 5; ++i) MixInto(out, ShellSnap(rng, rng.Range(1500, 3000)), 0.02 * i + rng.Range(0.0f, 0.01f), 0.8f);
  // The snaps start within the first 0.09 s, so the pop follows the cracking and the sparkle at
  // 0.2 follows the pop.
  MixInto(out, Pop(rng, 1), 0.14, 0.8f);
  MixInto(out, Sparkle(rng, 5, k == 0 ? 84 : 86, 0.07), 0.2, 0.45f);
  Reverb(out, 0.35f, 0.15f);
  return out;
}

Buffer PickUpWetTrash(Rng& rng, int k) {
  Buffer out = PinkNoise(0.3, rng, [](float t) { return Ar(t, 0.02f, 0.15f, 0.3f); });
  Filter(out, Pass::Band, [=](float t) { return t < 0.12f ? Glide(t, 300, 1300 + 200.0f * k, 0.12f) : Glide(t - 0.12f, 1300, 450, 0.18f); }, 4);
  // Raises the filtered noise before the bubbles go in, so their level of 0.5 is relative to the
  // raised noise.
  Scale(out, 2.5f);
  for (int i = 0; i < 3; ++i) MixInto(out, Bubble(rng.Range(300, 500), rng.Range(800, 1200), 0.05, 0.02f), 0.05 + 0.07 * i, 0.5f);
  return out;
}

Buffer PickUpPaperTrash(Rng& rng, int k) {
  // The rate peaks at 370 events a second. The added 20 keeps a few crackles coming after the 0.4
  // s envelope has closed, which applies to take 2 with its length of 0.45 s.
  Buffer out = Crackle(0.35 + 0.05 * k, rng, [](float t) { return 350 * Ar(t, 0.03f, 0.15f, 0.4f) + 20; }, 1200, 9000);
  Buffer body = PinkNoise(0.35, rng, [](float t) { return Ar(t, 0.02f, 0.2f, 0.35f); });
  Filter(body, Pass::Band, 900, 1.2f);
  MixInto(out, body, 0, 0.5f);
  return out;
}

Buffer PouringPetFood(Rng& rng, int k) {
  const float d = 1.3f + 0.2f * k;
  // The density stays at 110 hits a second throughout. The pour starts and stops through the
  // loudness curve, not through the number of pieces.
  Buffer out = Scatter(rng, d, 110, 1600, 3600, 0.012f, [=](float t) { return Ar(t, 0.2f, 0.35f, d); });
  Buffer hiss = Noise(d, rng, [=](float t) { return 0.06f * Ar(t, 0.25f, 0.3f, d); });
  Filter(hiss, Pass::Band, 3000, 0.8f);
  MixInto(out, hiss, 0, 1.0f);
  return out;
}

Buffer Chomp(Rng& rng) {
  // At 900 bursts a second of about 3 ms each, two or three sound at once, so this is a dense
  // crunch and not separate clicks. Shape then turns it into one bite.
  Buffer b = Crackle(0.09, rng, K(900), 600, 5500);
  Shape(b, [](float t) { return Perc(t, 0.004f, 0.03f); });
  MixInto(b, Thump(200, 120, 0.03f, 0.1), 0, 0.4f);
  return b;
}

Buffer AnimalChewing(Rng& rng, int k) {
  Buffer out;
  // Take 1 alone has four chomps. Takes 0 and 2 have three, spaced 0.20 and 0.26 s apart.
  int chomps = 3 + (k == 1 ? 1 : 0);
  double spacing = 0.2 + 0.03 * k;
  for (int i = 0; i < chomps; ++i) MixInto(out, Chomp(rng), spacing * i + rng.Range(0.0f, 0.02f), rng.Range(0.75f, 1.0f));
  return out;
}

Buffer BowlKick(Rng& rng, int k) {
  Buffer out = MetalClang(540 + 70.0f * k, 0.9, rng);
  MixInto(out, NoiseHit(rng, 0.05, 0.0005f, 0.008f, Pass::High, 1500), 0, 0.4f);
  MixInto(out, Thump(180, 110, 0.04f, 0.15), 0, 0.4f);
  return out;
}

Buffer BabyEating(Rng& rng, int k) {
  Buffer out;
  for (int i = 0; i < 3; ++i) {
    float p = 330 + 25.0f * k + rng.Range(-15, 15);
    MixInto(out, Syllable(0.11, p, p * 0.92f, 4.0f, 3.0f, 0, 0, 1.2f), 0.17 * i, 0.8f);
    MixInto(out, Bubble(900, 1500, 0.03, 0.01f), 0.17 * i + 0.1, 0.25f);
  }
  return out;
}

Buffer TrampolineHit(Rng& rng, int k) {
  float f = 150 + 30.0f * k;
  Buffer out = Boing(f, f * 1.5f, 0.7, 11 + 2.0f * k, 0.3f, 0.22f);
  // The upper spring plays an octave higher with the same wobble rate and depth, so both bend in
  // step. Its shorter tau lets it drop out first.
  Buffer tri = Boing(f * 2, f * 3, 0.5, 11 + 2.0f * k, 0.3f, 0.12f);
  MixInto(out, tri, 0, 0.2f);
  MixInto(out, Thump(120, 60, 0.05f, 0.2), 0, 0.5f);
  MixInto(out, NoiseHit(rng, 0.04, 0.001f, 0.01f, Pass::Band, 900, 1.0f), 0, 0.3f);
  return out;
}

Buffer SlideWhistle(float f0, float f1, double dur) {
  // The exponent 0.8 moves the pitch faster early on: halfway through the time it has covered
  // about 57% of the glide.
  return Tone(dur, Wave::Sine, [=](float t) { return Glide(t, f0, f1, static_cast<float>(dur), 0.8f) * (1 + 0.012f * std::sin(kTwoPi * 5.5f * t)); },
              [=](float t) { return Ar(t, 0.03f, 0.12f, static_cast<float>(dur)); });
}

Buffer SlideDown(Rng& rng, int k) {
  double d = 0.75 + 0.1 * k;
  Buffer out = SlideWhistle(1250 - 100.0f * k, 420, d);
  Buffer rub = Noise(d, rng, [=](float t) { return 0.15f * Ar(t, 0.05f, 0.2f, static_cast<float>(d)); });
  Filter(rub, Pass::Band, 2200, 1.0f);
  MixInto(out, rub, 0, 1.0f);
  return out;
}

// Something round trundling along: low rumble with the bumps of its turns.
Buffer Rolling(Rng& rng, double dur, float bumpHz0, float bumpHz1, float cutoff) {
  const float d = static_cast<float>(dur);
  Buffer b = PinkNoise(dur, rng, [=](float t) {
    double phase = 0;
    // The bump rate glides, so integrate it in closed form for an exponential glide.
    float r = std::log(bumpHz1 / bumpHz0);
    // Rate times t would overshoot while the rate moves. From 7 to 13 bumps a second over 1 s the
    // integral gives about 9.7 bumps. Equal rates, as in SkateboardRide, make r zero, and the
    // plain product avoids dividing by it.
    phase = std::fabs(r) < 1e-4f ? bumpHz0 * t : bumpHz0 * d / r * (std::exp(r * t / d) - 1);
    float bump = 0.55f + 0.45f * std::sin(kTwoPi * static_cast<float>(phase));
    return bump * Ar(t, 0.06f, d * 0.35f, d);
  });
  Filter(b, Pass::Low, cutoff, 0.9f);
  Scale(b, 3.0f);
  return b;
}

Buffer RollDown(Rng& rng, int k) {
  Buffer out = Rolling(rng, 1.0 + 0.15 * k, 7, 13, 450);
  MixInto(out, Tone(1.0, Wave::Sine, [](float t) { return Glide(t, 80, 110, 1.0f); }, [](float t) { return 0.2f * Ar(t, 0.1f, 0.4f, 1.0f); }), 0, 1.0f);
  // The bump at the bottom lands 50 ms before the rolling ends and moves with the take: 0.95 of
  // 1.0 s, or 1.10 of 1.15 s.
  MixInto(out, Thump(140, 70, 0.05f, 0.2), 0.95 + 0.15 * k, 0.5f);
  return out;
}

Buffer CannonShoot(Rng& rng, int k) {
  Buffer out = Thump(115 - 10.0f * k, 38, 0.22f, 0.9);
  Buffer blast = Noise(0.7, rng, [](float t) { return Perc(t, 0.004f, 0.12f); });
  // The closing filter turns the bang into a rumble: it starts at 2200 Hz and is down to 180 Hz
  // after 0.4 s.
  Filter(blast, Pass::Low, [](float t) { return Glide(t, 2200, 180, 0.4f); }, 0.8f);
  MixInto(out, blast, 0, 1.2f);
  MixInto(out, Bubble(250, 700, 0.05, 0.02f), 0, 0.4f);  // the cork-like pop that keeps it friendly
  MixInto(out, Whoosh(rng, 0.5, 300, 900, 400), 0.05, 0.35f);
  return out;
}

Buffer AnimalThrown(Rng& rng, int k) {
  double d = 0.4 + 0.08 * k;
  // Later takes start higher but peak lower: take 0 sweeps through 350, 1900 and 650 Hz, take 2
  // through 450, 1600 and 650.
  return Whoosh(rng, d, 350 + 50.0f * k, 1900 - 150.0f * k, 650, 1.8f);
}

// An electric motor: a buzzy fundamental and a thin whine, both following `freq`.
Buffer Motor(double dur, const Curve& freq, const Curve& amp) {
  Buffer hum = Tone(dur, Wave::Saw, freq, amp);
  Filter(hum, Pass::Low, 700, 0.9f);
  // The whine reads the same curve times 15, so it follows speed changes: 110 Hz of hum comes with
  // 1650 Hz. It is mixed in after the low pass, which would otherwise weaken it.
  Buffer whine = Tone(dur, Wave::Sine, [freq](float t) { return freq(t) * 15; }, [amp](float t) { return 0.12f * amp(t); });
  MixInto(hum, whine, 0, 1.0f);
  return hum;
}

Buffer TreadmillTurnOn(Rng& rng, int) {
  Buffer out = Tick(rng, 1800, 0.015f);
  // The motor begins 50 ms after the switch click, spins up quickly and then eases into 110 Hz,
  // the pitch that TreadmillRun holds.
  MixInto(out, Motor(1.0, [](float t) { return Glide(t, 28, 110, 0.9f, 0.7f); }, [](float t) { return Ar(t, 0.2f, 0.08f, 1.0f); }), 0.05, 0.8f);
  return out;
}

Buffer TreadmillPreLoop(Rng& rng, int) {
  Buffer out = Motor(0.8, [](float t) { return Glide(t, 100, 112, 0.8f); }, [](float t) { return Ar(t, 0.05f, 0.06f, 0.8f); });
  // The step shrinks as t grows, from about 0.157 to 0.12 s, so the knocks speed up. It stays
  // positive over this range, which the loop needs to end.
  for (double t = 0.05; t < 0.75; t += 0.16 - 0.06 * t) MixInto(out, WoodKnock(rng.Range(700, 800), 0.06), t, 0.25f);
  return out;
}

Buffer TreadmillBreakdown(Rng& rng, int k) {
  // The loudness flutters around 13 Hz while a 3 Hz sine pushes that flutter back and forth, so
  // the motor stutters unevenly as it slows.
  Buffer out = Motor(0.9, [](float t) { return Glide(t, 110, 30, 0.9f, 0.8f); },
                     [&](float t) { return Ar(t, 0.01f, 0.2f, 0.9f) * (0.6f + 0.4f * std::sin(kTwoPi * 13 * t + std::sin(kTwoPi * 3 * t))); });
  MixInto(out, WoodKnock(170, 0.2), 0.55, 0.8f);
  MixInto(out, MetalClang(700, 0.4, rng), 0.56, 0.25f);
  MixInto(out, Boing(300 + 60.0f * k, 500, 0.5, 16, 0.25f, 0.15f), 0.7, 0.45f);
  return out;
}

Buffer TreadmillRun(Rng& rng, int) {
  // Two seconds of whole motor cycles and belt ticks, plus the crossfade: repeats without a seam.
  const double loop = 2.0, overlap = 0.08;
  // The loop holds 220 cycles of the 110 Hz hum, 3300 of the whine and 16 ticks. Whole numbers
  // bring the overlap in phase with the start it is folded onto; a hum of 110.3 Hz would not
  // match.
  const double d = loop + overlap;
  Buffer out = Motor(d, K(110), K(0.8f));
  // Seventeen ticks are laid: the last, at 2.0 s, falls in the overlap and blends with the first.
  // It lasts 50 ms and so fits in the buffer; a layer running past 2.08 s would lengthen the loop.
  for (int i = 0; i * 0.125 < d; ++i) MixInto(out, WoodKnock(720 + rng.Range(-20, 20), 0.05), 0.125 * i, i % 2 ? 0.15f : 0.22f);
  MakeSeamless(out, overlap);
  return out;
}

Buffer TreadmillShake(Rng& rng, int k) {
  Buffer out;
  const double d = 0.6 + 0.1 * k;
  // About 24 or 28 rattles a second, with the gaps varied by up to a fifth so that they don't
  // settle into a steady beat.
  for (double t = 0; t < d; t += 1.0 / (24 + 4 * k) * rng.Range(0.8f, 1.2f)) {
    Buffer tick = Modal(0.05, {{rng.Range(1800, 2600), 1.0f, 0.01f}, {rng.Range(3500, 4500), 0.4f, 0.006f}}, 0.0005f);
    MixInto(out, tick, t, Ar(static_cast<float>(t), 0.08f, 0.2f, static_cast<float>(d)) * rng.Range(0.5f, 1.0f));
  }
  MixInto(out, Motor(d, K(75), [=](float t) { return 0.4f * Ar(t, 0.05f, 0.2f, static_cast<float>(d)); }), 0, 1.0f);
  return out;
}

Buffer RockingHorseBack(Rng& rng, int k) {
  // The stick-slip rate climbs here and falls in RockingHorseForth, which also resonates 200 Hz
  // higher, so the two halves of a rock sound different.
  Buffer out = Creak(rng, 0.4, 45, 85, 650 + 60.0f * k);
  MixInto(out, WoodKnock(210 + 20.0f * k, 0.15), 0.36, 0.5f);
  return out;
}

Buffer RockingHorseForth(Rng& rng, int k) {
  Buffer out = Creak(rng, 0.4, 90, 50, 850 + 60.0f * k);
  MixInto(out, WoodKnock(240 + 20.0f * k, 0.15), 0.36, 0.5f);
  return out;
}

Buffer BallHit(Rng& rng, int k) {
  float f = 360 + 60.0f * k;
  // The pitch falls to 45% within 60 ms, in take 0 from 360 to 162 Hz. The quieter triangle starts
  // about an octave higher and lands on f.
  Buffer out = Sweep(0.3, Wave::Sine, f, f * 0.45f, 0.06f, 0.001f, 0.06f);
  MixInto(out, Sweep(0.2, Wave::Triangle, f * 2.1f, f, 0.05f, 0.001f, 0.03f), 0, 0.2f);
  MixInto(out, NoiseHit(rng, 0.03, 0.0005f, 0.004f, Pass::High, 900), 0, 0.45f);
  return out;
}

Buffer Plane(Rng& rng, int k) {
  const float d = 1.6f + 0.2f * k;
  // A toy propeller flying past: the buzz rises as it comes and falls as it goes.
  Buffer out = Tone(d, Wave::Saw, [=](float t) { return Glide(t, 118, 86, d, 1.4f); }, [=](float t) {
    float u = t / d;
    // A bell curve peaking at 45% of the flight. It is still about 0.08 at the very start, so Ar
    // is needed to close it to silence at both ends. The propeller term chops it between 0.2 and
    // 1.
    float swell = std::exp(-std::pow((u - 0.45f) / 0.28f, 2.0f));
    float prop = 0.6f + 0.4f * std::sin(kTwoPi * 32 * t);
    return swell * prop * Ar(t, 0.05f, 0.1f, d);
  });
  Filter(out, Pass::Low, 1400, 1.0f);
  Buffer air = Whoosh(rng, d, 400, 1400, 500, 1.0f);
  MixInto(out, air, 0, 0.4f);
  return out;
}

Buffer BoxDrop(Rng& rng, int k) {
  Buffer out = Thump(125 - 10.0f * k, 60, 0.07f, 0.3);
  Buffer body = PinkNoise(0.25, rng, [](float t) { return Perc(t, 0.002f, 0.05f); });
  Filter(body, Pass::Band, 500, 1.2f);
  MixInto(out, body, 0, 1.6f);
  MixInto(out, Crackle(0.12, rng, K(200), 1500, 7000), 0.01, 0.2f);
  return out;
}

Buffer SkateboardRide(Rng& rng, int k) {
  const double d = 1.2 + 0.2 * k;
  Buffer out = Rolling(rng, d, 24, 24, 600);
  // No knock starts in the last 0.1 s, which gives three in the 1.2 s take and four in the 1.4 s
  // one.
  for (double t = 0.2; t < d - 0.1; t += 0.33) MixInto(out, WoodKnock(320 + rng.Range(-20, 20), 0.1), t, 0.3f);
  return out;
}

Buffer SkateboardJump(Rng& rng, int k) {
  Buffer out = WoodKnock(420 + 40.0f * k, 0.2);
  MixInto(out, NoiseHit(rng, 0.03, 0.0005f, 0.006f, Pass::High, 1200), 0, 0.5f);
  MixInto(out, Whoosh(rng, 0.3, 500, 2200, 1500), 0.04, 0.45f);
  return out;
}

Buffer SeesawSwings(Rng& rng, int k) {
  // The takes mirror each other: the creak speeds up in take 0 and slows down in take 1. The knock
  // and thump arrive at 0.48 s, as it ends.
  Buffer out = Creak(rng, 0.5, k == 0 ? 40 : 70, k == 0 ? 70 : 40, 480);
  MixInto(out, WoodKnock(150, 0.25), 0.48, 0.7f);
  MixInto(out, Thump(110, 70, 0.05f, 0.2), 0.48, 0.4f);
  return out;
}

Buffer Squeak(Rng& rng, float f, double dur) {
  const float d = static_cast<float>(dur);
  Buffer s = Tone(dur, Wave::Square,
                  [=](float t) {
                    float u = t / d;
                    return f * (1 + 0.35f * std::sin(kPi * u)) * (1 + 0.01f * std::sin(kTwoPi * 28 * t));
                  },
                  [=](float t) { return Ar(t, 0.02f, d * 0.4f, d); });
  // The cutoff scales with f, so squeaks of different pitch keep a similar timbre. At 2.5 f it
  // lies under the square's third harmonic at 3 f, leaving mostly the fundamental.
  Filter(s, Pass::Low, f * 2.5f, 1.0f);
  Buffer air = Noise(dur, rng, [=](float t) { return 0.15f * Ar(t, 0.02f, d * 0.5f, d); });
  Filter(air, Pass::Band, f * 1.5f, 2.0f);
  MixInto(s, air, 0, 1.0f);
  return s;
}

Buffer SqueakyToy(Rng& rng, int k) {
  Buffer out = Squeak(rng, 1500 + 200.0f * k, 0.22);
  // Take 1 alone gets a second, lower squeak, 40 ms after the first one ends.
  if (k == 1) MixInto(out, Squeak(rng, 1350, 0.16), 0.26, 0.8f);
  return out;
}

Buffer AnimalInBallPit(Rng& rng, int k) {
  const float d = 0.9f + 0.1f * k;
  // The hits keep coming at about 45 a second and get quieter with the decay, so the disturbance
  // dies down without thinning out.
  Buffer out = Scatter(rng, d, 45, 650, 1400, 0.025f, [=](float t) { return Perc(t, 0.01f, d * 0.5f); });
  Buffer rustle = PinkNoise(d, rng, [=](float t) { return 0.25f * Perc(t, 0.02f, d * 0.4f); });
  Filter(rustle, Pass::Band, 1800, 0.8f);
  MixInto(out, rustle, 0, 1.0f);
  MixInto(out, Thump(140, 80, 0.06f, 0.2), 0, 0.4f);
  return out;
}

Buffer ButtonClick(Rng& rng, int k) { return Tick(rng, 1900 + 300.0f * k, 0.012f); }

Buffer ButtonExit(Rng&, int k) {
  float a = k == 0 ? 880.0f : 784.0f;
  Buffer out = Sweep(0.12, Wave::Triangle, a, a * 0.94f, 0.1f, 0.004f, 0.05f);
  // The second note is a fourth lower and begins 40 ms before the first one's buffer ends, which
  // joins the two into one falling gesture.
  MixInto(out, Sweep(0.2, Wave::Triangle, a * 0.75f, a * 0.7f, 0.15f, 0.004f, 0.07f), 0.08, 1.0f);
  return out;
}

Buffer ClickAndScroll(Rng& rng, int k) {
  Buffer out;
  // Each tick is 100 Hz lower and 0.18 quieter than the one before, so the fourth plays at 0.46.
  // From the seventh on the gain would be negative, which limits how many takes this formula can
  // serve.
  for (int i = 0; i < 3 + k; ++i) MixInto(out, Tick(rng, 2400 - 100.0f * i, 0.008f), 0.035 * i, 1.0f - 0.18f * i);
  return out;
}

Buffer Buy(Rng& rng, int k) {
  Buffer out = Tick(rng, 1200, 0.02f);
  MixInto(out, MetalClang(1400, 0.15, rng), 0, 0.25f);
  MixInto(out, Whoosh(rng, 0.1, 1500, 3000, 2000, 1.0f), 0.02, 0.25f);
  MixInto(out, Bell(Midi(k == 0 ? 91 : 93), 1.0, 1.2f), 0.1, 0.9f);
  // Five semitones above the previous bell in both takes, and 60 ms later, while that one is still
  // ringing.
  MixInto(out, Bell(Midi(k == 0 ? 96 : 98), 1.0, 1.0f), 0.16, 0.7f);
  Reverb(out, 0.3f, 0.12f);
  return out;
}

Buffer PickAnObject(Rng& rng, int k) {
  Buffer out = Pluck(Midi(k == 0 ? 79 : 81), 0.4, 0.2f, rng);
  MixInto(out, Bubble(600, 1300, 0.04, 0.015f), 0, 0.5f);
  return out;
}

// The classic two-step coin.
Buffer Coin(float first, float second, double hold) {
  // The first note lasts 70 ms with a 10 ms release. The second enters at 65 ms, halfway through
  // that release, so no gap is heard.
  Buffer a = Tone(0.07, Wave::Square, K(first), [](float t) { return Ar(t, 0.002f, 0.01f, 0.07f); });
  Buffer b = Tone(hold, Wave::Square, K(second), [](float t) { return Perc(t, 0.002f, 0.12f); });
  Filter(a, Pass::Low, 5000, 0.7f);
  Filter(b, Pass::Low, 5000, 0.7f);
  Buffer out = a;
  MixInto(out, b, 0.065, 1.0f);
  MixInto(out, Bell(second * 2, 0.5, 0.5f), 0.065, 0.3f);
  return out;
}

Buffer EarnCoin(Rng&, int k) {
  static const float kPairs[][2] = {{83, 88}, {84, 91}, {86, 91}};
  // The take indexes the table directly, so a fourth take needs a fourth pair. The pairs rise by
  // five, seven and five semitones.
  Buffer out = Coin(Midi(kPairs[k][0]), Midi(kPairs[k][1]), 0.45);
  Reverb(out, 0.3f, 0.1f, 0.4);
  return out;
}

Buffer BoxOpen(Rng& rng, int k) {
  Buffer out = Whoosh(rng, 0.1, 600, 1500, 900, 1.2f);
  MixInto(out, Whoosh(rng, 0.1, 700, 1700, 1000, 1.2f), 0.1, 0.9f);
  MixInto(out, Bubble(300, 900, 0.06, 0.025f), 0.2, 0.7f);
  MixInto(out, Sparkle(rng, 5, k == 0 ? 84 : 86, 0.05), 0.24, 0.4f);
  Reverb(out, 0.35f, 0.15f);
  return out;
}

Buffer FmBell(float f, double dur) {
  // A ratio of 3.5 is no whole number, so the overtones don't line up with f, as in struck metal.
  // The index dies faster than the loudness (0.15 against 0.35 s), so the strike is bright and the
  // tail close to a pure sine.
  return Fm(dur, K(f), 3.5f, [](float t) { return 2.5f * std::exp(-t / 0.15f); }, [](float t) { return Perc(t, 0.002f, 0.35f); });
}

Buffer MachineApprove(Rng&, int k) {
  std::vector<float> notes = k == 0 ? std::vector<float>{84, 88, 91} : std::vector<float>{79, 83, 86, 91};
  Buffer out = Arpeggio(notes, 0.1, [](float f, size_t) { return FmBell(f, 0.8); });
  Reverb(out, 0.4f, 0.15f);
  return out;
}

Buffer MachineNegative(Rng&, int k) {
  Buffer out;
  float f = k == 0 ? 220.0f : 196.0f;
  for (int i = 0; i < 2; ++i) {
    // The second buzz is at 0.84 of the pitch, about three semitones down, and starts 40 ms after
    // the first ends. The 30 Hz tremolo, between 0.6 and 1, gives the rasp.
    Buffer b = Tone(0.2, Wave::Square, K(f * (i == 0 ? 1.0f : 0.84f)), [](float t) {
      return Ar(t, 0.01f, 0.05f, 0.2f) * (0.8f + 0.2f * std::sin(kTwoPi * 30 * t));
    });
    Filter(b, Pass::Low, 1100, 0.8f);
    MixInto(out, b, 0.24 * i, 1.0f);
  }
  return out;
}

Buffer MachineClick(Rng& rng, int k) {
  Buffer out = Tick(rng, 2600 + 200.0f * k, 0.006f);
  MixInto(out, Thump(300, 150, 0.015f, 0.06), 0, 0.5f);
  MixInto(out, Tick(rng, 3300 + 200.0f * k, 0.005f), 0.06 + 0.01 * k, 0.6f);
  return out;
}

Buffer MachineWorking(Rng& rng, int k) {
  const float d = 2.4f;
  Buffer out = Motor(d, [](float t) { return 95 + 5 * std::sin(kTwoPi * 0.8f * t); }, [=](float t) { return 0.6f * Ar(t, 0.2f, 0.3f, d); });
  // The knocks stop 0.2 s before the end, inside the motor's 0.3 s release. Each takes one of
  // three pitches, 900, 980 or 1060 Hz, chosen from the tenths of a second in t.
  for (double t = 0.1; t < d - 0.2; t += 0.1) MixInto(out, WoodKnock(900 + 80.0f * (static_cast<int>(t * 10) % 3), 0.05), t, 0.2f);
  for (int i = 0; i < 10; ++i)
    MixInto(out, Bubble(rng.Range(350, 700), rng.Range(900, 1500), 0.06, 0.02f), rng.Range(0.2f, d - 0.3f), 0.35f);
  if (k == 1) MixInto(out, Whoosh(rng, 0.5, 2000, 5000, 3000, 1.0f), 1.6, 0.3f);  // a puff of steam
  return out;
}

Buffer JumpPlatform(Rng& rng, int k) {
  float f = 220 + 40.0f * k;
  Buffer out = Boing(f, f * 3, 0.35, 18, 0.15f, 0.12f);
  MixInto(out, NoiseHit(rng, 0.02, 0.0005f, 0.004f, Pass::Band, 1200, 1.0f), 0, 0.3f);
  return out;
}

Buffer NotEnough(Rng&, int k) {
  // The takes are different sounds: a spoken pair without vibrato, or two triangle tones. In both,
  // the second part is lower and starts at 0.2 s.
  if (k == 0) {
    // "uh-oh"
    Buffer out = Syllable(0.16, 330, 320, 2.6f, 2.4f, 0, 0, 1.1f);
    MixInto(out, Syllable(0.24, 270, 240, 3.2f, 3.6f, 0, 0, 1.1f), 0.2, 0.9f);
    return out;
  }
  Buffer out = Sweep(0.18, Wave::Triangle, 392, 380, 0.15f, 0.008f, 0.08f);
  MixInto(out, Sweep(0.3, Wave::Triangle, 330, 300, 0.25f, 0.008f, 0.1f), 0.2, 1.0f);
  return out;
}

Buffer AnimalPoop(Rng& rng, int k) {
  Buffer out = Bubble(140 + 20.0f * k, 480, 0.09, 0.04f);
  MixInto(out, Thump(90, 60, 0.04f, 0.15), 0, 0.6f);
  Buffer splash = NoiseHit(rng, 0.1, 0.003f, 0.02f, Pass::Band, 1200, 1.5f);
  MixInto(out, splash, 0.03, 0.4f);
  return out;
}

Buffer AnimalYaaYY(Rng&, int k) {
  float p = 500 + 50.0f * k;
  Buffer out = Cheer(0.55 + 0.05 * k, p, p * 1.5f);
  Reverb(out, 0.3f, 0.15f, 0.4);
  return out;
}

Buffer JumperFallDown(Rng&, int k) {
  double d = 0.6 + 0.1 * k;
  Buffer out = SlideWhistle(1000 + 100.0f * k, 240, d);
  // Timed from d, so the landing stays 20 ms before the end of the whistle in both takes.
  MixInto(out, Thump(130, 55, 0.08f, 0.3), d - 0.02, 0.7f);
  return out;
}

Buffer AnimalOuch(Rng&, int k) {
  float p = 650 + 60.0f * k;
  return Syllable(0.26, p, p * 0.6f, 2.0f, 4.0f, 9, 0.02f);
}

Buffer BallPitWalk(Rng& rng, int k) {
  const float d = 0.7f;
  Buffer out = Scatter(rng, d, 30 + 8.0f * k, 700, 1300, 0.02f, [=](float t) { return Ar(t, 0.1f, 0.2f, d); });
  Buffer rustle = PinkNoise(d, rng, [=](float t) { return 0.2f * Ar(t, 0.1f, 0.2f, d); });
  Filter(rustle, Pass::Band, 1500, 0.8f);
  MixInto(out, rustle, 0, 1.0f);
  return out;
}

Buffer AnimalDropOnBed(Rng& rng, int k) {
  Buffer out = PinkNoise(0.4, rng, [](float t) { return Perc(t, 0.01f, 0.1f); });
  Filter(out, Pass::Low, 900, 0.7f);
  Scale(out, 2.0f);
  MixInto(out, Thump(95, 60, 0.08f, 0.3), 0, 0.6f);
  MixInto(out, Boing(900 + 100.0f * k, 1000, 0.25, 20, 0.05f, 0.08f), 0.05, 0.1f);  // a spring in the mattress
  return out;
}

Buffer CoinPickUp(Rng&, int k) {
  float a = Midi(88 + 2.0f * k);
  Buffer out = Bell(a, 0.5, 1.2f);
  // A ratio of 1.335 is about five semitones. Multiplying the frequency keeps that interval the
  // same in takes that start two semitones apart.
  MixInto(out, Bell(a * 1.335f, 0.6, 1.2f), 0.05, 0.8f);
  return out;
}

Buffer Pop(Rng& rng, int k) {
  float f = 420 + 90.0f * k;
  // Rises to 3.2 times the starting pitch within 35 ms. EggHatch and AnimalEggAppear use Pop as a
  // layer, so a change here alters them too.
  Buffer out = Bubble(f, f * 3.2f, 0.05, 0.025f);
  MixInto(out, NoiseHit(rng, 0.01, 0.0004f, 0.002f, Pass::High, 2000), 0, 0.4f);
  return out;
}

Buffer AnimalNote(Rng&, int k) {
  static const float kNotes[] = {72, 76, 79};
  float p = Midi(kNotes[k]);
  // Start and end pitch are equal, so the note holds steady apart from a 2.5% vibrato. The takes
  // are C, E and G, and kNotes must grow with the number of takes.
  Buffer out = Syllable(0.5, p, p, 1.0f, 2.0f, 5.5f, 0.025f, 1.2f);
  Reverb(out, 0.3f, 0.15f, 0.4);
  return out;
}

Buffer WoodBoardhit(Rng& rng, int k) {
  Buffer out = WoodKnock(220 + 45.0f * k, 0.3);
  MixInto(out, NoiseHit(rng, 0.02, 0.0005f, 0.004f, Pass::Band, 1500, 1.0f), 0, 0.4f);
  return out;
}

Buffer Brass(float f, double dur) {
  const float d = static_cast<float>(dur);
  // With a ratio of 1 the overtones stay multiples of f. The index swells from 1.2 to over 2 in
  // the first 60 ms and then eases back, so the tone brightens just after it starts, as a blown
  // note does.
  Buffer b = Fm(dur, [f](float t) { return f * (1 + 0.004f * std::sin(kTwoPi * 5 * t)); }, 1.0f,
                [=](float t) { return 1.2f + 1.3f * Attack(t, 0.06f) * (1 - 0.5f * t / d); },
                [=](float t) { return Ar(t, 0.02f, 0.08f, d); });
  return b;
}

Buffer BasketBallWin(Rng& rng, int) {
  Buffer out;
  const float notes[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) MixInto(out, Brass(Midi(notes[i]), 0.14), 0.13 * i, 0.8f);
  // The run's 0.14 s notes are spaced 0.13 s apart and just overlap; the last ends at 0.40, so the
  // chord follows directly. Its four voices are quieter because they add up.
  for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) MixInto(out, Brass(Midi(m), 0.8), 0.42, 0.45f);
  Buffer shimmer = Noise(1.2, rng, [](float t) { return 0.25f * Perc(t, 0.01f, 0.35f); });
  Filter(shimmer, Pass::High, 6000, 0.7f);
  MixInto(out, shimmer, 0.42, 1.0f);
  Reverb(out, 0.45f, 0.18f);
  return out;
}

Buffer BasketBallNet(Rng& rng, int k) {
  double d = 0.22 + 0.04 * k;
  Buffer out = Whoosh(rng, d, 2200, 4800, 3000, 1.2f);
  MixInto(out, Crackle(d, rng, K(120), 2500, 8000), 0.03, 0.25f);
  return out;
}

Buffer GiftAppear(Rng& rng, int k) {
  Buffer out = Sparkle(rng, 8, k == 0 ? 84 : 81, 0.045);
  Buffer air = Noise(0.6, rng, [](float t) { return 0.1f * Ar(t, 0.2f, 0.3f, 0.6f); });
  Filter(air, Pass::High, 5000, 0.7f);
  MixInto(out, air, 0, 1.0f);
  Reverb(out, 0.5f, 0.2f);
  return out;
}

Buffer Swing(Rng& rng, int k, bool right) {
  // The directions mirror each other: right ends in a higher band than it began and creaks faster
  // and faster, left does the reverse.
  Buffer out = Whoosh(rng, 0.5, right ? 400.0f : 700.0f, 1100 + 100.0f * k, right ? 800.0f : 350.0f, 1.2f);
  MixInto(out, Creak(rng, 0.3, right ? 60.0f : 90.0f, right ? 90.0f : 60.0f, right ? 1300.0f : 1100.0f), 0.15, 0.45f);
  return out;
}
Buffer ToySwingLeft(Rng& rng, int k) { return Swing(rng, k, false); }
Buffer ToySwingRight(Rng& rng, int k) { return Swing(rng, k, true); }

Buffer BasketballHitRim(Rng& rng, int k) {
  Buffer out = MetalClang(380 + 50.0f * k, 1.0, rng);
  MixInto(out, Thump(160, 90, 0.03f, 0.1), 0, 0.4f);
  return out;
}

Buffer JumperWin(Rng& rng, int) {
  Buffer out = Arpeggio({72, 76, 79, 84, 88}, 0.09, [](float f, size_t) { return Marimba(f, 0.8); });
  // The last note of the run starts at 0.36 s and is still ringing when the chord comes in at 0.5.
  for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) MixInto(out, Marimba(Midi(m), 1.2), 0.5, 0.45f);
  MixInto(out, Sparkle(rng, 4, 91, 0.05), 0.5, 0.25f);
  Reverb(out, 0.4f, 0.15f);
  return out;
}

Buffer DecorateRemoveItem(Rng& rng, int k) {
  Buffer out = Whoosh(rng, 0.3, 1800, 1200, 300, 1.5f);
  Buffer poof = PinkNoise(0.3, rng, [](float t) { return Perc(t, 0.005f, 0.07f); });
  Filter(poof, Pass::Low, 1100, 0.7f);
  MixInto(out, poof, 0.2, 1.4f);
  MixInto(out, Sweep(0.15, Wave::Sine, 700 + 100.0f * k, 350, 0.12f, 0.003f, 0.05f), 0.2, 0.4f);
  return out;
}

// A pen or an eraser on paper: filtered noise with the rhythm of the strokes; whole stroke cycles
// over the loop so it repeats without a seam.
Buffer Rubbing(Rng& rng, float strokesPerLoop, float low, float high, float roughness) {
  const double loop = 2.0, overlap = 0.1;
  const double d = loop + overlap;
  Buffer out = PinkNoise(d, rng, [=](float t) {
    // Squaring gives two strokes per sine cycle, so 6 cycles are heard as 12 strokes in 2 s. A
    // whole number of cycles keeps the rhythm at 2.0 s in step with the start it is blended into.
    float s = std::sin(kTwoPi * strokesPerLoop * t / static_cast<float>(loop));
    return 0.35f + 0.65f * s * s;
  });
  Filter(out, Pass::High, low, 0.7f);
  Filter(out, Pass::Low, high, 0.9f);
  Buffer grit = Crackle(d, rng, K(roughness), low, high);
  MixInto(out, grit, 0, 0.6f);
  // Runs after the filters and the grit, so that what they leave at the end is folded over the
  // start too.
  MakeSeamless(out, overlap);
  return out;
}
Buffer DrawLoop(Rng& rng, int) { return Rubbing(rng, 6, 2200, 6500, 60); }
// Erasing is lower, rougher and quicker than drawing: 16 strokes a loop against 12, and 220 bursts
// of grit a second against 60.
Buffer EraseLoop(Rng& rng, int) { return Rubbing(rng, 8, 500, 2200, 220); }

Buffer PaintBucket(Rng& rng, int k) {
  Buffer out = PinkNoise(0.5, rng, [](float t) { return Perc(t, 0.01f, 0.12f); });
  Filter(out, Pass::Low, 800, 1.0f);
  Scale(out, 2.0f);
  // The bubbles start every 60 ms but last 80, so they run into each other. Take 0 has five and
  // take 1 six.
  for (int i = 0; i < 5 + k; ++i) MixInto(out, Bubble(rng.Range(180, 360), rng.Range(500, 900), 0.08, 0.035f), 0.03 + 0.06 * i, 0.6f);
  return out;
}

Buffer GroundBreak(Rng& rng, int k) {
  const float d = 0.9f;
  Buffer out = Crackle(d, rng, [=](float t) { return 500 * Perc(t, 0.01f, 0.3f); }, 100, 2500);
  Scale(out, 1.5f);
  MixInto(out, Thump(80, 40, 0.25f, 0.9), 0, 0.7f);
  // The start times are random, so chunks may coincide. The latest one ends at 0.75 s, inside the
  // 0.9 s of crackle.
  for (int i = 0; i < 4 + k; ++i) MixInto(out, WoodKnock(rng.Range(150, 400), 0.15), rng.Range(0.05f, 0.6f), 0.4f);
  return out;
}

Buffer ToySlideRoll(Rng& rng, int k) {
  Buffer out = Rolling(rng, 0.8, 18 + 4.0f * k, 26, 700);
  MixInto(out, SlideWhistle(700, 450, 0.8), 0, 0.12f);
  return out;
}

Buffer AnimalEggAppear(Rng& rng, int k) {
  Buffer out = Tone(0.35, Wave::Sine, [](float t) { return Glide(t, 500, 1500, 0.35f); }, [](float t) { return 0.3f * Ar(t, 0.1f, 0.05f, 0.35f); });
  // The pop comes in during the 50 ms release of the rising tone, which ends at 0.35 s, and the
  // bell follows 20 ms later.
  MixInto(out, Pop(rng, k), 0.32, 1.0f);
  MixInto(out, Bell(Midi(k == 0 ? 91 : 88), 0.8, 0.8f), 0.34, 0.4f);
  Reverb(out, 0.35f, 0.15f);
  return out;
}

Buffer AnimalEggJump(Rng& rng, int k) {
  // Nothing random is drawn: the two takes differ in starting pitch alone, 300 or 340 Hz, and both
  // rise to 560.
  Buffer out = Boing(300 + 40.0f * k, 560, 0.18, 22, 0.1f, 0.07f);
  MixInto(out, WoodKnock(500, 0.08), 0.16, 0.35f);
  (void)rng;
  return out;
}

Buffer HatTakeOff(Rng& rng, int k) {
  Buffer out = Whoosh(rng, 0.16, 1500, 4000 + 500.0f * k, 2500, 1.4f);
  MixInto(out, Bubble(500, 1200, 0.04, 0.015f), 0.12, 0.4f);
  return out;
}

// One table row, tying a sound to the function that makes it and to the facts MakeRecording needs
// before and after calling that function.
struct Recipe {
  Sounds sound;
  // Takes are numbered 0 to count - 1 and handed to make. Some recipes index arrays by that
  // number, so check the recipe before raising its count.
  int count;
  // Set for recipes that end in MakeSeamless, so that their joined ends are left alone when the
  // level is set.
  bool loop;
  Buffer (*make)(Rng&, int);
};

// In Sounds order; checked against the enumeration at start-up.
const Recipe kRecipes[] = {
    {Sounds::AnimalConversation, 3, false, AnimalConversation},
    {Sounds::AnimalInLove, 2, false, AnimalInLove},
    {Sounds::AnimalHappy, 3, false, AnimalHappy},
    {Sounds::AnimalPickup, 2, false, AnimalPickup},
    {Sounds::AnimalDrop, 2, false, AnimalDrop},
    {Sounds::AnimalJump, 2, false, AnimalJump},
    {Sounds::AnimalBirthday, 1, false, AnimalBirthday},
    {Sounds::EggCrack, 3, false, EggCrack},
    {Sounds::EggHatch, 2, false, EggHatch},
    {Sounds::PickUpWetTrash, 2, false, PickUpWetTrash},
    {Sounds::PickUpPaperTrash, 3, false, PickUpPaperTrash},
    {Sounds::PouringPetFood, 2, false, PouringPetFood},
    {Sounds::AnimalChewing, 3, false, AnimalChewing},
    {Sounds::BowlKick, 2, false, BowlKick},
    {Sounds::BabyEating, 2, false, BabyEating},
    {Sounds::TrampolineHit, 3, false, TrampolineHit},
    {Sounds::SlideDown, 2, false, SlideDown},
    {Sounds::RollDown, 2, false, RollDown},
    {Sounds::CannonShoot, 2, false, CannonShoot},
    {Sounds::AnimalThrown, 3, false, AnimalThrown},
    {Sounds::TreadmillTurnOn, 1, false, TreadmillTurnOn},
    {Sounds::TreadmillPreLoop, 1, false, TreadmillPreLoop},
    {Sounds::TreadmillBreakdown, 2, false, TreadmillBreakdown},
    {Sounds::TreadmillRun, 1, true, TreadmillRun},
    {Sounds::TreadmillShake, 2, false, TreadmillShake},
    {Sounds::RockingHorseBack, 2, false, RockingHorseBack},
    {Sounds::RockingHorseForth, 2, false, RockingHorseForth},
    {Sounds::BallHit, 3, false, BallHit},
    {Sounds::Plane, 2, false, Plane},
    {Sounds::BoxDrop, 2, false, BoxDrop},
    {Sounds::SkateboardRide, 2, false, SkateboardRide},
    {Sounds::SkateboardJump, 2, false, SkateboardJump},
    {Sounds::SeesawSwings, 2, false, SeesawSwings},
    {Sounds::SqueakyToy, 3, false, SqueakyToy},
    {Sounds::AnimalInBallPit, 2, false, AnimalInBallPit},
    {Sounds::ButtonClick, 3, false, ButtonClick},
    {Sounds::ButtonExit, 2, false, ButtonExit},
    {Sounds::ClickAndScroll, 2, false, ClickAndScroll},
    {Sounds::Buy, 2, false, Buy},
    {Sounds::PickAnObject, 2, false, PickAnObject},
    {Sounds::EarnCoin, 3, false, EarnCoin},
    {Sounds::BoxOpen, 2, false, BoxOpen},
    {Sounds::MachineApprove, 2, false, MachineApprove},
    {Sounds::MachineNegative, 2, false, MachineNegative},
    {Sounds::MachineClick, 3, false, MachineClick},
    {Sounds::MachineWorking, 2, false, MachineWorking},
    {Sounds::JumpPlatform, 3, false, JumpPlatform},
    {Sounds::NotEnough, 2, false, NotEnough},
    {Sounds::AnimalPoop, 2, false, AnimalPoop},
    {Sounds::AnimalYaaYY, 3, false, AnimalYaaYY},
    {Sounds::JumperFallDown, 2, false, JumperFallDown},
    {Sounds::AnimalOuch, 3, false, AnimalOuch},
    {Sounds::BallPitWalk, 2, false, BallPitWalk},
    {Sounds::AnimalDropOnBed, 2, false, AnimalDropOnBed},
    {Sounds::CoinPickUp, 3, false, CoinPickUp},
    {Sounds::Pop, 3, false, Pop},
    {Sounds::AnimalNote, 3, false, AnimalNote},
    {Sounds::WoodBoardhit, 2, false, WoodBoardhit},
    {Sounds::BasketBallWin, 1, false, BasketBallWin},
    {Sounds::BasketBallNet, 3, false, BasketBallNet},
    {Sounds::GiftAppear, 2, false, GiftAppear},
    {Sounds::ToySwingLeft, 2, false, ToySwingLeft},
    {Sounds::ToySwingRight, 2, false, ToySwingRight},
    {Sounds::BasketballHitRim, 2, false, BasketballHitRim},
    {Sounds::JumperWin, 1, false, JumperWin},
    {Sounds::DecorateRemoveItem, 2, false, DecorateRemoveItem},
    {Sounds::DrawLoop, 1, true, DrawLoop},
    {Sounds::EraseLoop, 1, true, EraseLoop},
    {Sounds::PaintBucket, 2, false, PaintBucket},
    {Sounds::GroundBreak, 2, false, GroundBreak},
    {Sounds::ToySlideRoll, 2, false, ToySlideRoll},
    {Sounds::AnimalEggAppear, 2, false, AnimalEggAppear},
    {Sounds::AnimalEggJump, 2, false, AnimalEggJump},
    {Sounds::HatTakeOff, 2, false, HatTakeOff},
};
// Checks the number of rows alone; a row in the wrong place is caught by Find.
static_assert(sizeof(kRecipes) / sizeof(kRecipes[0]) == Pelkin::kSoundsCount, "one recipe per Sounds value");

const Recipe* Find(Sounds s) {
  int i = static_cast<int>(s);
  // The value serves as the row number, and the row must name the same sound. A misplaced row
  // therefore yields null, and with it zero takes and an empty buffer, instead of the wrong sound.
  if (i < 0 || i >= Pelkin::kSoundsCount || kRecipes[i].sound != s) return nullptr;
  return &kRecipes[i];
}

// The seed comes from the name and the take, not from the enum value, so moving a sound within
// Sounds keeps its noise while renaming it changes it.
uint64_t Seed(std::string_view name, int index) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  // The cast makes bytes above 127 hash the same whether char is signed or not.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ^ (static_cast<uint64_t>(index) * 0x9E3779B97F4A7C15ull);
}
}  // namespace

int RecordingCount(Sounds sound) {
  const Recipe* r = Find(sound);
  return r ? r->count : 0;
}

bool IsLoop(Sounds sound) {
  const Recipe* r = Find(sound);
  return r && r->loop;
}

Buffer MakeRecording(Sounds sound, int index) {
  const Recipe* r = Find(sound);
  // An unknown sound or a take out of range gives an empty buffer. This check also keeps the
  // recipes that index arrays by take within their bounds.
  if (!r || index < 0 || index >= r->count) return {};
  // A new generator for each call makes the result independent of which recordings were made
  // before.
  Rng rng(Seed(Pelkin::SoundName(sound), index));
  Buffer b = r->make(rng, index);
  // Finish would trim the tail and fade both ends, leaving a dip at each repeat, so loops take the
  // other path.
  if (r->loop) FinishLoop(b);
  else Finish(b);
  return b;
}

Buffer MakeIntroJingle() {
  // The sparkle's timing and level are the only random parts of the jingle.
  Rng rng(Seed("Intro", 0));
  // The owl's "hoo-hoo", then a bright rising marimba run and a bell.
  Buffer out = Syllable(0.28, 390, 370, 4.0f, 3.6f, 4, 0.01f, 1.0f);
  MixInto(out, Syllable(0.4, 370, 330, 4.0f, 3.6f, 4, 0.015f, 1.0f), 0.36, 0.9f);
  // The run starts at 0.9 s and its last note at 1.34, just ahead of the chord and bell at 1.45.
  MixInto(out, Arpeggio({72, 76, 79, 83, 84}, 0.11, [](float f, size_t) { return Marimba(f, 0.9); }), 0.9, 0.8f);
  for (float m : {72.0f, 76.0f, 79.0f}) MixInto(out, Marimba(Midi(m), 1.4), 1.45, 0.35f);
  MixInto(out, Bell(Midi(96), 1.4, 0.7f), 1.45, 0.35f);
  MixInto(out, Sparkle(rng, 4, 96, 0.05), 1.5, 0.15f);
  Reverb(out, 0.5f, 0.2f, 1.0);
  Finish(out, kMusicLoudnessDb);  // played as music: the music toggle silences it
  return out;
}

}  // namespace sg
