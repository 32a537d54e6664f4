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
  const float x = transform().position().x;
  gameObject().SetActive(x + width <= w->roomWidthRight && x - width >= -w->roomWidthLeft);
}

}  // namespace Pelkin
