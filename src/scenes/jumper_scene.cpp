// The jumper's scene: the sky and parallax backdrop, the tower's root, the climbing animal, and the
// user interface (back, score, coin bar, progress towards the gift, the two hop buttons, the hint).
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/platform/strings.h"
#include "src/animals/animal_types.h"
#include "src/minigames/jumper/background_chunk.h"
#include "src/minigames/jumper/jumper_controller_v2.h"
#include "src/minigames/shell/locked_games.h"
#include "src/minigames/shell/minigame_shell.h"
#include "src/scenes/game_scenes.h"
#include "src/scenes/minigame_frame.h"
#include "src/ui/back_key_click.h"

namespace Pelkin {
namespace {

constexpr float kOrthoSize = 8;  // a little over two rows of the tower in view

// The sky and the backdrop are created without a parent, so neither hangs under the tower and
// moving the tower's root does not carry them along. The sky's order of -1000 is lower than the
// tiles' -900, which keeps the hills and clouds drawn over it.
void AddBackdrop(JumperControllerV2& game) {
  eng::GameObject* sky = eng::GameObject::Create("Sky");
  sky->AddComponent<SkyGradient>()->sortingOrder = -1000;
  eng::GameObject* backdrop = eng::GameObject::Create("Background");
  auto* chunk = backdrop->AddComponent<BackgroundChunk>();
  struct LayerArt {
    const char* name;
    const char* sprite;
    float width, height, distance, baseY;
    bool repeat;
    int tiles;
  };
  // Each row of this table becomes one layer. The hills are a single tile that does not repeat;
  // the clouds are three tiles, each 18 units high, 54 units of art in all, marked to repeat.
  for (const LayerArt& a : {LayerArt{"Hills", "art/jumper/hills_far.svg", 36, 10.5f, 0.55f, -7, false, 1},
                            LayerArt{"Clouds", "art/jumper/clouds_near.svg", 36, 18, 0.3f, 0, true, 3}}) {
    BackgroundLayer layer;
    layer.distance = a.distance;
    layer.distanceFromCam = 25;
    layer.height = a.height;
    layer.baseY = a.baseY;
    layer.repeat = a.repeat;
    for (int k = 0; k < a.tiles; ++k) {
      // The tiles get a name and a parent here but no position; the layer's height, base and
      // distance are what the chunk has to place them by.
      eng::GameObject* tile = eng::GameObject::Create(std::string(a.name) + std::to_string(k), backdrop);
      auto* sprite = tile->AddComponent<eng::SpriteRenderer>();
      sprite->sprite = a.sprite;
      sprite->size = {a.width, a.height};
      sprite->sortingOrder = -900;
      layer.tiles.emplace_back(tile);
    }
    // The layer is moved into the chunk with its tile list, so it must be complete by now; the
    // next pass starts from a fresh one.
    chunk->layers.push_back(std::move(layer));
  }
  (void)game;
}

// The scale sits on the outer object and the skeleton is its child, so the 1.3 applies to the
// drawn animal as well. Being a child of the tower, the animal moves with it.
void AddAnimal(JumperControllerV2& game, eng::GameObject* tower, AnimalTypes kind) {
  eng::GameObject* animal = eng::GameObject::Create("JumperAnimal", tower);
  animal->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
  eng::GameObject* skelObj = eng::GameObject::Create("Skeleton", animal);
  auto* skel = skelObj->AddComponent<eng::SkeletonAnimation>();
  skel->skeletonData = "skeletons/animal.json";
  // The skin is looked up by the kind's name, and the same name picks the head icon in
  // AddInterface, so a kind needs both a skin and a head picture.
  skel->initialSkin = std::string(AnimalTypeName(kind));
  skel->initialAnimation = "Idle";
  game.animal = animal;
  game.skelAnim = skel;
}

// A tagged image without a click listener: the tag, "Left" or "Right", is what tells the two
// apart. The anchor's 1 is the canvas's bottom edge, so y is negative to move up, and x must point
// inward: 170 from the left edge, -170 from the right.
eng::Image* HopButton(eng::GameObject* canvas, const char* name, const char* tag, const char* sprite, float anchorX, float x) {
  eng::Image* img = eng::ui::CreateImage(canvas, name, sprite, {anchorX, 1}, {x, -170}, {220, 220});
  img->gameObject().tag = tag;
  return img;
}

void AddInterface(MinigameFrame& frame, JumperControllerV2& game, AnimalTypes kind) {
  eng::GameObject* canvas = frame.canvas;
  eng::Button* back = MinigameButton(canvas, "BackButton", "art/ui/button_back.svg", {0, 0}, {100, 100}, 140);
  // The lambda captures nothing and asks for the current controller at the moment of the press, so
  // a press when there is none does nothing.
  back->onClick.AddListener([] {
    if (JumperControllerV2::instance) JumperControllerV2::instance->Back();
  });
  back->gameObject().AddComponent<BackKeyClick>();
  game.backButton = &back->gameObject();
  AddMinigameCoinsBar(frame);

  eng::Text* score = eng::ui::CreateText(canvas, "Score", "0", MinigameTextStyle(96), {0.5f, 0}, {0, 90}, {400, 130});
  score->raycastTarget = false;
  game.textScore = score;

  game.btnLeft = &HopButton(canvas, "LeftButton", "Left", "art/ui/button_nav_left.svg", 0, 170)->gameObject();
  game.btnRight = &HopButton(canvas, "RightButton", "Right", "art/ui/button_nav_right.svg", 1, -170)->gameObject();
  eng::Text* hint = eng::ui::CreateText(canvas, "StartHint", eng::Tr("jumper.start_hint"), MinigameTextStyle(64), {0.5f, 1},
                                        {0, -160}, {1000, 100});
  hint->raycastTarget = false;
  game.textStartGame = &hint->gameObject();

  // The progress bar up the left side: the animal's icon climbs towards the gift's. It ends above
  // the left hop button and below the back button, icons included.
  eng::Image* bar = eng::ui::CreateImage(canvas, "Progress", "", {0, 0.5f}, {70, -40}, {40, 520});
  bar->color = eng::Color::Hex(0xfff4d6, 0.9f);
  // Half of the bar's width of 40, which makes its ends full half circles.
  bar->cornerRadius = 20;
  bar->raycastTarget = false;
  game.uiProgress = &bar->gameObject();
  game.rectProgress = bar->gameObject().GetComponent<eng::RectTransform>();
  eng::Image* gift = eng::ui::CreateImage(&bar->gameObject(), "GiftIcon", "art/gifts/gift_toy_a.svg", {0.5f, 1}, {0, 0}, {90, 90});
  gift->raycastTarget = false;
  // Both icons are created at the middle of the bar's bottom edge. The controller receives the
  // rectangles of the bar, the gift and the animal, which is what it needs to set them apart.
  game.rectGiftBox = gift->gameObject().GetComponent<eng::RectTransform>();
  eng::Image* icon = eng::ui::CreateImage(&bar->gameObject(), "AnimalIcon", "art/animals/" + std::string(AnimalTypeName(kind)) + "/head.svg", {0.5f, 1}, {0, 0}, {80, 80});
  icon->raycastTarget = false;
  game.rectAnimal = icon->gameObject().GetComponent<eng::RectTransform>();
}

}  // namespace

// The controller is added first because the later steps fill its fields: the camera, the tower,
// the animal and the interface objects.
void BuildJumperScene() {
  MinigameFrame frame = BuildMinigameFrame("JumperControllerV2", eng::Color::Hex(0xbfe6ff));
  if (eng::GameObject* bg = frame.canvas->Find("Background")) bg->SetActive(false);  // the sky is the backdrop
  auto* game = frame.root->AddComponent<JumperControllerV2>();
  if (eng::Camera* cam = frame.camera) {
    cam->orthographicSize = kOrthoSize;
    // The height is read from the controller's own field, so the controller must exist before the
    // camera is placed. With no camera in the frame this block is skipped and gameCamera is left
    // as it was.
    cam->gameObject().transform().SetLocalPosition({0, game->jumperCamOffset, -6});
    game->gameCamera = cam;
  }
  eng::GameObject* tower = eng::GameObject::Create("Tower");
  game->worldRoot = tower;
  AddBackdrop(*game);
  // The climber is the kind whose adult opens the game.
  const AnimalTypes kind = GamesListRecord::LockKind(GamesList::Jumper, AnimalTypes::cat);
  // The same kind goes to the climber and to the interface, so the icon on the progress bar
  // matches the animal on the tower.
  AddAnimal(*game, tower, kind);
  AddInterface(frame, *game, kind);
}

}  // namespace Pelkin
