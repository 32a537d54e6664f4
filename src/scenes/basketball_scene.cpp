// The basketball scene: the court (background, ground, side walls), the cannon with its loading
// zone and aim dots, the three animals with their shadows and waiting spots, the basket frame with
// its three baskets (ring, rims, board, net and the reward), and the user interface (back, coin
// bar, progress towards the next trophy). Orthographic size 4: the court is 14.2 × 8 units.
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/animals/animal_types.h"
#include "src/input/collision_detector.h"
#include "src/input/input_manager.h"
#include "src/input/touchable.h"
#include "src/minigames/basketball/basket_net_anim_control.h"
#include "src/minigames/basketball/basketball_aim_hint.h"
#include "src/minigames/basketball/basketball_animal.h"
#include "src/minigames/basketball/basketball_animal_animation_list.h"
#include "src/minigames/basketball/basketball_animal_shadow.h"
#include "src/minigames/basketball/basketball_cannon.h"
#include "src/minigames/basketball/basketball_game_controller.h"
#include "src/minigames/basketball/basketball_progress.h"
#include "src/minigames/basketball/basketball_reward.h"
#include "src/minigames/basketball/basketball_tunables.h"
#include "src/minigames/basketball/camera_shake.h"
#include "src/minigames/shell/minigame_shell.h"
#include "src/scenes/game_scenes.h"
#include "src/scenes/minigame_frame.h"
#include "src/ui/back_key_click.h"
#include "src/ui/tweens/lerp_scale.h"

