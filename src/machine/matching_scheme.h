#pragma once
// The combination table of the matching machine: which two kinds make which third. One per room
// (`instance`); the machine's verdicts, the hint panel's suggestions and the scheme popup's rows all
// read this table, authored in assets/machine/combinations.json.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "src/animals/animal_combination.h"

namespace Pelkin {

class MatchingScheme : public eng::Component {
 public:
  const char* TypeName() const override { return "MatchingScheme"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static inline MatchingScheme* instance = nullptr;
  static constexpr const char* kTableAsset = "machine/combinations.json";

  std::vector<AnimalCombination> combinations;  // configured (the room fills it from kTableAsset)
  std::vector<AnimalCombination> combineArray;  // the table in use; set from combinations on Awake

  // The result of the first row holding both kinds, in either order; None when no row does.
  AnimalTypes TryMatch(AnimalTypes type1, AnimalTypes type2) const { return Match(combineArray, type1, type2); }
  static AnimalTypes Match(const std::vector<AnimalCombination>& rows, AnimalTypes type1, AnimalTypes type2);

  // Reads the authored table. Rows naming an unknown kind, pairing a kind with itself or making one
  // of their own kinds are skipped with a log line; a missing or malformed file gives no rows (logged).
  static std::vector<AnimalCombination> LoadTable(const std::string& asset = kTableAsset);
  // The same from the text of such a file; `what` names it in log lines.
  static std::vector<AnimalCombination> ParseTable(const std::string& text, const std::string& what);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Pelkin
