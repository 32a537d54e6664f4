/*
 * Builds the list of bed kinds on the first call to All and keeps it for the rest of the run,
 * patched so that it holds exactly kCount entries with at least one seat each, whatever the asset
 * gave.
 */
#include "src/care/bed_kind.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/asset_record.h"
#include "engine/platform/json.h"

namespace Pelkin {
namespace {
constexpr const char* kAsset = "care/beds.json";

struct BedKindsFile {
  std::vector<BedKind> beds;
  template <class V>
  void Visit(V& v) {
    v.List("beds", beds);
  }
};

BedKind StandIn(int index) {
  BedKind k;
  k.name = "stand-in";
  k.art = "art/beds/bed" + std::to_string(index) + ".svg";
  k.seats.emplace_back();
  return k;
}
}  // namespace

const std::vector<BedKind>& BedKind::All() {
  static const std::vector<BedKind> kinds = [] {
    BedKindsFile file = eng::LoadAssetRecord<BedKindsFile>(kAsset, "Bed kinds");
    std::vector<BedKind> out = std::move(file.beds);
    if (out.size() > static_cast<size_t>(kCount)) out.resize(kCount);
    // With 10 beds in the file, i starts at 10 and kinds 10 and 11 are appended, so the authored
    // beds keep their index.
    for (int i = static_cast<int>(out.size()); i < kCount; ++i) {
      eng::Log::Warning(std::string("Bed kinds '") + kAsset + "' have no bed " + std::to_string(i) +
                        "; it is a plain bed");
      out.push_back(StandIn(i));
    }
    for (size_t i = 0; i < out.size(); ++i)
      if (out[i].seats.empty()) {
        eng::Log::Warning("Bed " + std::to_string(i) + " has no seats; it gets one");
        out[i].seats.emplace_back();
      }
    return out;
  }();
  return kinds;
}

}  // namespace Pelkin