namespace Pelkin {
namespace {

// Half the height of the view in world units. With the camera centred on y 0 it sees y -4 to 4,
// which leaves a strip of 0.8 below the ground's top.
constexpr float kOrthoSize = 4;
constexpr float kGroundTop = -3.2f;
constexpr float kBallRadius = 0.5f;
// -3.2 + 0.5 = -2.7, where a sphere of kBallRadius just touches the ground. The waiting spots, the
// animals' start and the load zone all build on it.
constexpr float kAnimalY = kGroundTop + kBallRadius;  // centre of an animal standing on the ground
constexpr int kDots = 20;

// Sorting orders, back to front.
// Animals are drawn over the cannon, so the loaded one sits in front of its barrel.
enum Order { kBackdrop = -100, kGround = -50, kShadow = -40, kBoard = 5, kRingBack = 10, kReward = 12, kBarrel = 16,
             kCannonBase = 18, kAnimal = 20, kNet = 28, kRingFront = 30, kDot = 40, kHint = 50 };

// The position is local to `parent`; with a null parent the object is a root and the position is a
// world one.
eng::GameObject* Obj(const std::string& name, eng::GameObject* parent, eng::Vec3 at) {
  eng::GameObject* o = eng::GameObject::Create(name, parent);
  o->transform().SetLocalPosition(at);
  return o;
}

// `pivot` is the point of the picture, as a fraction of its size, that lies on the object's
// origin: the default is the centre, and {0.5, 1} hangs the picture from its top edge.
eng::SpriteRenderer* Sprite(eng::GameObject* o, const std::string& art, eng::Vec2 size, int order,
                            eng::Vec2 pivot = {0.5f, 0.5f}) {
  auto* s = o->AddComponent<eng::SpriteRenderer>();
  s->sprite = art;
  s->size = size;
  s->sortingOrder = order;
  s->pivot = pivot;
  return s;
}

eng::BoxCollider* Box(eng::GameObject* o, eng::Vec3 size, bool trigger, eng::Vec3 center = {}) {
  auto* b = o->AddComponent<eng::BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  b->center = center;
  return b;
}

void AddCourt(BasketballGameController& game) {
  Sprite(Obj("Court", nullptr, {0, 0, 5}), "art/basketball/background.svg", {14.4f, 8.1f}, kBackdrop);
  // The box is 1 high, so a centre 0.5 below kGroundTop puts its upper face exactly at -3.2. It
  // spans x -20 to 20, well past the view, so the floor continues under anything that leaves the
  // screen.
  eng::GameObject* ground = Obj("Ground", nullptr, {0, kGroundTop - 0.5f, 0});
  Box(ground, {40, 1, 4}, false);
  ground->GetComponent<eng::BoxCollider>()->material = {.friction = 0.9f, .bounciness = 0};
  Sprite(Obj("GroundArt", ground, {0, 0.1f, 0}), "art/basketball/ground.svg", {14.6f, 1.3f}, kGround);
  // Both triggers are created at x 0, and the name alone decides which controller field receives
  // which. A name changed in the list but not in the comparison would end up in rightWall.
  for (const char* name : {"LeftWallTrigger", "RightWallTrigger"}) {
    eng::GameObject* wall = Obj(name, nullptr, {0, 0, 0});
    Box(wall, {0.5f, 40, 4}, true);
    (std::string(name) == "LeftWallTrigger" ? game.leftWall : game.rightWall) = wall;
  }
}

void AddCannon(BasketballGameController& game, eng::Camera& camera) {
  eng::GameObject* root = Obj("Cannon", nullptr, {-3.0f, -2.6f, 0});
  Box(root, {1.4f, 1.4f, 2}, true);
  auto* cannon = root->AddComponent<BasketballCannon>();
  // Any setting other than 1 becomes 0, so the cast cannot give a value outside these two; a 2 in
  // the tunables, for instance, acts as 0.
  cannon->controlType = static_cast<ControllType>(BasketballTunables::Get().controlType == 1 ? 1 : 0);
  cannon->lerpScale = root->AddComponent<LerpScale>();
  cannon->lerpScale->scaleIncrease = 0.12f;
  // The touch area: the cannon and a margin round it, so a child's finger finds it.
  auto* touchArea = root->AddComponent<eng::BoxCollider2D>();
  // Around the cannon at (-3.0, -2.6) this covers x -4.6 to -1.4 and y -4.0 to -0.4, much more
  // than the 1.4 unit trigger box above.
  touchArea->SetSize({3.2f, 3.6f});
  touchArea->SetOffset({0, 0.4f});
  auto* touchable = root->AddComponent<Touchable>();
  touchable->type = TouchableTypes::BasketballCannon;
  touchable->handler = cannon;
  touchable->myCollider = touchArea;

  // The barrel and the snap position hang under this pivot, so they turn together, while the base
  // stays on the root and keeps still. The barrel's own pivot at a fifth of its height makes it
  // turn about its lower part. It reaches 1.52 above that point, so the snap position at 1.1 lies
  // inside the barrel's upper end.
  eng::GameObject* pivot = Obj("CannonPivot", root, {0, 0.1f, 0});
  Sprite(Obj("Barrel", pivot, {0, 0, 0}), "art/basketball/cannon_barrel.svg", {1.1f, 1.9f}, kBarrel, {0.5f, 0.2f});
  eng::GameObject* snap = Obj("SnapPosition", pivot, {0, 1.1f, -0.1f});
  Sprite(Obj("CannonBase", root, {0, -0.15f, 0}), "art/basketball/cannon_base.svg", {1.6f, 1.1f}, kCannonBase);
  cannon->pivotRotTransform = pivot;
  cannon->toySnapPosition = snap;
  // Same place as CannonPivot but a sibling of it, so it does not inherit the barrel's rotation.
  cannon->fakePivot = Obj("FakePivot", root, {0, 0.1f, 0});

  // Waiting spot 0 lies inside this zone: a Ready animal there loads in the first step it may.
  eng::GameObject* zone = Obj("LoadZone", root, {-0.6f, kAnimalY + 2.6f, 0});
  // The zone is a child of the cannon, so the 2.6 in its height cancels the cannon's y of -2.6 and
  // the centre lands at world (-3.6, -2.7), exactly on waiting spot 0. It spans x -4.1 to -3.1. An
  // animal on spot 1 at -4.9 reaches only to -4.4 and stays outside. Moving the cannon, the zone
  // or the spots means checking these numbers again.
  Box(zone, {1.0f, 1.4f, 2}, true);
  zone->AddComponent<CollisionDetector>()->basketballCannon = cannon;

  // A root of its own, so turning or scaling the cannon does not carry the dots along.
  eng::GameObject* dots = Obj("TrajectoryDots", nullptr, {0, 0, 0});
  for (int i = 0; i < kDots; ++i) {
    eng::GameObject* dot = Obj("Dot" + std::to_string(i), dots, {0, 0, -2});
    Sprite(dot, "art/basketball/aim_dot.svg", {0.07f, 0.07f}, kDot);
    // Added in loop order, so index i in the list is the object "Dot" + i.
    cannon->trajectoryPoints.emplace_back(dot);
  }
  cannon->trajectoryObj = dots;
  // The first run's hand: presses on the barrel and drags up towards the basket (a scoring aim).
  eng::GameObject* hand = Obj("AimHintHand", nullptr, {0, 0, -2});
  // Sits on the cannon's root because the hand itself is switched off below. The root stays active
  // and can hold the reference to it.
  auto* hint = root->AddComponent<BasketballAimHint>();
  hint->cannon = cannon;
  hint->hand = Sprite(hand, "art/basketball/hint_hand.svg", {0.9f, 1.17f}, kHint, {0.47f, 0.98f});
  // Gives (-3.0, -1.7, -2) as the start and (-1.4, 0.4, -2) as the end of the drag. Local
  // positions serve as world ones here only because both the cannon and the hand are roots.
  hint->dragFrom = root->transform().localPosition() + eng::Vec3{0, 0.9f, -2};
  hint->dragTo = root->transform().localPosition() + eng::Vec3{1.6f, 3.0f, -2};
  hand->SetActive(false);

  // Added to the camera's own object, since that is what has to move; the cannon just keeps the
  // reference.
  auto* shake = camera.gameObject().AddComponent<CameraShake>();
  cannon->cameraShake = shake;
  game.cannon = cannon;
}

void AddAnimals(BasketballGameController& game) {
  // Spot 0 is the one nearest the cannon and the index order runs away from it. The gaps of 1.3
  // and 1.2 exceed an animal's width of 1.0, so waiting animals do not overlap.
  const float spots[] = {-3.6f, -4.9f, -6.1f};
  for (int k = 0; k < 3; ++k) game.waitingSpots.emplace_back(Obj("WaitingSpot" + std::to_string(k), nullptr, {spots[k], kAnimalY, 0}));
  for (int k = 0; k < 3; ++k) {
    // x -12 is well left of the view's edge at about -7.1, so the animals start out of sight.
    eng::GameObject* o = Obj("BasketballAnimal" + std::to_string(k), nullptr, {-12, kAnimalY, 0});
    auto* body = o->AddComponent<eng::Rigidbody>();
    // Kinematic and without gravity, the body stays where it is put until other code releases it
    // to physics.
    body->isKinematic = true;
    body->useGravity = false;
    body->angularDrag = 2;
    auto* sphere = o->AddComponent<eng::SphereCollider>();
    sphere->radius = kBallRadius;
    auto* animal = o->AddComponent<BasketballAnimal>();
    animal->rb = body;
    animal->myCollider = sphere;
    // Lowered by the radius so the skeleton's origin is at the bottom of the sphere, on the
    // ground, while the body turns about the sphere's centre.
    eng::GameObject* skelObj = Obj("Skeleton", o, {0, -kBallRadius, 0});
    skelObj->transform().SetLocalScale({0.62f, 0.62f, 0.62f});
    auto* skel = skelObj->AddComponent<eng::SkeletonAnimation>();
    skel->skeletonData = "skeletons/animal.json";
    skel->initialSkin = std::string(AnimalTypeName(AnimalTypes::hamster));
    skel->initialAnimation = "Idle";
    skel->sortingOrder = kAnimal;
    auto* list = o->AddComponent<BasketballAnimalAnimationList>();
    list->skeleton = skel;
    animal->skeleton = skel;
    animal->animList = list;

    // Not a child of the animal: a child would spin with the body and rise off the ground with it.
    // It follows through transformToFollow instead, starting 0.02 above the ground's top.
    eng::GameObject* shadow = Obj("Shadow" + std::to_string(k), nullptr, {-12, kGroundTop + 0.02f, 0.1f});
    Sprite(shadow, "art/animals/shadow.svg", {1.1f, 0.3f}, kShadow);
    shadow->AddComponent<BasketballAnimalShadow>()->transformToFollow = o;
    animal->shadow = shadow;
    game.animals.emplace_back(animal);
  }
}

struct BasketArt {
  // Becomes the object's name, which AddBaskets looks up again with Find, so both places must use
  // the same text.
  const char* name;
  float halfWidth;  // rim centres, either side
};

void AddBasket(eng::GameObject* frame, const BasketArt& art) {
  eng::GameObject* basket = Obj(art.name, frame, {0, 0, 0});
  // The free gap between the two rims, each of radius 0.1. The large basket gives 2 × 1.05 - 0.2 =
  // 1.9 and the small one 1.24, which leaves an animal 1.0 wide just 0.24 to spare.
  const float inner = art.halfWidth * 2 - 0.2f;
  Box(basket, {inner, 0.2f, 2}, true, {0, -0.15f, 0});  // the ring's opening

  // First child: the reward hanging under the net.
  eng::GameObject* rewardObj = Obj("reward", basket, {0, -0.95f, 0});
  // A trigger, so touching the reward does not deflect the animal. It has the size of the picture.
  Box(rewardObj, {0.7f, 0.7f, 2}, true);
  auto* reward = rewardObj->AddComponent<BasketballReward>();
  // Starts with the component's own coinSprite, so the picture has one source.
  reward->spriteRenderer = Sprite(rewardObj, reward->coinSprite, {0.7f, 0.7f}, kReward);

  // Seen from the side, the ring is only its two edges, so a small sphere at either end stands for
  // it in physics.
  for (float side : {-1.0f, 1.0f}) {
    eng::GameObject* rim = Obj("rim", basket, {side * art.halfWidth, 0, 0});
    rim->AddComponent<eng::SphereCollider>()->radius = 0.1f;
  }
  eng::GameObject* board = Obj("board", basket, {art.halfWidth + 0.25f, 0.5f, 0});
  // Shifted by -0.05 so its near face meets the outer edge of the rim: for the large basket the
  // face is at 1.30 - 0.05 - 0.1 = 1.15, and the rim ends at 1.05 + 0.1 = 1.15. Changing one of
  // these offsets opens a gap or an overlap there.
  Box(board, {0.2f, 1.8f, 2}, false, {-0.05f, 0, 0});
  board->GetComponent<eng::BoxCollider>()->material = {.friction = 0.5f, .bounciness = 0.4f};
  Sprite(board, "art/basketball/backboard.svg", {0.75f, 2.0f}, kBoard, {0.2f, 0.5f});

  const float ringWidth = art.halfWidth * 2 + 0.3f;
  // The ring is two pictures in one place: the back at order 10 is behind the animals (20), the
  // front at 30 and the net at 28 are before them. An animal dropping through therefore appears to
  // pass inside the ring.
  Sprite(Obj("RingBack", basket, {0, 0, 0}), "art/basketball/ring_back.svg", {ringWidth, 0.35f}, kRingBack);
  Sprite(Obj("RingFront", basket, {0, 0, 0}), "art/basketball/ring_front.svg", {ringWidth, 0.35f}, kRingFront);

  eng::GameObject* net = Obj("bone2", basket, {0, -0.05f, 0});
  // Measured from the ring's centre this spans y -0.1 to -0.8, so it overlaps the lower part of
  // the opening's trigger, which spans -0.05 to -0.25.
  Box(net, {inner, 0.7f, 2}, true, {0, -0.4f, 0});
  // The pivot at the top edge keeps the net attached to the ring when it is scaled or turned.
  Sprite(net, "art/basketball/net.svg", {art.halfWidth * 2, 0.85f}, kNet, {0.5f, 1});
  auto* netControl = net->AddComponent<BasketNetAnimControl>();
  // Starts where the net does but is its sibling, so it stays put when the net itself moves.
  netControl->fakeTransf = Obj("NetTarget", basket, {0, -0.05f, 0});
  net->AddComponent<LerpScale>()->scaleIncrease = 0.1f;
}

void AddBaskets(BasketballGameController& game) {
  eng::GameObject* root = Obj("BasketRoot", nullptr, {2.6f, 1.7f, 0});
  eng::GameObject* frame = Obj("BasketFrame", root, {0, 0, 0});
  // The three baskets are built on the same spot and all left active here; the controller receives
  // each one in a field of its own.
  for (const BasketArt& a : {BasketArt{"basketLarge", 1.05f}, BasketArt{"basketMedium", 0.85f}, BasketArt{"basketSmall", 0.72f}})
    AddBasket(frame, a);
  game.basketFrame = frame;
  game.basketLarge = frame->Find("basketLarge");
  game.basketMedium = frame->Find("basketMedium");
  game.basketSmall = frame->Find("basketSmall");
}

// Where the progress bar is until every trophy is won: "Levels" cleared this run and the "Record" to beat.
void AddEndlessCounters(MinigameFrame& frame, BasketballGameController& game) {
  // Shares the anchor and offset of the progress bar made in AddInterface, so only one of the two
  // should be visible at a time; this one starts hidden.
  eng::Image* panel = eng::ui::CreateImage(frame.canvas, "EndlessCounters", "art/basketball/progress_bar.svg", {0.5f, 0},
                                           {-130, 80}, {760, 84});
  panel->raycastTarget = false;
  // Places a label left of `x` and its value right of it. The label is aligned right and the value
  // left, so they meet in the middle and a longer number grows away from its label.
  auto counter = [&](const char* name, const char* label, float x) {
    eng::TextStyle labelStyle = MinigameTextStyle(46);
    labelStyle.align = eng::TextAlign::Right;
    eng::ui::CreateText(&panel->gameObject(), std::string(name) + "Label", label, labelStyle, {0.5f, 0.5f}, {x - 95, 0},
                        {210, 70})->raycastTarget = false;
    eng::TextStyle valueStyle = MinigameTextStyle(56);
    valueStyle.align = eng::TextAlign::Left;
    eng::Text* value = eng::ui::CreateText(&panel->gameObject(), name, "0", valueStyle, {0.5f, 0.5f}, {x + 100, 0}, {140, 70});
    // Like the panel and the labels, it lets touches through to what lies below.
    value->raycastTarget = false;
    return value;
  };
  game.endlessLevelsText = counter("EndlessLevels", "Levels", -190);
  game.endlessRecordText = counter("EndlessRecord", "Record", 190);
  game.endlessCounters = &panel->gameObject();
  panel->gameObject().SetActive(false);
}

void AddInterface(MinigameFrame& frame, BasketballGameController& game) {
  eng::Button* back = MinigameButton(frame.canvas, "BackButton", "art/ui/button_back.svg", {0, 0}, {100, 100}, 140);
  // Looks the controller up when clicked instead of capturing `game`, so a click with no
  // controller present does nothing.
  back->onClick.AddListener([] {
    if (BasketballGameController* g = BasketballGameController::instance) g->ExitGame();
  });
  back->gameObject().AddComponent<BackKeyClick>();
  AddMinigameCoinsBar(frame);
  // Must follow the call above, which adds the bar that this field refers to.
  game.coinsBar = frame.shell->coinsBar;

  eng::Image* bar = eng::ui::CreateImage(frame.canvas, "Progress", "art/basketball/progress_bar.svg", {0.5f, 0}, {-130, 80}, {1060, 64});
  bar->raycastTarget = false;
  auto* progress = bar->gameObject().AddComponent<BasketballProgress>();
  eng::GameObject* steps = eng::GameObject::Create("Steps", &bar->gameObject());
  // Fills the whole bar, so positions inside Steps are measured on the same area as those of the
  // icons beside it.
  steps->AddComponent<eng::RectTransform>()->Stretch();
  eng::Image* step = eng::ui::CreateImage(&bar->gameObject(), "StepTemplate", "art/basketball/progress_step.svg", {0, 0.5f}, {40, 0}, {14, 40});
  // The template is kept inactive and outside Steps, so it neither shows nor counts among that
  // object's children.
  step->gameObject().SetActive(false);
  eng::Image* trophy = eng::ui::CreateImage(&bar->gameObject(), "TrophyIcon", "", {0, 0.5f}, {40, 0}, {83, 83});
  trophy->raycastTarget = false;
  eng::Image* icon = eng::ui::CreateImage(&bar->gameObject(), "AnimalIcon", "art/animals/hamster/head.svg", {0, 0.5f}, {40, 0}, {84, 84});
  icon->raycastTarget = false;
  const BasketballTunables& t = BasketballTunables::Get();
  progress->stepPlaceholder = steps;
  progress->stepTemplate = step->gameObject().GetComponent<eng::RectTransform>();
  progress->trophies = t.trophies;
  // From the same tunables as the controller's trophieLevels in BuildBasketballScene; the two must
  // agree, or the bar would show other goals than the game uses.
  progress->trophieLevels = t.trophieLevels;
  progress->animalImage = icon->gameObject().GetComponent<eng::RectTransform>();
  progress->trophyImage = trophy;
  game.progress = progress;
  AddEndlessCounters(frame, game);
}

}  // namespace

void BuildBasketballScene() {
  MinigameFrame frame = BuildMinigameFrame("BasketballGameController", eng::Color::Hex(0xcdeefd));
  if (eng::GameObject* bg = frame.canvas->Find("Background")) bg->SetActive(false);  // the court is the backdrop
  frame.shell->fade = 0;  // basketball arrives without a fade-in
  frame.camera->orthographicSize = kOrthoSize;
  // Created before the Add functions because each of them fills in some of its fields. Until the
  // last one returns, the controller is incomplete.
  auto* game = frame.root->AddComponent<BasketballGameController>();
  // The same value as the camera's just above; change both together, or the controller would
  // reckon with another view size than the one on screen.
  game->orthographicSize = kOrthoSize;
  const BasketballTunables& t = BasketballTunables::Get();
  game->levelData = t.levelData;
  game->trophieLevels = t.trophieLevels;
  eng::GameObject* input = eng::GameObject::Create("InputManager");
  auto* im = input->AddComponent<InputManager>();
  im->gameType = GameType::Basketball;
  // Touches are read through the camera that draws the court, the one whose size was set above.
  im->gameCamera = frame.camera;
  AddCourt(*game);
  AddCannon(*game, *frame.camera);
  AddAnimals(*game);
  AddBaskets(*game);
  AddInterface(frame, *game);
}

}  // namespace Pelkin
