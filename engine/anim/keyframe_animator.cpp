/*
 * Loads animation states from JSON into a shared controller and plays one state at a time on game
 * objects. LoadController returns null instead of a partly filled controller. Start, Play,
 * SetTrigger and the end of a clip all lead to Enter, which rewinds the clock and poses at once;
 * Update then advances the clock, reports events and poses again. The playing state is a pointer
 * into the controller's list, so that controller must stay alive, with its list unchanged, while
 * the state plays.
 */
#include "engine/anim/keyframe_animator.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/assets.h"
#include "engine/platform/json.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace eng {

// When names repeat, the first state in the list wins.
const AnimState* AnimatorController::Find(const std::string& n) const {
  for (const auto& s : states)
    if (s.name == n) return &s;
  return nullptr;
}

namespace {
bool ParseProperty(const std::string& p, AnimProperty& out) {
  static const std::pair<const char*, AnimProperty> kNames[] = {
      {"x", AnimProperty::PositionX},      {"y", AnimProperty::PositionY},      {"rotation", AnimProperty::Rotation},
      {"scale", AnimProperty::Scale},      {"scaleX", AnimProperty::ScaleX},    {"scaleY", AnimProperty::ScaleY},
      {"alpha", AnimProperty::Alpha},      {"active", AnimProperty::Active}};
  for (auto& [name, prop] : kNames)
    if (p == name) {
      out = prop;
      return true;
    }
  return false;
}

// Relies on keys in ascending time order, as the first key at or past t ends the segment. Keys (0,
// 10) and (2, 20) at t = 0.5 give f = 0.25 and the value 12.5.
float Sample(const std::vector<Keyframe>& keys, float t) {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  // Two keys at one time make a jump: at that time the earlier one's value holds, just after it
  // the later one's.
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      float f = span <= 0 ? 1 : (t - keys[i - 1].time) / span;
      return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
    }
  return keys.back().value;
}
}  // namespace

