// Templates of the room cannon, "ToyCannon", and of the clothes rack, "ToyClothesRack".
// The cannon is
//   ToyCannon (its component, a ToyCannon)
//     Visuals (ScaleByZ; the finger and drop area: BoxCollider2D, Touchable of type Toy,
//              Collideable, HoverFeedback)
//       AimArea (the finger area while loaded: Touchable only, so aiming never scrolls the room)
//       Base (the carriage); Pivot (turns with the aim) with Barrel and Seat (the barrel's mouth,
//       where the loaded animal peeks out)
//     Dot0..Dot13 (the dotted flight preview, shown while aiming)
//     Body (the 3D box animals walk into, with its CollisionDetector)
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/world/scale_by_z.h"
#include "src/input/collideable.h"
#include "src/input/collision_detector.h"
#include "src/input/hover_feedback.h"
#include "src/input/touchable.h"
#include "src/scenes/game_scenes.h"
#include "src/scenes/toy_template_parts.h"
#include "src/toys/toy_cannon.h"
#include "src/toys/toy_clothes_rack.h"

namespace Pelkin {
namespace {

constexpr int kPreviewDots = 14;

}  // namespace

void RegisterCannonTemplates() {
  eng::Templates::Register("ToyCannon", [](eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create("ToyCannon", parent);
    auto* toy = root->AddComponent<ToyCannon>();
    toy->jumpHeight = 1.6f;
    toy->smoothTime = 0.08f;
    toy->shootForce = 7;
    eng::GameObject* v = eng::GameObject::Create("Visuals", root);
    v->AddComponent<ScaleByZ>();
    ToyTouchArea(toy, v, {2.0f, 2.6f, 1.3f});
    eng::GameObject* aim = eng::GameObject::Create("AimArea", v);
    eng::BoxCollider2D* aimBox = ToyArea(aim, {2.2f, 3.0f}, {0, 1.5f});
    auto* aimTouch = aim->AddComponent<Touchable>();
    aimTouch->type = TouchableTypes::Toy;
    aimTouch->handler = toy;
    aimTouch->myCollider = aimBox;
    aim->SetActive(false);
    toy->aimArea = aim;
    eng::GameObject* pivot = eng::GameObject::Create("Pivot", v);
    pivot->transform().SetLocalPosition({0, 0.75f, 0.002f});
    ToyPicture(pivot, "Barrel", "art/toys/cannon_barrel.svg", {0.95f, 1.52f}, {0, -0.15f, 0}, {0.5f, 0});
    eng::GameObject* seat = eng::GameObject::Create("Seat", pivot);
    seat->transform().SetLocalPosition({0, 0.7f, 0.004f});  // behind the barrel: the animal peeks out of its mouth
    toy->toySnapPosition = seat;
    toy->pivotRotTransform = pivot;
    ToyPicture(v, "Base", "art/toys/cannon_base.svg", {2.0f, 1.1f}, {0, 0, -0.002f}, {0.5f, 0});
    for (int i = 0; i < kPreviewDots; ++i) {
      eng::GameObject* dot = ToyPicture(root, ("Dot" + std::to_string(i)).c_str(), "art/toys/cannon_dot.svg", {0.16f, 0.16f},
                                     {0, 0, 0}, {0.5f, 0.5f});
      dot->SetActive(false);
      toy->previewDots.emplace_back(dot);
    }
    ToyBody(toy, root, "Body", {1.8f, 0.9f, 0.45f});
    return root;
  });
  // The rack: Visuals (ScaleByZ; the drop area: BoxCollider2D, Touchable of type Toy, Collideable,
  // HoverFeedback) with its Picture, Seat (the hook at the top) and Hat (shown while it holds one).
  eng::Templates::Register("ToyClothesRack", [](eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create("ToyClothesRack", parent);
    auto* rack = root->AddComponent<ToyClothesRack>();
    rack->jumpHeight = 1.2f;
    rack->smoothTime = 0.1f;
    eng::GameObject* v = eng::GameObject::Create("Visuals", root);
    v->AddComponent<ScaleByZ>();
    ToyTouchArea(rack, v, {1.6f, 3.0f, 1.5f});
    ToyPicture(v, "Picture", "art/toys/clothes_rack.svg", {1.6f, 3.0f}, {0, 0, 0}, {0.5f, 0});
    eng::GameObject* seat = eng::GameObject::Create("Seat", v);
    seat->transform().SetLocalPosition({0, 2.55f, -0.01f});
    rack->toySnapPosition = seat;
    eng::GameObject* hat = ToyPicture(v, "Hat", "art/toys/hat_default.svg", {0.6f, 0.5f}, {0, 2.55f, -0.01f}, {0.5f, 0});
    hat->SetActive(false);
    rack->hat = hat;
    return root;
  });
}

}  // namespace Pelkin
