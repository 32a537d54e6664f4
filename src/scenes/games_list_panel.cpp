// The room's games list: one card per game with the game's picture, the animal whose adult
// unlocks it (its egg while it is locked), a play sign, and a badge on the games button.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"
#include "src/minigames/shell/game_list_game.h"
#include "src/minigames/shell/games_manager.h"
#include "src/scenes/game_scenes.h"
#include "src/ui/popups/back_key_close.h"
#include "src/ui/tweens/lerp_color.h"
#include "src/ui/tweens/lerp_scale.h"
#include "src/ui/tweens/pressable.h"
#include "src/scenes/text_styles.h"

namespace Pelkin {
namespace {

eng::CanvasGroup* Group(eng::GameObject* obj) { return obj->AddComponent<eng::CanvasGroup>(); }

// Gives the card's button its object name. The switch has no default, so a compiler that warns
// about unhandled enumerators can point out a newly added game; other values reach the return at
// the end.
const char* ButtonName(GamesList game) {
  switch (game) {
    case GamesList::Jumper:
      return "PlayJumper";
    case GamesList::Drawing:
      return "PlayDrawing";
    case GamesList::Basketball:
      return "PlayBasketball";
    case GamesList::Postcard:
      return "PlayPostcard";
  }
  return "PlayGame";
}

// Returns a pointer to the World method that starts the game, to be called later on a particular
// World. A new game needs a case both here and in ButtonName, or it gets the fallback, which is
// PlayDrawing.
void (World::*PlayOf(GamesList game))() {
  switch (game) {
    case GamesList::Jumper:
      return &World::PlayJumperV2;
    case GamesList::Drawing:
      return &World::PlayDrawing;
    case GamesList::Basketball:
      return &World::PlayBasketball;
    case GamesList::Postcard:
      return &World::PlayPostcard;
  }
  return &World::PlayDrawing;
}

// One card: `background` is the button that starts the game; the locked click area over it
// takes the taps while the game is locked.
eng::GameObject* BuildEntry(World& world, eng::GameObject* panel, const LockedGames& entry, eng::Vec2 pos) {
  const std::string gameName(GamesListName(entry.game));
  eng::GameObject* root = eng::GameObject::Create("Game" + gameName, panel);
  auto* rt = root->AddComponent<eng::RectTransform>();
  rt->anchoredPosition = pos;
  rt->sizeDelta = {420, 250};
  auto* item = root->AddComponent<GameListGame>();

  eng::Button* card = eng::ui::CreateButton(root, ButtonName(entry.game), "art/minigames/game_card.svg", {0.5f, 0.5f},
                                            {0, 0}, {420, 250});
  item->background = Group(&card->gameObject());
  auto play = PlayOf(entry.game);
  card->onClick.AddListener([&world, play] { (world.*play)(); });

  eng::Image* picture = eng::ui::CreateImage(root, "Picture", entry.displaySprite, {0.5f, 0.5f}, {-50, 0}, {290, 210});
  picture->raycastTarget = false;
  picture->preserveAspect = true;

  const std::string kind(AnimalTypeName(entry.lockItem));
  eng::Image* animal =
      eng::ui::CreateImage(root, "Animal", "art/newborns/" + kind + ".svg", {1, 1}, {-70, -65}, {120, 120});
  animal->raycastTarget = false;
  animal->preserveAspect = true;
  item->animal = Group(&animal->gameObject());

  eng::Image* egg = eng::ui::CreateImage(root, "AnimalEgg", "art/eggs/" + kind + ".svg", {1, 1}, {-70, -70}, {90, 110});
  egg->raycastTarget = false;
  egg->preserveAspect = true;
  item->animalEgg = Group(&egg->gameObject());

  eng::Image* playSign = eng::ui::CreateImage(root, "PlaySign", "art/ui/button_play.svg", {1, 0}, {-65, 60}, {90, 90});
  playSign->raycastTarget = false;
  item->play = Group(&playSign->gameObject());

  // Over the whole card while locked (a clear layer, so a tap on the picture, the egg or the play
  // sign counts too) with the padlock on it: the tap shakes and tints the card.
  eng::Button* locked = eng::ui::CreateButton(root, "Locked" + gameName, "", {0.5f, 0.5f}, {0, 0}, {420, 250});
  locked->gameObject().GetComponent<eng::Image>()->color = eng::Color(1, 1, 1, 0);
  eng::ui::CreateImage(&locked->gameObject(), "Padlock", "art/minigames/lock.svg", {0.5f, 0.5f}, {-50, 10}, {130, 150})
      ->raycastTarget = false;
  item->inactiveClickHandler = Group(&locked->gameObject());
  eng::Ref<GameListGame> ref = item;
  locked->onClick.AddListener([ref] {
    if (GameListGame* g = ref.Get()) g->OnClickInactive();
  });
  auto* shake = root->AddComponent<LerpScale>();
  shake->scaleIncrease = 0.08f;
  shake->lerpCount = 2;
  shake->pulsateSpeed = 8;
  item->inactiveScaleFeedback = shake;
  auto* tint = root->AddComponent<LerpColor>();
  tint->image = card->gameObject().GetComponent<eng::Image>();
  tint->endColor = eng::Color::Hex(0xf4a3a3);
  item->inactiveColorFeedback = tint;
  item->Disable();
  return root;
}

}  // namespace

// Builds the panel, one card per lock record, and the badge, then leaves both panel and badge
// hidden. The GamesManager keeps the records and the badge, and the world keeps the panel.
void BuildGamesList(World& world, eng::GameObject* game, eng::GameObject* gamesButton) {
  eng::GameObject* list = eng::ui::CreateFullScreenImage(game, eng::Color(0, 0, 0, 0.45f));
  list->name = "uiGamesList";
  // The dimmed sheet takes the taps that miss the panel, so they do not reach the room behind.
  list->GetComponent<eng::Image>()->raycastTarget = true;
  eng::Image* panel = eng::ui::CreateImage(list, "Panel", "art/ui/panel.svg", {0.5f, 0.5f}, {0, 0}, {1100, 720});
  eng::ui::CreateText(&panel->gameObject(), "Title", "Games", InkStyle(64), {0.5f, 0}, {0, 80}, {600, 90})
      ->raycastTarget = false;

  // On the room controller's object, which is always active: the badge is decided while the list is shut.
  auto* manager = world.gameObject().AddComponent<GamesManager>();
  manager->lockData = GamesListRecord::Load();
  // The cap matches the two-by-two layout. A record past the fourth stays in lockData but gets no
  // card, and its displayObject is not set here.
  for (size_t i = 0; i < manager->lockData.size() && i < 4; ++i) {
    // The order of the records decides the places: i = 2 gives (-225, 165), the lower left. Cards
    // of 420 by 250 at steps of 450 and 270 leave gaps of 30 and 20.
    const eng::Vec2 pos{i % 2 == 0 ? -225.0f : 225.0f, i < 2 ? -105.0f : 165.0f};
    // The record keeps its card's root, which links the lock state to what is on screen.
    manager->lockData[i].displayObject = BuildEntry(world, &panel->gameObject(), manager->lockData[i], pos);
  }
  eng::Button* close = eng::ui::CreateButton(&panel->gameObject(), "CloseButton", "art/ui/button_close.svg", {1, 0},
                                             {-40, 40}, {100, 100});
  close->onClick.AddListener([&world] {
    SoundController::Play(Sounds::ButtonExit);
    world.GamesClose();
  });
  list->AddComponent<BackKeyClose>()->closeButton = close;
  // Called once the cards and the close button are in place under the list, so a new button
  // belongs above this line.
  MakeAllPressable(*list);

  // The badge: a round sticker with the new game's picture on the games button's corner.
  eng::Image* badge =
      eng::ui::CreateImage(gamesButton, "GamesBadge", "art/minigames/badge.svg", {1, 0}, {-24, 24}, {80, 80});
  // The badge covers a corner of the games button, and taps there must still reach that button.
  badge->raycastTarget = false;
  eng::Image* badgePicture = eng::ui::CreateImage(&badge->gameObject(), "Picture", "", {0.5f, 0.5f}, {0, 0}, {54, 54});
  badgePicture->raycastTarget = false;
  badgePicture->preserveAspect = true;
  badge->gameObject().SetActive(false);
  manager->gamesNotification = &badge->gameObject();
  manager->gamesNotificationImage = badgePicture;

  list->SetActive(false);
  // The world gets the panel while it is hidden; the badge is outside it, on the games button, so
  // hiding the list does not hide the badge.
  world.uiGamesList = list;
}

}  // namespace Pelkin
