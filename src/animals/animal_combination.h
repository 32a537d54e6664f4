#pragma once
// One row of the matching table: two kinds that together give a third. `name` is a label for
// whoever edits the table; nothing reads it.
#include <string>

#include "src/animals/animal_types.h"

namespace Pelkin {

struct AnimalCombination {
  std::string name;
  AnimalTypes resultType = AnimalTypes::None;
  AnimalTypes type1 = AnimalTypes::None;
  AnimalTypes type2 = AnimalTypes::None;

  // Kinds are read and written as their integers.
  template <class V>
  void Visit(V& v) {
    int r = static_cast<int>(resultType), a = static_cast<int>(type1), b = static_cast<int>(type2);
    v.Field("name", name);
    v.Field("resultType", r);
    v.Field("type1", a);
    v.Field("type2", b);
    resultType = static_cast<AnimalTypes>(r);
    type1 = static_cast<AnimalTypes>(a);
    type2 = static_cast<AnimalTypes>(b);
  }
};

}  // namespace Pelkin
