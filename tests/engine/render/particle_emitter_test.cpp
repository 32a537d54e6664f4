/*
 * Tests the particle emitter from its settings to the pixels on screen. Boot runs a lambda that
 * builds a scene, in which emitters are made bare from settings or spawned from preset files. Time
 * then moves on in one of two ways: Simulate advances a single emitter directly, while Frames
 * steps the whole engine, which also starts and removes spawned effects. The tests cover counts
 * and lifetimes, repeatable randomness, preset parsing with its error messages, and finally a
 * rendered frame whose colours are counted.
 */
#include "engine/render/particle_emitter.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "tests/engine/render/headless_render.h"

namespace eng {
namespace {

using test::Rgba;

class ParticleEmitterTest : public test::HeadlessRender {
 protected:
  void SetUp() override {
    HeadlessRender::SetUp();
    // The base SetUp points at the test fixtures, so this has to come after it. The presets and
    // sprites used here are the game's own.
    Assets::SetRoot(PELKIN_SOURCE_ASSETS);
    Random::Seed(1234);
  }
  static Camera* MainCamera(Color background) {
    GameObject* o = GameObject::Create("Main Camera");
    o->tag = "MainCamera";
    o->transform().SetLocalPosition({0, 0, -10});
    Camera* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 5;  // 108 px per unit, as in the room
    cam->backgroundColor = background;
    return cam;
  }
  // A bare emitter on its own object, not playing until told.
  static ParticleEmitter* Bare(ParticleSettings s) {
    s.playOnStart = false;
    auto* e = GameObject::Create("fx")->AddComponent<ParticleEmitter>();
    e->settings = s;
    return e;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Step(1 / 60.f);
  }
};

TEST_F(ParticleEmitterTest, ABurstMakesItsCountAndEachParticleDiesAtTheEndOfItsLifetime) {
  ParticleEmitter* e = nullptr;
  Boot([&](Scene&) {
    ParticleSettings s;
    s.burstCount = 12;
    s.lifetime = {0.5f, 1.0f};
    e = Bare(s);
  });
  e->Play();
  // The burst appears within Play itself, before any time has been simulated.
  ASSERT_EQ(12, e->particleCount());
  EXPECT_FALSE(e->isEmitting()) << "a burst without a rate emits nothing more";
  for (const auto& p : e->particles()) {
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.0f);
  }
  // Runs to 1.2 s, past the longest lifetime of 1 s, so no particle should be left afterwards.
  for (float t = 0; t < 1.2f; t += 0.05f) {
    size_t expected = 0;
    // Counts the survivors before the step is taken. A particle whose age would reach its lifetime
    // exactly is already counted as dead.
    for (const auto& p : e->particles()) expected += p.age + 0.05f < p.lifetime ? 1 : 0;
    e->Simulate(0.05f);
    EXPECT_EQ(expected, e->particles().size()) << "at " << t + 0.05f << " s";
  }
  EXPECT_EQ(0, e->particleCount());
  EXPECT_FALSE(e->IsAlive());

