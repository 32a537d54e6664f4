#pragma once
// The ball: a bouncy loose body (ToyLooseBody) that the room knows as World::ball. Picking it up
// keeps grown animals interested for five seconds after it is let go: those walking or waiting
// within 4 units run after it (AnimalBehaviour) and, when one of them bumps it, it flies on. Every
// new contact while loose sounds, louder the harder it hits; it never leaves the hand faster than
// maxThrowVelocity.
#include "src/toys/toy_loose_body.h"

namespace Pelkin {

class AnimalBehaviour;

class ToyBall : public ToyLooseBody {
 public:
  const char* TypeName() const override { return "ToyBall"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kAttractDistance = 4;  // units (3D) within which the ball draws animals
  static constexpr float kHitSoundSpeed = 15;   // contact speed that plays the hit at full volume
  static constexpr float kRadius = 0.35f;       // units

  float impulse = 2;  // kick strength when an interested animal bumps the ball

  ToyBall() {
    maxThrowVelocity = 12;
    keepsInterest = true;
  }

  void Start() override;
  void OnDestroy() override;
  void Update() override;  // also rolls the picture with the ball's run

  // Whether the ball draws `animal` now: interest time left and within kAttractDistance.
  bool Attracts(const AnimalBehaviour& animal) const;

 protected:
  void LooseContactEnter(const eng::Collision& c) override;
};

}  // namespace Pelkin
