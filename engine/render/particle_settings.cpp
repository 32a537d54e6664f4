/*
 * Turns JSON text into checked particle presets and hands them out shared and read-only. Load
 * resolves the asset to a path, answers from its cache when it can, and otherwise gives the text
 * to Parse. Parse refuses unknown keys, lets a Reader fill a working copy, checks values against
 * each other, and replaces the caller's settings last. The Reader carries on after a fault and
 * keeps the first one, so its error has to be looked at once the reads are done.
 */
#include "engine/render/particle_settings.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/assets.h"
#include "engine/platform/json.h"

namespace eng {
namespace {
using Json = nlohmann::json;

// Holds a reference, so the Json must outlive the Reader. A method whose key is absent or bad
// leaves its target as it was.
struct Reader {
  const Json& j;
  std::string error;

  bool Fail(const std::string& key, const char* want) {
    if (error.empty()) error = "'" + key + "' must be " + want;
    return false;
  }
  bool Number(const Json& v, float& out) {
    if (!v.is_number() || !std::isfinite(v.get<double>())) return false;
    out = v.get<float>();
    return true;
  }
  void Float(const char* key, float& out) {
    // Indexing a const Json with a missing key is undefined, so contains has to come first.
    if (j.contains(key) && !Number(j[key], out)) Fail(key, "a number");
  }
  void Int(const char* key, int& out, int lo, int hi) {
    if (!j.contains(key)) return;
    const Json& v = j[key];
    // 12.0 is refused because it is held as a float. The comparison at 64 bits comes before
    // narrowing: 4294967297 is refused instead of turning into 1.
    if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi) {
      Fail(key, ("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi)).c_str());
      return;
    }
    out = v.get<int>();
  }
  void Bool(const char* key, bool& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) {
      Fail(key, "true or false");
      return;
    }
    out = j[key].get<bool>();
  }
  void Range(const char* key, ParticleSettings::Range& out) {
    if (!j.contains(key)) return;
    const Json& v = j[key];
    float a = 0, b = 0;
    if (Number(v, a)) {
      // Equal ends make Pick return the number without a random draw.
      out = {a, a};
    } else if (v.is_array() && v.size() == 2 && Number(v[0], a) && Number(v[1], b)) {
      // The order of the two is not checked here; Parse does so for lifetime alone.
      out = {a, b};
    } else {
      Fail(key, "a number or [min, max]");
    }
  }
  void Colour(const char* key, Color& out) {
    if (!j.contains(key)) return;
    const Json& v = j[key];
    std::string s = v.is_string() ? v.get<std::string>() : "";
    // The length test guards s[0], and the digit test keeps the stoul calls below from throwing.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) {
      Fail(key, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
      return;
    }
    unsigned rgb = static_cast<unsigned>(std::stoul(s.substr(1, 6), nullptr, 16));
    // "#ff000080" gives rgb 0xff0000 and alpha 0x80 / 255, about 0.5; without the last pair alpha
    // is 1.
    float a = s.size() == 9 ? static_cast<float>(std::stoul(s.substr(7, 2), nullptr, 16)) / 255.0f : 1.0f;
    out = Color::Hex(rgb, a);
  }
  void Sprites(const char* key, std::vector<std::string>& out) {
    if (!j.contains(key)) return;
    const Json& v = j[key];
    std::vector<std::string> list;
    bool ok = v.is_array();
    // Walking a non-array could still yield elements, such as an object's values, so an empty
    // array stands in. An empty list in the JSON is accepted and clears the sprites.
    for (const Json& s : ok ? v : Json::array()) {
      if (!s.is_string() || s.get<std::string>().empty()) ok = false;
      else list.push_back(s.get<std::string>());
    }
    if (!ok) {
      Fail(key, "a list of asset paths");
      return;
    }
    out = std::move(list);
  }
};

// Must list each key that Parse reads: one left out here is refused as unknown before its read is
// reached.
const char* const kKeys[] = {"name", "sprites", "burstCount", "rate", "duration", "lifetime", "speed",
                             "direction", "spread", "gravity", "drag", "startSize", "endSize", "startColor",
                             "endColor", "rotation", "angularVelocity", "shapeRadius", "easeOut", "fadeIn", "fadeOut", "worldSpace",
                             "maxParticles", "sortingOrder", "playOnStart", "destroyWhenDone"};
}  // namespace

float ParticleSettings::Range::Pick() const { return max > min ? Random::Range(min, max) : min; }

bool ParticleSettings::Parse(const std::string& json, ParticleSettings& out, std::string* error) {
  std::string tooBig;
  if (!JsonWithinLimits(json, &tooBig)) {
    if (error) *error = tooBig;
    return false;
  }
  // With exceptions off, bad syntax comes back as a discarded value.
  Json j = Json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  // A misspelt key would otherwise be ignored without a word.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : kKeys) known = known || it.key() == k;
    if (!known) {
      if (error) *error = "unknown key '" + it.key() + "'";
      return false;
    }
  }
  // Starting from the caller's values lets absent keys keep them, so text can be laid over
  // settings already filled.
  ParticleSettings s = out;
  Reader r{j, {}};
  if (j.contains("name")) {
    if (j["name"].is_string()) s.name = j["name"].get<std::string>();
    else r.Fail("name", "a text");
  }
  r.Sprites("sprites", s.sprites);
  r.Int("burstCount", s.burstCount, 0, 10000);
  r.Float("rate", s.rate);
  r.Float("duration", s.duration);
  r.Range("lifetime", s.lifetime);
  r.Range("speed", s.speed);
  r.Float("direction", s.direction);
  r.Float("spread", s.spread);
  r.Float("gravity", s.gravity);
  r.Float("drag", s.drag);
  r.Range("startSize", s.startSize);
  r.Range("endSize", s.endSize);
  r.Colour("startColor", s.startColor);
  r.Colour("endColor", s.endColor);
  r.Range("rotation", s.rotation);
  r.Range("angularVelocity", s.angularVelocity);
  r.Float("shapeRadius", s.shapeRadius);
  r.Bool("easeOut", s.easeOut);
  r.Float("fadeIn", s.fadeIn);
  r.Float("fadeOut", s.fadeOut);
  r.Bool("worldSpace", s.worldSpace);
  r.Int("maxParticles", s.maxParticles, 1, 10000);
  r.Int("sortingOrder", s.sortingOrder, -100000, 100000);
  r.Bool("playOnStart", s.playOnStart);
  r.Bool("destroyWhenDone", s.destroyWhenDone);
  // These checks run on the merged result, so values kept from the caller are tested too. The
  // empty() guards keep an earlier fault from being replaced.
  if (r.error.empty() && (s.lifetime.min <= 0 || s.lifetime.max < s.lifetime.min)) r.error = "'lifetime' must be above 0, min <= max";
  if (r.error.empty() && (s.fadeIn < 0 || s.fadeOut < 0 || s.fadeIn + s.fadeOut > 1))
    r.error = "'fadeIn' and 'fadeOut' are shares of the life: not negative, together at most 1";
  if (r.error.empty() && (s.rate < 0 || s.duration < 0)) r.error = "'rate' and 'duration' must not be negative";
  if (!r.error.empty()) {
    if (error) *error = r.error;
    return false;
  }
  out = std::move(s);
  return true;
}

std::shared_ptr<const ParticleSettings> ParticleSettings::Load(const std::string& asset) {
  // Failures are cached too: a broken preset spawned every tap logs once.
  static std::map<std::string, std::shared_ptr<const ParticleSettings>> cache;
  const std::string key = Assets::Path(asset);  // the root changes between test runs
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const ParticleSettings> result;
  if (auto text = Assets::ReadText(asset)) {
    auto s = std::make_shared<ParticleSettings>();
    std::string why;
    if (Parse(*text, *s, &why)) {
      if (s->name.empty()) s->name = asset;
      result = s;
    } else {
      Log::Error("Particle preset '" + asset + "' is malformed: " + why);
    }
  }
  // Nothing removes entries, so a preset edited on disk is not read again under the same path
  // while the process runs.
  cache[key] = result;
  return result;
}

}  // namespace eng
