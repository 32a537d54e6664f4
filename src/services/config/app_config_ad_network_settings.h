#pragma once
// Settings of one configured ad network; the meaning of the keys depends on the network.
#include <string>

namespace Pelkin {

struct AppConfigAdNetworkSettings {
  bool enabled = false;
  std::string key1;
  std::string key2;
  std::string key3;
  int test_mode = 0;

  template <class V>
  void Visit(V& v) {
    v.Field("enabled", enabled);
    v.Field("key1", key1);
    v.Field("key2", key2);
    v.Field("key3", key3);
    v.Field("test_mode", test_mode);
  }
};

}  // namespace Pelkin
