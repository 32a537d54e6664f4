#pragma once
// A wall decoration: shown only where the room is wide enough for it. `width` is half its width in
// world units. Init shows it exactly when it stays inside the side walls; it is hidden rather than
// destroyed, because its first check runs at scene start, before the restore has widened the room.
#include "engine/core/component.h"

namespace Pelkin {

class Decoration : public eng::Component {
 public:
  const char* TypeName() const override { return "Decoration"; }
  void DescribeFields(eng::FieldSink& out) const override;

  float width = 4;

  // Hidden when x + width reaches behind the right side wall or x - width behind the left one
  // (World::BackWallSpan), shown otherwise.
  void Init();
  void Start() override;
};

}  // namespace Pelkin
