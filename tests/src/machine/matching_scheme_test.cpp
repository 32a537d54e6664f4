// The authored combination table as a progression: walked as a graph from what a new player can
// get without the machine, every kind is reachable and no row needs a kind only it makes; the
// loader's handling of bad rows; TryMatch ignores the order of the pair.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "src/machine/matching_options.h"
#include "src/machine/matching_scheme.h"

namespace Pelkin {
namespace {

using K = AnimalTypes;

// Without the machine: the first cat egg, the coin and video eggs of the shop and its free claims.
const std::set<K> kWithoutMachine = {K::cat,   K::puppy, K::bunny,    K::panda,  K::bear,
                                     K::boar,  K::cow,   K::elephant, K::horse,  K::deer,
                                     K::zebra, K::sheep, K::unicorn,  K::dragon, K::unicat};

// Kinds reachable from kWithoutMachine through the rows, leaving out row `skip` (-1: none).
std::set<K> Reachable(const std::vector<AnimalCombination>& rows, int skip) {
  std::set<K> owned = kWithoutMachine;
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t i = 0; i < rows.size(); ++i) {
      const AnimalCombination& r = rows[i];
      if (static_cast<int>(i) == skip || owned.count(r.resultType)) continue;
      if (owned.count(r.type1) && owned.count(r.type2)) grew = owned.insert(r.resultType).second || grew;
    }
  }
  return owned;
}

TEST(MatchingSchemeTable, EveryKindIsReachableAndNoRowNeedsWhatOnlyItMakes) {
  const std::string root = eng::Assets::Root();
  eng::Assets::SetRoot(PELKIN_SOURCE_ASSETS);
  const std::vector<AnimalCombination> rows = MatchingScheme::LoadTable();
  eng::Assets::SetRoot(root);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(Reachable(rows, -1).size(), 18u) << "all eighteen kinds";
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    const std::set<K> without = Reachable(rows, static_cast<int>(i));
    EXPECT_TRUE(without.count(rows[i].type1) && without.count(rows[i].type2))
        << "a partner exists only through this row";
  }
  // The machine makes the eight kinds it lists; three of them come from nowhere else.
  std::set<K> made;
  for (const auto& r : rows) made.insert(r.resultType);
  for (int o = 0; o < kMatchingOptionsCount; ++o) {
    const auto kind = AnimalTypeFromName([o] {
      constexpr const char* names[] = {"cheetah", "deer", "dragon", "hamster", "platypus", "sheep", "unicorn", "zebra"};
      return names[o];
    }());
    ASSERT_TRUE(kind);
    EXPECT_TRUE(made.count(*kind)) << AnimalTypeName(*kind);
  }
  for (K only : {K::cheetah, K::platypus, K::hamster}) EXPECT_FALSE(kWithoutMachine.count(only));
}

TEST(MatchingSchemeTable, BadRowsAreSkippedWithALogLineAndAMalformedFileGivesNoRows) {
  eng::Log::ClearHistory();
  const auto rows = MatchingScheme::ParseTable(
      R"({"rows": [{"type1": "cat", "type2": "puppy", "resultType": "hamster"},
                   {"type1": "cat", "type2": "griffin", "resultType": "hamster"},
                   {"type1": "cat", "type2": "cat", "resultType": "hamster"},
                   {"type1": "cat", "type2": "puppy", "resultType": "cat"}, 7]})",
      "test");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(eng::Log::Count("Combination table 'test': row"), 4u);
  EXPECT_TRUE(MatchingScheme::ParseTable("{\"rows\": ", "cut").empty());
  EXPECT_TRUE(eng::Log::Contains("Combination table 'cut' is malformed"));
}

TEST(MatchingSchemeTable, TryMatchTakesTheFirstRowHoldingBothKindsInEitherOrder) {
  const auto rows = MatchingScheme::ParseTable(
      R"({"rows": [{"type1": "cat", "type2": "puppy", "resultType": "hamster"},
                   {"type1": "puppy", "type2": "cat", "resultType": "cheetah"}]})",
      "test");
  EXPECT_EQ(MatchingScheme::Match(rows, K::cat, K::puppy), K::hamster);
  EXPECT_EQ(MatchingScheme::Match(rows, K::puppy, K::cat), K::hamster);
  EXPECT_EQ(MatchingScheme::Match(rows, K::cat, K::cow), K::None);
  EXPECT_EQ(MatchingScheme::Match(rows, K::cat, K::cat), K::None) << "a kind with itself makes nothing";
}

}  // namespace
}  // namespace Pelkin
