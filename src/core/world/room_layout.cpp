#include "src/core/world/room_layout.h"

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/json.h"

namespace Pelkin {

const RoomLayout& RoomLayout::Get() {
  static const RoomLayout layout = [] {
    RoomLayout l;
    constexpr const char* kAsset = "room/room_layout.json";
    if (auto text = eng::Assets::ReadText(kAsset)) {
      std::string error;
      if (!eng::FromJson(*text, l, &error)) {
        eng::Log::Error(std::string("Room layout '") + kAsset + "' is malformed (" + error + "); using defaults");
        l = RoomLayout{};
      }
    }
    return l;
  }();
  return layout;
}

}  // namespace Pelkin
