#pragma once
// The A/B tests on offer and the countries they run in.
#include <string>
#include <vector>

#include "src/services/config/app_config_ab_test.h"

namespace Pelkin {

struct AppConfigABTests {
  // Country codes separated by ";", or "ALL"; empty means no filter.
  std::string enabled_countries;
  std::vector<AppConfigABTest> tests;

  template <class V>
  void Visit(V& v) {
    v.Field("enabled_countries", enabled_countries);
    v.List("tests", tests);
  }
};

}  // namespace Pelkin
