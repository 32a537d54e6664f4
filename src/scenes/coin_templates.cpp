// Templates of coins, gift boxes and trash: the flying coin image, the gift box with its five
// visuals, and one trash piece per trash type.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/core/world/coin.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/giftbox.h"
#include "src/core/world/scale_by_z.h"
#include "src/core/world/trash_data.h"
#include "src/input/touchable.h"
#include "src/machine/hint.h"
#include "src/scenes/game_scenes.h"
#include "src/scenes/text_styles.h"
#include "src/ui/tweens/lerp_color.h"
#include "src/ui/tweens/lerp_scale.h"

namespace Pelkin {
namespace {

// Trash pictures by trash type, in TrashKind order.
const char* const kTrashArt[] = {"art/trash/poop.svg",        "art/trash/paper_ball.svg", "art/trash/banana_peel.svg",
                                 "art/trash/coin_piece.svg",  "art/trash/apple_core.svg", "art/trash/puddle.svg",
                                 "art/trash/paper_bag.svg"};
static_assert(std::size(kTrashArt) == TrashType(TrashKind::PaperBag) + 1, "one picture per TrashKind");

eng::SpriteRenderer* FloorSprite(eng::GameObject* parent, const char* name, const std::string& art, eng::Vec2 size) {
  eng::GameObject* o = eng::GameObject::Create(name, parent);
  auto* sr = o->AddComponent<eng::SpriteRenderer>();
  sr->sprite = art;
  sr->size = size;
  sr->pivot = {0.5f, 0.04f};  // stands on the floor
  return sr;
}

void AddTapTarget(eng::GameObject* o, TouchableTypes type, eng::Component* handler, float radius, float height) {
  auto* col = o->AddComponent<eng::CircleCollider2D>();
  col->SetRadius(radius);
  col->SetOffset({0, height});
  auto* t = o->AddComponent<Touchable>();
  t->type = type;
  t->handler = handler;
  t->myCollider = col;
}

}  // namespace

int TrashTemplateCount() { return static_cast<int>(std::size(kTrashArt)); }
std::string TrashTemplateName(int type) { return "Trash" + std::to_string(type); }

void RegisterCoinTemplates() {
  eng::Templates::Register("CoinFly", [](eng::GameObject* parent) {
    eng::Image* img = eng::ui::CreateImage(parent, "CoinFly", "art/ui/coin.svg", {0, 0}, {0, 0}, {84, 84});
    img->raycastTarget = false;
    img->gameObject().AddComponent<Coin>();
    return &img->gameObject();
  });

  eng::Templates::Register("Giftbox", [](eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create("Giftbox", parent);
    auto* box = o->AddComponent<Giftbox>();
    eng::GameObject* visuals = eng::GameObject::Create("Visuals", o);
    box->scaleByZ = visuals->AddComponent<ScaleByZ>();
    visuals->AddComponent<Hint>()->type = HintType::HintTapGift;  // wiggles now and then to invite a tap
    const char* const art[] = {"art/gifts/gift_coins.svg", "art/gifts/gift_toy_a.svg", "art/gifts/gift_toy_b.svg",
                               "art/gifts/gift_machine.svg", "art/gifts/gift_rack.svg"};
    // Drawn by depth like every other standing object: an animal in front covers the box.
    for (const char* a : art) FloorSprite(visuals, "Visual", a, {1.4f, 1.4f});
    AddTapTarget(o, TouchableTypes::GiftBox, box, 0.75f, 0.7f);
    return o;
  });

  for (int i = 0; i < TrashTemplateCount(); ++i) {
    const std::string art = kTrashArt[i];
    eng::Templates::Register(TrashTemplateName(i), [art, i](eng::GameObject* parent) {
      eng::GameObject* o = eng::GameObject::Create("Trash" + std::to_string(i), parent);
      // Trash lies where it fell: its size is set once, not looked up every frame.
      FloorSprite(o, "Visual", art, {0.8f, 0.8f})->gameObject().AddComponent<ScaleByZ>()->followDepth = false;
      AddTapTarget(o, TouchableTypes::Trash, nullptr, 0.5f, 0.35f);
      return o;
    });
  }
}

CoinsBar* CreateCoinsBar(eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos) {
  eng::Image* img = eng::ui::CreateImage(parent, "CoinsBar", "art/ui/coins_bar.svg", anchor, pos, {420, 120});
  eng::GameObject& obj = img->gameObject();
  eng::ui::CreateImage(&obj, "CoinIcon", "art/ui/coin.svg", {0, 0.5f}, {60, 0}, {100, 100})->raycastTarget = false;
  eng::Text* text = eng::ui::CreateText(&obj, "Value", "0", InkStyle(64), {0.5f, 0.5f}, {50, -2}, {280, 100});
  text->raycastTarget = false;
  auto* bar = obj.AddComponent<CoinsBar>();
  bar->text = text;
  bar->landingOffset = {60 - 210, 0};  // the icon's centre from the bar's centre
  auto* color = obj.AddComponent<LerpColor>();
  color->image = img;
  color->lerpCount = 2;
  bar->lerpColor = color;
  auto* scale = obj.AddComponent<LerpScale>();
  scale->scaleIncrease = 0.15f;
  scale->lerpCount = 2;
  bar->lerpScale = scale;
  return bar;
}

}  // namespace Pelkin
