/*
 * Turns a picture file on disk into the hat sprite that follows an animal's head bone. Refresh
 * vets the file, decodes it, registers the pixels under a name built from the animal's kind, then
 * sizes and activates the hat object; a failure on the way ends in TakeOff, which undoes all of
 * that. The wearing flag links the two halves: LateUpdate moves the hat only while it is set.
 */
#include "src/animals/animal_hat.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/render/draw.h"
#include "engine/render/png_file.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_types.h"
#include "src/animals/hat_scale_fix.h"
#include "src/minigames/postcard/postcard_data.h"

namespace Pelkin {
namespace {

// Needs four bytes from `at` on; the caller checks the length. Going through unsigned char stops
// bytes of 0x80 and up from being sign-extended into the higher bits. Bytes 00 00 03 20 give 800.
uint32_t BigEndian(const std::string& b, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

}  // namespace

void AnimalHat::DescribeFields(eng::FieldSink& out) const { out.Add("wearing", wearing); }

std::string AnimalHat::FilePath(std::string_view kind) {
  return eng::DataFolder::Join("Hat" + std::string(kind) + ".png");
}

bool AnimalHat::UsableHatFile(const std::string& path, bool log) {
  auto refuse = [&](const std::string& why) {
    if (log) eng::Log::Warning("Hat picture " + path + " " + why + "; the animal wears no hat");
    return false;
  };
  // With an error_code the filesystem calls report failure instead of throwing, for instance when
  // the file vanishes between the two calls.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;  // no hat: nothing to say
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return refuse("cannot be read (" + ec.message() + ")");
  if (size == 0) return refuse("is empty");
  if (size > kMaxHatBytes) return refuse("is too large (" + std::to_string(size) + " bytes)");
  std::string error;
  const std::optional<std::string> bytes = eng::Files::ReadAll(path, &error);
  if (!bytes) return refuse("cannot be read (" + error + ")");
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  const std::string& b = *bytes;
  // The signature, then the IHDR chunk: length 13, type, width, height.
  if (b.size() < 24 || b.compare(0, 8, kSignature, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return refuse("is not a PNG");
  // 8 signature bytes, 4 of length and 4 of type put the width at 16 and the height at 20, hence
  // the minimum of 24 bytes.
  const uint32_t w = BigEndian(b, 16), h = BigEndian(b, 20);
  if (w == 0 || h == 0) return refuse("is not a PNG (no pixels)");
  const PostcardData& postcard = PostcardData::Get();
  // The floor of 1 is applied before the unsigned cast, so a tiny or negative setting still gives
  // a limit of 2 pixels. An imageWidth of 1600 allows 1600 / 4 * 2 = 800.
  const auto maxW = static_cast<uint32_t>(std::max(postcard.imageWidth / 4, 1)) * kMaxTimesWrittenSize;
  const auto maxH = static_cast<uint32_t>(std::max(postcard.imageHeight / 4, 1)) * kMaxTimesWrittenSize;
  if (w > maxW || h > maxH)
    return refuse("is too large (" + std::to_string(w) + " x " + std::to_string(h) + " pixels, at most " +
                  std::to_string(maxW) + " x " + std::to_string(maxH) + ")");
  return true;
}

void AnimalHat::Refresh() {
  const AnimalBehaviour* a = animal.Get();
  eng::SpriteRenderer* sprite = hat.Get();
  if (!a || !sprite || !UsableHatFile(a->HatPath(), true)) return TakeOff();
  std::string why;
  // The check above reads only the header, so decoding can still fail here.
  std::optional<eng::PixelImage> picture = eng::PngFile::Read(a->HatPath(), &why);
  if (!picture) {
    eng::Log::Warning("Hat picture " + a->HatPath() + " " + why + "; the animal wears no hat");
    return TakeOff();
  }
  const std::string name = "pixels:Hat" + std::string(AnimalTypeName(a->data.type));
  eng::Draw::SetPixels(name, std::move(*picture));
  sprite->sprite = name;
  // Must follow the sprite assignment, because the scale is computed from the renderer's current
  // picture.
  if (HatScaleFix* fix = sprite->gameObject().GetComponent<HatScaleFix>()) fix->Apply();
  sprite->gameObject().SetActive(true);
  wearing = true;
}

void AnimalHat::TakeOff() {
  wearing = false;
  eng::SpriteRenderer* sprite = hat.Get();
  if (!sprite) return;
  sprite->gameObject().SetActive(false);
  // The name is the key to the pixels, so they are released before it is cleared.
  if (!sprite->sprite.empty()) eng::Draw::ForgetPixels(sprite->sprite);
  sprite->sprite.clear();
}

void AnimalHat::OnDestroy() {
  if (eng::SpriteRenderer* sprite = hat.Get(); sprite && !sprite->sprite.empty()) eng::Draw::ForgetPixels(sprite->sprite);
}

void AnimalHat::LateUpdate() {
  eng::SpriteRenderer* sprite = hat.Get();
  const AnimalBehaviour* a = animal.Get();
  eng::SkeletonAnimation* skel = a ? a->skeletonAnimation.Get() : nullptr;
  if (!wearing || !sprite || !skel || !skel->skeleton()) return;
  const eng::Bone* head = skel->skeleton()->FindBone("head");
  if (!head) return;
  // The crown of the head in skeleton space.
  const eng::Vec2 p = head->LocalToWorld({0.12f, 0.62f});
  const eng::Transform& st = skel->transform();
  eng::Transform& ht = sprite->transform();
  // Rotation of the skeleton's transform is not applied, and z stays the hat's own. With position
  // 2, scale 0.5 and p.x 0.4, x becomes 2.2.
  ht.EditLocalPosition() = {st.localPosition().x + p.x * st.localScale().x,
                            st.localPosition().y + p.y * st.localScale().y, ht.localPosition().z};
  // A negative determinant means the bone's axes are mirrored: a = -1, d = 1, b = c = 0 gives -1
  // and flips the picture.
  sprite->flipX = head->a * head->d - head->b * head->c < 0;
}

}  // namespace Pelkin
