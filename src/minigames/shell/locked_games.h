#pragma once
// One entry of the games list: the game, the animal kind whose adult unlocks it, the entry's
// object and the picture its badge shows. The authored part (game, kind, picture) comes from
// assets/minigames/games_list.json.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "src/animals/animal_types.h"
#include "src/core/world/scenes.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

struct LockedGames {
  GamesList game = GamesList::Jumper;
  AnimalTypes lockItem = AnimalTypes::cat;
  eng::Ref<eng::GameObject> displayObject;
  std::string displaySprite;  // the game's picture; "notif_" + its name marks it seen
  bool isPlayed = false;
};

// The authored table, as read from JSON.
struct GamesListEntryRecord {
  std::string game;
  std::string lockItem;
  std::string picture;
  template <class V>
  void Visit(V& v) {
    v.Field("game", game);
    v.Field("lockItem", lockItem);
    v.Field("picture", picture);
  }
};
struct GamesListRecord {
  std::vector<GamesListEntryRecord> entries;
  template <class V>
  void Visit(V& v) {
    v.List("entries", entries);
  }
  // The table in list order; an unknown game or kind is logged and left out.
  static std::vector<LockedGames> Load();
  // The kind whose adult unlocks `game` (a game's own animal, e.g. the jumper's climber); `fallback`
  // when the table has no entry for it.
  static AnimalTypes LockKind(GamesList game, AnimalTypes fallback);
};

}  // namespace Pelkin
