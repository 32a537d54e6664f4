#pragma once
// The outcome of one HTTP GET, handed back on the main thread.
#include <string>

namespace eng {

struct HttpResult {
  bool ok = false;     // a 2xx answer received in full, within the size and time caps
  long status = 0;     // the final HTTP status (0 when no answer came)
  std::string body;    // the answer's body; empty unless ok
  std::string error;   // why it failed, for log lines; empty when ok
};

}  // namespace eng
