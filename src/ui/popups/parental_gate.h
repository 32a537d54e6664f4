#pragma once
// The grown-ups' check before anything leaves the game (web pages: about, featured, the video
// channel, any address the partner layer opens). It asks the sum of two two-digit numbers and offers
// four answers in random order; only the right one lets the way out happen. A wrong answer, the
// close button or the back key close it and nothing opens.
//
// One at a time, on a root object "ParentalGate" with its own canvas over everything (it survives
// scene loads). Its controls: "Panel/Question", "Panel/AnswerRight" (the right sum),
// "Panel/AnswerWrong1" to "Panel/AnswerWrong3", "Panel/Close". The answers' positions are drawn,
// so a child who taps the same place every time does not get through.
#include <array>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Pelkin {

class ParentalGate : public eng::Component {
 public:
  static constexpr int kSortingOrder = 1500;  // over the partner's screens
  static constexpr int kAnswers = 4;

  int first = 0, second = 0;          // the question: first + second
  std::array<int, kAnswers> answers{};  // as placed, left to right
  int rightIndex = 0;                 // where the right sum is among answers

  const char* TypeName() const override { return "ParentalGate"; }
  void DescribeFields(eng::FieldSink& out) const override;
  void OnDestroy() override;

  // Shows the gate; `onPassed` runs once if the right answer is chosen. `what` names the way out
  // in log lines. While a gate is up, another request replaces it (the first opens nothing).
  static void Ask(std::string what, std::function<void()> onPassed);
  // Opens a web address in the system browser once a grown-up passes the gate.
  static void OpenUrl(const std::string& url, std::string what);

  // The gate that is up, or null.
  static ParentalGate* Find();
  static void ResetForTests();

  // The answer at `index` was chosen (the answer buttons call it).
  void Choose(int index);
  // Closed without an answer: nothing opens.
  void Close();

 private:
  void Build();
  void Finish(bool passed);

  std::string what_;
  std::function<void()> onPassed_;
  static inline eng::Ref<ParentalGate> instance_;
};

}  // namespace Pelkin