  ParticleSettings capped;
  capped.burstCount = 50;
  capped.maxParticles = 20;
  e->settings = capped;
  e->Play();
  EXPECT_EQ(20, e->particleCount());
}

TEST_F(ParticleEmitterTest, ARateEmitsForItsDurationThenStops) {
  ParticleEmitter* e = nullptr;
  Boot([&](Scene&) {
    ParticleSettings s;
    s.burstCount = 0;
    s.rate = 10;
    s.duration = 1;
    s.lifetime = 5;
    e = Bare(s);
  });
  e->Play();
  // 40 steps of 0.05 s make 2 s, twice the duration. At 10 per second only the first second emits,
  // giving 10, and the 5 s lifetime keeps them all alive to be counted.
  for (int i = 0; i < 40; ++i) e->Simulate(0.05f);
  EXPECT_EQ(10, e->particleCount());
  EXPECT_FALSE(e->isEmitting());

  e->Clear();
  // With a duration of 0 the emitter runs on, so one second gives 10 particles again and it is
  // still emitting.
  e->settings.duration = 0;  // until stopped
  e->Play();
  for (int i = 0; i < 20; ++i) e->Simulate(0.05f);
  EXPECT_TRUE(e->isEmitting());
  EXPECT_EQ(10, e->particleCount());
  e->Stop();
  // If it were still emitting, this half second would add five more.
  e->Simulate(0.5f);
  EXPECT_EQ(10, e->particleCount()) << "stopping keeps the live particles";
}

TEST_F(ParticleEmitterTest, TheSameSeedRepeatsTheEffectExactly) {
  // Positions, turns and sizes of a spawned star burst after ten frames.
  auto run = [&](uint64_t seed) {
    std::vector<float> out;
    // Seeded before the scene is built, so every random draw made while spawning or stepping
    // follows from the seed.
    Random::Seed(seed);
    GameObject* o = nullptr;
    Boot([&](Scene&) { o = ParticleEmitter::Spawn("effects/star_burst.json", {1, 2, 0}); });
    // An ASSERT cannot be used here, since it needs a function that returns void and this lambda
    // returns a vector. The check after it leaves early instead.
    EXPECT_NE(nullptr, o);
    if (!o) return out;
    Frames(10);
    const ParticleEmitter* e = o->GetComponent<ParticleEmitter>();
    for (const auto& p : e->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.rotation, e->SizeOf(p)});
    // The values have been copied out by now. Shutting down lets the next run start from an empty
    // engine and leaves o and e unusable.
    Engine::Shutdown();
    return out;
  };
  std::vector<float> a = run(7), b = run(7), c = run(8);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // A different seed must change the result. Otherwise the equality above would also hold for an
  // effect that ignored the seed.
  EXPECT_NE(a, c);
}

TEST_F(ParticleEmitterTest, ASpawnedEffectPlaysOnceAndRemovesItself) {
  GameObject* o = nullptr;
  Boot([&](Scene&) { o = ParticleEmitter::Spawn("effects/poof.json", {0, 0, 0}); });
  ASSERT_NE(nullptr, o);
  // The Ref turns false once the object is destroyed, whereas the plain pointers o and e must not
  // be used after that.
  Ref<GameObject> ref = o;
  auto* e = o->GetComponent<ParticleEmitter>();
  Frames(1);  // it plays when the scene starts
  EXPECT_EQ(e->settings.burstCount, e->particleCount());
  Frames(29);  // half a second: still puffing
  ASSERT_TRUE(ref);
  // With the 30 frames already run this makes one second in all, by which time the effect must
  // have removed its own object.
  Frames(30);
  EXPECT_FALSE(ref) << "gone once its last puff faded";
  EXPECT_EQ(nullptr, ParticleEmitter::Spawn("effects/no_such_effect.json", {0, 0, 0}));
}

