#include "src/shop/painting.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/render/draw.h"
#include "engine/render/png_file.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/world/world.h"
#include "src/minigames/drawing/coloring_data.h"

namespace Pelkin {
namespace {

// Files up to this many times the size the colouring game writes are shown (room to spare for an
// older or other device's drawing); larger ones are no drawing of ours and would fill the wall.
constexpr int kMaxTimesWrittenSize = 2;

// The pixel size the colouring game writes picture `index` at.
eng::PngFile::Size WrittenSize(int index) {
  const std::vector<ColoringPictureRecord>& pictures = ColoringData::Get().pictures;
  const ColoringPictureRecord fallback;
  const ColoringPictureRecord& r = index >= 0 && static_cast<size_t>(index) < pictures.size() ? pictures[index]
                                   : pictures.empty()                                         ? fallback
                                                                                              : pictures.front();
  return {r.width, r.height};
}

// Why a drawing of `size` is not shown, or empty when it may be.
std::string RefusedSize(eng::PngFile::Size size, eng::PngFile::Size written) {
  const int maxW = kMaxTimesWrittenSize * written.width, maxH = kMaxTimesWrittenSize * written.height;
  if (size.width <= maxW && size.height <= maxH) return {};
  return "size " + std::to_string(size.width) + "x" + std::to_string(size.height) + " is larger than the " +
         std::to_string(maxW) + "x" + std::to_string(maxH) + " a drawing may have";
}

}  // namespace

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
  const eng::PngFile::Size written = WrittenSize(pictureIndex);
  if (!eng::DataFolder::Path().empty()) {
    // The header first: a picture too large is refused before it is decoded.
    const std::optional<eng::PngFile::Size> size = eng::PngFile::ReadSize(PicturePath(), &why);
    if (size) why = RefusedSize(*size, written);
    if (size && why.empty()) image = eng::PngFile::Read(PicturePath(), &why);
  }
  if (!image || image->Empty()) {
    willDestroy = true;
    eng::Log::Info("Painting " + std::to_string(pictureIndex) + ": no drawing shown (" +
                   (why.empty() ? std::string("no data folder") : why) + ")");
    eng::GameObject::Destroy(&gameObject());
    return;
  }
  if (World* w = World::instance) w->ExtendRoomWidth(transform().position().x);
  // Drawn at its pixel size, but never beyond the frame of a drawing the game writes: a larger
  // picture is shrunk into it, keeping its shape.
  const float fit = std::min({1.0f, static_cast<float>(written.width) / static_cast<float>(image->width),
                              static_cast<float>(written.height) / static_cast<float>(image->height)});
  const float wUnits = scale * fit * static_cast<float>(image->width) / 100;
  const float hUnits = scale * fit * static_cast<float>(image->height) / 100;
  eng::Draw::SetPixels(PixelsName(), std::move(*image));
  if (eng::SpriteRenderer* r = rend.Get()) {
    r->sprite = PixelsName();
    r->size = {1, 1};
    r->transform().SetLocalScale({wUnits, hUnits, 1});
  }
  if (eng::SpriteRenderer* f = frame.Get()) f->size = {wUnits + 2 * frameBorder, hUnits + 2 * frameBorder};
}

}  // namespace Pelkin
