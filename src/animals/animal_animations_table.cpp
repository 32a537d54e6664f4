/*
 * Loads the animation table once from its JSON asset and rejects the whole document when an entry
 * or a pool is inconsistent, so each pool name in the shared table resolves through Find.
 */
#include "src/animals/animal_animations_table.h"

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/json.h"
#include "src/animals/animation_track.h"

namespace Pelkin {

bool AnimalAnimationsTable::Parse(std::string_view json, AnimalAnimationsTable& out, std::string* error) {
  // Filled as a local, so a document that fails a check leaves out untouched.
  AnimalAnimationsTable t;
  if (!eng::FromJson(json, t, error)) return false;
  for (const Entry& e : t.animations) {
    if (e.name.empty() || e.track < static_cast<int>(AnimationTrack::Movement) ||
        e.track > static_cast<int>(AnimationTrack::Eat)) {
      if (error) *error = "animation '" + e.name + "' needs a name and a track from 0 to 2";
      return false;
    }
  }
  const Pools& p = t.pools;
  for (const auto* pool : {&p.actionClickEmotions, &p.actionOnCollisionEmotions, &p.actionCommunicationEmotions,
                           &p.directionRightAnim, &p.directionLeftAnim, &p.directionRightResponse,
                           &p.directionLeftResponse})
    for (const std::string& n : *pool)
      if (!t.Find(n)) {
        if (error) *error = "a pool names '" + n + "', which is not among the animations";
        return false;
      }
  out = std::move(t);
  return true;
}

const AnimalAnimationsTable& AnimalAnimationsTable::Get() {
  static const AnimalAnimationsTable table = [] {
    AnimalAnimationsTable t;
    auto text = eng::Assets::ReadText(kAsset);
    // Stands as the reason when there is no text, because Parse, which could replace it, is then
    // skipped.
    std::string error = "the file is missing";
    if (!text || !Parse(*text, t, &error)) {
      eng::Log::Error(std::string("Animal animations '") + kAsset + "' cannot be used (" + error +
                      "); animals will stand still");
      // Discards whatever t holds, so callers get a plainly empty table in which Find returns
      // null.
      t = AnimalAnimationsTable{};
    }
    return t;
  }();
  return table;
}

// Scans in file order, so the first of two entries with the same name wins. The pointer is valid
// while animations stays unchanged.
const AnimalAnimationsTable::Entry* AnimalAnimationsTable::Find(std::string_view name) const {
  for (const Entry& e : animations)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace Pelkin
