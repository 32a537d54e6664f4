#pragma once
// One command handed to the partner's SDK (PartnerSdkBridge::CallSdk).
#include <string>
#include <vector>

namespace Pelkin {

struct SdkCall {
  std::string command;
  std::vector<std::string> args;
};

}  // namespace Pelkin
