/*
 * Loads the postcard record on the first Get call and shares it from then on.
 */
#include "src/minigames/postcard/postcard_data.h"

#include "engine/platform/asset_record.h"

namespace Pelkin {

const PostcardData& PostcardData::Get() {
  static const PostcardData data = eng::LoadAssetRecord<PostcardData>("minigames/postcard.json", "Postcard data");
  return data;
}

}  // namespace Pelkin
