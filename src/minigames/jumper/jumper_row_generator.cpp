/*
 * Decides which cells of the tower hold platforms, as plain data in a ring of rows that is reused
 * during the climb. Begin makes the opening rows and must run before further calls to Generate,
 * which adds one row each time. One path cell a row, a column left or right of the last, links the
 * rows up to any gift row; other cells are random extras.
 */
#include "src/minigames/jumper/jumper_row_generator.h"

#include <algorithm>

#include "engine/core/random.h"

namespace Pelkin {
namespace {
bool Chance(double p) { return eng::Random::Value01() < p; }
}  // namespace

JumperRowGenerator::JumperRowGenerator(const Settings& s) : settings_(s) {
  settings_.gridHeight = std::max(settings_.gridHeight, 5);
  // At least two kinds, so that the draw from 1 to lastKind in Generate has a range.
  settings_.kindCount = std::max(settings_.kindCount, 2);
  settings_.introducedPlatforms = std::clamp(settings_.introducedPlatforms, 0, settings_.kindCount - 1);
  settings_.checkpointIndex = std::max(settings_.checkpointIndex, 0);
  settings_.coinLevel = std::max(settings_.coinLevel, 0);
  grid_.assign(static_cast<size_t>(settings_.gridHeight) * kGridWidth, JumperCell{});
}

int JumperRowGenerator::RingRow(int gridIndex) const {
  const int h = settings_.gridHeight;
  // The second step keeps a negative index in range: with ten rows, -1 becomes 9.
  return ((gridIndex % h) + h) % h;
}

std::vector<JumperRowGenerator::Row> JumperRowGenerator::Begin() {
  gridIndex_ = gridTotalIndex_ = 1;
  pathX_ = Chance(0.5) ? kStartColumn + 1 : kStartColumn - 1;
  std::vector<Row> rows;
  for (int i = 0; i < settings_.gridHeight - 4; ++i) rows.push_back(Generate());
  return rows;
}

// A hop always changes column by one, so a cell needs a platform diagonally below it.
bool JumperRowGenerator::Reachable(int previousRing, int column) const {
  if (gridTotalIndex_ == 1) return column == 2 || column == 4;
  return (column < kGridWidth - 1 && At(previousRing, column + 1).present) ||
         (column > 0 && At(previousRing, column - 1).present);
}

JumperRowGenerator::Row JumperRowGenerator::Generate() {
  const int m = gridTotalIndex_ < kNarrowRows ? 1 : 0;
  Row row;
  row.ringRow = RingRow(gridIndex_);
  row.gridIndex = gridIndex_;
  row.totalIndex = gridTotalIndex_;
  const int previous = RingRow(gridIndex_ - 1);
  const bool giftRow = settings_.checkpointIndex >= 1 && gridTotalIndex_ == settings_.checkpointIndex;
  const bool aboveGift = settings_.checkpointIndex >= 1 && gridTotalIndex_ > settings_.checkpointIndex;
  const int lastKind = settings_.kindCount - 1;
  for (int i = m; i <= kGridWidth - 1 - m; ++i) {
    // Read before the reset below, which wipes what stood here one turn earlier.
    if (gridTotalIndex_ >= settings_.gridHeight && At(row.ringRow, i).present) row.cleared[i] = true;
    At(row.ringRow, i) = JumperCell{};
    if (aboveGift) break;  // nothing stands above the gift row
    if (!Reachable(previous, i)) continue;
    const bool onPath = i == pathX_;
    int kind = 0;
    if (!giftRow) {
      if (!onPath) kind = eng::Random::RangeInt(1, lastKind);
      else if (!Chance(0.75)) kind = eng::Random::RangeInt(0, lastKind - 1);
    }
    // With one kind introduced, a draw of 3 becomes 1. The path never gets the last kind.
    kind = std::min(settings_.introducedPlatforms, kind);
    const bool place = onPath || (!giftRow && Chance(0.75));
    if (!place) continue;
    JumperCell& cell = At(row.ringRow, i);
    cell.present = true;
    cell.kind = kind;
    cell.path = onPath;
    if (giftRow) {
      cell.gift = true;
    } else if (kind != lastKind) {
      // Coin level 0 gives 0.25, level 1 gives 0.075 and level 2 a negative value, so no coins.
      const double p = 0.25 * (1.0 - 0.7 * settings_.coinLevel);
      cell.coin = p > 0 && Chance(p);
    }
  }
  // At a border the path can only turn inwards.
  if (pathX_ > m && pathX_ < kGridWidth - 1 - m) pathX_ += Chance(0.5) ? 1 : -1;
  else if (pathX_ <= m) pathX_ = m + 1;
  else pathX_ -= 1;
  // One new special kind a run at most: it is stored now and used from the next run on.
  static constexpr int kIntroductionRows[] = {26, 51, 76};
  for (int k = 0; k < 3; ++k)
    if (gridTotalIndex_ == kIntroductionRows[k] && settings_.introducedPlatforms == k) row.introduce = k + 1;
  gridIndex_ += 1;
  gridTotalIndex_ += 1;
  return row;
}

}  // namespace Pelkin
