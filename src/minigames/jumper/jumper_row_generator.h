#pragma once
// The jumper's tower, row by row: which cells of a 7-column grid get a platform, of which kind, where
// the guaranteed path runs, and where coins and the gift box lie. It holds the logical grid (a ring of
// `gridHeight` rows, row r holding the rows whose running index is r modulo the height); the
// controller keeps the objects that show each cell and destroys them where a new row clears a cell.
#include <array>
#include <cstddef>
#include <vector>

namespace Pelkin {

struct JumperCell {
  bool present = false;  // a platform stands here
  int kind = 0;          // 0 = normal; then the special kinds in the order they are introduced
  bool path = false;     // on the guaranteed path
  bool coin = false;
  bool gift = false;
};

class JumperRowGenerator {
 public:
  static constexpr int kGridWidth = 7;
  static constexpr int kStartColumn = 3;
  static constexpr int kNarrowRows = 50;  // rows with a running index below this skip columns 0 and 6

  struct Settings {
    int gridHeight = 10;
    int kindCount = 4;            // normal + special kinds; the last one never lies on the path
    int introducedPlatforms = 0;  // special kinds in use this run, 0..kindCount-1
    int checkpointIndex = 0;      // running index of the gift row; 0 = no gift row
    int coinLevel = 0;            // jumperLevel / number of gift levels (integer division)
  };

  // What one call of Generate did.
  struct Row {
    int ringRow = 0;
    int gridIndex = 0;   // the row's height in platform rows, in the current shift's coordinates
    int totalIndex = 0;  // running index of the row
    std::array<bool, kGridWidth> cleared{};  // cells whose old platform must go before this row's
    int introduce = -1;  // the value "JumperPlatforms" takes now, or -1 for no change
  };

  explicit JumperRowGenerator(const Settings& s);

  // The opening: path steps off the middle column, then gridHeight - 4 rows.
  std::vector<Row> Begin();
  Row Generate();
  // The world shift: ring coordinates move down by one ring height.
  void Shift() { gridIndex_ -= settings_.gridHeight; }

  const JumperCell& At(int ringRow, int column) const { return grid_[Index(ringRow, column)]; }
  JumperCell& At(int ringRow, int column) { return grid_[Index(ringRow, column)]; }
  int RingRow(int gridIndex) const;
  int gridIndex() const { return gridIndex_; }
  int gridTotalIndex() const { return gridTotalIndex_; }
  int pathX() const { return pathX_; }
  const Settings& settings() const { return settings_; }

 private:
  size_t Index(int ringRow, int column) const { return static_cast<size_t>(ringRow) * kGridWidth + column; }
  bool Reachable(int previousRing, int column) const;

  Settings settings_;
  std::vector<JumperCell> grid_;
  int gridIndex_ = 1;
  int gridTotalIndex_ = 1;
  int pathX_ = kStartColumn;
};

}  // namespace Pelkin
