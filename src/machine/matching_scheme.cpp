/*
 * Turns a combination table's text into rows of kinds and finds what a pair makes. LoadTable hands
 * the asset's text to ParseTable, which drops unusable rows and keeps the others in file order,
 * the order Match searches. Lookups through TryMatch read combineArray, copied from combinations
 * in Awake, so combinations must be filled before that.
 */
#include "src/machine/matching_scheme.h"

#include <nlohmann/json.hpp>

#include "engine/core/field_sink.h"
#include "engine/core/log.h"
#include "engine/platform/assets.h"

namespace Pelkin {
namespace {

// A missing field, a value that is not a string, an unknown name and None all give nullopt, so the
// caller needs one test.
std::optional<AnimalTypes> KindField(const nlohmann::json& row, const char* field) {
  auto it = row.find(field);
  if (it == row.end() || !it->is_string()) return std::nullopt;
  auto kind = AnimalTypeFromName(it->get<std::string>());
  if (!kind || *kind == AnimalTypes::None) return std::nullopt;
  return kind;
}

}  // namespace

void MatchingScheme::DescribeFields(eng::FieldSink& out) const {
  out.Add("rows", static_cast<int64_t>(combineArray.size()));
}

void MatchingScheme::Awake() {
  combineArray = combinations;
  instance = this;
}

void MatchingScheme::OnDestroy() {
  // Another scheme may have taken over instance since, and it must stay.
  if (instance == this) instance = nullptr;
}

// The pair must be the row's two kinds: a kind with itself (which the room never holds twice)
// matches nothing rather than every row that names it.
AnimalTypes MatchingScheme::Match(const std::vector<AnimalCombination>& rows, AnimalTypes type1, AnimalTypes type2) {
  for (const AnimalCombination& row : rows) {
    if ((row.type1 == type1 && row.type2 == type2) || (row.type1 == type2 && row.type2 == type1)) return row.resultType;
  }
  return AnimalTypes::None;
}

std::vector<AnimalCombination> MatchingScheme::LoadTable(const std::string& asset) {
  auto text = eng::Assets::ReadText(asset);
  if (!text) {
    eng::Log::Error("Combination table '" + asset + "' is missing; the machine makes nothing");
    return {};
  }
  return ParseTable(*text, asset);
}

std::vector<AnimalCombination> MatchingScheme::ParseTable(const std::string& text, const std::string& what) {
  std::vector<AnimalCombination> rows;
  // The false makes bad JSON come back as a discarded value instead of throwing.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  // The object test comes before the look at "rows", since indexing another JSON type by key would
  // throw.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("rows") || !doc["rows"].is_array()) {
    eng::Log::Error("Combination table '" + what + "' is malformed (no \"rows\" list); the machine makes nothing");
    return rows;
  }
  const auto& list = doc["rows"];
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& r = list[i];
    auto skip = [&](const std::string& why) {
      // The number is the row's place in the file, counted from 0, skipped rows included.
      eng::Log::Warning("Combination table '" + what + "': row " + std::to_string(i) + " skipped: " + why);
    };
    if (!r.is_object()) {
      skip("not an object");
      continue;
    }
    auto a = KindField(r, "type1"), b = KindField(r, "type2"), result = KindField(r, "resultType");
    if (!a || !b || !result) {
      skip("type1, type2 and resultType must each name a kind");
      continue;
    }
    // For example, deer with zebra making deer is dropped.
    if (*a == *b || *result == *a || *result == *b) {
      skip("a row pairs two different kinds into a third");
      continue;
    }
    AnimalCombination row;
    // The name is optional; a row without one is still used.
    if (auto n = r.find("name"); n != r.end() && n->is_string()) row.name = n->get<std::string>();
    row.type1 = *a;
    row.type2 = *b;
    row.resultType = *result;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace Pelkin
