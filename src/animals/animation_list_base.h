#pragma once
// The animation references of one kind of animated object; builds that object's controller.
#include <memory>

#include "engine/core/component.h"
#include "src/animals/skeleton_animations_controller.h"

namespace Pelkin {

class AnimationListBase : public eng::Component {
 public:
  ~AnimationListBase() override;
  // The controller Init built (this component owns it); null before.
  std::unique_ptr<SkeletonAnimationsController> actions;

  // Builds the controller, registers the references and returns it; the base builds nothing.
  virtual SkeletonAnimationsController* Init() { return nullptr; }
};

}  // namespace Pelkin
