#pragma once
// The grow-in and hide behaviour of the machine's small panels (the matching hint and the scheme).
// Show() grows the object from nothing to full size; Hide() deactivates it on the next frame.
// Subclasses may replace the per-frame behaviour.
#include "engine/core/component.h"
#include "src/ui/popups/popup_state.h"

namespace Pelkin {

class PopupBase : public eng::Component {
 public:
  void DescribeFields(eng::FieldSink& out) const override;

  PopupState defaultState = PopupState::BeginHide;
  PopupState state = PopupState::Inactive;
  float smoothTime = 0.1f;  // seconds
  float scale = 0, velocity = 0;

  void Show();
  virtual void Hide();
  virtual void Init() {}

  void Start() override;
  void Update() override;

 protected:
  void ApplyScale();
  // One smoothing step of `scale` towards `target`.
  void StepScale(float target);
};

}  // namespace Pelkin
