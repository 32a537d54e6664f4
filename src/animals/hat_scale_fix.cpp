/*
 * Scales an object to the pixel size of its picture, leaving the scale untouched when the
 * renderer, picture name or size is missing.
 */
#include "src/animals/hat_scale_fix.h"

#include "engine/core/game_object.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_renderer.h"

namespace Pelkin {

void HatScaleFix::Apply() {
  const eng::SpriteRenderer* r = mRend.Get();
  if (!r || r->sprite.empty()) return;
  const eng::Vec2 px = eng::Draw::NativeSize(r->sprite);
  if (px.x <= 0 || px.y <= 0) return;
  transform().SetLocalScale({px.x / kPixelsPerUnit, px.y / kPixelsPerUnit, 0});
}

}  // namespace Pelkin
