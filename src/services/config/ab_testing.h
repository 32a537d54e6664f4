#pragma once
// A/B test assignment. On the first run the player may be put into one variant of a test listed in
// the remote configuration; the choice is stored and travels with every analytics hit. Later runs
// read it back. Static; Init once after the store, Tick every frame.
#include <string>

#include "src/services/config/app_config_ab_tests.h"

namespace Pelkin {

class ABTesting {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_INITIALIZING = 1;
  static constexpr int STATE_ENABLED = 2;

  static inline int state = STATE_DISABLED;
  static inline int test_id = 0;
  static inline int variant_id = 0;
  static inline std::string variant_parameters;

  // First run: STATE_INITIALIZING until the configuration arrives. Otherwise the stored outcome:
  // STATE_ENABLED with the stored test, or STATE_DISABLED.
  static void Init();
  // Assigns once the configuration is loaded, if still initialising.
  static void Tick();
  // Chooses a test from AppConfig (country filter, then one uniform draw against the running sum
  // of the tests' shares) and a variant uniformly; stores and logs the choice, or disables.
  static void AssignTest();

  // The test whose running sum of percentages first exceeds draw (in [0, 1)), or -1 for none.
  static int PickTest(const AppConfigABTests& tests, double draw);
  // Whether `country` may take part under the ";"-separated list (empty or "ALL": everyone).
  static bool CountryEnabled(const std::string& enabled_countries, const std::string& country);

  static void ResetForTests();
};

}  // namespace Pelkin
