#include "src/ui/tweens/animated_image.h"

#include "engine/core/random.h"
#include "src/ui/tweens/lerp_color.h"
#include "src/ui/tweens/lerp_scale.h"

namespace Pelkin {

void AnimatedImage::Start() {
  for (const auto& ref : objList) {
    eng::GameObject* o = ref.Get();
    if (!o) continue;
    // Both delays are drawn even when a tween is missing, so the random sequence does not depend on it.
    float d1 = eng::Random::Range(minDelay, maxDelay);
    float d2 = eng::Random::Range(minDelay, maxDelay);
    if (auto* s = o->GetComponent<LerpScale>()) s->StartLerp(d1);
    if (auto* c = o->GetComponent<LerpColor>()) c->StartLerp(d2);
  }
}

}  // namespace Pelkin
