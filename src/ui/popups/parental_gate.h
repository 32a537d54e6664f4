#pragma once
// The grown-ups' check before anything leaves the game (web pages: about, featured, the video
// channel, any address the partner layer opens). It asks the sum of a three-digit and a two-digit
// number, and the answer is typed on a keypad: the page opens once the three digits typed are the
// sum. A wrong answer locks the keys for kWrongPauseSeconds (then the same question can be typed
// again); after kMaxTries wrong answers, the close button or the back key the gate closes and
// nothing opens. A child tapping at random gets through at most about once in 300 gates; a parent
// needs three taps.
//
// One at a time, on a root object "ParentalGate" with its own canvas over everything (it survives
// scene loads). Its controls: "Panel/Question", "Panel/Entry" (three "Slot0".."Slot2", each with
// its "Digit"), "Panel/Message", "Panel/Keypad" with "Key0" to "Key9" and "KeyDelete" (takes back
// the last digit), "Panel/Close".
#include <array>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace Pelkin {

class ParentalGate : public eng::Component {
 public:
  static constexpr int kSortingOrder = 1500;  // over the partner's screens
  static constexpr int kDigits = 3;           // every answer has three digits
  static constexpr float kWrongPauseSeconds = 5;
  static constexpr int kMaxTries = 3;

  int first = 0, second = 0;  // the question: first + second
  std::string typed;          // the digits typed so far
  int wrongAnswers = 0;
  float pauseLeft = 0;  // seconds the keys stay locked after a wrong answer

  int answer() const { return first + second; }
  bool paused() const { return pauseLeft > 0; }

  const char* TypeName() const override { return "ParentalGate"; }
  void DescribeFields(eng::FieldSink& out) const override;
  void Update() override;
  void OnDestroy() override;

  // Shows the gate; `onPassed` runs once if the right answer is typed. `what` names the way out
  // in log lines. While a gate is up, another request replaces it (the first opens nothing).
  static void Ask(std::string what, std::function<void()> onPassed);
  // Opens a web address in the system browser once a grown-up passes the gate.
  static void OpenUrl(const std::string& url, std::string what);

  // The gate that is up, or null.
  static ParentalGate* Find();
  static void ResetForTests();

  // The keys (their buttons call these); ignored while the keys are locked.
  void PressDigit(int digit);
  void DeleteDigit();
  // Closed without an answer: nothing opens.
  void Close();

 private:
  void Build();
  void BuildKeypad(eng::GameObject* panel);
  void CheckAnswer();
  void SetKeysLocked(bool locked);
  void Refresh();
  void Finish(bool passed);

  std::string what_;
  std::function<void()> onPassed_;
  std::array<eng::Ref<eng::Text>, kDigits> digits_;
  eng::Ref<eng::Text> message_;
  std::array<eng::Ref<eng::Button>, 11> keys_;  // Key0..Key9, KeyDelete
  static inline eng::Ref<ParentalGate> instance_;
};

}  // namespace Pelkin
