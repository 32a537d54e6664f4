#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) Lifecycle::RefreshComponent(*this);
}

void Component::StartRoutine(std::function<bool()> step) {
  if (step) routines_.push_back(std::move(step));
}

}  // namespace eng
