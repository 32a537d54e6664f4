// Templates of the twelve beds, "Bed0" to "Bed11", built from the authored kinds
// (assets/care/beds.json). A bed is
//   Bed (BedBehaviour; unscaled, so its sleepers keep their size)
//     Visuals (ScaleByZ, the drop area: BoxCollider2D, Touchable of type Bed, Collideable,
//              HoverFeedback)
//       Picture, Front (in front of the sleepers), Seat0.. (where each sleeper lies)
//     Body (the 3D box animals walk into, with its CollisionDetector)
//     Timers (holder the countdowns are made under; each lifts itself onto the bed)
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "src/care/bed_behaviour.h"
#include "src/care/bed_kind.h"
#include "src/care/timer.h"
#include "src/core/world/scale_by_z.h"
#include "src/input/collideable.h"
#include "src/input/collision_detector.h"
#include "src/input/hover_feedback.h"
#include "src/input/touchable.h"
#include "src/scenes/game_scenes.h"

namespace Pelkin {
namespace {
// Depth offsets from the bed's picture: the sleeper just in front of it (its floor shadow, 0.01
// behind the sleeper, stays behind the picture), and the front picture in front of the sleeper.
constexpr float kSeatZ = -0.005f, kFrontZ = -0.01f;

void Picture(eng::GameObject* parent, const char* name, const std::string& art, const BedKind& k, float z) {
  eng::GameObject* o = eng::GameObject::Create(name, parent);
  o->transform().SetLocalPosition({0, 0, z});
  auto* sr = o->AddComponent<eng::SpriteRenderer>();
  sr->sprite = art;
  sr->size = {k.width, k.height};
  sr->pivot = {0.5f, 0};  // stands on the floor
}

eng::GameObject* BuildBed(int index, eng::GameObject* parent) {
  const BedKind& k = BedKind::All()[static_cast<size_t>(index)];
  eng::GameObject* root = eng::GameObject::Create("Bed" + std::to_string(index), parent);
  auto* bed = root->AddComponent<BedBehaviour>();
  bed->bedType = index;
  bed->jumpHeight = k.jumpHeight;

  eng::GameObject* visuals = eng::GameObject::Create("Visuals", root);
  visuals->AddComponent<ScaleByZ>();
  Picture(visuals, "Picture", k.art, k, 0);
  if (!k.front.empty()) Picture(visuals, "Front", k.front, k, kFrontZ);

  auto* drop = visuals->AddComponent<eng::BoxCollider2D>();
  drop->SetTrigger(true);
  drop->SetSize({k.dropWidth, k.dropHeight});
  drop->SetOffset({0, k.dropY});
  drop->SetEnabled(false);  // on only while decorating or dragging an animal (Touchable)
  auto* touchable = visuals->AddComponent<Touchable>();
  touchable->type = TouchableTypes::Bed;
  touchable->handler = bed;
  touchable->myCollider = drop;
  auto* collideable = visuals->AddComponent<Collideable>();
  collideable->myCollider = drop;
  collideable->bed = bed;
  bed->hoverFeedback = visuals->AddComponent<HoverFeedback>();

  eng::GameObject* body = eng::GameObject::Create("Body", root);
  auto* box = body->AddComponent<eng::BoxCollider>();
  box->size = {k.bodyWidth, k.bodyHeight, k.bodyDepth};
  box->center = {0, k.bodyHeight / 2, 0};
  body->AddComponent<CollisionDetector>()->bed = bed;

  eng::GameObject* timers = eng::GameObject::Create("Timers", root);
  for (size_t s = 0; s < k.seats.size(); ++s) {
    const BedKind::Seat& seat = k.seats[s];
    eng::GameObject* pos = eng::GameObject::Create("Seat" + std::to_string(s), visuals);
    pos->transform().SetLocalPosition({seat.x, seat.y, kSeatZ});
    bed->animalPositions.emplace_back(pos);
    eng::GameObject* t = eng::Templates::Create("Timer", {}, timers);
    if (t) t->transform().SetLocalPosition({seat.timerX, seat.timerY, 0});
    bed->timers.emplace_back(t ? t->GetComponent<Timer>() : nullptr);
  }
  return root;
}
}  // namespace

void RegisterBedTemplates() {
  for (int i = 0; i < BedKind::kCount; ++i)
    eng::Templates::Register("Bed" + std::to_string(i), [i](eng::GameObject* parent) { return BuildBed(i, parent); });
}

}  // namespace Pelkin
