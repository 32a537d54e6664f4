#include "src/shop/decoration.h"

#include <algorithm>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "src/core/world/world.h"

namespace Pelkin {

void Decoration::DescribeFields(eng::FieldSink& out) const { out.Add("width", width); }

void Decoration::Start() {
  if (World* w = World::instance) {
    std::erase_if(w->decorations, [](const eng::Ref<Decoration>& r) { return !r.Get(); });
    w->decorations.emplace_back(this);
  }
  Init();
}

void Decoration::Init() {
  const World* w = World::instance;
  if (!w) return;
  // Only where the side walls, which stand over the back wall's ends, leave it whole.
  const float x = transform().position().x;
  const eng::Vec2 span = w->BackWallSpan();
  gameObject().SetActive(x + width <= span.y && x - width >= span.x);
}

}  // namespace Pelkin
