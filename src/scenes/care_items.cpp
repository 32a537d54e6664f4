// The care items of the room's in-game view: the food box in the bottom-left corner (shown while a
// Baby or Adult exists), the milk bottle beside it (offered while a newborn exists) and the speaker
// in the bottom-right corner.
#include "engine/anim/keyframe_animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "src/care/item_food_box.h"
#include "src/care/item_milk_bottle.h"
#include "src/care/item_speaker.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"
#include "src/input/touchable.h"
#include "src/scenes/game_scenes.h"
#include "src/ui/tweens/pressable.h"
#include "src/ui/tweens/ui_animated_button.h"

namespace Pelkin {
namespace {

// Anchored to a bottom corner of the view; `pos` is the centre's offset from it.
eng::Image* ItemImage(eng::GameObject* view, const char* name, const char* sprite, eng::Vec2 corner, eng::Vec2 pos,
                      eng::Vec2 size) {
  eng::Image* img = eng::ui::CreateImage(view, name, sprite, corner, pos, size);
  img->preserveAspect = true;
  img->raycastTarget = true;
  return img;
}

template <class Item>
Item* AddItem(eng::Image* img) {
  eng::GameObject& o = img->gameObject();
  auto* item = o.AddComponent<Item>();
  item->img = img;
  auto* touchable = o.AddComponent<Touchable>();
  touchable->type = TouchableTypes::Item;
  touchable->handler = item;
  return item;
}

}  // namespace

void BuildCareItems(World& world, eng::GameObject* view) {
  constexpr eng::Vec2 kBottomLeft{0, 1}, kBottomRight{1, 1};

  auto* food =
      AddItem<ItemFoodBox>(ItemImage(view, "FoodBox", "art/care/food_box.svg", kBottomLeft, {170, -135}, {240, 220}));
  food->TagFilter = kAnimalTouchTag;
  food->gameObject().SetActive(false);  // the room shows it once a Baby or Adult exists
  world.uiFoodBox = &food->gameObject();

  eng::Image* bottleImg =
      ItemImage(view, "MilkBottle", "art/care/milk_bottle.svg", kBottomLeft, {370, -145}, {130, 240});
  auto* bottle = AddItem<ItemMilkBottle>(bottleImg);
  bottle->image = bottleImg;
  bottleImg->SetEnabled(false);  // offered by the room while a newborn exists
  bottle->TagFilter = kAnimalBabyTag;
  bottle->attentionAnim = "attention";
  auto* animator = bottle->gameObject().AddComponent<eng::KeyframeAnimator>();
  animator->controller = eng::LoadController("anim/milk_bottle.json");
  bottle->animator = animator;
  world.milkBottle = bottle;

  auto* speaker =
      AddItem<ItemSpeaker>(ItemImage(view, "Speaker", "art/care/speaker.svg", kBottomRight, {-120, -120}, {180, 180}));
  auto* press = speaker->gameObject().AddComponent<UIAnimatedButton>();
  press->amplitude = kPressSquash;
  speaker->btn = press;
  // A happy cheer from the room's animals.
  speaker->onClick.AddListener([] { SoundController::Play(Sounds::AnimalYaaYY); });
}

}  // namespace Pelkin
