/*
 * Puts the player into at most one variant of one A/B test and keeps the outcome in the saved
 * data. Init must run first: on a first run it only marks the assignment as pending, otherwise it
 * restores the stored values. Tick then waits for the loaded configuration and calls AssignTest,
 * which leaves the pending state whatever the outcome, so the draw is made once.
 */
#include "src/services/config/ab_testing.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "src/core/store/saved_data.h"
#include "src/services/config/app_config.h"

namespace Pelkin {

void ABTesting::Init() {
  test_id = 0;
  variant_id = 0;
  variant_parameters.clear();
  if (SavedData::first_run) {
    state = STATE_INITIALIZING;
    return;
  }
  test_id = SavedData::GetInt("ab_test_id", 0);
  // 0 stands for no stored test, so a real test needs a non-zero id to be found again on the next
  // run.
  if (test_id == 0) {
    state = STATE_DISABLED;
    return;
  }
  state = STATE_ENABLED;
  variant_id = SavedData::GetInt("ab_test_variant_id", 0);
  variant_parameters = SavedData::GetString("ab_test_variant_parameters", std::string()).value_or(std::string());
}

void ABTesting::Tick() {
  if (state == STATE_INITIALIZING && AppConfig::state == AppConfig::STATE_LOADED) AssignTest();
}

bool ABTesting::CountryEnabled(const std::string& enabled_countries, const std::string& country) {
  if (enabled_countries.empty() || enabled_countries == "ALL") return true;
  std::string_view rest = enabled_countries;
  while (true) {
    size_t cut = rest.find(';');
    // Codes are compared whole and case-sensitively. With "US;DE" and country "DE", the first pass
    // compares "US" and drops three characters, the second matches. At the last code cut is npos,
    // and substr takes all that is left.
    if (rest.substr(0, cut) == country) return true;
    if (cut == std::string_view::npos) return false;
    rest.remove_prefix(cut + 1);
  }
}

int ABTesting::PickTest(const AppConfigABTests& tests, double draw) {
  double sum = 0;
  for (size_t i = 0; i < tests.tests.size(); ++i) {
    sum += tests.tests[i].percentage;
    // With shares 0.2 and 0.3, a draw of 0.1 gives index 0, 0.35 gives 1 (0.5 > 0.35), and 0.7
    // exceeds both sums and gives -1, so that player joins no test.
    if (sum > draw) return static_cast<int>(i);
  }
  return -1;
}

void ABTesting::AssignTest() {
  const AppConfigABTests& ab = AppConfig::settings.ab_tests;
  // Set before the checks, so that each early return leaves testing off and Tick does not draw
  // again.
  state = STATE_DISABLED;
  if (ab.tests.empty()) return;
  if (!CountryEnabled(ab.enabled_countries, AppConfig::info.country)) return;
  int pick = PickTest(ab, eng::Random::Value01());
  if (pick < 0) return;
  const AppConfigABTest& test = ab.tests[static_cast<size_t>(pick)];
  // A test without variants has nothing to assign.
  if (test.variants.empty()) return;
  const int last = static_cast<int>(test.variants.size()) - 1;
  const AppConfigABTestVariant& variant = test.variants[static_cast<size_t>(eng::Random::RangeInt(0, last))];

  test_id = test.test_id;
  variant_id = variant.variant_id;
  variant_parameters = variant.parameters;
  SavedData::SetInt("ab_test_id", test_id);
  SavedData::SetInt("ab_test_variant_id", variant_id);
  SavedData::SetString("ab_test_variant_parameters", variant_parameters);
  state = STATE_ENABLED;
  eng::Log::Info("ABTesting selected test: " + std::to_string(test_id) + ", variant: " + std::to_string(variant_id));
}

void ABTesting::ResetForTests() {
  state = STATE_DISABLED;
  test_id = 0;
  variant_id = 0;
  variant_parameters.clear();
}

}  // namespace Pelkin
