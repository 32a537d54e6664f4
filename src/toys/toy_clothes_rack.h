#pragma once
// The clothes rack: an animal wearing a hat dropped on it loses the hat, which flies onto the
// rack, wobbles harder and harder for wigleTime seconds, vanishes in a puff and drops one coin
// into the room. Nothing else gets onto the rack: its contacts do nothing and it never takes an
// animal (its ToyState stays Empty); a second hat is refused until the cycle is back at empty.
// The hat on the rack is the animal's own picture, at the size it was worn.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/toys/toy_base.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

enum class LocalState { hatAnimateIn = 0, hatWiggle = 1, coinAnimateOut = 2, empty = 3 };

class ToyClothesRack : public ToyBase {
 public:
  const char* TypeName() const override { return "ToyClothesRack"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kHatLift = 1.3f;  // where the hat sits on an animal, above its feet

  // --- Template values ---
  eng::Ref<eng::GameObject> hat;  // the hat shown on the rack
  std::string poofFx = "effects/poof.json";
  float wigleTime = 1, coinTime = 1.2f;
  float shakeSpeed = 1, shakeAmount = 1;

  // --- Run-time state ---
  float wigleTimer = 0, coinTimer = 0;
  bool hatActive = false;
  LocalState localState = LocalState::empty;
  eng::Vec3 endPos;
  eng::Ref<eng::GameObject> coin;
  eng::Vec3 coinEndPos;
  int coinsDropped = 0;
  std::string takenHat;  // the pixel picture the rack's hat shows, while it shows the animal's
  std::string ownHatArt;
  eng::Vec2 ownHatSize{};

  ToyClothesRack() { hasToyType = true; toy_type = ToyType::ClothesRack; }

  void EquipToy(AnimalBehaviour& animal, bool selfEquipped) override;
  void OnCollisionEnter(const eng::Collision&) override {}
  void OnCollisionStay(const eng::Collision&) override {}
  void Update() override;
  void OnDestroy() override {
    ForgetTakenHat();
    ToyBase::OnDestroy();
  }

 private:
  bool AnimateObj(eng::GameObject& obj, eng::Vec3 end, float rotation);
  // Puts the picture of `animal`'s hat on the rack's hat, read before the animal's file goes;
  // an unreadable one leaves the rack's own hat picture.
  void ShowTakenHat(const AnimalBehaviour& animal, eng::GameObject& h);
  void ForgetTakenHat();
  void HideHat();
  void ResetRack();
};

}  // namespace Pelkin
