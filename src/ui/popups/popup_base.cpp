/*
 * A small state machine runs the panel: Show and Hide set the state, and Update carries it out,
 * growing the scale a step per frame or switching the object off.
 */
#include "src/ui/popups/popup_base.h"

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"

namespace Pelkin {

void PopupBase::DescribeFields(eng::FieldSink& out) const {
  out.Add("state", static_cast<int>(state));
  out.Add("scale", scale);
}

void PopupBase::Start() {
  state = defaultState;
  if (state == PopupState::BeginShow)
    Show();
  else if (state == PopupState::BeginHide)
    Hide();
}

void PopupBase::Show() {
  scale = 0;
  velocity = 0;
  state = PopupState::BeginShow;
  // One step is taken and applied before activation, so the object does not come up at the scale
  // left from its last showing.
  StepScale(1);
  ApplyScale();
  gameObject().SetActive(true);
}

void PopupBase::Hide() { state = PopupState::BeginHide; }

void PopupBase::StepScale(float target) { scale = eng::SmoothDamp(scale, target, velocity, smoothTime); }

void PopupBase::ApplyScale() { transform().EditLocalScale() = {scale, scale, scale}; }

void PopupBase::Update() {
  switch (state) {
    case PopupState::BeginHide:
      state = PopupState::Inactive;
      gameObject().SetActive(false);
      break;
    case PopupState::BeginShow:
      StepScale(1);
      // Damping only approaches 1, so the last thousandth is snapped to end the growth.
      if (scale >= 0.999f) {
        scale = 1;
        state = PopupState::Active;
      }
      ApplyScale();
      break;
    default:
      break;
  }
}

}  // namespace Pelkin