TEST_F(ParticleEmitterTest, EveryPresetLoadsAndBadPresetsAreRefusedWithAReason) {
  for (const char* preset : {"effects/star_burst.json", "effects/poof.json", "effects/hearts.json"}) {
    SCOPED_TRACE(preset);
    auto s = ParticleSettings::Load(preset);
    ASSERT_NE(nullptr, s);
    EXPECT_GT(s->burstCount, 0);
    EXPECT_TRUE(s->destroyWhenDone);
    // An image that cannot be loaded reports a size of 0, so this catches a preset naming a
    // missing sprite.
    for (const std::string& sprite : s->sprites) EXPECT_GT(Draw::NativeSize(sprite).x, 0) << sprite;
  }
  struct Bad {
    const char* json;
    const char* reason;
  };
  const Bad cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"burstCount": 2.5})", "'burstCount' must be a whole number"},
      {R"({"speed": [1]})", "'speed' must be a number or [min, max]"},
      {R"({"startColor": "pink"})", "'startColor' must be a colour"},
      {R"({"lifetime": 0})", "'lifetime' must be above 0"},
      {R"({"fadeIn": 0.7, "fadeOut": 0.7})", "'fadeIn' and 'fadeOut'"},
      {R"({"burstcount": 3})", "unknown key 'burstcount'"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.json);
    ParticleSettings s;
    // Set before parsing, so a refused text that had already stored some of its values would be
    // noticed.
    s.burstCount = 3;
    std::string why;
    EXPECT_FALSE(ParticleSettings::Parse(b.json, s, &why));
    EXPECT_NE(std::string::npos, why.find(b.reason)) << why;
    EXPECT_EQ(3, s.burstCount) << "a refused preset changes nothing";
  }
  ParticleSettings s;
  ASSERT_TRUE(ParticleSettings::Parse(R"({"startColor": "#ff000080", "speed": [1, 2], "lifetime": 0.5})", s));
  // The last two digits of the colour are its alpha: 0x80 is 128. Adding 0.5 before the cut to int
  // rounds, so a tiny float error cannot turn it into 127.
  EXPECT_TRUE(test::IsNear({int(s.startColor.r * 255), 0, 0, int(s.startColor.a * 255 + 0.5f)}, {255, 0, 0, 128}, 0));
  EXPECT_EQ(2.0f, s.speed.max);
  // A single number stands for a range, so 0.5 is also its minimum.
  EXPECT_EQ(0.5f, s.lifetime.min);
}

// A star burst on the left and a poof on the right, a sixth of a second in, on the room's wall
// colour. PELKIN_TEST_SHOTS=DIR also writes the frame to DIR/particles.png to look at.
TEST_F(ParticleEmitterTest, StarBurstAndPoofAreDrawnInTheWorld) {
  Boot([&](Scene&) {
    MainCamera(Color::Hex(0xf3e3c8));
    // A failed ASSERT leaves only this lambda. The test body carries on after Boot.
    ASSERT_NE(nullptr, ParticleEmitter::Spawn("effects/star_burst.json", {-3, 0, 0}));
    ASSERT_NE(nullptr, ParticleEmitter::Spawn("effects/poof.json", {3, 0, 0}));
  });
  Frames(10);
  Render();
  if (const char* dir = std::getenv("PELKIN_TEST_SHOTS")) Backend::SavePng(std::string(dir) + "/particles.png");
  // Count the star-yellow pixels around the burst and the puff-white ones around the poof.
  auto count = [&](float cx, float cy, auto&& match) {
    int n = 0;
    // Sampling every second pixel both ways gives 251 x 251 points, so the limits below count
    // samples, not pixels.
    for (int y = -250; y <= 250; y += 2)
      for (int x = -250; x <= 250; x += 2) n += match(At(cx + x, cy + y)) ? 1 : 0;
    return n;
  };
  // The wall colour is (243, 227, 200). Its blue is too high to pass as yellow and too low to pass
  // as white, so bare wall is counted in neither.
  auto yellow = [](Rgba c) { return c.r > 230 && c.g > 190 && c.b < 170; };
  auto white = [](Rgba c) { return c.r > 235 && c.g > 230 && c.b > 240; };
  auto outline = [](Rgba c) { return c.r < 120 && c.g < 90 && c.b < 70; };
  // Three units at 108 px put the centres at x = 636 and 1284. The sampled squares reach 250 px
  // each way, so they do not overlap.
  Vec2 burst{960 - 3 * 108, 540}, poof{960 + 3 * 108, 540};
  int stars = count(burst.x, burst.y, yellow), puffs = count(poof.x, poof.y, white);
  RecordProperty("starSamples", stars);
  RecordProperty("puffSamples", puffs);
  EXPECT_GT(stars, 400);
  EXPECT_GT(count(burst.x, burst.y, outline), 60) << "drawn with the dark outline";
  EXPECT_EQ(0, count(poof.x, poof.y, yellow));
  EXPECT_GT(puffs, 1000);
  // A few near-white pixels are allowed around the burst, but far fewer than the poof makes.
  EXPECT_LT(count(burst.x, burst.y, white), puffs / 4);
  // The middle of the screen stays wall.
  EXPECT_TRUE(test::IsNear(At(960, 540), {0xf3, 0xe3, 0xc8, 255}));
}

}  // namespace
}  // namespace eng
