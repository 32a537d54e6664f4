/*
 * Records SDK commands in a bounded list and sends the two page commands through the parental gate
 * with an address from the settings.
 */
#include "src/partner/partner_sdk_bridge.h"

#include "engine/core/log.h"
#include "src/partner/partner_settings.h"
#include "src/ui/popups/parental_gate.h"

namespace Pelkin {
namespace {
std::vector<SdkCall> g_calls;

void Open(const std::string& url, std::string_view what) {
  if (url.empty()) {
    eng::Log::Warning("CallSdk: no address is set for the " + std::string(what) + " page");
    return;
  }
  ParentalGate::OpenUrl(url, "the " + std::string(what) + " page");
}
}  // namespace

void PartnerSdkBridge::CallSdk(std::string_view command, const std::vector<std::string>& args) {
  eng::Log::Info("CallSdk: " + std::string(command));
  // A full list drops its oldest quarter at once: of 4096 calls 1024 go, so the remaining entries
  // are shifted once per 1024 calls, not on each.
  if (g_calls.size() >= kMaxCalls) g_calls.erase(g_calls.begin(), g_calls.begin() + kMaxCalls / 4);
  g_calls.push_back({std::string(command), args});
  if (command == kAboutCommand)
    Open(PartnerSettings::Get().aboutUrl, "About");
  else if (command == kFeaturedCommand)
    Open(PartnerSettings::Get().featuredUrl, "featured");
}

const std::vector<SdkCall>& PartnerSdkBridge::Calls() { return g_calls; }

void PartnerSdkBridge::ResetForTests() { g_calls.clear(); }

}  // namespace Pelkin
