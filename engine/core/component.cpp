/*
 * Keeps a component's own flags and routine list, and tells Lifecycle whenever a change affects
 * which passes it takes part in.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner only the flag changes.
  if (owner_) Lifecycle::RefreshComponent(*this);
}

void Component::StartRoutine(std::function<bool()> step) {
  if (!step) return;
  routines_.push_back(std::move(step));
  // Announced on the first routine only; StopAllRoutines leaves the flag set, so later routines do
  // not join twice.
  if (!hadRoutines_) {
    hadRoutines_ = true;
    Lifecycle::JoinedRoutines(*this);
  }
}

void Component::LeavePhase(unsigned bit) {
  // Nothing here sets a bit again, which makes leaving a phase permanent.
  phases_ &= ~bit;
  Lifecycle::PhasesChanged();
}

void Component::StopUpdates() { LeavePhase(Lifecycle::Bit(Lifecycle::Phase::Update)); }

// Reached only by components that do not override the hook.
void Component::FixedUpdate() { LeavePhase(Lifecycle::Bit(Lifecycle::Phase::FixedUpdate)); }
void Component::Update() { LeavePhase(Lifecycle::Bit(Lifecycle::Phase::Update)); }
void Component::LateUpdate() { LeavePhase(Lifecycle::Bit(Lifecycle::Phase::LateUpdate)); }
void Component::OnBeforeRender() { LeavePhase(Lifecycle::Bit(Lifecycle::Phase::BeforeRender)); }

}  // namespace eng
