#include "src/care/item_milk_bottle.h"

#include "engine/anim/keyframe_animator.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/image.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/mind_bubble.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/input/touchable.h"

namespace Pelkin {
namespace {
constexpr float kBurstDepth = 5;  // the first-time star burst stands this far in front of the camera
}  // namespace

void ItemMilkBottle::DescribeFields(eng::FieldSink& out) const {
  ItemBehaviour::DescribeFields(out);
  out.Add("showState", static_cast<int64_t>(showState));
  out.Add("holdTimer", holdTimer);
  out.Add("delayTimer", delayTimer);
}

void ItemMilkBottle::Awake() {
  if (auto* a = animator.Get()) a->SetEnabled(false);
}

void ItemMilkBottle::Start() {
  ItemBehaviour::Start();
  if (auto* i = image.Get()) i->SetEnabled(false);
  if (auto* a = animator.Get()) a->SetEnabled(false);
  showState = ShowState::Hide;
  SetPosition(initialPos);
  // A newborn that hatched or was restored before this first frame asked for the bottle already.
  if (World* w = World::instance) w->ActivateMilkBottleUI();
}

void ItemMilkBottle::Show() {
  showState = ShowState::Show;
  if (auto* i = image.Get()) i->SetEnabled(true);
  gameObject().SetActive(true);
  ShowFirstTime();
}

void ItemMilkBottle::Hide() {
  showState = ShowState::Hide;
  if (auto* i = image.Get()) i->SetEnabled(false);
}

void ItemMilkBottle::ShowWithDelay() {
  if (SavedData::GetInt(kTutorialKey, 0) != 0)
    Show();
  else
    showState = ShowState::Delay;
}

void ItemMilkBottle::ShowFirstTime() {
  // The key is set to 1 at the end, so the animation, burst and sound below belong to the first
  // showing and are skipped afterwards.
  if (SavedData::GetInt(kTutorialKey, 0) == 1) return;
  if (auto* a = animator.Get()) {
    a->SetEnabled(true);
    a->Play(attentionAnim);
  }
  if (World* w = World::instance; w && w->gameCamera) {
    eng::Camera* cam = w->gameCamera.Get();
    const eng::Vec3 p = position();
    const float z = cam->transform().position().z + kBurstDepth;
    eng::ParticleEmitter::Spawn(w->templateStarExplode, cam->ScreenToWorld({p.x, p.y}, z), &cam->gameObject());
  }
  SoundController::Play(Sounds::BoxOpen);
  SavedData::SetInt(kTutorialKey, 1);
}

void ItemMilkBottle::OnTouch(const PelkTouchPtr& t) {
  if (auto* a = animator.Get()) {
    a->SetEnabled(false);
    transform().SetLocalScale({1, 1, 1});  // not left squashed mid-bounce
  }
  touchOffset = position() - t->screenPos;
  SoundController::Play(Sounds::Pop);
  touch = t;
  state = ItemState::Dragging;
}

void ItemMilkBottle::Update() {
  if (showState == ShowState::Delay) {
    delayTimer += eng::Time::deltaTime;
    // Show moves showState out of Delay, so this fires once per wait.
    if (delay <= delayTimer) Show();
  }
  switch (state) {
    case ItemState::Returning:
      // With the strict test, a timer of exactly 1 still takes one more frame.
      if (GlideHome(true)) state = ItemState::None;
      break;
    case ItemState::Dragging:
      DraggingFrame();
      break;
    default:
      break;
  }
}

AnimalBabyBehaviour* ItemMilkBottle::ThirstyNewbornUnder(const std::vector<eng::Collider2D*>& colliders) const {
  // Eggs, sleeping and fed newborns are passed over: one in front of a hungry newborn neither hides
  // it nor counts for the hold (an egg often stands right behind the bottle's corner).
  for (eng::Collider2D* c : colliders) {
    const eng::GameObject& o = c->gameObject();
    AnimalBabyBehaviour* baby = nullptr;
    if (o.tag == TagFilter) {
      baby = o.GetComponent<AnimalBabyBehaviour>();
      if (const Touchable* t = baby ? nullptr : o.GetComponent<Touchable>())
        baby = dynamic_cast<AnimalBabyBehaviour*>(t->handler.Get());
    } else if (o.tag == "MindBubble") {
      const MindBubble* bubble = o.GetComponent<MindBubble>();
      baby = bubble ? bubble->animalBaby.Get() : nullptr;
    }
    if (baby && baby->type != AnimalLifeTypes::Egg && baby->status == AnimalBabyStatus::Hungry) return baby;
  }
  return nullptr;
}

void ItemMilkBottle::DraggingFrame() {
  FollowFinger(touchOffset);
  animalBaby.Reset();
  animalBaby = ThirstyNewbornUnder(CollidersUnder());
  AnimalBabyBehaviour* baby = animalBaby.Get();
  if (!baby) holdTimer = 0;
  // Only a feed or the finger's lift ends the drag: over anything else the bottle stays in the hand.
  if (FingerLifted() || (baby && holdTimer >= kHoldToFeed)) {
    if (baby) {
      baby->ChangeStatus(AnimalBabyStatus::Eat);
      SetPosition(initialPos);
    }
    timer = 0;
    state = ItemState::Returning;
    touch.reset();
    return;
  }
  if (baby) holdTimer += eng::Time::deltaTime;
}

}  // namespace Pelkin
