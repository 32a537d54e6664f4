/*
 * Describes, measures and moves a stamp through the anchored position of its RectTransform. The
 * position is kept nowhere else, so without that component the centre reads as zero and moves are
 * dropped.
 */
#include "src/minigames/postcard/postcard_stamp.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Pelkin {

void PostcardStamp::DescribeFields(eng::FieldSink& out) const {
  out.Add("state", static_cast<int64_t>(state));
  out.Add("forceZ", forceZ);
  out.Add("sprite", std::string_view(sprite));
  const eng::Vec2 c = Center();
  out.Add("center", eng::Vec3{c.x, c.y, 0});
}

eng::Vec2 PostcardStamp::Center() const {
  const auto* rt = gameObject().GetComponent<eng::RectTransform>();
  return rt ? rt->anchoredPosition : eng::Vec2{};
}

eng::Rect PostcardStamp::ScreenRect() const {
  // The rectangle starts half a size before the centre: centre (100, 50) with size 40 x 20 gives
  // (80, 40, 40, 20).
  const eng::Vec2 c = Center();
  return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

void PostcardStamp::MoveTo(eng::Vec2 screen) {
  if (auto* rt = gameObject().GetComponent<eng::RectTransform>()) rt->anchoredPosition = screen;
}

}  // namespace Pelkin
