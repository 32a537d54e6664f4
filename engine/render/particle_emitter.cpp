/*
 * Keeps a list of live particles and runs it through birth, motion, death and drawing. Play
 * restarts the emission clock and makes the burst; after that Update hands the frame time to
 * Simulate, which moves and removes particles and passes the number the rate owes to Emit. Emit is
 * the one place particles are added, so the cap holds for bursts and steady emission alike.
 * DrawWorld only reads the list, working out size and colour from each particle's age.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/construction.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/screen.h"

namespace eng {

void ParticleEmitter::DescribeFields(FieldSink& out) const {
  out.Add("preset", std::string_view(settings.name));
  out.Add("particles", particleCount());
  out.Add("emitting", emitting_);
  out.Add("sortingOrder", sortingOrder);
}

bool ParticleEmitter::LoadPreset(const std::string& asset) {
  auto preset = ParticleSettings::Load(asset);
  if (!preset) return false;
  settings = *preset;
  sortingOrder = settings.sortingOrder;
  return true;
}

void ParticleEmitter::Start() {
  if (settings.playOnStart) Play();
}

// Restarts the emission but leaves live particles alone, so they count against the cap for the new
// burst. With a rate of zero only the burst is made and `emitting_` stays false.
void ParticleEmitter::Play() {
  played_ = true;
  emitTime_ = 0;
  emitCarry_ = 0;
  emitting_ = settings.rate > 0;
  Emit(settings.burstCount);
}

void ParticleEmitter::Emit(int count) {
  const ParticleSettings& s = settings;
  // Particles beyond the cap are dropped, not owed: Simulate has already taken them off
  // `emitCarry_`.
  count = std::min(count, s.maxParticles - particleCount());
  if (count <= 0) return;
  Vec3 origin = s.worldSpace ? transform().position() : Vec3{};
  for (int i = 0; i < count; ++i) {
    Particle p;
    // Draws in a fixed order, so a seeded run repeats.
    float angle = (s.direction + (Random::Range(0, 1) - 0.5f) * s.spread) * kDeg2Rad;
    float speed = s.speed.Pick();
    // The square root spreads births evenly over the disc: a draw of 0.25 gives half the radius,
    // which encloses a quarter of the area.
    float r = s.shapeRadius > 0 ? s.shapeRadius * std::sqrt(Random::Range(0, 1)) : 0;
    float at = Random::Range(0, 2 * kPi);
    p.position = origin + Vec3{std::cos(at) * r, std::sin(at) * r, 0};
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.lifetime = s.lifetime.Pick();
    p.startSize = s.startSize.Pick();
    p.endSize = s.endSize.Pick();
    p.rotation = s.rotation.Pick();
    p.angularVelocity = s.angularVelocity.Pick();
    p.sprite = s.sprites.empty() ? -1 : Random::RangeInt(0, static_cast<int>(s.sprites.size()) - 1);
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(float dt) {
  // Written as a negation so that a NaN step is rejected too.
  if (!(dt > 0)) return;
  const ParticleSettings& s = settings;
  // Exponential decay makes drag independent of frame rate: two half steps multiply to the same
  // factor as one whole step.
  float keep = s.drag > 0 ? std::exp(-s.drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= s.gravity * dt;
    p.velocity = p.velocity * keep;
    p.position += Vec3(p.velocity * dt, 0);
    p.rotation += p.angularVelocity * dt;
  }
  // Removal comes before emission, so the dead free room under the cap and newborns start at age
  // 0.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    float span = dt;
    if (s.duration > 0 && emitTime_ + dt >= s.duration - 1e-5f) {  // summed frame times drift
      // Only the part of the step inside the duration emits: at 0.95 s of 1 s, a 0.1 s step counts
      // as 0.05 s.
      span = std::max(0.0f, s.duration - emitTime_);
      emitting_ = false;
    }
    emitTime_ += dt;
    emitCarry_ += span * s.rate;
    // The small bias lets a carry of 0.99995 count as one particle; the remainder may then be
    // slightly negative, which the next step absorbs.
    int n = static_cast<int>(emitCarry_ + 1e-4f);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
}

void ParticleEmitter::Update() {
  Simulate(Time::deltaTime);
  // Without `played_`, an emitter still waiting for Play would destroy itself on its first update.
  if (settings.destroyWhenDone && played_ && !IsAlive()) GameObject::Destroy(&gameObject());
}

Vec3 ParticleEmitter::WorldPosition(const Particle& p) const {
  return settings.worldSpace ? p.position : transform().LocalToWorld(p.position);
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  return p.startSize + (p.endSize - p.startSize) * Eased(p.progress());
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  float t = p.progress();
  Color c = Lerp(settings.startColor, settings.endColor, Eased(t));
  // Fades are fractions of the lifetime: with `fadeIn` 0.2, a particle at 0.05 has a quarter of
  // its alpha. Where both fades overlap, their factors multiply.
  if (settings.fadeIn > 0 && t < settings.fadeIn) c.a *= t / settings.fadeIn;
  if (settings.fadeOut > 0 && t > 1 - settings.fadeOut) c.a *= (1 - t) / settings.fadeOut;
  return c;
}

void ParticleEmitter::DrawWorld(const Camera& camera) {
  if (particles_.empty()) return;
  float ppu = 1.0f / camera.UnitsPerPixel();
  float scale = std::fabs(transform().lossyScale().x);
  float objectAngle = settings.worldSpace ? 0 : transform().rotation().AngleZ();
  for (const Particle& p : particles_) {
    Color c = ColorOf(p);
    float w = SizeOf(p) * scale * ppu;
    if (c.a <= 0.004f || w < 0.5f) continue;
    Vec2 at = camera.WorldToScreen(WorldPosition(p));
    if (at.x + w < 0 || at.y + w < 0 || at.x - w > Screen::kWidth || at.y - w > Screen::kHeight) continue;
    if (p.sprite < 0) {
      Draw::FillCircle(at, w * 0.5f, c);
      continue;
    }
    const std::string& sprite = settings.sprites[static_cast<size_t>(p.sprite)];
    Vec2 native = Draw::NativeSize(sprite);
    // Size sets the width and the height keeps the image's proportions: 200x100 drawn 40 wide is
    // 20 high. An unreadable image falls back to a square.
    float h = native.x > 0 ? w * native.y / native.x : w;
    // World angles turn counter-clockwise with y up; on screen that is clockwise negative.
    Draw::Image(sprite, {at.x - w * 0.5f, at.y - h * 0.5f, w, h}, c, -(p.rotation + objectAngle));
  }
}

GameObject* ParticleEmitter::Spawn(const std::string& preset, Vec3 position, GameObject* parent) {
  auto settings = ParticleSettings::Load(preset);
  if (!settings) return nullptr;
  Construction scope;
  GameObject* o = GameObject::Create(settings->name, parent);
  o->transform().SetPosition(position);
  auto* e = o->AddComponent<ParticleEmitter>();
  e->settings = *settings;
  e->sortingOrder = settings->sortingOrder;
  // Set after the copy, which would overwrite both flags with the preset's values.
  e->settings.playOnStart = true;
  e->settings.destroyWhenDone = true;
  return o;
}

}  // namespace eng
