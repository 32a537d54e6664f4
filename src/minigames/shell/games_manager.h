#pragma once
// The room's games list: which entries are unlocked (an adult of the entry's kind lives in the
// room) and the badge on the games button that announces a game that has become available.
// Store keys: game name + "_isPlayed" (set when launched), "notif_" + picture name (seen unlocked).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/minigames/shell/locked_games.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

namespace Pelkin {

class NewItemNotification;

class GamesManager : public eng::Component {
 public:
  const char* TypeName() const override { return "GamesManager"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static inline GamesManager* instance = nullptr;

  std::vector<LockedGames> lockData;
  // The games button's badge and the picture in it; shown means "Enabled".
  eng::Ref<eng::GameObject> gamesNotification;
  eng::Ref<eng::Image> gamesNotificationImage;
  // The shop button's badge; while it shows, it has priority over this one.
  eng::Ref<NewItemNotification> shopNotification;

  // Refreshes every entry's lock when the list opens.
  void ActivateGameList();
  // Decides the games button's badge (an adult joined the room).
  void TryShowNotification();
  void HideNotification();
  void ActivateGame(eng::GameObject* entry);
  void DeActivateGame(eng::GameObject* entry);
  bool NotificationShown() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::string NotifKey(const LockedGames& entry);
  static bool Played(const LockedGames& entry);
  void ShowNotification(const LockedGames& entry);
};

}  // namespace Pelkin
