#pragma once
// A bar that shows a value from 0 to 1 as a horizontal fill and as a percentage text ("42%",
// rounded to the nearest whole percent). onDone is raised once, the first time the value reaches 1.
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/signal.h"
#include "engine/ui/text.h"

namespace eng {

class ProgressBar : public Component {
 public:
  const char* TypeName() const override { return "ProgressBar"; }
  void DescribeFields(FieldSink& out) const override;
  void Awake() override { Refresh(); }

  Ref<Image> fill;   // fillAmount follows the value (set to a horizontal fill)
  Ref<Text> label;   // shows the percentage; optional
  Signal<float> onValueChanged;
  Signal<> onDone;

  float value() const { return value_; }
  bool done() const { return done_; }
  // Clamps to 0..1; on a change updates the visuals and raises onValueChanged, then onDone if the
  // value reached 1 for the first time.
  void SetValue(float v);
  // Applies the value to the fill and the text.
  void Refresh();

 private:
  float value_ = 0;
  bool done_ = false;
};

}  // namespace eng
