// The room scene: the game camera, the room's floor and back wall, the menu and in-game views,
// the games list, the fade overlay and the room controller that ties them together.
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "src/core/audio/music_controller.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/camera_movement.h"
#include "src/core/world/coins_bar.h"
#include "src/ui/trophies/trophies.h"
#include "src/ui/tweens/lerp_color.h"
#include "src/ui/tweens/lerp_scale.h"
#include "src/core/world/foreground.h"
#include "src/core/world/room_layout.h"
#include "src/core/world/world.h"
#include "src/input/drag_threshold.h"
#include "src/input/input_manager.h"
#include "src/input/nav_btn.h"
#include "src/input/touchable.h"
#include "src/ui/popups/back_key_close.h"
#include "src/ui/popups/popup_controller.h"
#include "engine/core/templates.h"
#include "engine/platform/strings.h"
#include "src/ui/tweens/animation_curves_holder.h"
#include "src/ui/dev/dev_spawn_panel.h"
#include "src/ui/tweens/pressable.h"
#include "src/partner/my_ads_manager.h"
#include "src/partner/panel_ad_controller.h"
#include "src/scenes/game_scenes.h"
#include "src/scenes/text_styles.h"

namespace Pelkin {
namespace {

// The basketball trophy shelf on the back wall, right of the room's first width: hidden (and not
// widening the room) until a trophy is won. The shelf's end piece shows with the first trophy; each
// trophy brings its own stretch of board, so the shelf ends where the won trophies end.
void BuildTrophyShelf(World& world) {
  constexpr float kFirstX = 14, kStep = 1.3f, kTrophyY = 3.4f, kZ = 6, kBoardY = -0.25f;
  constexpr int kCount = 5;
  auto sprite = [](eng::GameObject* o, const std::string& art, eng::Vec2 size, eng::Vec2 pivot, int order) {
    auto* sr = o->AddComponent<eng::SpriteRenderer>();
    sr->sprite = art;
    sr->size = size;
    sr->pivot = pivot;
    sr->sortingOrder = order;
  };
  eng::GameObject* root = eng::GameObject::Create("TrophyShelf");
  auto* trophies = root->AddComponent<Trophies>();
  eng::GameObject* shelf = eng::GameObject::Create("Shelf", root);
  shelf->transform().SetLocalPosition({kFirstX - kStep / 2 - 0.05f, kTrophyY + 0.35f, kZ});  // a star badge at its end
  sprite(shelf, "art/trophies/shelf.svg", {0.6f, 0.6f}, {1, 0.5f}, -16);
  shelf->SetActive(false);
  trophies->shelf = shelf;
  for (int i = 0; i < kCount; ++i) {
    eng::GameObject* t = eng::GameObject::Create("Trophy" + std::to_string(i + 1), root);
    t->transform().SetLocalPosition({kFirstX + kStep * i, kTrophyY, kZ});
    sprite(t, "art/trophies/trophy_" + std::to_string(i + 1) + ".svg", {1.0f, 1.2f}, {0.5f, 0}, -15);
    eng::GameObject* board = eng::GameObject::Create("Board", t);
    board->transform().SetLocalPosition({0, kBoardY, 0});
    sprite(board, "art/trophies/shelf_board.svg", {kStep, 0.6f}, {0.5f, 0.5f}, -16);
    t->SetActive(false);
    trophies->trophies.emplace_back(t);
  }
  world.trophies = trophies;
}

void BuildRoomShell(World& world) {
  const RoomLayout& L = RoomLayout::Get();
  eng::GameObject* camObj = eng::GameObject::Create("GameCamera");
  camObj->tag = "MainCamera";
  camObj->transform().SetLocalPosition({0, L.cameraY, L.cameraZ});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = L.orthographicSize;
  cam->backgroundColor = eng::Color::Hex(0xfbe3cf);
  world.gameCamera = cam;
  world.camMovement = camObj->AddComponent<CameraMovement>();
  world.eggPositions = L.eggPositions;
  world.timersEggHatch = L.timersEggHatch;

  eng::GameObject* room = eng::GameObject::Create("Room");
  room->AddComponent<Foreground>()->Build(world);
  BuildTrophyShelf(world);
  BuildRoomDecor(world);
  world.gameParent = eng::GameObject::Create("GameParent");
  world.decorateParent = eng::GameObject::Create("DecorateParent");
}

eng::Toggle* SoundToggle(eng::GameObject* parent, const char* name, const char* iconOn, const char* iconOff,
                         eng::Vec2 pos) {
  eng::Toggle* t = eng::ui::CreateToggle(parent, name, "art/ui/button_round.svg", "art/ui/button_round.svg",
                                         {1, 0}, pos, {150, 150});
  eng::GameObject& obj = t->gameObject();
  eng::ui::CreateImage(&obj, "IconOff", iconOff, {0.5f, 0.5f}, {0, 0}, {112, 112})->raycastTarget = false;
  if (eng::GameObject* check = t->checkmark.Get()) {
    check->SetAsLastSibling();  // the "on" face covers the "off" icon
    eng::ui::CreateImage(check, "IconOn", iconOn, {0.5f, 0.5f}, {0, 0}, {112, 112})->raycastTarget = false;
  }
  // Authored on: the room start turns a toggle off only for a preference that says so, and that
  // change is what mutes the mixer group.
  t->SetIsOnWithoutNotify(true);
  return t;
}

void BuildMenu(World& world, eng::GameObject* canvas) {
  eng::GameObject* menu = eng::ui::CreateFullScreenImage(canvas, eng::Color::White());
  menu->name = "uiMenu";
  auto* bg = menu->GetComponent<eng::Image>();
  bg->sprite = "art/ui/menu_background.svg";
  bg->raycastTarget = true;  // the room under the menu takes no touches
  world.uiMenu = menu;

  eng::ui::CreateImage(menu, "Title", "art/ui/title_logo.svg", {0.5f, 0.24f}, {0, 0}, {1000, 300})->raycastTarget = false;

  eng::Button* play = eng::ui::CreateButton(menu, "PlayButton", "art/ui/button_play.svg", {0.5f, 0.6f}, {0, 0}, {300, 300});
  play->onClick.AddListener([&world] { world.StartGame(); });
  world.transformPlayButton = &play->gameObject();

  world.toggleMusic = SoundToggle(menu, "ToggleMusic", "art/ui/icon_music_on.svg", "art/ui/icon_music_off.svg", {-280, 100});
  world.toggleSFX = SoundToggle(menu, "ToggleSFX", "art/ui/icon_sfx_on.svg", "art/ui/icon_sfx_off.svg", {-110, 100});
  world.toggleMusic->onValueChanged.AddListener([&world](bool) { world.ToggleMusic(); });
  world.toggleSFX->onValueChanged.AddListener([&world](bool) { world.ToggleSFX(); });

  // Privacy consent: the tick box and its label, shown while the partner asks for consent.
  eng::Toggle* consent = eng::ui::CreateToggle(menu, "ToggleAbout", "art/ui/tickbox_off.svg", "art/ui/tickbox_on.svg",
                                               {0.5f, 0.84f}, {-300, 0}, {80, 80});
  eng::TextStyle consentStyle = InkStyle(34);
  consentStyle.align = eng::TextAlign::Left;
  consentStyle.wrap = true;  // two lines where a translation is long
  eng::ui::CreateText(&consent->gameObject(), "Label", eng::Tr("menu.consent_label"),
                      consentStyle, {1, 0.5f}, {440, 0}, {800, 80})
      ->raycastTarget = false;
  consent->onValueChanged.AddListener([&world](bool) { world.ToggleAbout(); });
  world.m_ToggleAbout = consent;

  eng::Button* about = eng::ui::CreateButton(menu, "AboutButton", "art/ui/icon_about.svg", {0, 1}, {110, -110}, {130, 130});
  about->onClick.AddListener([&world] {
    SoundController::Play(Sounds::ButtonClick);
    world.ClickAbout();
  });
  eng::Button* featured =
      eng::ui::CreateButton(menu, "FeaturedButton", "art/ui/icon_featured.svg", {0, 1}, {260, -110}, {130, 130});
  featured->onClick.AddListener([&world] {
    SoundController::Play(Sounds::ButtonClick);
    world.ClickVozeDor();
  });
  eng::Button* video = eng::ui::CreateButton(menu, "YoutubeButton", "art/ui/icon_video.svg", {1, 1}, {-110, -110}, {130, 130});
  video->onClick.AddListener([&world] { world.Youtube(); });
  eng::Button* privacy =
      eng::ui::CreateButton(menu, "PrivacyButton", "art/ui/button_wide.svg", {0.5f, 1}, {0, -52}, {240, 76});
  eng::ui::CreateText(&privacy->gameObject(), "Label", eng::Tr("menu.privacy"), InkStyle(32), {0.5f, 0.5f}, {0, -3}, {220, 64})
      ->raycastTarget = false;
  privacy->onClick.AddListener([&world] { world.PrivacyPolicy(); });

  world.panelAd = PanelAdController::Create(menu);
}

// World units a second a held navigation button scrolls the room.
constexpr float kNavSpeed = 10;

// Held, it scrolls the room: the finger reaches it through its Touchable, not through a click.
void NavButton(eng::GameObject* parent, const char* name, const char* sprite, eng::Vec2 anchor, eng::Vec2 pos,
               float speed) {
  eng::Image* img = eng::ui::CreateImage(parent, name, sprite, anchor, pos, {130, 130});
  auto* nav = img->gameObject().AddComponent<NavBtn>();
  nav->speed = speed;
  auto* touchable = img->gameObject().AddComponent<Touchable>();
  touchable->type = TouchableTypes::Navigation;
  touchable->handler = nav;
}

// The coin balance at the top centre: the bar, its coin icon (where flying coins land) and the count.
void BuildCoinsBar(World& world, eng::GameObject* parent) {
  eng::GameObject& obj = CreateCoinsBar(parent, {0.5f, 0}, {0, 80})->gameObject();
  // The bar takes the finger and does nothing with it: no tap reaches what stands behind it and
  // no press on it scrolls the room.
  obj.AddComponent<Touchable>()->type = TouchableTypes::CoinsBar;
  world._coinsBar = &obj;
}

void BuildInGame(World& world, eng::GameObject* canvas) {
  eng::GameObject* game = eng::GameObject::Create("uiGame", canvas);
  game->AddComponent<eng::RectTransform>()->Stretch();
  world.uiGame = game;
  eng::GameObject* normal = eng::GameObject::Create("uiNoDecorate", game);
  normal->AddComponent<eng::RectTransform>()->Stretch();
  world.uiNoDecorate = normal;
  eng::GameObject* decorate = eng::GameObject::Create("uiDecorate", game);
  decorate->AddComponent<eng::RectTransform>()->Stretch();
  decorate->SetActive(false);
  world.uiDecorate = decorate;
  // The decorate button toggles the mode: one in each row, so the way back is where the way in was.
  eng::Button* enter = eng::ui::CreateButton(normal, "DecorateButton", "art/ui/button_decorate.svg", {1, 0},
                                             {-420, 100}, {140, 140});
  enter->onClick.AddListener([&world] { world.DecorateMode(); });
  eng::Button* done = eng::ui::CreateButton(decorate, "DecorateButton", "art/ui/button_decorate.svg", {1, 0},
                                            {-420, 100}, {140, 140});
  done->onClick.AddListener([&world] { world.DecorateMode(); });

  eng::Button* back = eng::ui::CreateButton(normal, "BackButton", "art/ui/button_back.svg", {0, 0}, {100, 100}, {140, 140});
  back->onClick.AddListener([&world] { world.Back(); });
  eng::Button* games = eng::ui::CreateButton(normal, "GamesButton", "art/ui/button_games.svg", {1, 0}, {-100, 100}, {140, 140});
  games->onClick.AddListener([&world] { world.GamesOpen(); });
  games->gameObject().SetActive(false);  // shown by the restore once games are unlocked
  world.uiGames = &games->gameObject();

  BuildCoinsBar(world, normal);
  eng::Button* offer = eng::ui::CreateButton(normal, "Offer88Button", "art/ui/button_coins88.svg", {0.5f, 0}, {300, 80},
                                             {120, 120});
  offer->onClick.AddListener([&world] { world.Open88Cions(); });
  // A rewarded offer needs a source of videos: without one a tap would lead to a wait and no coins.
  offer->gameObject().SetActive(MyAdsManager::HasAdSource());

  NavButton(normal, "NavLeft", "art/ui/button_nav_left.svg", {0, 0.5f}, {90, 60}, -kNavSpeed);
  NavButton(normal, "NavRight", "art/ui/button_nav_right.svg", {1, 0.5f}, {-90, 60}, kNavSpeed);
  BuildCareItems(world, normal);

  BuildGamesList(world, game, &games->gameObject());
  BuildShop(world, canvas, normal);
  game->SetActive(false);
}
}  // namespace

void BuildRoomScene() {
  eng::GameObject::Create("SoundController")->AddComponent<SoundController>();
  eng::GameObject::Create("MusicController")->AddComponent<MusicController>();
  eng::GameObject* worldObj = eng::GameObject::Create("World");
  World* world = worldObj->AddComponent<World>();
  world->animationCurves = worldObj->AddComponent<AnimationCurvesHolder>();
  BuildRoomShell(*world);
  for (int i = 0; i < TrashTemplateCount(); ++i) world->templatesTrash.push_back(TrashTemplateName(i));
  eng::GameObject* input = eng::GameObject::Create("InputManager");
  input->AddComponent<InputManager>()->gameCamera = world->gameCamera;
  input->AddComponent<DragThreshold>();

  eng::GameObject* canvas = eng::ui::CreateCanvas("UI", 0);
  world->_uiContainer = canvas;
  world->canvas = canvas;
  world->game = canvas;
  BuildInGame(*world, canvas);
  BuildMenu(*world, canvas);
  world->uiMenu->SetActive(false);  // the room start shows it
  if (World::devTools) world->InitShopFake(canvas, world->uiNoDecorate.Get());
  MakeAllPressable(*canvas);
  BuildMachineRoomPieces(*world, canvas);
  // The privacy policy is a scene object over the menu (its buttons are pressable already), shown
  // and hidden again.
  if (eng::GameObject* policy = eng::Templates::Create("PopupPrivacyPolicy", {0, 0, 0}, canvas)) {
    policy->SetActive(false);  // before the scene wakes: its opening runs when it is first shown
    world->privacyPolicy = policy->GetComponent<PopupController>();
  }

  // Made pressable by its template, like the privacy policy.
  if (eng::GameObject* dbl = eng::Templates::Create("DoubleAdReward", {0, 0, 0}, canvas)) {
    dbl->SetActive(false);
    world->m_DoubleAdReward = dbl;
  }

  eng::GameObject* fadeCanvas = eng::ui::CreateCanvas("FadeCanvas", 100);
  eng::GameObject* fade = eng::ui::CreateFullScreenImage(fadeCanvas, eng::Color::Black());
  fade->name = "imgFade";
  world->imgFade = fade->GetComponent<eng::Image>();
}

}  // namespace Pelkin
