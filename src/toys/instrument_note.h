#pragma once
// One bar of the xylophone or one drum: its recording, its bounce and the 2D area a finger plays
// it through (on the IgnoreRaycast layer, so the room's input never stops at it). It sounds when a
// finger takes it while no finger holds it; a second finger on it stays silent until the first
// one lets go.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/input/pelk_touch.h"

namespace eng {
class AudioClip;
class Collider2D;
}  // namespace eng

namespace Pelkin {

class LerpScale;

class InstrumentNote : public eng::Component {
 public:
  const char* TypeName() const override { return "InstrumentNote"; }
  void DescribeFields(eng::FieldSink& out) const override;

  std::shared_ptr<eng::AudioClip> clipNote;
  eng::Ref<LerpScale> lerpScale;         // the bounce when struck
  eng::Ref<eng::Collider2D> myCollider;  // where a finger plays it
  PelkTouchPtr touch;                    // the finger holding it, or null
  int playCount = 0;                     // times it has sounded

  // `finger` takes the note and it sounds, unless another live finger holds it; whether it did.
  bool Take(const PelkTouchPtr& finger);
  // The finger lets go (only when it is the one holding the note).
  void Release(const PelkTouch* finger);
  bool HeldBy(const PelkTouch* finger) const { return touch && touch.get() == finger; }
  void Update() override;

 private:
  void Play();
};

}  // namespace Pelkin
