#pragma once
// Text in the world, in a box centred on its object. Sizes are world units here: style.size is
// the font height and style.outlineWidth the outline, both scaled with the object. The text
// does not turn with the object. The fixed-width tag of RichText is understood (one line).
#include <string>

#include "engine/render/draw.h"
#include "engine/render/render_pipeline.h"

namespace eng {

struct RichText;

class TextRenderer : public WorldRenderer {
 public:
  TextRenderer() { style.size = 0.5f; }
  const char* TypeName() const override { return "TextRenderer"; }
  void DescribeFields(FieldSink& out) const override;
  void DrawWorld(const Camera& camera) override;

  std::string text;
  TextStyle style;
  Vec2 boxSize{0, 0};  // world units; text wraps within its width when style.wrap

 private:
  void DrawFixedCells(const RichText& rich, Rect box, const TextStyle& px);
};

}  // namespace eng
