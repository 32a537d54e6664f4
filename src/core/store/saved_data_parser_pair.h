#pragma once
// One key/value pair of the store file, as the JSON reader sees it.
#include <string>

namespace Pelkin {

struct SavedDataParserPair {
  std::string k;
  std::string v;

  template <class V>
  void Visit(V& vis) {
    vis.Field("k", k);
    vis.Field("v", v);
  }
};

}  // namespace Pelkin
