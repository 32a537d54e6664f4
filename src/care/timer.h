#pragma once
// A real-time countdown shown in the room above an egg, a bed seat or the matching machine. It
// counts towards a wall-clock moment, so it keeps running while the game is closed; its owner
// restores it from the stored target and start texts. Skip minutes shorten it by whole minutes.
//
// Times are microseconds since 1970-01-01 00:00:00 UTC (the wall clock's unit); stored start texts
// are local date-times in the device culture's general format.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/wall_clock.h"

namespace eng {
class BoxCollider2D;
class GameObject;
class TextRenderer;
}  // namespace eng

namespace Pelkin {

class Timer : public eng::Component {
 public:
  const char* TypeName() const override { return "Timer"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr int64_t kMicrosPerSecond = 1000000;
  static constexpr float kColliderWidth = 1.25f, kColliderHeight = 0.8f;  // world units

  eng::Ref<eng::TextRenderer> timerText;  // the time left
  eng::Ref<eng::GameObject> box;          // background, drawn by a SpriteRenderer
  eng::Ref<eng::GameObject> progressBar;  // x scale = fraction done; its parent holds the whole bar

  int64_t targetTime = 0;  // when the countdown ends
  int64_t startTime = 0;   // when it started
  bool started = false;    // from SetTime until IsDone has reported the end once
  bool showing = false;
  int skipMinutes = 0;     // granted minutes: the countdown compares against now + skipMinutes
  bool matchingTimer = false;  // the matching machine's timer (a tap offers to skip the wait)
  eng::Ref<eng::BoxCollider2D> myCollider;  // made at start; taps reach the timer through it

  // Counts towards the local date-time `target`. With `load` the start is read back from the text
  // stored under `key`; otherwise the start is now and is stored there.
  void SetTime(const eng::DateTime& target, bool load, std::string_view key);
  // The same, ending `seconds` from now.
  void SetTime(double seconds, bool load, std::string_view key);
  void SetSkipMinutes(int minutes) { skipMinutes = minutes; }
  // True exactly once per SetTime: at the first call at or after the (shortened) end.
  bool IsDone();
  void Show();
  void Hide();

  // The display text, "<mspace=0.6em>" then [hh:]mm:ss, for `left` seconds.
  static std::string FormatLeft(double left);
  // Seconds left, skip minutes counted.
  double SecondsLeft() const;
  // The fraction of the countdown done, 0..1 (0 while the countdown has no length).
  float Progress() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int64_t Now() const;  // the wall clock plus the skip minutes
  void Begin(int64_t target, bool load, std::string_view key);
  void Refresh();
  void SetRenderersShown(bool shown);
};

}  // namespace Pelkin
