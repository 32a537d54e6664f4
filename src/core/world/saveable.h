#pragma once
// Stores its object's position under `key` once a second, whether it moved or not.
#include <string>

#include "engine/core/component.h"

namespace Pelkin {

class Saveable : public eng::Component {
 public:
  const char* TypeName() const override { return "Saveable"; }
  void DescribeFields(eng::FieldSink& out) const override { out.Add("key", key); }

  std::string key;
  float timer = 0;  // seconds since the last write

  void Update() override;
};

}  // namespace Pelkin
