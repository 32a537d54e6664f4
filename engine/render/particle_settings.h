#pragma once
// What a particle emitter makes: how many particles, how they start, move, grow and fade. Presets
// are JSON assets (assets/effects/*.json); every field is optional and a range is either one
// number or [min, max] (each particle draws uniformly in it):
//
//   {"name": "StarBurst", "sprites": ["art/effects/star.svg"], "burstCount": 12, "rate": 0,
//    "duration": 0, "lifetime": [0.5, 0.8], "speed": [2, 4], "direction": 90, "spread": 360,
//    "gravity": 4, "drag": 2, "startSize": [0.5, 0.7], "endSize": 0.1, "startColor": "#ffffff",
//    "endColor": "#ffffff00", "rotation": [0, 360], "angularVelocity": [-180, 180],
//    "shapeRadius": 0.1, "easeOut": true, "fadeIn": 0, "fadeOut": 0.3, "worldSpace": true, "maxParticles": 60,
//    "sortingOrder": 0, "playOnStart": true, "destroyWhenDone": true}
//
// Units: world units, seconds, degrees (0 along +x, 90 straight up, counter-clockwise). Colours
// are "#rrggbb" or "#rrggbbaa".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct ParticleSettings {
  struct Range {
    float min = 0, max = 0;
    constexpr Range() = default;
    constexpr Range(float v) : min(v), max(v) {}
    constexpr Range(float lo, float hi) : min(lo), max(hi) {}
    // A uniform draw from the engine's random source (min itself when the range is empty).
    float Pick() const;
  };

  std::string name;
  std::vector<std::string> sprites;  // each particle takes one at random; none: soft round dots
  int burstCount = 10;               // particles made at once when the emitter plays
  float rate = 0;                    // particles per second while emitting
  float duration = 0;                // seconds of rate emission; 0: until Stop()
  Range lifetime{0.6f, 1.0f};
  Range speed{1, 3};                 // world units per second at birth
  float direction = 90;              // centre of the launch directions
  float spread = 360;                // full width of the launch directions
  float gravity = 0;                 // world units per second squared downwards (negative rises)
  float drag = 0;                    // per second: the speed falls by e^(-drag) each second
  Range startSize{0.5f};             // world units, the sprite's width
  Range endSize{0.5f};
  Color startColor = Color::White();
  Color endColor = Color::White();
  Range rotation{0};                 // degrees at birth
  Range angularVelocity{0};          // degrees per second
  float shapeRadius = 0;             // births spread uniformly over a disc of this radius
  bool easeOut = false;              // size and colour change fast at first, then settle
  float fadeIn = 0;                  // share of the life over which alpha rises from 0 (0..1)
  float fadeOut = 0;                 // share of the life at its end over which alpha falls to 0
  bool worldSpace = true;            // false: particles move with the emitter object
  int maxParticles = 100;
  int sortingOrder = 0;
  bool playOnStart = true;
  bool destroyWhenDone = false;      // the emitter's object goes once it has stopped and emptied

  // The preset at `asset`, read once and cached; missing or malformed: logged, null.
  static std::shared_ptr<const ParticleSettings> Load(const std::string& asset);
  // From JSON text; false with *error set when malformed (out is then unchanged).
  static bool Parse(const std::string& json, ParticleSettings& out, std::string* error = nullptr);
};

}  // namespace eng
