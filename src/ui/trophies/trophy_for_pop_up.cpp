/*
 * Picks the picture for the saved trophy level and records when the last level has been reached.
 */
#include "src/ui/trophies/trophy_for_pop_up.h"

#include "engine/core/game_object.h"
#include "engine/render/draw.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/store/saved_data.h"

namespace Pelkin {

void TrophyForPopUp::SetTrophyImage() {
  const int level = SavedData::GetInt("trophieLevel", 0);
  eng::Image* img = trophy.Get();
  if (SavedData::GetInt("AllTrophiesCollected", 0) == 1) {
    if (img) img->gameObject().SetActive(false);
    return;
  }
  const int count = static_cast<int>(trophies.size());
  if (img) {
    // Levels count from 1 and the list from 0, so level 3 shows trophies[2]; level 0 or one beyond
    // the list hides the picture.
    if (level >= 1 && level <= count) {
      img->sprite = trophies[level - 1];
      // At the picture's native size, keeping its anchors.
      if (auto* rt = eng::RectTransform::Of(img->gameObject())) {
        const eng::Vec2 n = eng::Draw::NativeSize(img->sprite);
        if (n.x > 0 && n.y > 0) rt->SetSize(n);
      }
      img->gameObject().SetActive(true);
    } else {
      img->gameObject().SetActive(false);
    }
  }
  // Stored after the picture is set, so the last trophy shows this time and is hidden from the
  // next call on.
  if (level == count) SavedData::SetInt("AllTrophiesCollected", 1);
}

}  // namespace Pelkin
