#pragma once
// The hat an animal wears once the postcard game has written its picture ("/Hat" + kind + ".png"
// in the data folder), drawn on the crown of the head as the skeleton moves. A file that is
// missing, empty, not a PNG, or too large (by its size on disk, or a picture in its header more
// than twice the postcard game's hat either way; checked before anything is decoded) is ignored with a log line and the animal wears no hat
// (AnimalBehaviour::WearsHat; DoesHatExist only tells whether the file is there, which is what
// brings the clothes rack gift).
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

namespace Pelkin {

class AnimalBehaviour;

class AnimalHat : public eng::Component {
 public:
  const char* TypeName() const override { return "AnimalHat"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr size_t kMaxHatBytes = 4u << 20;  // larger files are refused unread
  static constexpr unsigned kMaxTimesWrittenSize = 2;  // of the hat the postcard game writes

  eng::Ref<AnimalBehaviour> animal;
  eng::Ref<eng::SpriteRenderer> hat;  // the picture on the head
  bool wearing = false;

  // Where the postcard game writes the hat of the kind named `kind`.
  static std::string FilePath(std::string_view kind);
  // Whether the file at `path` is a hat picture the room can use; with `log`, says why not.
  static bool UsableHatFile(const std::string& path, bool log);
  // Wears the animal's hat picture exactly when its file is usable and decodes; otherwise none.
  void Refresh();
  void Start() override { Refresh(); }
  // Keeps the hat on the crown of the head (mirrored with the skeleton when it faces left).
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void TakeOff();
};

}  // namespace Pelkin
