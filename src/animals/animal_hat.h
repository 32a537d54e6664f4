#pragma once
// The hat an animal wears once the postcard game has written its picture ("/Hat" + kind + ".png"
// in the data folder). A file that is missing, empty, not a PNG, or too large (by its size on disk
// or the picture size in its header, checked before anything is decoded) is ignored with a log
// line and the animal wears no hat (AnimalBehaviour::WearsHat; DoesHatExist only tells whether the
// file is there, which is what brings the clothes rack gift). The hat is drawn with our own default hat picture; the
// postcard's own picture replaces it once pictures from files can be drawn in the room.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

class AnimalBehaviour;

class AnimalHat : public eng::Component {
 public:
  const char* TypeName() const override { return "AnimalHat"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr size_t kMaxHatBytes = 4u << 20;  // larger files are refused unread
  static constexpr unsigned kMaxHatSide = 2048;      // pixels

  eng::Ref<AnimalBehaviour> animal;
  eng::Ref<eng::GameObject> hat;  // the picture on the head
  bool wearing = false;

  // Whether the file at `path` is a hat picture the room can use; with `log`, says why not.
  static bool UsableHatFile(const std::string& path, bool log);
  // Shows the hat exactly when the animal's hat file is usable.
  void Refresh();
  void Start() override { Refresh(); }
};

}  // namespace Pelkin
