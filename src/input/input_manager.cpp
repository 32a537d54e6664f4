#include "src/input/input_manager.h"

#include <cmath>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "src/core/world/camera_movement.h"
#include "src/core/world/world.h"
#include "src/machine/popup_matching_scheme.h"
#include "src/input/collideable.h"
#include "src/input/touchable.h"

namespace Pelkin {

void InputManager::DescribeFields(eng::FieldSink& out) const {
  out.Add("gameType", static_cast<int64_t>(gameType));
  out.Add("touches", static_cast<int64_t>(touches.size()));
}

eng::Vec2 InputManager::WorldPoint(eng::Vec2 screen) const {
  const eng::Camera* cam = gameCamera.Get();
  if (!cam) return {};
  const eng::Vec3 p = cam->ScreenToWorld(screen, 0);
  return {p.x, p.y};
}

eng::Collider2D* InputManager::raycast(eng::Vec2 screen) const {
  if (!gameCamera) return nullptr;
  // The finger lands on what is drawn on top there: the nearest object (smallest z). Objects at
  // about the same depth (animals side by side, whose touch areas are as wide as either facing)
  // go to the one whose middle is nearest the finger, so a finger on one never grabs its neighbour.
  constexpr float kSameDepth = 0.25f;  // world units
  const eng::Vec2 p = WorldPoint(screen);
  eng::Collider2D* best = nullptr;
  float bestZ = 0, bestDx = 0;
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll(p)) {
    const eng::Vec3 at = c->transform().position();
    const float z = at.z, dx = std::fabs(at.x + c->offset().x - p.x);
    const bool nearer = z < bestZ - kSameDepth || (std::fabs(z - bestZ) <= kSameDepth && dx < bestDx);
    if (!best || nearer) {
      best = c;
      bestZ = z;
      bestDx = dx;
    }
  }
  return best;
}

Touchable* InputManager::raycastAll(eng::Vec2 screen) const {
  if (!gameCamera) return nullptr;
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll(WorldPoint(screen)))
    if (Touchable* t = c->gameObject().GetComponent<Touchable>()) return t;
  return nullptr;
}

bool InputManager::matchObject(eng::GameObject& obj, const PelkTouchPtr& touch) {
  Touchable* t = obj.GetComponent<Touchable>();
  if (!t) return false;
  t->Touch(touch);
  return true;
}

bool InputManager::InputPaused() const {
  if (gameType != GameType::MainMap) return false;
  const World* world = World::instance;
  if (!world) return false;
  if (world->popupActive) return true;
  if (const eng::GameObject* list = world->uiGamesList.Get(); list && list->activeInHierarchy()) return true;
  if (const auto* scheme = world->machineSchemePopup.Get(); scheme && scheme->gameObject().activeInHierarchy()) return true;
  // The shop's current view pauses input too once it exists.
  return false;
}

void InputManager::StartCameraDrag(const PelkTouchPtr& touch) const {
  const World* world = World::instance;
  if (CameraMovement* cam = world ? world->camMovement.Get() : nullptr) cam->BeginDragging(touch);
}

void InputManager::Begin(const eng::Touch& t) {
  // The postcard's sticker bar gets its chance to scroll here once the hat game exists.
  const eng::EventSystem* events = eng::EventSystem::current();
  if (eng::GameObject* ui = events ? events->RaycastTop(t.position) : nullptr) {
    auto touch = std::make_shared<PelkTouch>(t, gameCamera.Get());
    // Ordinary buttons are served by the user-interface events; the record is dropped.
    if (matchObject(*ui, touch)) touches.push_back(std::move(touch));
    return;
  }
  const bool hasCameraDrag = World::instance && World::instance->camMovement;
  if (eng::Collider2D* hit = raycast(t.position)) {
    auto touch = std::make_shared<PelkTouch>(t, gameCamera.Get());
    if (hit->gameObject().GetComponent<Collideable>()) {
      // Toys and beds: the room scrolls and the first touchable under the finger hears of it.
      StartCameraDrag(touch);
      if (Touchable* target = raycastAll(t.position)) target->Touch(touch);
      touches.push_back(std::move(touch));
    } else if (matchObject(hit->gameObject(), touch)) {
      touches.push_back(std::move(touch));
    }
    return;
  }
  if (hasCameraDrag) {
    auto touch = std::make_shared<PelkTouch>(t, gameCamera.Get());
    StartCameraDrag(touch);
    touches.push_back(std::move(touch));
  }
}

void InputManager::ManageTouches() {
  const auto& engineTouches = eng::Input::touches();
  // While a panel is open no finger is taken on and held ones keep their old data, but a finger
  // that lifts meanwhile still ends: nothing may stay held by a finger that is gone.
  const bool paused = InputPaused();
  if (!paused)
    for (const eng::Touch& t : engineTouches)
      if (t.phase == eng::TouchPhase::Began) Begin(t);

  for (size_t i = 0; i < touches.size();) {
    PelkTouch& record = *touches[i];
    // A record that already ended is never refreshed again, not even by a new finger that got
    // the same id: its holders must keep seeing it finished.
    if (record.active) {
      const eng::Touch* current = nullptr;
      for (const eng::Touch& t : engineTouches)
        if (t.fingerId == record.touch.fingerId) current = &t;
      if (!current) {
        // Its finger left the engine's list unseen (it lifted while input was paused).
        record.touch.phase = eng::TouchPhase::Canceled;
      } else if (!paused) {
        record.touch = *current;
        record.updatePos();
      } else if (current->phase == eng::TouchPhase::Ended || current->phase == eng::TouchPhase::Canceled) {
        record.touch.phase = eng::TouchPhase::Canceled;
      }
    }
    if (!record.active) {
      touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (record.finished()) record.active = false;
    ++i;
  }
}

}  // namespace Pelkin
