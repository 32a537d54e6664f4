/*
 * Pushes a clamped value into a fill image and a percentage label, and raises its signals only on
 * a change.
 */
#include "engine/ui/progress_bar.h"

#include <cmath>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng {

void ProgressBar::DescribeFields(FieldSink& out) const {
  out.Add("value", value_);
  out.Add("done", done_);
}

void ProgressBar::SetValue(float v) {
  v = Clamp01(v);
  if (v == value_) return;
  value_ = v;
  Refresh();
  onValueChanged.Invoke(value_);
  if (value_ >= 1 && !done_) {
    // Set before the signal, so a listener that calls SetValue again cannot raise onDone twice.
    done_ = true;
    onDone.Invoke();
  }
}

void ProgressBar::Refresh() {
  if (Image* f = fill.Get()) {
    f->fillMethod = Image::FillMethod::Horizontal;
    f->fillAmount = value_;
  }
  if (Text* t = label.Get()) t->text = std::to_string(std::lround(value_ * 100.0f)) + "%";
}

}  // namespace eng
