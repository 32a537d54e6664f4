/*
 * Composes and synthesizes each loop from one row of a style table. Render lays chords, bass,
 * melody and percussion into a dry mix and a quieter reverb send, adds the reverb, folds the
 * ringing tail over the start and sets the loudness last. Notes are planned in beats and MIDI
 * numbers and become seconds and Hz only when they are played. One seeded Rng runs through all the
 * stages in order, so an added, removed or moved draw changes everything random after it. The
 * tables are constant and the rest is local to a call, so pieces can be rendered on several
 * threads at once.
 */
#include "tools/sound_gen/music.h"

#include <algorithm>
#include <cmath>

#include "tools/sound_gen/dsp.h"

namespace sg {
namespace {

enum class Lead { Marimba, SoftSquare, Pluck, Glockenspiel };
enum class Chords { Pad, Stabs, Strums };
enum class Bass { HalfNotes, Bounce, Walking };
enum class Drums { Gentle, Pop, Bouncy };

struct Style {
  const char* file;
  float bpm;
  int tonic;            // MIDI note of the key's tonic around middle C
  // One entry for each of the kBars bars. The last chord leads back into the first when the loop
  // repeats.
  int progression[16];  // scale degree of each bar's chord, 0 = I
  Lead lead;
  Chords chords;
  Bass bass;
  Drums drums;
  // Starts the piece's Rng; another value gives another melody and other small timing shifts.
  uint64_t seed;
};

const Style kStyles[] = {
    // A calm afternoon in the room.
    {"music/room.wav", 84, 65, {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 4, 0, 0}, Lead::Marimba, Chords::Pad, Bass::HalfNotes,
     Drums::Gentle, 11},
    // Basketball: brighter and quicker.
    {"music/basketball_1.wav", 124, 60, {0, 3, 4, 3, 0, 3, 4, 4, 5, 3, 0, 4, 5, 3, 4, 0}, Lead::SoftSquare, Chords::Stabs,
     Bass::Bounce, Drums::Pop, 23},
    {"music/basketball_2.wav", 118, 67, {0, 4, 5, 3, 0, 4, 5, 3, 3, 4, 2, 5, 3, 4, 0, 0}, Lead::Pluck, Chords::Strums,
     Bass::Walking, Drums::Pop, 37},
    // The jumper: bouncy and playful.
    {"music/jumper.wav", 108, 62, {0, 2, 3, 4, 0, 2, 1, 4, 5, 3, 0, 4, 1, 4, 0, 0}, Lead::Glockenspiel, Chords::Stabs,
     Bass::Bounce, Drums::Bouncy, 41},
};
constexpr int kBars = 16;
// Semitones of the major scale above its tonic.
constexpr int kScale[7] = {0, 2, 4, 5, 7, 9, 11};

struct Stereo {
  Buffer l, r;
  void Add(const Buffer& b, double at, float gain, float pan) {
    // Equal-power panning: pan -1 gives angle 0 (left only), 0 gives both sides about 0.71, and 1
    // gives the right only. The squares of the two gains add up to 1, so a note keeps its power
    // wherever it sits.
    float a = (pan + 1) * kPi / 4;
    MixInto(l, b, at, gain * std::cos(a));
    MixInto(r, b, at, gain * std::sin(a));
  }
};

// The MIDI note of scale step `step` (0 = tonic; may be negative or above 6).
int ScaleNote(int tonic, int step) {
  // Rounds the octave down for negative steps too, which plain division would not. Step -1 gives
  // octave -1 and index 6, so the note is tonic - 12 + 11, one semitone below the tonic.
  int oct = step >= 0 ? step / 7 : -((-step + 6) / 7);
  int idx = step - oct * 7;
  return tonic + 12 * oct + kScale[idx];
}

// Pitch classes of the triad on `degree`.
std::vector<int> Triad(int tonic, int degree) {
  // Stacks every other scale step, so the scale decides between major and minor. Tonic 60 with
  // degree 5 gives 69, 72 and 76, that is classes 9, 0 and 4: A minor.
  return {ScaleNote(tonic, degree) % 12, ScaleNote(tonic, degree + 2) % 12, ScaleNote(tonic, degree + 4) % 12};
}

// The note of pitch class `pc` closest to `near`.
int Nearest(int pc, int near) {
  // Expects pc in 0..11 and tries each octave upwards. The strict comparison gives a tie to the
  // lower note: class 0 near 66 returns 60, not 72.
  int best = pc, dist = 1000;
  for (int n = pc; n < 128; n += 12)
    if (std::abs(n - near) < dist) {
      dist = std::abs(n - near);
      best = n;
    }
  return best;
}

bool InScale(int tonic, int note) {
  // The remainder of a negative number is negative in C++, so 12 is added before the second
  // modulo: note 59 in key 60 becomes 11, which is in the scale.
  int pc = ((note - tonic) % 12 + 12) % 12;
  return std::find(std::begin(kScale), std::end(kScale), pc) != std::end(kScale);
}

// --- Instruments: a note of frequency f lasting `dur` seconds --------------------------------

Buffer PlayLead(Lead lead, float f, double dur, Rng& rng) {
  // Each lead is rendered longer than the written note so that it can ring or fade out instead of
  // being cut.
  switch (lead) {
    case Lead::Marimba:
      return Marimba(f, dur + 0.8);
    case Lead::SoftSquare: {
      const float d = static_cast<float>(dur);
      // A 5 Hz vibrato of 0.6 percent, brought in by the attack ramp so that the note starts on
      // pitch.
      Buffer b = Tone(dur + 0.1, Wave::Square, [f](float t) { return f * (1 + 0.006f * std::sin(kTwoPi * 5 * t) * Attack(t, 0.2f)); },
                      [d](float t) { return Ar(t, 0.012f, 0.08f, d + 0.1f) * (0.7f + 0.3f * std::exp(-t / 0.2f)); });
      // The cutoff follows the pitch up to 800 Hz and then stays at 3200, so high notes don't turn
      // shrill.
      Filter(b, Pass::Low, std::min(3200.0f, f * 4), 0.7f);
      Scale(b, 0.55f);
      return b;
    }
    case Lead::Pluck: {
      Buffer b = Pluck(f, dur + 0.7, 0.25f, rng);
      Shape(b, [](float t) { return Attack(t, 0.003f); });
      return b;
    }
    case Lead::Glockenspiel:
      // The upper partials are not whole multiples of f, which gives the metallic ring.
      return Modal(dur + 0.9, {{f, 1.0f, 0.7f}, {f * 2.71f, 0.35f, 0.2f}, {f * 5.15f, 0.12f, 0.07f}}, 0.0015f);
  }
  return {};
}

Buffer ElectricPiano(float f, double dur) {
  const float d = static_cast<float>(dur);
  // The modulation falls from 1.3 towards 0.3, so the note starts bright and mellows as it rings.
  Buffer b = Fm(dur + 0.5, [f](float) { return f; }, 1.0f, [](float t) { return 0.3f + 1.0f * std::exp(-t / 0.25f); },
                [d](float t) { return Perc(t, 0.004f, 0.9f) * Ar(t, 0.001f, 0.2f, d + 0.5f); });
  Buffer tine = Modal(0.3, {{f * 14.0f, 0.04f, 0.05f}}, 0.002f);
  MixInto(b, tine, 0, 1.0f);
  return b;
}

Buffer Pad(float f, double dur) {
  const float d = static_cast<float>(dur);
  // The sound lasts 0.45 s beyond dur, so one bar's chord fades out while the next swells in.
  auto env = [d](float t) { return Ar(t, 0.35f, 0.45f, d + 0.45f); };
  // Two saws 0.3 percent below and above the pitch beat slowly against each other: at 220 Hz,
  // about 1.3 times a second.
  Buffer a = Tone(dur + 0.45, Wave::Saw, [f](float) { return f * 0.997f; }, env);
  Buffer b = Tone(dur + 0.45, Wave::Saw, [f](float) { return f * 1.003f; }, env);
  MixInto(a, b, 0, 1.0f);
  Filter(a, Pass::Low, std::min(1400.0f, f * 3), 0.6f);
  Scale(a, 0.35f);
  return a;
}

Buffer BassNote(float f, double dur) {
  const float d = static_cast<float>(dur);
  // The triangle brings overtones that small speakers can play, and the sine below adds weight at
  // the fundamental.
  Buffer b = Tone(dur + 0.05, Wave::Triangle, [f](float) { return f; },
                  [d](float t) { return Perc(t, 0.006f, 0.5f) * Ar(t, 0.001f, 0.05f, d + 0.05f); });
  Buffer s = Tone(dur + 0.05, Wave::Sine, [f](float) { return f; },
                  [d](float t) { return Perc(t, 0.006f, 0.6f) * Ar(t, 0.001f, 0.05f, d + 0.05f); });
  MixInto(b, s, 0, 1.2f);
  Filter(b, Pass::Low, 900, 0.7f);
  return b;
}

Buffer Kick() { return Sweep(0.35, Wave::Sine, 120, 45, 0.07f, 0.003f, 0.11f); }

Buffer Shaker(Rng& rng) {
  Buffer b = Noise(0.08, rng, [](float t) { return Perc(t, 0.004f, 0.022f); });
  Filter(b, Pass::High, 6000, 0.7f);
  return b;
}

Buffer Clap(Rng& rng) {
  Buffer b;
  // A few hands a hair apart make a clap sound like one.
  for (int i = 0; i < 3; ++i) MixInto(b, Noise(0.15, rng, [](float t) { return Perc(t, 0.001f, 0.035f); }), 0.008 * i, 0.7f);
  Filter(b, Pass::Band, 1600, 1.1f);
  return b;
}

Buffer Rim() { return WoodKnock(850, 0.12); }

// --- Composition -----------------------------------------------------------------------------

struct Note {
  // Four beats to a bar, so bar 8 starts at beat 32.
  double beat;   // from the start of the loop
  double beats;  // length
  int pitch;
};

// One bar of rhythm: note starts and lengths in eighths (8 per bar).
struct Rhythm {
  // Start, then length: {4, 3} begins on the bar's third beat and lasts one and a half beats.
  std::vector<std::pair<int, int>> notes;
};

// Phrase draws an index from 0 to 5, so its range must change along with the number of rows.
const Rhythm kRhythms[] = {
    {{{0, 2}, {2, 1}, {3, 1}, {4, 3}, {7, 1}}},
    {{{0, 3}, {3, 1}, {4, 2}, {6, 2}}},
    {{{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}}},
    {{{0, 4}, {4, 2}, {6, 1}, {7, 1}}},
    {{{1, 1}, {2, 2}, {4, 2}, {6, 2}}},
    {{{0, 2}, {2, 2}, {4, 4}}},
};
// One note of three beats; the fourth is left silent as a breath.
const Rhythm kCadence = {{{0, 6}}};

// A four-bar phrase as melodic targets; strong beats land on chord tones when realised.
std::vector<Note> Phrase(Rng& rng, const Style& s, int firstBar, int low, int high, int& last, bool resolve) {
  std::vector<Note> out;
  // The two rhythms alternate A B A B, which makes the phrase sound planned. The cadence replaces
  // the last B when resolve is set.
  int rhythmA = rng.Int(0, 5), rhythmB = rng.Int(0, 5);
  for (int bar = firstBar; bar < firstBar + 4; ++bar) {
    bool final = bar == firstBar + 3;
    const Rhythm& r = final ? (resolve ? kCadence : kRhythms[rhythmB]) : kRhythms[(bar - firstBar) % 2 ? rhythmB : rhythmA];
    auto chord = Triad(s.tonic, s.progression[bar]);
    for (auto [start, len] : r.notes) {
      int p;
      bool strong = start % 4 == 0;
      if (final && resolve) {
        p = Nearest(s.tonic % 12, last);
      } else if (strong) {
        int pc = chord[rng.Int(0, 2)];
        // Aiming up to three semitones away from the last note varies the line while keeping leaps
        // small.
        p = Nearest(pc, last + rng.Int(-3, 3));
      } else {
        // A step or a small leap along the scale.
        int step = rng.Int(0, 5) < 4 ? (rng.Int(0, 1) ? 1 : -1) : (rng.Int(0, 1) ? 2 : -2);
        p = last;
        // Walks in semitones but counts only scale notes. In C from 64, a step of 2 passes 65
        // (counted), 66 (not) and stops at 67.
        for (int moved = 0; moved < std::abs(step);) {
          p += step > 0 ? 1 : -1;
          if (InScale(s.tonic, p)) ++moved;
        }
      }
      while (p < low) p += 12;
      while (p > high) p -= 12;
      // The octave shifts above keep the pitch class, so a chord tone is still one after being
      // moved into range.
      out.push_back({bar * 4 + start * 0.5, len * 0.5, p});
      // The next note starts from here, also across bar lines.
      last = p;
    }
  }
  return out;
}

// Moves a phrase to other bars, keeping its rhythm and re-fitting strong beats to the new chords.
std::vector<Note> Reuse(const std::vector<Note>& phrase, const Style& s, int barShift, bool resolve) {
  std::vector<Note> out;
  // Works on copies, since Melody reuses the same phrase twice. barShift counts bars from where
  // the phrase was written.
  for (Note n : phrase) {
    n.beat += barShift * 4;
    int bar = static_cast<int>(n.beat / 4);
    bool strong = std::fmod(n.beat, 2.0) < 1e-6;
    if (strong) {
      auto chord = Triad(s.tonic, s.progression[bar]);
      int pc = ((n.pitch % 12) + 12) % 12;
      // Strong notes that already fit the new chord stay, as do all weak ones, so the tune remains
      // recognisable. The others move to the closest chord tone.
      if (std::find(chord.begin(), chord.end(), pc) == chord.end()) {
        int best = n.pitch, dist = 100;
        for (int c : chord) {
          int cand = Nearest(c, n.pitch);
          if (std::abs(cand - n.pitch) < dist) {
            dist = std::abs(cand - n.pitch);
            best = cand;
          }
        }
        n.pitch = best;
      }
    }
    out.push_back(n);
  }
  if (resolve && !out.empty()) {
    // The loop's last phrase comes home to the tonic.
    double lastBar = (barShift + 3) * 4;
    out.erase(std::remove_if(out.begin(), out.end(), [&](const Note& n) { return n.beat >= lastBar; }), out.end());
    int prev = out.empty() ? s.tonic + 12 : out.back().pitch;
    out.push_back({lastBar, 3, Nearest(s.tonic % 12, prev)});
  }
  return out;
}

std::vector<Note> Melody(Rng& rng, const Style& s) {
  // The range spans 17 semitones. It must hold a full octave, or Phrase's octave shifts could push
  // a note out at the other end.
  const int low = s.tonic + 7, high = s.tonic + 24;
  int last = s.tonic + 12;
  std::vector<Note> a = Phrase(rng, s, 0, low, high, last, false);
  last = s.tonic + 16;
  std::vector<Note> b = Phrase(rng, s, 8, low + 2, high + 2, last, false);
  // The form is A A B A in four-bar phrases, with the repeats fitted to their own chords and the
  // last one ending on the tonic.
  std::vector<Note> all = a;
  for (const Note& n : Reuse(a, s, 4, false)) all.push_back(n);
  for (const Note& n : b) all.push_back(n);
  for (const Note& n : Reuse(a, s, 12, true)) all.push_back(n);
  return all;
}

std::vector<int> Voicing(const Style& s, int bar, std::vector<int>& prev) {
  auto chord = Triad(s.tonic, s.progression[bar]);
  std::vector<int> v;
  // Centring on the previous chord keeps the voices close together. In key 65, degree 0 gives 57,
  // 60, 65 with average 60; degree 5 then gives 57, 62, 65, so a single voice moves.
  int center = prev.empty() ? s.tonic - 2 : (prev[0] + prev[1] + prev[2]) / 3;
  for (int pc : chord) v.push_back(Nearest(pc, center));
  // Render pans and strums by index, so the notes must run from low to high.
  std::sort(v.begin(), v.end());
  prev = v;
  return v;
}

MusicPiece Render(const Style& s) {
  Rng rng(s.seed);
  const double beat = 60.0 / s.bpm;
  // At 84 bpm a beat is 0.714 s and the 64 beats last about 45.7 s.
  const double loop = kBars * 4 * beat;
  Stereo mix, send;

  // Chords.
  std::vector<int> prev;
  for (int bar = 0; bar < kBars; ++bar) {
    auto v = Voicing(s, bar, prev);
    double t0 = bar * 4 * beat;
    for (size_t i = 0; i < v.size(); ++i) {
      float f = Midi(static_cast<float>(v[i]));
      float pan = -0.35f + 0.35f * static_cast<float>(i);
      switch (s.chords) {
        case Chords::Pad: {
          Buffer pad = Pad(f, 4 * beat);
          mix.Add(pad, t0, 0.22f, pan);
          send.Add(pad, t0, 0.08f, pan);
          mix.Add(ElectricPiano(f, beat), t0, 0.12f, pan);
          break;
        }
        case Chords::Stabs:
          // Odd eighths only: the stabs answer the bass, which plays on the beats.
          for (int b8 : {1, 3, 5, 7}) {
            Buffer n = ElectricPiano(f, beat * 0.4);
            mix.Add(n, t0 + b8 * beat * 0.5 + rng.Range(0, 0.006f), 0.16f, pan);
            send.Add(n, t0 + b8 * beat * 0.5, 0.05f, pan);
          }
          break;
        case Chords::Strums:
          for (int b : {0, 2}) {
            Buffer n = Pluck(f, 2 * beat + 0.4, 0.45f, rng);
            // Each higher string starts 15 ms after the one below, like a hand crossing them.
            mix.Add(n, t0 + b * beat + 0.015 * i, 0.22f, pan);
            send.Add(n, t0 + b * beat + 0.015 * i, 0.06f, pan);
          }
          break;
      }
    }
  }

  // Bass.
  for (int bar = 0; bar < kBars; ++bar) {
    int root = ScaleNote(s.tonic - 24, s.progression[bar]);
    if (root > s.tonic - 12) root -= 12;
    int fifth = root + 7;
    double t0 = bar * 4 * beat;
    switch (s.bass) {
      case Bass::HalfNotes:
        mix.Add(BassNote(Midi(root), 1.9 * beat), t0, 0.5f, 0);
        // Odd bars move to the fifth halfway through, so a repeated root doesn't sound static.
        mix.Add(BassNote(Midi(bar % 2 ? fifth : root), 1.9 * beat), t0 + 2 * beat, 0.42f, 0);
        break;
      case Bass::Bounce:
        for (int q = 0; q < 4; ++q) mix.Add(BassNote(Midi(q % 2 ? fifth : root), 0.8 * beat), t0 + q * beat, q % 2 ? 0.36f : 0.46f, 0);
        break;
      case Bass::Walking: {
        // The modulo lets the last bar lead into the first when the loop repeats.
        int next = ScaleNote(s.tonic - 24, s.progression[(bar + 1) % kBars]);
        if (next > s.tonic - 12) next -= 12;
        // The fourth beat lies a semitone from the next root: going from 43 to 50, it plays 49. If
        // the root stays the same, it comes from above.
        int steps[4] = {root, root + 4, fifth, next + (next > root ? -1 : 1)};
        for (int q = 0; q < 4; ++q) mix.Add(BassNote(Midi(steps[q]), 0.85 * beat), t0 + q * beat, q == 0 ? 0.48f : 0.38f, 0);
        break;
      }
    }
  }

  // Melody.
  for (const Note& n : Melody(rng, s)) {
    // Up to 8 ms late, so the tune sounds less mechanical. The dry and send copies share this
    // time.
    double at = n.beat * beat + rng.Range(0, 0.008f);
    float vel = (std::fmod(n.beat, 2.0) < 1e-6 ? 1.0f : 0.8f) * rng.Range(0.9f, 1.0f);
    Buffer b = PlayLead(s.lead, Midi(static_cast<float>(n.pitch)), n.beats * beat * 0.95, rng);
    float g = s.lead == Lead::Marimba ? 0.42f : s.lead == Lead::Glockenspiel ? 0.3f : 0.32f;
    mix.Add(b, at, g * vel, 0.15f);
    send.Add(b, at, g * vel * 0.45f, 0.15f);
  }

  // Percussion, soft.
  for (int bar = 0; bar < kBars; ++bar) {
    double t0 = bar * 4 * beat;
    for (int e = 0; e < 8; ++e) {
      double t = t0 + e * beat * 0.5;
      bool down = e % 2 == 0;
      switch (s.drums) {
        case Drums::Gentle:
          if (e == 0 || (e == 5 && bar % 2)) mix.Add(Kick(), t, 0.35f, 0);
          // Offbeat shakes come 4 percent of a beat late, about 29 ms at 84 bpm, for a slight
          // swing.
          mix.Add(Shaker(rng), t + (down ? 0 : beat * 0.04), down ? 0.07f : 0.11f, -0.4f);
          if (e == 4) mix.Add(Rim(), t, 0.1f, 0.3f);
          break;
        case Drums::Pop:
          // The extra kick on the last eighth of every fourth bar leads into the next phrase.
          if (e == 0 || e == 4 || (e == 7 && bar % 4 == 3)) mix.Add(Kick(), t, 0.45f, 0);
          if (e == 2 || e == 6) mix.Add(Clap(rng), t, 0.28f, 0.1f);
          mix.Add(Shaker(rng), t, down ? 0.09f : 0.13f, -0.35f);
          break;
        case Drums::Bouncy:
          if (e == 0 || e == 3 || e == 4) mix.Add(Kick(), t, 0.4f, 0);
          if (e == 2 || e == 6) mix.Add(Rim(), t, 0.16f, 0.25f);
          if (!down) mix.Add(Shaker(rng), t, 0.12f, -0.35f);
          break;
      }
    }
  }

  // Room around it: slightly different rooms left and right give some width.
  Buffer wetL = send.l, wetR = send.r;
  // Has to come before the fold below, so that the reverb's tail is carried over to the start too.
  Reverb(wetL, 0.55f, 1.0f, 2.5);
  Reverb(wetR, 0.5f, 1.0f, 2.5);
  MixInto(mix.l, wetL, 0, 0.5f);
  MixInto(mix.r, wetR, 0, 0.5f);

  // Fold everything that rings past the end over the start: the loop has no seam.
  const size_t n = static_cast<size_t>(Frames(loop));
  for (Buffer* ch : {&mix.l, &mix.r}) {
    ch->resize(std::max(ch->size(), n), 0.0f);
    // With n = 1000, sample 1003 is added to sample 3. The modulo also handles a tail longer than
    // the loop.
    for (size_t i = n; i < ch->size(); ++i) (*ch)[i % n] += (*ch)[i];
    ch->resize(n);
  }
  // DC out per channel; one gain for both follows, so the balance stays.
  for (Buffer* ch : {&mix.l, &mix.r}) {
    // Summed in double, because a float would lose precision over some two million samples.
    double mean = 0;
    for (float x : *ch) mean += x;
    mean /= static_cast<double>(std::max<size_t>(1, ch->size()));
    for (float& x : *ch) x -= static_cast<float>(mean);
  }
  MusicPiece piece;
  piece.file = s.file;
  piece.stereo.resize(2 * n);
  for (size_t i = 0; i < n; ++i) {
    piece.stereo[2 * i] = mix.l[i];
    piece.stereo[2 * i + 1] = mix.r[i];
  }
  // Comes last because folding and removing the mean both change the level.
  Scale(piece.stereo, NormalisingGain(piece.stereo, 2, kMusicLoudnessDb));
  return piece;
}

}  // namespace

// Follows the table, so a new row is rendered without a change to the callers.
int MusicCount() { return static_cast<int>(sizeof(kStyles) / sizeof(kStyles[0])); }

MusicPiece MakeMusic(int index) {
  // A bad index gives an empty piece with no file name.
  if (index < 0 || index >= MusicCount()) return {};
  return Render(kStyles[index]);
}

}  // namespace sg
