#pragma once
// The kinds the matching machine produces (the results of assets/machine/combinations.json; the
// table's test checks that each has a row). Cheetah, hamster and platypus come from nowhere else.
namespace Pelkin {

enum class MatchingOptions {
  cheetah = 0,
  deer = 1,
  dragon = 2,
  hamster = 3,
  platypus = 4,
  sheep = 5,
  unicorn = 6,
  zebra = 7
};
inline constexpr int kMatchingOptionsCount = 8;

}  // namespace Pelkin
