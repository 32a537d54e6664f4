/*
 * Runs a countdown by comparing stored moments with the wall clock, so nothing is accumulated per
 * frame. Both SetTime overloads reduce their input to a target and hand it to Begin, which fixes
 * the start and arms the timer; Update then redraws text and bar through Refresh. Skip minutes
 * enter through Now alone, which is why the end, the time left and the progress all move together.
 * Hiding affects the display and the tap area, while the countdown runs on and IsDone can still
 * report its end.
 */
#include "src/care/timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/culture.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "src/core/store/saved_data.h"
#include "src/input/touchable.h"

namespace Pelkin {

void Timer::DescribeFields(eng::FieldSink& out) const {
  out.Add("started", started);
  out.Add("showing", showing);
  out.Add("skipMinutes", static_cast<int64_t>(skipMinutes));
  out.Add("matchingTimer", matchingTimer);
  out.Add("secondsLeft", SecondsLeft());
  if (const eng::TextRenderer* t = timerText.Get()) out.Add("text", std::string_view(t->text));
}

void Timer::Awake() {
  // Lifted one level, so the owner's animated picture does not scale or turn the display.
  if (eng::GameObject* parent = gameObject().parent()) gameObject().SetParent(parent->parent(), true);
}

void Timer::Start() {
  transform().SetLocalScale({1.1f, 1.1f, 1.1f});
  if (eng::TextRenderer* t = timerText.Get()) t->transform().SetLocalScale(t->transform().localScale() * 0.9f);
  auto* collider = gameObject().AddComponent<eng::BoxCollider2D>();
  collider->SetTrigger(true);
  collider->SetSize({kColliderWidth, kColliderHeight});
  // Show or Hide may have run before this collider existed, so it takes over the current flag.
  collider->SetEnabled(showing);
  myCollider = collider;
  auto* touchable = gameObject().AddComponent<Touchable>();
  touchable->type = TouchableTypes::Timer;
  touchable->handler = this;
  touchable->myCollider = collider;
}

void Timer::Update() {
  // Show and Hide do not touch the collider; it follows their flag here, at the next Update.
  if (eng::BoxCollider2D* c = myCollider.Get(); c && c->enabled() != showing) c->SetEnabled(showing);
  Refresh();
}

int64_t Timer::Now() const {
  return eng::WallClock::NowUtcMicros() + static_cast<int64_t>(skipMinutes) * 60 * kMicrosPerSecond;
}

void Timer::SetTime(const eng::DateTime& target, bool load, std::string_view key) {
  Begin(eng::WallClock::FromLocal(target), load, key);
}

void Timer::SetTime(double seconds, bool load, std::string_view key) {
  // The end is measured on the plain clock, so skip minutes already set still shorten the new
  // countdown.
  Begin(eng::WallClock::NowUtcMicros() + static_cast<int64_t>(std::llround(seconds * kMicrosPerSecond)), load, key);
}

void Timer::Begin(int64_t target, bool load, std::string_view key) {
  targetTime = target;
  started = showing = true;
  const int64_t now = eng::WallClock::NowUtcMicros();
  std::optional<eng::DateTime> stored;
  if (load) {
    if (auto text = SavedData::GetString(key, std::nullopt)) stored = eng::Culture::ParseGeneral(*text);
    if (!stored)
      eng::Log::Warning("Timer: no readable start time under \"" + std::string(key) +
                        "\"; the countdown's progress starts now");
  }
  if (stored) {
    startTime = eng::WallClock::FromLocal(*stored);
  } else {
    // The fresh start is stored even after a failed load, so that the next load can read it
    // instead of restarting the progress again.
    startTime = now;
    SavedData::SetString(key, eng::Culture::FormatGeneral(eng::WallClock::ToLocal(now)));
  }
  Refresh();
}

bool Timer::IsDone() {
  if (!started || Now() < targetTime) return false;
  // Clearing the flag makes the report a single one; Begin sets it again.
  started = false;
  return true;
}

double Timer::SecondsLeft() const { return static_cast<double>(targetTime - Now()) / kMicrosPerSecond; }

float Timer::Progress() const {
  if (targetTime <= startTime) return 0;
  // Ten minutes in all, begun two minutes ago with three skip minutes: 5 / 10 gives 0.5.
  double f = static_cast<double>(Now() - startTime) / static_cast<double>(targetTime - startTime);
  return static_cast<float>(std::clamp(f, 0.0, 1.0));
}

std::string Timer::FormatLeft(double left) {
  // A finished countdown reads 00:00 until its owner hides it, never a negative time.
  left = std::max(left, 0.0);
  int64_t minutes = static_cast<int64_t>(left / 60);
  // Rounding up keeps the display above zero until the end: 0.2 s left reads 00:01. It can also
  // yield 60, as for 59.5 s, which the carry below turns into 01:00.
  int64_t seconds = static_cast<int64_t>(std::ceil(std::fmod(left, 60.0)));
  if (seconds == 60) {
    minutes += 1;
    seconds = 0;
  }
  int64_t hours = 0;
  // Must come after the carry: 3599.5 s is first 59 min 60 s, then 60 min 0 s, and only then
  // 01:00:00. Likewise 3725.4 s is 62 min 6 s and reads 01:02:06.
  if (minutes >= 60) {
    hours = (minutes - 60) / 60 + 1;
    minutes = (minutes - 60) % 60;
  }
  char buf[64];
  if (hours > 0)
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(seconds));
  return std::string("<mspace=0.6em>") + buf;
}

void Timer::Refresh() {
  if (eng::TextRenderer* t = timerText.Get()) t->text = FormatLeft(SecondsLeft());
  // The text above is kept current even while hidden; the bar keeps its last scale while hidden or
  // when the countdown has no length.
  if (!showing || targetTime <= startTime) return;
  if (eng::GameObject* bar = progressBar.Get()) bar->transform().SetLocalScale({Progress(), 1, 1});
}

void Timer::SetRenderersShown(bool shown) {
  if (eng::TextRenderer* t = timerText.Get()) t->SetEnabled(shown);
  if (eng::GameObject* b = box.Get())
    if (auto* sr = b->GetComponent<eng::SpriteRenderer>()) sr->SetEnabled(shown);
  if (eng::GameObject* bar = progressBar.Get())
    if (eng::GameObject* holder = bar->parent()) holder->SetActive(shown);
}

void Timer::Show() {
  showing = true;
  SetRenderersShown(true);
}

void Timer::Hide() {
  showing = false;
  SetRenderersShown(false);
}

}  // namespace Pelkin
