#pragma once
// One event report handed to the partner layer (MyAdsManager::ReportData).
#include <string>

namespace Pelkin {

struct PartnerReport {
  std::string label;
  std::string text1, text2, text3, text4;
};

}  // namespace Pelkin
