/*
 * Builds towers with the row generator alone, without a scene, and checks the rules of their
 * layout. Climb asks for the opening rows, then for one row at a time, and copies the cells out at
 * once because the generator reuses a small ring of rows. The tests seed the random generator
 * first, so a run can be repeated, and then walk through the copies or, in the last test, the ring
 * itself.
 */
#include "src/minigames/jumper/jumper_row_generator.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace Pelkin {
namespace {

using Gen = JumperRowGenerator;

// Every generated row with its cells copied out as it was made.
struct Tower {
  // Runs parallel to cells: the same index gives a row's data and its seven cells.
  std::vector<Gen::Row> rows;
  std::vector<std::array<JumperCell, Gen::kGridWidth>> cells;
};

Tower Climb(Gen& gen, int rows) {
  Tower t;
  // Must run right after a row is made; a later row takes over the same ring row and overwrites
  // its cells.
  auto keep = [&](const Gen::Row& r) {
    t.rows.push_back(r);
    std::array<JumperCell, Gen::kGridWidth> c;
    for (int i = 0; i < Gen::kGridWidth; ++i) c[i] = gen.At(r.ringRow, i);
    t.cells.push_back(c);
  };
  // The opening rows come as a batch and count towards the total: a grid height of 10 gives 10 - 4
  // = 6 of them.
  for (const auto& r : gen.Begin()) keep(r);
  while (static_cast<int>(t.rows.size()) < rows) {
    keep(gen.Generate());
    // With a grid height of 10 the shift comes once gridIndex passes 30. The tests go by
    // totalIndex, which runs on across shifts.
    if (gen.gridIndex() > 3 * gen.settings().gridHeight) gen.Shift();  // the world shift, as the climb makes it
  }
  return t;
}

// Returns -1 for a row without a path. It keeps looking after the first hit so that a second path
// cell is reported.
int PathColumn(const std::array<JumperCell, Gen::kGridWidth>& row) {
  int found = -1;
  for (int i = 0; i < Gen::kGridWidth; ++i)
    if (row[i].path) {
      EXPECT_EQ(found, -1) << "two path cells in one row";
      EXPECT_TRUE(row[i].present);
      found = i;
    }
  return found;
}

TEST(JumperRowGeneratorTest, TheTowerKeepsItsShapeOverAManyRowClimb) {
  for (uint64_t seed : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(seed);
    eng::Random::Seed(seed);
    // Three introduced platforms out of four kinds put kinds 0 to 3 all in use, so the rule about
    // the last kind is really put to the test.
    Gen gen({.gridHeight = 10, .kindCount = 4, .introducedPlatforms = 3});
    Tower t = Climb(gen, 300);
    bool usedEdges = false;
    for (size_t n = 0; n < t.rows.size(); ++n) {
      SCOPED_TRACE(t.rows[n].totalIndex);
      const auto& row = t.cells[n];
      const int path = PathColumn(row);
      ASSERT_NE(path, -1);
      if (n == 0) {
        EXPECT_TRUE(path == 2 || path == 4);
        for (int i : {0, 1, 3, 5, 6}) EXPECT_FALSE(row[i].present) << "the first row stands on columns 2 and 4 only";
      } else {
        // A hop moves one column sideways, so a path that stayed in its column or jumped two could
        // not be followed.
        EXPECT_EQ(std::abs(path - PathColumn(t.cells[n - 1])), 1) << "the path hops one column a row";
      }
      EXPECT_NE(row[path].kind, 3) << "the last kind never lies on the path";
      for (int i = 0; i < Gen::kGridWidth; ++i) {
        if (!row[i].present) continue;
        if (row[i].coin) {
          EXPECT_NE(row[i].kind, 3);
        }
        if (n > 0) {  // every platform can be reached from one below
          const auto& below = t.cells[n - 1];
          // A platform in column 3 needs one below in column 2 or 4. The edge columns have a
          // single neighbour, and the index tests keep the lookup inside the row.
          EXPECT_TRUE((i > 0 && below[i - 1].present) || (i < 6 && below[i + 1].present));
        }
        // Low rows keep to columns 1 to 5. Above them the edges are allowed but not required in a
        // given row, so their use is gathered over the whole climb.
        if (t.rows[n].totalIndex < Gen::kNarrowRows) {
          EXPECT_TRUE(i != 0 && i != 6);
        } else {
          usedEdges |= i == 0 || i == 6;
        }
      }
    }
    EXPECT_TRUE(usedEdges) << "from row 50 on all seven columns are used";
  }
}

TEST(JumperRowGeneratorTest, SpecialKindsAreIntroducedOneARunAndUsedOnlyFromTheNext) {
  struct Case {
    int introduced;
    int row;  // running index that stores the next value
  };
  // The rows follow 25 * (introduced + 1) + 1: 26, 51 and 76. A climb of 120 rows passes the last
  // of them with room to spare.
  for (Case c : {Case{0, 26}, Case{1, 51}, Case{2, 76}}) {
    SCOPED_TRACE(c.introduced);
    eng::Random::Seed(7);
    Gen gen({.gridHeight = 10, .kindCount = 4, .introducedPlatforms = c.introduced});
    Tower t = Climb(gen, 120);
    for (size_t n = 0; n < t.rows.size(); ++n) {
      // Rows other than the introducing one carry -1, so the new value is handed out a single time
      // in the climb.
      EXPECT_EQ(t.rows[n].introduce, t.rows[n].totalIndex == c.row ? c.introduced + 1 : -1);
      for (const JumperCell& cell : t.cells[n]) {
        if (cell.present) {
          // Holds above the introducing row as well: the new kind does not appear in the same run.
          EXPECT_LE(cell.kind, c.introduced);
        }
      }
    }
  }
}

TEST(JumperRowGeneratorTest, TheGiftRowHoldsOnlyThePathWithTheGiftAndNothingStandsAbove) {
  eng::Random::Seed(3);
  Gen gen({.gridHeight = 10, .kindCount = 4, .introducedPlatforms = 3, .checkpointIndex = 20});
  // Goes on asking for rows well past the gift at 20, to see what the generator does once the
  // tower has ended.
  Tower t = Climb(gen, 40);
  for (size_t n = 0; n < t.rows.size(); ++n) {
    const int total = t.rows[n].totalIndex;
    SCOPED_TRACE(total);
    int platforms = 0;
    for (const JumperCell& cell : t.cells[n]) platforms += cell.present;
    if (total == 20) {
      // The one platform left is the path cell, so the climb cannot pass beside the gift.
      EXPECT_EQ(platforms, 1);
      const JumperCell& gift = t.cells[n][PathColumn(t.cells[n])];
      EXPECT_TRUE(gift.gift);
      EXPECT_EQ(gift.kind, 0);
      EXPECT_FALSE(gift.coin);
    } else if (total > 20) {
      // These rows are still narrow, so column 1 is their first cell. The rest may hold what an
      // older row left in the ring, as row 21 reuses the place of row 11, and so is not checked.
      EXPECT_FALSE(t.cells[n][1].present) << "the row's first cell is cleared, then the row stops";
    } else {
      for (const JumperCell& cell : t.cells[n]) EXPECT_FALSE(cell.gift);
    }
  }
}

TEST(JumperRowGeneratorTest, CoinsThinOutWithTheGiftLevelAndStopAtTheSecondRound) {
  struct Case {
    int coinLevel;
    double low, high;  // share of platforms with a coin
  };
  // The limits are wide because coins are random, and 600 rows keep the share steady. At level 2
  // both limits are 0, so a single coin fails the test.
  for (Case c : {Case{0, 0.18, 0.32}, Case{1, 0.04, 0.11}, Case{2, 0, 0}}) {
    SCOPED_TRACE(c.coinLevel);
    eng::Random::Seed(11);
    Gen gen({.gridHeight = 10, .kindCount = 4, .coinLevel = c.coinLevel});
    Tower t = Climb(gen, 600);
    int platforms = 0, coins = 0;
    for (const auto& row : t.cells)
      for (const JumperCell& cell : row) platforms += cell.present, coins += cell.coin;
    // The cast comes before the division; whole numbers would cut the share down to 0.
    const double share = static_cast<double>(coins) / platforms;
    EXPECT_GE(share, c.low);
    EXPECT_LE(share, c.high);
  }
}

TEST(JumperRowGeneratorTest, ANewRowClearsTheCellsOfTheRowItReplacesInTheRing) {
  eng::Random::Seed(5);
  Gen gen({.gridHeight = 5, .kindCount = 4});
  const auto opening = gen.Begin();  // gridHeight - 4 = one row: running index 1, ring row 1
  ASSERT_EQ(opening.size(), 1u);
  std::array<bool, Gen::kGridWidth> first{};
  // Copied before the ring comes round, since the sixth row overwrites these cells.
  for (int i = 0; i < Gen::kGridWidth; ++i) first[i] = gen.At(1, i).present;
  for (int n = 2; n <= 5; ++n) {
    const Gen::Row row = gen.Generate();  // ring rows 2, 3, 4, 0: nothing old to clear yet
    // An array with empty braces is all false, which here means no old cell to destroy.
    EXPECT_EQ(row.cleared, (std::array<bool, Gen::kGridWidth>{}));
  }
  const Gen::Row sixth = gen.Generate();
  // Running index 6 in a ring of 5 falls on ring row 6 - 5 = 1, the place of the opening row.
  EXPECT_EQ(sixth.ringRow, 1);
  EXPECT_EQ(sixth.cleared, first) << "exactly the cells that row 1 had are handed over for destruction";
}

}  // namespace
}  // namespace Pelkin
