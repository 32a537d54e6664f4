#pragma once
// One A/B test: the share of players it takes and its variants.
#include <vector>

#include "src/services/config/app_config_ab_test_variant.h"

namespace Pelkin {

struct AppConfigABTest {
  int test_id = 0;
  double percentage = 0;  // share of players, 0 to 1
  std::vector<AppConfigABTestVariant> variants;

  template <class V>
  void Visit(V& v) {
    v.Field("test_id", test_id);
    v.Field("percentage", percentage);
    v.List("variants", variants);
  }
};

}  // namespace Pelkin
