#pragma once
// One ball of the ball pit: a light physics sphere of one of a few colours. A ball kicked more than
// 2 units from its pit comes back above the pit after returnTime seconds away.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Rigidbody;
class SpriteRenderer;
}  // namespace eng

namespace Pelkin {

class BallPitBall : public eng::Component {
 public:
  const char* TypeName() const override { return "BallPitBall"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kReturnDistance = 2;  // units from the pit
  static constexpr float kReturnTime = 3;      // seconds

  eng::Ref<eng::Rigidbody> rb;
  eng::Ref<eng::SpriteRenderer> mr;
  std::vector<eng::Color> mats;      // colours to choose from
  eng::Ref<eng::GameObject> pit;
  float returnTimer = kReturnTime;

  void Start() override;
  void Update() override;
};

}  // namespace Pelkin
