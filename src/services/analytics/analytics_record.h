#pragma once
// One page view or event the game asked the analytics client to track, kept in memory so tests
// and the state dump can read what was tracked whether or not it could be sent.
#include <string>

namespace Pelkin {

struct AnalyticsRecord {
  std::string type;  // "screenview" or "event"
  std::string page;  // page views
  std::string category, action, label;  // events
  int value = 0;     // events; INT_MIN for none
};

}  // namespace Pelkin
