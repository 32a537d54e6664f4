#pragma once
// Removes its object once `time` seconds have passed after DestroyIn(time); nothing before that.
#include "engine/core/component.h"

namespace Pelkin {

class DestroyTimer : public eng::Component {
 public:
  const char* TypeName() const override { return "DestroyTimer"; }
  void DescribeFields(eng::FieldSink& out) const override;
  void Update() override;

  float time = 0;
  float timer = 0;
  bool begin = false;

  void DestroyIn(float seconds);
};

}  // namespace Pelkin
