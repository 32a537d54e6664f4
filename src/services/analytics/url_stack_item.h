#pragma once
// An analytics hit waiting for the remote configuration (its tracking id and version are still
// placeholders in the address).
#include <string>

namespace Pelkin {

struct URLStackItem {
  std::string url;
  double time = 0;  // milliseconds spent waiting
};

}  // namespace Pelkin
