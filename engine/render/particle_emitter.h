#pragma once
// A particle effect in the world (star bursts, puffs, hearts), drawn with the other world renderers
// at its object's depth and sorting order. `settings` say what it makes (particle_settings.h);
// presets load from assets/effects. Particles move in the x-y plane: in world space they stay
// where they were born when the object moves; otherwise they move with it. The emitter's world
// scale (x) scales their sizes. Every random draw goes through the engine's seeded Random, so a run
// with a set seed and frame time repeats exactly.
//
// Playing: Play() makes `burstCount` particles at once and, with a rate, keeps making particles
// for `duration` seconds (0: until Stop()). With playOnStart it plays when the scene starts.
// Particles age with the frame time and are removed at the end of their lifetime.
#include <string>
#include <vector>

#include "engine/render/particle_settings.h"
#include "engine/render/render_pipeline.h"

namespace eng {

class ParticleEmitter : public WorldRenderer {
 public:
  struct Particle {
    Vec3 position;      // world (worldSpace) or the object's local units
    Vec2 velocity;      // units per second
    float age = 0;
    float lifetime = 1;
    float startSize = 0, endSize = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float angularVelocity = 0;
    int sprite = -1;     // index into settings.sprites; -1: a round dot
    // 0 at birth, 1 at the end of its life.
    float progress() const { return lifetime > 0 ? Clamp01(age / lifetime) : 1; }
  };

  const char* TypeName() const override { return "ParticleEmitter"; }
  void DescribeFields(FieldSink& out) const override;
  void Start() override;
  void Update() override;
  void DrawWorld(const Camera& camera) override;

  ParticleSettings settings;

  // Replaces `settings` with a preset ("effects/star_burst.json"); false (logged) if unusable,
  // leaving the settings as they were.
  bool LoadPreset(const std::string& asset);
  void Play();
  // Stops making particles; those alive finish their lives.
  void Stop() { emitting_ = false; }
  void Clear() { particles_.clear(); }
  // Makes `count` particles now (within maxParticles).
  void Emit(int count);
  // Advances the particles and the emission by `dt` seconds (Update does this with the frame time).
  void Simulate(float dt);

  bool isEmitting() const { return emitting_; }
  // Emitting or still showing particles.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The world position of a particle.
  Vec3 WorldPosition(const Particle& p) const;
  // Its size (world units, before the object's scale) and colour now.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  // Creates an object named after the preset at a world position (under `parent` if given) that
  // plays it once and destroys itself when done. Null (logged) if the preset cannot be loaded.
  static GameObject* Spawn(const std::string& preset, Vec3 position, GameObject* parent = nullptr);

 private:
  float Eased(float t) const { return settings.easeOut ? 1 - (1 - t) * (1 - t) : t; }
  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool played_ = false;
  float emitTime_ = 0;     // seconds since Play
  float emitCarry_ = 0;    // fraction of a particle owed by the rate
};

}  // namespace eng
