#include "tools/sound_gen/instruments.h"

#include <cmath>

namespace sg {

float XylophoneMidi(int bar) {
  static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
  return 72.0f + 12.0f * static_cast<float>(bar / 7) + static_cast<float>(kMajor[bar % 7]);
}

Buffer MakeXylophoneNote(int bar) {
  // A hard mallet on a rosewood bar: the marimba's partials, shorter, with a little knock.
  const float f = Midi(XylophoneMidi(bar));
  Buffer out = Marimba(f, 0.9);
  MixInto(out, WoodKnock(f * 2, 0.08), 0, 0.25f);
  Reverb(out, 0.3f, 0.12f, 0.4);
  Finish(out, -10, 0.001f);
  return out;
}

Buffer MakeDrum(int drum) {
  Rng rng(0xD7A0u + static_cast<uint64_t>(drum));
  Buffer out;
  if (drum == 1) {
    // Snare: a short body tone under a burst of bright noise.
    out = Sweep(0.35, Wave::Triangle, 240, 180, 0.05f, 0.001f, 0.06f);
    Buffer snares = Noise(0.35, rng, [](float t) { return Perc(t, 0.001f, 0.09f); });
    Filter(snares, Pass::High, 1800);
    MixInto(out, snares, 0, 0.8f);
  } else {
    // Toms: a pitched membrane that drops a little as it rings, and a soft stick click.
    const float f0 = drum == 0 ? 110.0f : 200.0f;
    out = Sweep(0.6, Wave::Sine, f0 * 1.6f, f0, 0.06f, 0.001f, drum == 0 ? 0.22f : 0.15f);
    Buffer click = Noise(0.02, rng, [](float t) { return Perc(t, 0.0005f, 0.004f); });
    Filter(click, Pass::Low, 4000);
    MixInto(out, click, 0, 0.3f);
  }
  Reverb(out, 0.25f, 0.1f, 0.3);
  Finish(out, -9, 0.0005f);
  return out;
}

}  // namespace sg
