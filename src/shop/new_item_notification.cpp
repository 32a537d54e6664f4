/*
 * Runs a badge through a cycle of three states: Show starts it, and Update grows it, lets it
 * pulse, shrinks it and rests it. With the default times a full round is 10 s enabled plus 60 s
 * disabled, the shrinking included in the 60. When the rest ends, Update asks the shop (for a shop
 * item) and the games manager for something new, and the shop's check may call Show straight away.
 * Acknowledged pictures are kept in SavedData by bare file name.
 */
#include "src/shop/new_item_notification.h"

#include <cmath>

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/draw.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/store/saved_data.h"
#include "src/minigames/shell/games_manager.h"
#include "src/shop/shop_controller.h"
#include "src/ui/tweens/lerp_scale.h"

namespace Pelkin {

void NewItemNotification::DescribeFields(eng::FieldSink& out) const {
  out.Add("state", static_cast<int>(state));
  out.Add("notificationType", static_cast<int>(notificationType));
  out.Add("sprite", sprite);
  out.Add("scale", scale);
  out.Add("enabledTimer", enabledTimer);
  out.Add("disabledTimer", disabledTimer);
}

// "eggs/cow.v2.png" becomes "cow.v2". Cutting the folder first keeps a dot in a folder name from
// being taken for the extension. Pictures of the same name in two folders share one flag.
std::string NewItemNotification::PictureName(const std::string& asset) {
  const size_t slash = asset.find_last_of('/');
  std::string name = slash == std::string::npos ? asset : asset.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool NewItemNotification::Acknowledged(const std::string& asset) {
  return SavedData::GetInt("notif_" + PictureName(asset), 0) == 1;
}

void NewItemNotification::Awake() {
  state = NotificationState::CanBeEnabled;
  ApplyScale();
}

void NewItemNotification::Show(NotificationType type, const std::string& picture) {
  notificationType = type;
  sprite = picture;
  SetImage();
  ResetScale();
  enabledTimer = 0;
  state = NotificationState::Enabled;
}

void NewItemNotification::SetImage() {
  eng::Image* img = placeholder.Get();
  if (!img) return;
  img->sprite = sprite;
  img->SetEnabled(!sprite.empty());  // an image without a picture would draw a solid box
  if (sprite.empty()) return;
  const eng::Vec2 size = eng::Draw::NativeSize(sprite);
  if (size.x <= 0 || size.y <= 0) return;  // unreadable picture: logged by the loader
  // A 200 x 50 picture gets f = min(2, 0.5) = 0.5 and becomes 100 x 25; a picture smaller than the
  // square is enlarged the same way.
  const float f = std::min(CONST_MAX_SIZE / size.y, CONST_MAX_SIZE / size.x);
  if (auto* rect = eng::RectTransform::Of(img->gameObject()))
    rect->sizeDelta = {std::trunc(f * size.x), std::trunc(f * size.y)};
}

void NewItemNotification::ResetScale() {
  scale = 0;
  velocity = 0;
  ApplyScale();
}

void NewItemNotification::StopPulse() {
  if (LerpScale* pulse = lerpScale.Get()) pulse->EndLerp();
}

void NewItemNotification::Hide() {
  // The placeholder keeps showing the picture while the badge shrinks away, and HidePermanent
  // still finds it there.
  sprite.clear();
  StopPulse();
  // disabledTimer is left alone, so a Hide during the rest does not lengthen it, while
  // HidePermanent starts the rest afresh.
  state = NotificationState::Disabled;
}

void NewItemNotification::HidePermanent() {
  const eng::Image* img = placeholder.Get();
  if (img && !img->sprite.empty()) SavedData::SetInt("notif_" + PictureName(img->sprite), 1);
  Hide();
  disabledTimer = 0;
}

void NewItemNotification::ApplyScale() { transform().EditLocalScale() = {scale, scale, scale}; }

void NewItemNotification::Update() {
  const float dt = eng::Time::deltaTime;
  LerpScale* pulse = lerpScale.Get();
  const bool pulsing = pulse && pulse->lerpState != LerpState::Neutral;
  switch (state) {
    case NotificationState::Enabled:
      enabledTimer += dt;
      if (enabledTimer >= enabledTime) {
        disabledTimer = 0;
        sprite.clear();
        StopPulse();
        state = NotificationState::Disabled;
        break;
      }
      // Growth pauses while the pulse runs. With endScale 1 the pulse starts at a scale such as
      // 0.992, less than 0.01 away.
      if (!pulsing) {
        scale = eng::SmoothDamp(scale, endScale, velocity, smoothTime);
        ApplyScale();
        if (std::fabs(scale - endScale) < 0.01f && pulse) pulse->StartLerp();
      }
      break;
    case NotificationState::Disabled:
      scale = eng::SmoothDamp(scale, 0.0f, velocity, smoothTime);
      ApplyScale();
      disabledTimer += dt;
      if (disabledTimer >= disabledTime) {
        // The state has to change before the calls below: CanPurchaseNewEgg shows nothing unless
        // it finds CanBeEnabled, and a Show it makes sets Enabled.
        state = NotificationState::CanBeEnabled;
        disabledTimer = 0;
        if (notificationType == NotificationType::NewShopItem)
          if (ShopController* shop = ShopController::instance) shop->CanPurchaseNewEgg();
        if (GamesManager* games = GamesManager::instance) games->TryShowNotification();
      }
      break;
    case NotificationState::CanBeEnabled:
      break;
  }
}

}  // namespace Pelkin
