/*
 * Registers a painting with the World and, in InitPainting, turns a PNG from the data folder into
 * pixels that a sprite renderer draws by name. PixelsName links the steps: the pixels are stored
 * under it, the renderer is given it, and OnDestroy forgets them by it. A failed read destroys the
 * object before the room is widened.
 */
#include "src/shop/painting.h"

#include <algorithm>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/render/draw.h"
#include "engine/render/png_file.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/world/world.h"

namespace Pelkin {

void Painting::DescribeFields(eng::FieldSink& out) const {
  out.Add("pictureIndex", pictureIndex);
  out.Add("scale", scale);
  out.Add("willDestroy", willDestroy);
}

std::string Painting::PicturePath() const {
  return eng::DataFolder::Path() + "/Picture" + std::to_string(pictureIndex) + ".png";
}

std::string Painting::PixelsName() const { return "pixels:Picture" + std::to_string(pictureIndex); }

void Painting::Awake() {
  if (World* w = World::instance) {
    std::erase_if(w->paintings, [](const eng::Ref<Painting>& r) { return !r.Get(); });
    w->paintings.emplace_back(this);
  }
}

void Painting::OnDestroy() {
  if (rend && rend->sprite == PixelsName()) eng::Draw::ForgetPixels(PixelsName());
}

void Painting::InitPainting() {
  willDestroy = false;
  std::string why;
  std::optional<eng::PixelImage> image;
  if (!eng::DataFolder::Path().empty()) image = eng::PngFile::Read(PicturePath(), &why);
  if (!image || image->Empty()) {
    willDestroy = true;
    // why stays empty when the read was skipped for want of a folder, hence the fallback text.
    eng::Log::Info("Painting " + std::to_string(pictureIndex) + ": no drawing shown (" +
                   (why.empty() ? std::string("no data folder") : why) + ")");
    eng::GameObject::Destroy(&gameObject());
    return;
  }
  if (World* w = World::instance) w->ExtendRoomWidth(transform().position().x);
  // At scale 1 an 800 x 600 drawing measures 8 x 6 units, and its frame 8.5 x 6.5 with the default
  // border. Both sizes are taken here because the image is moved away just below.
  const float wUnits = scale * static_cast<float>(image->width) / 100;
  const float hUnits = scale * static_cast<float>(image->height) / 100;
  eng::Draw::SetPixels(PixelsName(), std::move(*image));
  if (eng::SpriteRenderer* r = rend.Get()) {
    r->sprite = PixelsName();
    r->size = {1, 1};
    r->transform().SetLocalScale({wUnits, hUnits, 1});
  }
  if (eng::SpriteRenderer* f = frame.Get()) f->size = {wUnits + 2 * frameBorder, hUnits + 2 * frameBorder};
}

}  // namespace Pelkin
