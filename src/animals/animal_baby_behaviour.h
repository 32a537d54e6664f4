#pragma once
// Carries an animal through the stages Egg and Newborn. This first version holds the animal's
// record, registers with the room, stands on the floor and stores its stage and place; the
// countdown, cracking, feeding and growing up build on it.
#include "engine/core/component.h"
#include "src/animals/animal_types.h"

namespace Pelkin {

class AnimalBabyBehaviour : public eng::Component {
 public:
  const char* TypeName() const override { return "AnimalBabyBehaviour"; }
  void DescribeFields(eng::FieldSink& out) const override;

  AnimalData data;
  bool hasRecord = false;

  // The creator hands the record over before the component starts.
  void SetRecord(const AnimalData& d) {
    data = d;
    hasRecord = true;
  }
  // Takes the record: stores the kind's stage, its place and the stage name.
  void Init(const AnimalData& d);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Pelkin
