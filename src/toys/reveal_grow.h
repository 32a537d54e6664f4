#pragma once
// A toy just out of its gift box grows from almost nothing to its size in half a second, with a
// small overshoot, then removes itself. It works on the toy's depth scale (ScaleByZ of its
// visuals), so the toy's own body and seat never change size.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Pelkin {

class ScaleByZ;

class RevealGrow : public eng::Component {
 public:
  const char* TypeName() const override { return "RevealGrow"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kDuration = 0.5f;  // seconds
  static constexpr float kFrom = 0.05f;     // of the full size: never a zero-sized touch area

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  eng::Ref<ScaleByZ> scale_;
  float full_ = 1;
  float time_ = 0;
};

}  // namespace Pelkin