std::shared_ptr<const AnimatorController> LoadController(const std::string& asset) {
  auto text = Assets::ReadText(asset);
  if (!text) return nullptr;
  auto fail = [&](const std::string& why) -> std::shared_ptr<const AnimatorController> {
    Log::Error("Animator '" + asset + "' is malformed: " + why);
    return nullptr;
  };
  if (std::string why; !JsonWithinLimits(*text, &why)) return fail(why);
  // With exceptions off, a syntax error gives a discarded value, which is tested next.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  auto c = std::make_shared<AnimatorController>();
  // A missing required key or a value of the wrong type throws, so the catch below turns it into
  // one logged failure.
  try {
    c->name = j.value("name", asset);
    c->entry = j.value("entry", "");
    for (const auto& js : j.at("states")) {
      AnimState s;
      s.name = js.at("name").get<std::string>();
      s.duration = js.value("duration", 1.0f);
      s.loop = js.value("loop", false);
      s.next = js.value("next", "");
      for (const auto& jt : js.value("tracks", nlohmann::json::array())) {
        AnimTrack t;
        t.target = jt.value("target", "");
        if (!ParseProperty(jt.at("property").get<std::string>(), t.property))
          return fail("state '" + s.name + "' has an unknown property");
        for (const auto& k : jt.at("keys")) t.keys.push_back({k.at(0).get<float>(), k.at(1).get<float>()});
        s.tracks.push_back(std::move(t));
      }
      for (const auto& je : js.value("events", nlohmann::json::array()))
        s.events.push_back({je.at(0).get<float>(), je.at(1).get<std::string>()});
      // normalizedTime divides by the duration and looping takes a remainder by it, so zero must
      // not get through.
      if (s.duration <= 0) return fail("state '" + s.name + "' has no duration");
      c->states.push_back(std::move(s));
    }
    for (const auto& jt : j.value("transitions", nlohmann::json::array()))
      c->transitions.push_back({jt.value("from", ""), jt.at("trigger").get<std::string>(), jt.at("to").get<std::string>()});
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  if (c->states.empty()) return fail("no states");
  // Needs the check for states above, as front() of an empty list is undefined.
  if (c->entry.empty()) c->entry = c->states.front().name;
  if (!c->Find(c->entry)) return fail("entry state '" + c->entry + "' does not exist");
  return c;
}

void KeyframeAnimator::DescribeFields(FieldSink& out) const {
  out.Add("state", currentStateName());
  out.Add("normalizedTime", normalizedTime());
}

float KeyframeAnimator::normalizedTime() const { return state_ ? time_ / state_->duration : 0; }

void KeyframeAnimator::Start() {
  // A state chosen by Play before Start is kept, not replaced by the entry state.
  if (controller && !state_) Enter(controller->Find(controller->entry));
}

void KeyframeAnimator::Play(const std::string& name) {
  const AnimState* s = controller ? controller->Find(name) : nullptr;
  if (!s) {
    Log::Warning("Animator: no state '" + name + "'");
    return;
  }
  Enter(s);
}

// The first matching transition in list order wins, so a specific one must stand before an
// any-state one with the same trigger. With no match, the current state plays on.
void KeyframeAnimator::SetTrigger(const std::string& trigger) {
  if (!controller) return;
  for (const auto& t : controller->transitions)
    if (t.trigger == trigger && (t.from.empty() || t.from == "*" || (state_ && t.from == state_->name))) {
      Play(t.to);
      return;
    }
}

void KeyframeAnimator::Enter(const AnimState* s) {
  state_ = s;
  time_ = 0;
  Apply();
}

void KeyframeAnimator::Update() {
  if (!state_) return;
  float before = time_;
  time_ += Time::deltaTime * speed;
  // The range is open at its start and closed at its end, so frames 0.4 to 0.5 and 0.5 to 0.6
  // report an event at 0.5 once.
  for (const auto& e : state_->events)
    if (e.time > before && e.time <= time_ && onEvent) onEvent(e.name);
  if (time_ >= state_->duration) {
    if (state_->loop) {
      // Keeping the remainder stops loops from drifting: 1.25 s in a 1 s clip goes on at 0.25.
      time_ = std::fmod(time_, state_->duration);
    } else if (!state_->next.empty()) {
      const AnimState* next = controller->Find(state_->next);
      if (next) {
        Enter(next);
        // Enter has already posed the new state at time 0.
        return;
      }
      time_ = state_->duration;
    } else {
      time_ = state_->duration;
    }
  }
  Apply();
}

void KeyframeAnimator::Apply() {
  if (!state_) return;
  // Tracks apply in list order, so a later one wins on the same property. A target path that finds
  // no object skips just that track.
  for (const auto& t : state_->tracks) {
    GameObject* o = t.target.empty() ? &gameObject() : gameObject().Find(t.target);
    if (!o) continue;
    float v = Sample(t.keys, time_);
    auto& tr = o->transform();
    switch (t.property) {
      case AnimProperty::PositionX:
        tr.EditLocalPosition().x = v;
        break;
      case AnimProperty::PositionY:
        tr.EditLocalPosition().y = v;
        break;
      case AnimProperty::Rotation: tr.SetLocalAngleZ(v); break;
      case AnimProperty::Scale:
        tr.SetLocalScale({v, v, 1});
        break;
      case AnimProperty::ScaleX:
        tr.EditLocalScale().x = v;
        break;
      case AnimProperty::ScaleY:
        tr.EditLocalScale().y = v;
        break;
      case AnimProperty::Alpha:
        if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->color.a = v;
        else if (auto* img = o->GetComponent<Image>()) img->color.a = v;
        break;
      // Values between keys are blended, so the object switches at the halfway point.
      case AnimProperty::Active: o->SetActive(v >= 0.5f); break;
    }
  }
}

}  // namespace eng
