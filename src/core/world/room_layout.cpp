/*
 * Builds one shared layout on the first call; later calls return the same object.
 */
#include "src/core/world/room_layout.h"

#include "engine/platform/asset_record.h"

namespace Pelkin {

const RoomLayout& RoomLayout::Get() {
  static const RoomLayout layout = eng::LoadAssetRecord<RoomLayout>("room/room_layout.json", "Room layout");
  return layout;
}

}  // namespace Pelkin
