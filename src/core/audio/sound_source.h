#pragma once
// On each positioned one-shot: removes its object once the sound has played. A source scheduled to
// start later survives the wait, because it only becomes removable after it has been heard.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Pelkin {

class SoundSource : public eng::Component {
 public:
  const char* TypeName() const override { return "SoundSource"; }
  void DescribeFields(eng::FieldSink& out) const override;

  eng::Ref<eng::AudioSource> source;
  bool canDestroy = false;

  void Update() override;
};

}  // namespace Pelkin
