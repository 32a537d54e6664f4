#pragma once
// The small badge by a menu button that shows a picture of something new (on the shop button: the
// egg the player can now afford). Its owner decides when to Show it; the badge grows in, pulses for
// enabledTime seconds, shrinks away and rests disabledTime seconds before it may show again, and
// remembers under "notif_" + picture name the pictures the player has acknowledged.
//
// The badge's own object carries the grow/shrink scale; the pulse (lerpScale) sits on a child so
// the two never fight over one transform.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/shop/notification_type.h"

namespace eng {
class Image;
}

namespace Pelkin {

class LerpScale;

class NewItemNotification : public eng::Component {
 public:
  const char* TypeName() const override { return "NewItemNotification"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr int CONST_MAX_SIZE = 100;  // the picture is fitted into this square (reference px)

  eng::Ref<eng::Image> placeholder;
  eng::Ref<LerpScale> lerpScale;
  float smoothTime = 0.2f;
  float endScale = 1;
  float scale = 0, velocity = 0;
  NotificationType notificationType = NotificationType::NewShopItem;
  NotificationState state = NotificationState::CanBeEnabled;
  std::string sprite;  // asset path of the picture being shown; empty for none
  float enabledTime = 10, enabledTimer = 0;
  float disabledTime = 60, disabledTimer = 0;
  eng::Ref<eng::GameObject> objGroup;

  void Show(NotificationType type, const std::string& picture);
  void Hide();
  // Hides it and remembers the current picture as acknowledged.
  void HidePermanent();
  void ResetScale();
  void SetImage();

  // The name a picture is remembered by: its file name without folder and extension.
  static std::string PictureName(const std::string& asset);
  static bool Acknowledged(const std::string& asset);

  void Awake() override;
  void Update() override;

 private:
  void StopPulse();
  void ApplyScale();
};

}  // namespace Pelkin
