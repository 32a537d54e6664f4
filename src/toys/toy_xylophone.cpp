/*
 * Swaps a seated animal for a playing figure and turns fingers on the instrument into notes.
 * OnTouch collects the fingers in touchList, and PlayFingers, run from OnTouch and from Update
 * while the toy is Equipped, matches them to notes by collider. SetFakeAnimalActive keeps the
 * animal's object and the figure in opposite states. BeginRemove and OnDestroy bring the animal
 * back before the base class does its part.
 */
#include "src/toys/toy_xylophone.h"

#include <algorithm>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_2d.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/fake_animal.h"
#include "src/toys/instrument_note.h"

namespace Pelkin {
namespace {
constexpr float kHatLift = 1.25f;  // the hat above the figure's feet
}

void ToyXylophone::DescribeFields(eng::FieldSink& out) const {
  ToyBase::DescribeFields(out);
  out.Add("fingers", static_cast<int64_t>(touchList.size()));
  out.Add("playing", FakeAnimalActive());
}

void ToyXylophone::Start() {
  if (FakeAnimal* f = fakeAnimal.Get()) {
    f->toy = this;
    f->transform().SetPosition(SeatPosition());
    f->gameObject().SetActive(false);
  }
  if (eng::GameObject* h = hat.Get()) h->SetActive(false);
  touchList.clear();
}

bool ToyXylophone::FakeAnimalActive() const {
  const FakeAnimal* f = fakeAnimal.Get();
  return f && f->gameObject().activeSelf();
}

// Shows one of the two and hides the other. The figure takes its place and look from the seated
// animal after it has been switched on.
void ToyXylophone::SetFakeAnimalActive(bool active) {
  AnimalBehaviour* a = animal.Get();
  if (eng::GameObject* o = animalObject.Get()) o->SetActive(!active);
  FakeAnimal* f = fakeAnimal.Get();
  if (!f) return;
  f->gameObject().SetActive(active);
  if (active && a) {
    f->transform().SetPosition(SeatPosition());
    f->ActivateWithData(*a);
  }
  // With the figure gone, the drop area opens again if the toy is Empty; an animal still in place
  // keeps it off.
  if (!active) SetTouchArea(state == ToyState::Empty);
}

// The hat shows when the seated animal wears one. It sits 1.25 above the seat, so a seat at y 2
// puts it at y 3.25.
void ToyXylophone::TryShowHat() {
  eng::GameObject* h = hat.Get();
  if (!h) return;
  const AnimalBehaviour* a = animal.Get();
  const bool wears = a && a->WearsHat();
  h->SetActive(wears);
  if (wears) h->transform().SetPosition(SeatPosition() + eng::Vec3{0, kHatLift, -0.02f});
}

void ToyXylophone::EndEquip() {
  ToyBase::EndEquip();
  // A Force seating brings the figure out at once. An Auto seating leaves the animal itself
  // visible until a tap turns it into Force in OnTouch.
  if (equipType == EquipType::Force) {
    SetFakeAnimalActive(true);
    TryShowHat();
  }
  SetTouchArea(false);
}

void ToyXylophone::BeginRemove() {
  // The animal shows again first: the way out animates it.
  if (FakeAnimalActive()) SetFakeAnimalActive(false);
  if (eng::GameObject* h = hat.Get()) h->SetActive(false);
  touchList.clear();
  ToyBase::BeginRemove();
}

void ToyXylophone::OnDestroy() {
  // An animal hidden behind the figure is switched on again here, or it would stay inactive once
  // the toy is gone.
  if (FakeAnimalActive()) SetFakeAnimalActive(false);
  ToyBase::OnDestroy();
}

void ToyXylophone::OnTouch(const PelkTouchPtr& t) {
  // Read before the base handler runs, so the choice below rests on who sat here when the finger
  // came down.
  const bool seated = animal.Get() != nullptr;
  ToyBase::OnTouch(t);
  if (!seated || !t) return;
  // The first tap on an Auto-seated animal makes the seating Force. If seating is already over,
  // EndEquip runs again to bring out the figure; otherwise EndEquip finds Force when its turn
  // comes.
  if (equipType == EquipType::Auto) {
    equipType = EquipType::Force;
    if (state == ToyState::Equipped) EndEquip();
  }
  if (state != ToyState::Equipped) return;
  const FakeAnimal* f = fakeAnimal.Get();
  const eng::Collider2D* figure = f ? f->myCollider.Get() : nullptr;
  const std::vector<eng::Collider2D*> under = eng::Physics2D::OverlapPointAll({t->pos.x, t->pos.y});
  // A finger on the visible figure goes to the figure and does not play notes. Another finger
  // joins touchList once, however often its touch is reported.
  if (figure && f->gameObject().activeInHierarchy() && std::find(under.begin(), under.end(), figure) != under.end())
    fakeAnimal->OnTouch(t);
  else if (std::find(touchList.begin(), touchList.end(), t) == touchList.end())
    touchList.push_back(t);
  equipedTimer = 0;
  // The note sounds in the frame the finger comes down.
  PlayFingers();
}

void ToyXylophone::Update() {
  ToyBase::Update();
  // The animal went away while the figure played: the figure goes too.
  if (!animal.Get() && FakeAnimalActive()) SetFakeAnimalActive(false);
  if (state == ToyState::Equipped) PlayFingers();
  std::erase_if(touchList, [](const PelkTouchPtr& t) { return !t || t->finished(); });
}

void ToyXylophone::PlayFingers() {
  // The query sees this one layer, so a note's collider must be on it to be found.
  const eng::LayerMask mask = eng::LayerMask::Of({eng::Layers::IgnoreRaycast});
  for (const PelkTouchPtr& t : touchList) {
    if (!t || t->finished()) continue;
    const std::vector<eng::Collider2D*> under = eng::Physics2D::OverlapPointAll({t->pos.x, t->pos.y}, mask);
    InstrumentNote* over = nullptr;
    for (const eng::Ref<InstrumentNote>& ref : notes) {
      InstrumentNote* n = ref.Get();
      if (n && std::find(under.begin(), under.end(), n->myCollider.Get()) != under.end()) {
        over = n;
        break;
      }
    }
    // The first note in list order under the finger wins, and the finger is released from the
    // others. Sliding from the second bar to the third releases the second and takes the third.
    for (const eng::Ref<InstrumentNote>& ref : notes) {
      InstrumentNote* n = ref.Get();
      if (!n) continue;
      if (n == over) {
        // When Take refuses, neither the figure's animation nor the stay timer is touched.
        if (!n->Take(t)) continue;
        if (FakeAnimal* f = fakeAnimal.Get()) {
          f->isInteracting = true;
          f->Play();
        }
        equipedTimer = 0;
      } else {
        n->Release(t.get());  // a finger holds one note at most
      }
    }
  }
}

}  // namespace Pelkin
