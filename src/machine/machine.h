#pragma once
// The matching machine. For now it holds what its countdown's tap and the skip popup read: whether
// a match is running and its countdown display. The pods, the matching run and its animations
// come with the matching machine itself.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Pelkin {

class Timer;

class Machine : public eng::Component {
 public:
  const char* TypeName() const override { return "Machine"; }
  void DescribeFields(eng::FieldSink& out) const override;

  bool working = false;     // a match is running
  eng::Ref<Timer> timer;    // the countdown display of a run
};

}  // namespace Pelkin
