#pragma once
// The maker's services played by a loopback server: a good configuration document, the settings
// file that points the game at the server, and frames stepped in step with the HTTP worker.
#include <functional>
#include <string>
#include <vector>

#include "tests/harness/game_harness.h"

namespace Pelkin::test {

// A configuration document: "info.bundle_id" = bundleId, "production_app_id" = "pp-" + bundleId,
// country "DE", analytics id "UA-TEST" sampled for everyone, and, when abTest, one A/B test
// (id 7, every player) with one variant (id 3, parameters "colour=blue").
std::string ConfigDocument(const std::string& bundleId, bool abTest);

// Writes the data folder's services settings: the configuration hosts in order and the
// analytics endpoint.
void WriteServicesSettings(GameHarness& game, const std::vector<std::string>& hosts, const std::string& endpoint);

// Steps frames (with a short real pause each, so the worker keeps up) until done holds; false when
// maxGameSeconds of frames or 30 s of real time have passed.
bool RunUntilServed(GameHarness& game, const std::function<bool()>& done, double maxGameSeconds = 100);

}  // namespace Pelkin::test
