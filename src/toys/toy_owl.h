#pragma once
// The owl: a plain loose body (ToyLooseBody) thrown like the ball, silently and without drawing
// any animal. Its material comes back when it is let go; its speed is not limited.
#include "src/toys/toy_loose_body.h"

namespace Pelkin {

class ToyOwl : public ToyLooseBody {
 public:
  const char* TypeName() const override { return "ToyOwl"; }
  ToyOwl() { keepsInterest = true; }
};

}  // namespace Pelkin
