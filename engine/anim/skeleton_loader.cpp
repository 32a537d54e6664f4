/*
 * Turns skeleton JSON into SkeletonData and keeps the results in a cache keyed by asset path. Load
 * returns the cached data or reads the text and passes it to Parse, which fills one SkeletonData
 * in a fixed order: bones, slots, skins, animations, because later stages look up names that
 * earlier ones stored. Each stage can throw Malformed through Fail; Parse catches it and returns
 * null with the reason, and Load then substitutes Placeholder, so its callers get data even for a
 * bad file.
 */
#include "engine/anim/skeleton_loader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/json.h"

namespace eng {
namespace {

using nlohmann::json;

// Thrown inside Parse only; carries what is wrong and where, for the log line.
struct Malformed {
  std::string what;
};
// Ends the parsing of the whole file: no partly read skeleton leaves Parse. Being [[noreturn]], it
// also lets ParseCurve end on a call to it without a return value.
[[noreturn]] void Fail(const std::string& what) { throw Malformed{what}; }

// GCC 12 at -O2 reports a false -Wrestrict inside `"..." + std::string&&` (GCC bug 105329); the
// concatenations of the loader that meet it are these two, and only they are excused.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }
// " 'name'", appended to a place in a message.
std::string SpaceQuoted(std::string_view s) { return " " + Quoted(s); }
#pragma GCC diagnostic pop

// Numbers beyond this are authoring mistakes (and would turn into infinities in the maths).
constexpr double kMaxMagnitude = 1e7;

// Checks the value as a double before narrowing, so 1e39 is reported as out of range instead of
// overflowing a float. The limit itself is accepted: 1e7 passes, -1.1e7 fails.
float ToFloat(const json& v, const std::string& what) {
  if (!v.is_number()) Fail(what + " is not a number");
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) Fail(what + " is out of range");
  return static_cast<float>(d);
}

// An optional number member; `fallback` when absent or null.
float Number(const json& obj, const char* key, float fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  return ToFloat(*it, where + ": \"" + key + "\"");
}

// An optional string member; "" when absent or null.
std::string Text(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return {};
  if (!it->is_string()) Fail(where + ": \"" + key + "\" is not a string");
  return it->get<std::string>();
}

// Absent, null and empty names fail alike, so a later lookup of "" can't match an item by
// accident.
std::string RequiredName(const json& obj, const std::string& where) {
  std::string name = Text(obj, "name", where);
  if (name.empty()) Fail(where + " has no \"name\"");
  return name;
}

// An optional array member; an empty array when absent or null.
const json& List(const json& obj, const char* key, const std::string& where) {
  // Static because the function returns a reference: the empty list must outlive the call.
  static const json kEmpty = json::array();
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return kEmpty;
  if (!it->is_array()) Fail(where + ": \"" + key + "\" is not a list");
  return *it;
}

const json& Object(const json& v, const std::string& where) {
  if (!v.is_object()) Fail(where + " is not an object");
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa".
Color ParseColor(const json& v, const std::string& what) {
  std::string s = v.is_string() ? v.get<std::string>() : std::string();
  if (s.size() != 7 && s.size() != 9) Fail(what + " is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
  float c[4] = {1, 1, 1, 1};
  // Each step reads the two digits after position i and stores channel i / 2: in "#ff8000", i = 2
  // reads "80", giving 128 / 255, about 0.5, for green. With seven characters the loop ends after
  // i = 4, so alpha keeps its 1.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
    if (s[0] != '#' || hi < 0 || lo < 0) Fail(what + " is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
    c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {c[0], c[1], c[2], c[3]};
}

// "linear", "stepped" or [x1, y1, x2, y2].
Curve ParseCurve(const json& v, const std::string& what) {
  // A default Curve stands for linear, which is also what KeyCurve returns for a key without one.
  Curve c;
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (s == "linear") return c;
    if (s == "stepped") {
      c.type = Curve::Type::Stepped;
      return c;
    }
  } else if (v.is_array() && v.size() == 4) {
    c.type = Curve::Type::Bezier;
    // Handle x is clamped to 0..1 so that the curve never runs backwards in time; y is left free,
    // so a value can overshoot its keys.
    c.x1 = Clamp01(ToFloat(v[0], what + " handle x1"));
    c.y1 = ToFloat(v[1], what + " handle y1");
    c.x2 = Clamp01(ToFloat(v[2], what + " handle x2"));
    c.y2 = ToFloat(v[3], what + " handle y2");
    return c;
  }
  Fail(what + " is not \"linear\", \"stepped\" or [x1, y1, x2, y2]");
}

void ParseBones(const json& doc, SkeletonData& d) {
  const json& bones = List(doc, "bones", "top level");
  if (bones.empty()) Fail("it has no bones");
  for (size_t i = 0; i < bones.size(); ++i) {
    std::string where = "bone " + std::to_string(i);
    const json& jb = Object(bones[i], where);
    BoneData b;
    b.name = RequiredName(jb, where);
    where += SpaceQuoted(b.name);
    if (d.FindBone(b.name) >= 0) Fail(where + " is listed twice");
    std::string parent = Text(jb, "parent", where);
    if (!parent.empty()) {
      // Only bones already stored can be found, so a parent's index is lower than its child's and
      // a bone can't be its own ancestor. Walking the bones in order therefore meets parents
      // first. A bone that names no parent keeps -1 and is a root.
      b.parent = d.FindBone(parent);
      if (b.parent < 0) Fail(where + ": parent " + Quoted(parent) + " is not a bone listed before it");
    }
    b.x = Number(jb, "x", 0, where);
    b.y = Number(jb, "y", 0, where);
    b.rotation = Number(jb, "rotation", 0, where);
    b.scaleX = Number(jb, "scaleX", 1, where);
    b.scaleY = Number(jb, "scaleY", 1, where);
    b.length = Number(jb, "length", 0, where);
    d.bones.push_back(std::move(b));
  }
}

void ParseSlots(const json& doc, SkeletonData& d) {
  const json& slots = List(doc, "slots", "top level");
  for (size_t i = 0; i < slots.size(); ++i) {
    std::string where = "slot " + std::to_string(i);
    const json& js = Object(slots[i], where);
    SlotData s;
    s.name = RequiredName(js, where);
    where += SpaceQuoted(s.name);
    if (d.FindSlot(s.name) >= 0) Fail(where + " is listed twice");
    std::string bone = Text(js, "bone", where);
    // A slot without a "bone" fails here too: the name reads as "", and bone names are never
    // empty.
    s.bone = d.FindBone(bone);
    if (s.bone < 0) Fail(where + ": bone " + Quoted(bone) + " does not exist");
    s.attachment = Text(js, "attachment", where);
    if (auto it = js.find("color"); it != js.end() && !it->is_null()) s.color = ParseColor(*it, where + ": \"color\"");
    d.slots.push_back(std::move(s));
  }
}

Attachment ParseAttachment(const json& ja, const std::string& where) {
  Attachment a;
  a.picture = Text(ja, "picture", where);
  a.width = Number(ja, "width", 1, where);
  a.height = Number(ja, "height", 1, where);
  if (a.width <= 0 || a.height <= 0) Fail(where + ": \"width\" and \"height\" must be above 0");
  a.x = Number(ja, "x", 0, where);
  a.y = Number(ja, "y", 0, where);
  a.rotation = Number(ja, "rotation", 0, where);
  a.scaleX = Number(ja, "scaleX", 1, where);
  a.scaleY = Number(ja, "scaleY", 1, where);
  if (auto it = ja.find("pivot"); it != ja.end() && !it->is_null()) {
    if (!it->is_array() || it->size() != 2) Fail(where + ": \"pivot\" is not [x, y]");
    a.pivot = {ToFloat((*it)[0], where + ": pivot x"), ToFloat((*it)[1], where + ": pivot y")};
  }
  return a;
}

void ParseSkins(const json& doc, SkeletonData& d) {
  const json& skins = List(doc, "skins", "top level");
  for (size_t i = 0; i < skins.size(); ++i) {
    std::string where = "skin " + std::to_string(i);
    const json& jk = Object(skins[i], where);
    std::string name = RequiredName(jk, where);
    where += SpaceQuoted(name);
    bool isDefault = name == d.defaultSkin.name();
    // FindSkin finds the built-in default skin even before the file lists one, so that name is
    // exempt from the duplicate test.
    if (!isDefault && d.FindSkin(name)) Fail(where + " is listed twice");
    Skin skin(name);
    const json& list = List(jk, "attachments", where);
    for (size_t k = 0; k < list.size(); ++k) {
      std::string at = where + ", attachment " + std::to_string(k);
      const json& ja = Object(list[k], at);
      std::string slot = Text(ja, "slot", at);
      int slotIndex = d.FindSlot(slot);
      if (slotIndex < 0) Fail(at + ": slot " + Quoted(slot) + " does not exist");
      std::string attName = Text(ja, "name", at);
      if (attName.empty()) attName = slot;  // a slot's only picture is usually named after it
      // The slot is part of the key: one name may appear under two slots, but not twice under the
      // same slot of this skin. Other skins aren't consulted, so they can define the same name
      // again.
      if (skin.GetAttachment(slotIndex, attName))
        Fail(at + ": " + Quoted(attName) + " is listed twice for slot " + Quoted(slot));
      skin.AddAttachment(slotIndex, attName, ParseAttachment(ja, at + " " + Quoted(attName)));
    }
    if (isDefault)
      d.defaultSkin = std::move(skin);
    else
      d.skins.push_back(std::move(skin));
  }
}

// Key lists share their shape: [time, values..., curve?] with times in order.
float KeyTime(const json& key, float& last, const std::string& where) {
  // last carries the previous key's time between calls and starts at 0. Equal times pass, so 0,
  // 0.5, 0.5 is accepted, while 0.5, 0.4 fails.
  if (!key.is_array() || key.empty()) Fail(where + " is not a list [time, ...]");
  float t = ToFloat(key[0], where + " time");
  if (t < 0) Fail(where + " time is negative");
  if (t < last) Fail(where + " comes before the key ahead of it");
  last = t;
  return t;
}

// A key holds its time, its values and maybe a curve: with two values, 3 or 4 elements pass. Call
// it before indexing the values, because operator[] on a const json array doesn't report a bad
// index as an error.
void CheckArity(const json& key, size_t values, const std::string& where) {
  if (key.size() != 1 + values && key.size() != 2 + values)
    Fail(where + " needs " + std::to_string(values) + (values == 1 ? " value" : " values") + " after its time");
}

// Relies on CheckArity: the extra element, if there is one, sits at index 1 + values. With two
// values, [0.5, 10, 20, "stepped"] has size 4 and its curve at index 3.
Curve KeyCurve(const json& key, size_t values, const std::string& where) {
  return key.size() == 2 + values ? ParseCurve(key[1 + values], where + " curve") : Curve{};
}

// Reads one timeline into the matching list of the animation: bone, attachment or colour keys. A
// timeline that names both a bone and a slot is read as a bone timeline, and its slot is not
// looked up.
void ParseTimeline(const json& jt, const SkeletonData& d, Animation& anim, const std::string& where) {
  std::string property = Text(jt, "property", where);
  const json& keys = List(jt, "keys", where);
  // ParseAnimations calls back() on the key lists, so an empty one must not get through.
  if (keys.empty()) Fail(where + " has no keys");
  float last = 0;
  std::string boneName = Text(jt, "bone", where), slotName = Text(jt, "slot", where);
  if (!boneName.empty()) {
    BoneTimeline tl;
    tl.bone = d.FindBone(boneName);
    if (tl.bone < 0) Fail(where + ": bone " + Quoted(boneName) + " does not exist");
    // Translate and scale take two values; rotate lowers this to one, and key.b then keeps its
    // default.
    size_t values = 2;
    if (property == "rotate")
      tl.property = BoneProperty::Rotate, values = 1;
    else if (property == "translate")
      tl.property = BoneProperty::Translate;
    else if (property == "scale")
      tl.property = BoneProperty::Scale;
    else
      Fail(where + ": a bone's \"property\" is \"rotate\", \"translate\" or \"scale\", not " + Quoted(property));
    for (size_t k = 0; k < keys.size(); ++k) {
      std::string at = where + " key " + std::to_string(k);
      BoneKey key;
      key.time = KeyTime(keys[k], last, at);
      CheckArity(keys[k], values, at);
      key.a = ToFloat(keys[k][1], at + " value");
      if (values == 2) key.b = ToFloat(keys[k][2], at + " value");
      key.curve = KeyCurve(keys[k], values, at);
      tl.keys.push_back(key);
    }
    anim.bones.push_back(std::move(tl));
    return;
  }
  if (slotName.empty()) Fail(where + " names neither a \"bone\" nor a \"slot\"");
  int slot = d.FindSlot(slotName);
  if (slot < 0) Fail(where + ": slot " + Quoted(slotName) + " does not exist");
  if (property == "attachment") {
    AttachmentTimeline tl;
    tl.slot = slot;
    for (size_t k = 0; k < keys.size(); ++k) {
      std::string at = where + " key " + std::to_string(k);
      AttachmentKey key;
      key.time = KeyTime(keys[k], last, at);
      // An attachment key has exactly two elements and accepts no curve: a name switches at its
      // time and can't be blended.
      if (keys[k].size() != 2 || !(keys[k][1].is_string() || keys[k][1].is_null()))
        Fail(at + " is not [time, attachment name or null]");
      if (keys[k][1].is_string()) key.name = keys[k][1].get<std::string>();
      tl.keys.push_back(std::move(key));
    }
    anim.attachments.push_back(std::move(tl));
  } else if (property == "color") {
    ColorTimeline tl;
    tl.slot = slot;
    for (size_t k = 0; k < keys.size(); ++k) {
      std::string at = where + " key " + std::to_string(k);
      ColorKey key;
      key.time = KeyTime(keys[k], last, at);
      CheckArity(keys[k], 1, at);
      key.color = ParseColor(keys[k][1], at + " colour");
      key.curve = KeyCurve(keys[k], 1, at);
      tl.keys.push_back(key);
    }
    anim.colors.push_back(std::move(tl));
  } else {
    Fail(where + ": a slot's \"property\" is \"attachment\" or \"color\", not " + Quoted(property));
  }
}

Event ParseEvent(const json& je, const std::string& where) {
  Object(je, where);
  Event e;
  e.time = Number(je, "time", 0, where);
  if (e.time < 0) Fail(where + " time is negative");
  e.name = RequiredName(je, where);
  if (auto it = je.find("int"); it != je.end() && !it->is_null()) {
    if (!it->is_number_integer() || it->get<int64_t>() < std::numeric_limits<int>::min() ||
        it->get<int64_t>() > std::numeric_limits<int>::max())
      Fail(where + ": \"int\" is not a 32-bit integer");
    e.intValue = static_cast<int>(it->get<int64_t>());
  }
  e.floatValue = Number(je, "float", 0, where);
  e.stringValue = Text(je, "string", where);
  return e;
}

void ParseAnimations(const json& doc, SkeletonData& d) {
  const json& anims = List(doc, "animations", "top level");
  for (size_t i = 0; i < anims.size(); ++i) {
    std::string where = "animation " + std::to_string(i);
    const json& ja = Object(anims[i], where);
    Animation anim;
    anim.name = RequiredName(ja, where);
    where += SpaceQuoted(anim.name);
    if (d.FindAnimation(anim.name)) Fail(where + " is listed twice");
    const json& timelines = List(ja, "timelines", where);
    for (size_t k = 0; k < timelines.size(); ++k) {
      std::string at = where + ", timeline " + std::to_string(k);
      ParseTimeline(Object(timelines[k], at), d, anim, at);
    }
    const json& events = List(ja, "events", where);
    for (size_t k = 0; k < events.size(); ++k)
      anim.events.push_back(ParseEvent(events[k], where + ", event " + std::to_string(k)));
    // Events may stand in any order in the file; the stable sort keeps file order for events at
    // the same time.
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });

    // The default duration is the time of the latest key or event. Key times are in order within a
    // timeline, so back() is its latest: keys ending at 1.2 and an event at 1.5 give 1.5.
    float end = 0;
    for (const auto& t : anim.bones) end = std::max(end, t.keys.back().time);
    for (const auto& t : anim.attachments) end = std::max(end, t.keys.back().time);
    for (const auto& t : anim.colors) end = std::max(end, t.keys.back().time);
    for (const auto& e : anim.events) end = std::max(end, e.time);
    // A "duration" in the file wins over that, also when it is shorter; with neither keys nor
    // events the default is 0.
    anim.duration = Number(ja, "duration", end, where);
    if (anim.duration < 0) Fail(where + ": \"duration\" is negative");
    d.animations.push_back(std::move(anim));
  }
}

std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonLoader::Parse(std::string_view text, const std::string& name,
                                                    std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<SkeletonData> {
    if (error) *error = why;
    return nullptr;
  };
  // The engine's reader bounds size and depth before anything is built, and words the reason.
  if (!IsValidJson(text)) {
    // The reader goes over the text here for its error message; if it reports no error, the plain
    // wording is used.
    JsonReader reader(text);
    return fail(reader.Ok() ? std::string("not valid JSON") : "not valid JSON (" + reader.Error() + ")");
  }
  // With exceptions turned off, a parse failure yields a discarded value, which the next line
  // tests.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("the top level is not an object");
  auto d = std::make_shared<SkeletonData>();
  d->name = name;
  try {
    ParseBones(doc, *d);
    ParseSlots(doc, *d);
    ParseSkins(doc, *d);
    ParseAnimations(doc, *d);
  } catch (const Malformed& m) {
    return fail(m.what);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return d;
}

// One bone, one slot and one attachment in the default skin, joined by the name "placeholder" so
// that the setup pose can resolve it. There are no animations or further skins, so looking one up
// by name returns null.
std::shared_ptr<SkeletonData> SkeletonLoader::Placeholder(const std::string& name) {
  auto d = std::make_shared<SkeletonData>();
  d->name = name;
  d->fallback = true;
  d->bones.push_back(BoneData{.name = "root"});
  d->slots.push_back(SlotData{.name = "placeholder", .bone = 0, .attachment = "placeholder"});
  Attachment a;  // no picture: an outlined box a unit wide, standing on the root
  a.pivot = {0.5f, 0};
  d->defaultSkin.AddAttachment(0, "placeholder", a);
  return d;
}

std::shared_ptr<const SkeletonData> SkeletonLoader::Load(const std::string& asset) {
  // The key is the path from Assets::Path, while the messages and the data's name use the asset
  // string as given.
  std::string key = Assets::Path(asset);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const SkeletonData> data;
  if (auto text = Assets::ReadText(asset); !text) {
    Log::Error("Skeleton '" + asset + "' cannot be read; drawing a placeholder instead");
    data = Placeholder(asset);
  } else {
    std::string why;
    data = Parse(*text, asset, &why);
    if (!data) {
      Log::Error("Skeleton '" + asset + "' is malformed: " + why + "; drawing a placeholder instead");
      data = Placeholder(asset);
    }
  }
  // Placeholders are cached too, so a bad file is read and logged once, and a repaired file is
  // noticed only after ClearCache.
  cache.emplace(key, data);
  return data;
}

// Drops only the cache's references: skeletons holding the data keep it alive, and the next Load
// of a path builds a new, separate copy.
void SkeletonLoader::ClearCache() { Cache().clear(); }

}  // namespace eng
