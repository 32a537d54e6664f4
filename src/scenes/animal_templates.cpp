// Templates of the animals in the room.
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_hat.h"
#include "src/animals/hat_scale_fix.h"
#include "src/animals/animal_needs_tunables.h"
#include "src/animals/mind_bubble.h"
#include "src/animals/shadow.h"
#include "src/care/cool_down_timer.h"
#include "src/care/timer.h"
#include "src/input/touchable.h"
#include "src/machine/hint.h"
#include "src/scenes/game_scenes.h"

namespace Pelkin {
namespace {
// A soft floor shadow under `owner`, `size` world units across and deep.
void AddShadow(eng::GameObject* owner, eng::Vec2 size) {
  eng::GameObject* s = eng::GameObject::Create("Shadow", owner);
  auto* sr = s->AddComponent<eng::SpriteRenderer>();
  sr->sprite = "art/animals/shadow.svg";
  sr->size = size;
  s->AddComponent<Shadow>();
}

// State icons by MindBubbleState and emoji by MindBubbleEmoji, as files in art/bubbles.
const char* const kStateIcons[kMindBubbleStateCount] = {"baby_eat", "adult_eat", "poop", "growup", "love", "heart", "happy"};
const char* const kEmojiIcons[kMindBubbleEmojiCount] = {
    "apple", "ball", "bug", "cactus", "cake", "celebrate", "drops", "happy", "heart", "love", "open_mouth",
    "sleep", "smile", "wide_smile", "painting", "pig", "umbrella", "apple_2", "basket", "bed2", "cannon", "coin",
    "egg", "picture", "rocket", "sleep2", "star", "trampoline", "trophy", "trophy2", "poop", "gift"};

// A mind bubble under `owner` at `localPos`; the owner keeps the returned component.
MindBubble* AddMindBubble(eng::GameObject* owner, eng::Vec3 localPos) {
  eng::GameObject* b = eng::Templates::Create("MindBubble", {0, 0, 0}, owner);
  if (!b) return nullptr;
  b->transform().SetLocalPosition(localPos);
  return b->GetComponent<MindBubble>();
}
}  // namespace

void RegisterAnimalTemplates() {
  // A thought cloud growing from its tail at the object's origin (put it just above the owner's
  // head): the cloud, the icon in its middle, the tap area and a postcard picture for adults.
  eng::Templates::Register("MindBubble", [](eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create("MindBubble", parent);
    o->tag = "MindBubble";
    auto* bubble = o->AddComponent<MindBubble>();
    for (const char* n : kStateIcons) bubble->icons.push_back(std::string("art/bubbles/state_") + n + ".svg");
    for (const char* n : kEmojiIcons) bubble->communicateIcons.push_back(std::string("art/bubbles/emoji_") + n + ".svg");
    // Sizes below are at bubble scale 1; shown, the bubble stands at about maxScale (2).
    eng::GameObject* content = eng::GameObject::Create("Content", o);
    content->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    eng::GameObject* cloud = eng::GameObject::Create("Cloud", content);
    cloud->transform().SetLocalPosition({0.49f, 0.567f, 0});
    auto* cloudSprite = cloud->AddComponent<eng::SpriteRenderer>();
    cloudSprite->sprite = "art/bubbles/bubble.svg";
    cloudSprite->size = {1.4f, 1.33f};
    cloudSprite->sortingOrder = 20;
    eng::GameObject* holder = eng::GameObject::Create("IconHolder", content);
    holder->transform().SetLocalPosition({0.525f, 0.637f, -0.01f});
    holder->transform().SetLocalScale({0.75f, 0.75f, 0.75f});
    eng::GameObject* icon = eng::GameObject::Create("Icon", holder);
    auto* iconSprite = icon->AddComponent<eng::SpriteRenderer>();
    iconSprite->sortingOrder = 21;
    iconSprite->pixelsPerUnit = MindBubble::kIconBox;
    bubble->iconPlaceholder = iconSprite;
    eng::GameObject* postcard = eng::GameObject::Create("Postcard", holder);
    auto* postcardSprite = postcard->AddComponent<eng::SpriteRenderer>();
    postcardSprite->sprite = "art/bubbles/postcard.svg";
    postcardSprite->size = {1, 0.75f};
    postcardSprite->sortingOrder = 21;
    postcard->SetActive(false);
    bubble->goPostcard = postcard;
    auto* box = o->AddComponent<eng::BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize({0.7f, 0.65f});
    box->SetOffset({0.25f, 0.3f});
    box->SetEnabled(false);
    bubble->myCollider = box;
    auto* touchable = o->AddComponent<Touchable>();
    touchable->type = TouchableTypes::MindBubble;
    touchable->handler = bubble;
    touchable->myCollider = box;
    return o;
  });

  // An egg or newborn: the carrier, the egg's and the newborn's skeletons (one shows at a time),
  // the hatch countdown above the egg, the tap area and a shadow on the floor.
  eng::Templates::Register("AnimalBaby", [](eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create("AnimalBaby", parent);
    o->tag = kAnimalBabyTag;  // the milk bottle finds newborns by it
    auto* baby = o->AddComponent<AnimalBabyBehaviour>();
    eng::GameObject* egg = eng::GameObject::Create("EggSkeleton", o);
    auto* eggSkel = egg->AddComponent<eng::SkeletonAnimation>();
    eggSkel->skeletonData = "skeletons/egg.json";
    baby->eggSkeleton = eggSkel;
    egg->AddComponent<Hint>()->type = HintType::HintTapEgg;  // wiggles now and then to invite a tap
    eng::GameObject* newborn = eng::GameObject::Create("NewbornSkeleton", o);
    auto* newbornSkel = newborn->AddComponent<eng::SkeletonAnimation>();
    newbornSkel->skeletonData = "skeletons/newborn.json";
    baby->newbornSkeleton = newbornSkel;
    // Made under the egg's skeleton: the timer lifts itself one level, onto the carrier, which
    // places it above the egg when it starts.
    if (eng::GameObject* t = eng::Templates::Create("Timer", {0, 0, 0}, egg)) baby->timer = t->GetComponent<Timer>();
    // Fitted to the egg or the newborn, whichever shows, when the stage is set.
    auto* collider = o->AddComponent<eng::BoxCollider2D>();
    collider->SetTrigger(true);
    collider->SetSize({1.3f, 1.6f});
    collider->SetOffset({0, 0.7f});
    auto* touchable = o->AddComponent<Touchable>();
    touchable->type = TouchableTypes::AnimalBaby;
    touchable->handler = baby;
    touchable->myCollider = collider;
    AddShadow(o, {1.1f, 0.32f});
    // The carrier moves it to just above whichever presentation shows while it shows.
    if (MindBubble* bubble = AddMindBubble(o, {0, 1.3f, -3})) {
      bubble->animalBaby = baby;
      baby->mindBubble = bubble;
    }
    return o;
  });

  // A Baby or Adult: the carrier (it makes its own physics body), its skeleton (given an
  // instance of the room's pool when the animal initialises), the animation list that drives it,
  // its cool-down against toys and beds, the box through which fingers reach it, and its shadow
  // on the floor.
  eng::Templates::Register("Animal", [](eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create("Animal", parent);
    o->tag = "Animal";
    auto* animal = o->AddComponent<AnimalBehaviour>();
    // A walk of 0.6 to 1.2 units per second on the grounded drag, which the sped-up walk cycle
    // matches step for step.
    animal->moveForce = 3;
    // Walking is damped by the grounded drag alone; a frictionless sphere glides on the floor.
    animal->pMat.friction = 0;
    animal->pMat.frictionCombine = eng::PhysicsCombine::Minimum;
    animal->pMatRagdoll.friction = 0.8f;
    animal->pMatRagdoll.bounciness = 0.2f;
    animal->pMat2D.friction = 0.4f;
    animal->pMat2DSlide.friction = 0;
    const AnimalNeedsTunables& needs = AnimalNeedsTunables::Get();
    animal->minAdultEatTime = needs.minAdultEatTime;
    animal->maxAdultEatTime = needs.maxAdultEatTime;
    animal->minBabyEatTime = needs.minBabyEatTime;
    animal->maxBabyEatTime = needs.maxBabyEatTime;
    animal->trashTimeMin = needs.trashTimeMin;
    animal->trashTimeMax = needs.trashTimeMax;
    eng::GameObject* skel = eng::GameObject::Create("Skeleton", o);
    animal->skeletonAnimation = skel->AddComponent<eng::SkeletonAnimation>();
    o->AddComponent<AnimalAnimationsList>();
    animal->coolDownTimer = o->AddComponent<CoolDownTimer>();
    // On a child of its own, so the 2D body a slide gives the animal does not take it in.
    eng::GameObject* touchObj = eng::GameObject::Create("Touch", o);
    touchObj->tag = kAnimalTouchTag;  // the food box finds animals by it
    // Fitted to the kind's pictures when the animal initialises.
    auto* area = touchObj->AddComponent<eng::BoxCollider2D>();
    area->SetOffset({0, 0.9f});
    area->SetSize({2, 1.9f});
    area->SetTrigger(true);
    auto* touchable = touchObj->AddComponent<Touchable>();
    touchable->type = TouchableTypes::Animal;
    touchable->handler = animal;
    touchable->myCollider = area;
    animal->touchableCollider = area;
    AddShadow(o, {1.6f, 0.45f});
    // Sparkles drifting up around the head; the unicorn shows them.
    eng::GameObject* unicorn = eng::GameObject::Create("UnicornStars", o);
    unicorn->transform().SetLocalPosition({0, 1.45f, -0.25f});
    unicorn->AddComponent<eng::ParticleEmitter>()->LoadPreset("effects/unicorn_stars.json");
    unicorn->SetActive(false);
    animal->unicornStars = unicorn;
    // Stars around a postcard hat's new owner when the room comes back from the postcard game.
    eng::GameObject* hatFX = eng::GameObject::Create("ReceiveHatFX", o);
    hatFX->transform().SetLocalPosition({0, 1.2f, -0.3f});
    auto* stars = hatFX->AddComponent<eng::ParticleEmitter>();
    if (stars->LoadPreset("effects/star_burst.json")) stars->settings.playOnStart = true;
    hatFX->SetActive(false);
    animal->receiveHatFX = hatFX;
    // The postcard hat on the crown of the head, drawn over the skeleton while its picture is usable.
    auto* hat = o->AddComponent<AnimalHat>();
    hat->animal = animal;
    eng::GameObject* hatObj = eng::GameObject::Create("Hat", o);
    hatObj->transform().SetLocalPosition({0.1f, 1.5f, -0.25f});
    auto* hatSprite = hatObj->AddComponent<eng::SpriteRenderer>();
    hatSprite->size = {1, 1};  // a unit square that HatScaleFix sizes to the picture
    hatSprite->pivot = {0.5f, 0.12f};
    hatObj->AddComponent<HatScaleFix>()->mRend = hatSprite;
    hatObj->SetActive(false);
    hat->hat = hatSprite;
    if (MindBubble* bubble = AddMindBubble(o, {0.35f, 1.45f, -0.2f})) {
      bubble->animal = animal;
      animal->mindBubble = bubble;
    }
    return o;
  });
}


}  // namespace Pelkin
