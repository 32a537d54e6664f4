#pragma once
// One variant of an A/B test; its parameters are stored but nothing interprets them.
#include <string>

namespace Pelkin {

struct AppConfigABTestVariant {
  int variant_id = 0;
  std::string parameters;

  template <class V>
  void Visit(V& v) {
    v.Field("variant_id", variant_id);
    v.Field("parameters", parameters);
  }
};

}  // namespace Pelkin
