#pragma once
// Commands for the partner's SDK. "911" opens the About page and "902" the featured page, at the
// addresses of PartnerSettings, in the system browser once a grown-up passes the parental gate;
// other commands are only logged and kept.
#include <string>
#include <string_view>
#include <vector>

#include "src/partner/sdk_call.h"

namespace Pelkin {

class PartnerSdkBridge {
 public:
  static constexpr std::string_view kAboutCommand = "911";
  static constexpr std::string_view kFeaturedCommand = "902";

  // Logs "CallSdk: <command>" and keeps the call.
  static void CallSdk(std::string_view command, const std::vector<std::string>& args);

  // The calls so far, oldest first (the last kMaxCalls).
  static const std::vector<SdkCall>& Calls();
  static constexpr size_t kMaxCalls = 4096;

  static void ResetForTests();
};

}  // namespace Pelkin
