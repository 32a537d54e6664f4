#pragma once
// One platform of the jumper's tower. A collapsing one crumbles piece by piece while the animal
// stands on it: with n pieces, piece k falls once the time left is below start × (n − 1 − k) / n,
// so the first goes soon after landing and the last when the time runs out.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Rigidbody2D;
}  // namespace eng

namespace Pelkin {

class JumperPlatformV2 : public eng::Component {
 public:
  const char* TypeName() const override { return "JumperPlatformV2"; }
  void DescribeFields(eng::FieldSink& out) const override;

  int kind = 0;
  bool isCorrectPath = false;
  bool isTrampoline = false;
  bool isFake = false;
  bool isCollapsing = false;
  float collapseTime = 0;       // seconds left; counts down while stood on
  float collapseTimeStart = 0;  // the authored time, kept at start
  std::vector<eng::Ref<eng::Rigidbody2D>> brokenParts;  // the pieces, kinematic until they break
  std::vector<int> isPartBroken;                         // per piece
  float breakTorque = 10;
  float breakImpulse = 1;
  bool broken = false;
  bool hasAnimal = false;
  eng::Ref<eng::GameObject> gift, coin;  // lying on it

  void Start() override;
  void Update() override;

 private:
  void BreakPart(size_t k);
};

}  // namespace Pelkin
