/*
 * Destroys its own object once the source is silent, but only after it was seen playing or
 * canDestroy was set from outside.
 */
#include "src/core/audio/sound_source.h"

#include "engine/core/game_object.h"

namespace Pelkin {

void SoundSource::DescribeFields(eng::FieldSink& out) const { out.Add("canDestroy", canDestroy); }

void SoundSource::Update() {
  eng::AudioSource* s = source.Get();
  if (s && s->isPlaying()) {
    canDestroy = true;
  } else if (canDestroy) {
    eng::GameObject::Destroy(&gameObject());
  }
}

}  // namespace Pelkin
