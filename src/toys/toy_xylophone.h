#pragma once
// The xylophone (and, with its own template and kind, the drums): an animal sits at it; a tap
// on the instrument hides the animal behind a playing figure of its look (FakeAnimal) and the
// player plays the notes with any number of fingers. A finger sliding across the bars strikes
// each bar once as it reaches it; a finger held still on a bar does not repeat it; a finger over
// no bar lets go of the one it held. Every strike and touch restarts the five-second stay. The
// drop area (touchArea) is off while an animal sits, so no other animal can be dropped in.
#include <vector>

#include "engine/core/object.h"
#include "src/input/pelk_touch.h"
#include "src/toys/toy_base.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

class FakeAnimal;
class InstrumentNote;

class ToyXylophone : public ToyBase {
 public:
  const char* TypeName() const override { return "ToyXylophone"; }
  void DescribeFields(eng::FieldSink& out) const override;

  // --- Template values ---
  eng::Ref<FakeAnimal> fakeAnimal;
  std::vector<eng::Ref<InstrumentNote>> notes;  // left to right
  eng::Ref<eng::GameObject> hat;                // a hat on the playing figure

  // --- Run-time state ---
  std::vector<PelkTouchPtr> touchList;  // fingers playing now

  ToyXylophone() { toy_type = ToyType::Xylophone; }

  void Start() override;
  void EndEquip() override;
  void BeginRemove() override;
  void OnTouch(const PelkTouchPtr& touch) override;
  void Update() override;
  void OnDestroy() override;

  void SetFakeAnimalActive(bool active);
  void TryShowHat();
  bool FakeAnimalActive() const;

 private:
  void PlayFingers();
};

class ToyDrums : public ToyXylophone {
 public:
  const char* TypeName() const override { return "ToyDrums"; }
  ToyDrums() { toy_type = ToyType::Drums; }
};

}  // namespace Pelkin
