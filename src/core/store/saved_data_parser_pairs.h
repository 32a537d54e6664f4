#pragma once
// The whole store file, as the JSON reader sees it: {"pairs":[{"k":...,"v":...},...]}.
#include <vector>

#include "src/core/store/saved_data_parser_pair.h"

namespace Pelkin {

struct SavedDataParserPairs {
  std::vector<SavedDataParserPair> pairs;

  template <class V>
  void Visit(V& vis) {
    vis.List("pairs", pairs);
  }
};

}  // namespace Pelkin
