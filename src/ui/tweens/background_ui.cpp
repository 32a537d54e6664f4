/*
 * Fills in missing references on waking, then refits the picture every frame, so a resized canvas
 * or a changed sprite is followed.
 */
#include "src/ui/tweens/background_ui.h"

#include "engine/render/draw.h"
#include "engine/ui/canvas.h"

namespace Pelkin {

void BackgroundUI::Awake() {
  if (!rectTransform) rectTransform = eng::RectTransform::Of(gameObject());
  if (!img) img = gameObject().GetComponent<eng::Image>();
  if (!canvasTransform)
    if (auto* canvas = gameObject().GetComponentInParent<eng::Canvas>()) canvasTransform = &canvas->gameObject();
}

void BackgroundUI::Update() {
  eng::RectTransform* rt = rectTransform.Get();
  eng::GameObject* canvas = canvasTransform.Get();
  eng::Image* image = img.Get();
  if (!rt || !canvas || !image) return;
  eng::Vec2 canvasSize = eng::RectTransform::FrameOf(*canvas).size;
  eng::Vec2 picture = eng::Draw::NativeSize(image->sprite);
  if (picture.x <= 0 || picture.y <= 0) return;  // unreadable picture: logged by the loader
  // A 1000 x 500 picture on a canvas 600 high gets 600 x 1000 / 500 = 1200; a canvas 1400 wide
  // raises that to 1400.
  float width = canvasSize.y * picture.x / picture.y;
  if (canvasSize.x > width) width = canvasSize.x;
  rt->SetSize({width, canvasSize.y});
}

}  // namespace Pelkin
