// The shop: its button on the in-game view (with the new-item badge), and the panel built on the
// "PopupShop" template: a horizontally scrolling row of slots, one per authored offer, each with
// its picture (egg, or the grown animal once one lives in the room), its name and the ways to get
// it (a price button, a video button, a free claim button) named by their handlers.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/skeleton_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/animals/animal_types.h"
#include "src/core/world/world.h"
#include "src/scenes/game_scenes.h"
#include "src/minigames/shell/games_manager.h"
#include "src/partner/my_ads_manager.h"
#include "src/shop/new_item_notification.h"
#include "src/shop/shop_controller.h"
#include "src/shop/shop_item.h"
#include "src/shop/shop_offer.h"
#include "src/ui/tweens/lerp_scale.h"
#include "src/ui/tweens/pressable.h"
#include "src/scenes/text_styles.h"

namespace Pelkin {
namespace {
constexpr eng::Vec2 kPanelSize{1640, 880}, kViewSize{1520, 620}, kSlotSize{300, 500};
constexpr float kSlotGap = 28;

// The button's handler on the shop controller, by the button's name.
using Handler = void (ShopController::*)();
eng::Button* HandlerButton(eng::GameObject* slot, const std::string& name, const char* art, eng::Vec2 pos,
                           eng::Vec2 size, ShopController& shop, Handler handler) {
  eng::Button* b = eng::ui::CreateButton(slot, name, art, {0.5f, 0.5f}, pos, size);
  eng::Ref<ShopController> ref(&shop);
  b->onClick.AddListener([ref, handler] {
    if (ShopController* s = ref.Get()) (s->*handler)();
  });
  return b;
}

Handler BuyHandler(ShopItem item) {
  switch (item) {
    case ShopItem::Puppy: return &ShopController::BuyPuppy;
    case ShopItem::Cow: return &ShopController::BuyCow;
    case ShopItem::Elephant: return &ShopController::BuyElephant;
    case ShopItem::Horse: return &ShopController::BuyHorse;
    case ShopItem::Bunny: return &ShopController::BuyBunny;
    case ShopItem::Panda: return &ShopController::BuyPanda;
    case ShopItem::Bear: return &ShopController::BuyBear;
    case ShopItem::Boar: return &ShopController::BuyBoar;
    default: return nullptr;
  }
}

Handler VideoHandler(ShopItem item) {
  switch (item) {
    case ShopItem::Cow: return &ShopController::VideoCow;
    case ShopItem::Elephant: return &ShopController::VideoElephant;
    case ShopItem::Horse: return &ShopController::VideoHorse;
    default: return nullptr;
  }
}

Handler ClaimHandler(ShopItem item) {
  switch (item) {
    case ShopItem::Deer: return &ShopController::ClaimDeer;
    case ShopItem::Zebra: return &ShopController::ClaimZebra;
    case ShopItem::Sheep: return &ShopController::ClaimSheep;
    case ShopItem::Unicorn: return &ShopController::ClaimUnicorn;
    case ShopItem::Dragon: return &ShopController::ClaimDragon;
    case ShopItem::Unicat: return &ShopController::ClaimUniCat;
    default: return nullptr;
  }
}

// One slot: Frame (first child, holding the picture named after the animal kind), Name, the video
// or claim button, and the price button last.
ShopItemData BuildSlot(eng::GameObject* content, const ShopOffer& offer, ShopItem item, float x, ShopController& shop) {
  ShopItemData rec;
  rec.name = offer.name;
  rec.price = offer.price;
  rec.canPurchase = offer.canPurchase;
  rec.spawnData.name = offer.name;
  rec.spawnData.spawnType = SpawnType::Animal;
  rec.spawnData.animalType = AnimalTypeFromName(offer.kind).value_or(AnimalTypes::cat);
  rec.spawnData.templateName = World::instance ? World::instance->templateAnimalBaby : "AnimalBaby";
  rec.egg = "art/eggs/" + offer.kind + ".svg";
  rec.grownUp = offer.kind;

  eng::Image* slot = eng::ui::CreateImage(content, "Slot" + offer.name, "art/shop/slot.svg", {0, 0.5f}, {x, 0}, kSlotSize);
  slot->raycastTarget = false;
  rec.uiGO = &slot->gameObject();
  eng::Image* frame = eng::ui::CreateImage(&slot->gameObject(), "Frame", "art/shop/slot_frame.svg", {0.5f, 0.5f},
                                           {0, -95}, {250, 250});
  frame->raycastTarget = false;
  eng::Image* picture = eng::ui::CreateImage(&frame->gameObject(), offer.kind, rec.egg, {0.5f, 0.5f}, {0, 0}, {200, 250});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  rec.active = picture;
  eng::GameObject* grownObj = eng::GameObject::Create("GrownUp", &frame->gameObject());
  auto* grownRect = grownObj->AddComponent<eng::RectTransform>();
  grownRect->sizeDelta = {230, 210};
  auto* grown = grownObj->AddComponent<eng::SkeletonImage>();
  grown->Set(World::instance ? World::instance->skeletonDataToLoad : "skeletons/animal.json", rec.grownUp);
  grown->raycastTarget = false;
  grown->SetEnabled(false);
  rec.grownUpPicture = grown;
  eng::TextStyle nameStyle = InkStyle(44);
  eng::ui::CreateText(&slot->gameObject(), "Name", offer.name, nameStyle, {0.5f, 0.5f}, {0, 70}, {280, 60})
      ->raycastTarget = false;

  // The video button only where a video can be shown; the price button then takes the width.
  const bool video = VideoHandler(item) && offer.video != 0 && MyAdsManager::HasAdSource();
  if (Handler h = video ? VideoHandler(item) : nullptr)
    rec.videoButton = &HandlerButton(&slot->gameObject(), "Video" + offer.name, "art/shop/button_video.svg",
                                     {-85, 175}, {110, 96}, shop, h)->gameObject();
  if (Handler h = offer.claim ? ClaimHandler(item) : nullptr) {
    const std::string name = item == ShopItem::Unicat ? "ClaimUniCat" : "Claim" + offer.name;
    eng::Button* b = HandlerButton(&slot->gameObject(), name, "art/shop/button_claim.svg", {0, 175}, {220, 96}, shop, h);
    eng::ui::CreateText(&b->gameObject(), "Label", "Free!", InkStyle(44), {0.5f, 0.5f}, {-10, -4}, {180, 80})->raycastTarget =
        false;
    rec.claimButton = &b->gameObject();
  }
  if (Handler h = offer.canPurchase ? BuyHandler(item) : nullptr) {
    eng::Button* b = HandlerButton(&slot->gameObject(), "Buy" + offer.name, "art/shop/button_price.svg",
                                   {video ? 55.0f : 0.0f, 175}, {video ? 170.0f : 220.0f, 96}, shop, h);
    eng::ui::CreateImage(&b->gameObject(), "Coin", "art/ui/coin.svg", {0, 0.5f}, {40, -2}, {56, 56})->raycastTarget = false;
    eng::Text* price = eng::ui::CreateText(&b->gameObject(), "Price", std::to_string(offer.price), InkStyle(46),
                                           {0.5f, 0.5f}, {22, -4}, {120, 80});
    price->raycastTarget = false;
    rec.priceField = price;
    rec.priceButton = &b->gameObject();
    rec.pricePulse = b->gameObject().AddComponent<LerpScale>();
  } else if (offer.canPurchase) {
    eng::Log::Warning("Shop: '" + offer.name + "' is on sale but has no buy button; it stays off sale");
    rec.canPurchase = false;
  }
  return rec;
}
}  // namespace

void BuildShop(World& world, eng::GameObject* canvas, eng::GameObject* buttons) {
  eng::GameObject* root = eng::Templates::Create("PopupShop", {0, 0, 0}, canvas);
  if (!root) return;
  root->SetActive(false);  // before the scene wakes: its opening runs when it is first shown
  // The controller lives while the panel is hidden.
  auto* shop = eng::GameObject::Create("ShopController")->AddComponent<ShopController>();
  world.selectedShop = root;

  eng::GameObject* panel = root->Find("Panel");
  if (!panel) return;
  eng::RectTransform::Of(*panel)->sizeDelta = kPanelSize;
  eng::Image* viewport = eng::ui::CreateImage(panel, "ShopList", "", {0.5f, 0.5f}, {0, 50}, kViewSize);
  viewport->color = eng::Color(1, 1, 1, 0);
  viewport->raycastTarget = true;  // drags anywhere in the list scroll it
  viewport->gameObject().AddComponent<eng::RectMask>();
  eng::GameObject* content = eng::GameObject::Create("Content", &viewport->gameObject());
  auto* contentRect = content->AddComponent<eng::RectTransform>();
  contentRect->anchorMin = contentRect->anchorMax = {0, 0.5f};
  contentRect->pivot = {0, 0.5f};
  auto* scroll = viewport->gameObject().AddComponent<eng::ScrollRect>();
  scroll->vertical = false;
  scroll->content = contentRect;

  const auto& offers = ShopCatalogue::Get().offers;
  world.shopItems.clear();
  float x = kSlotGap / 2 + kSlotSize.x / 2;
  for (const ShopOffer& offer : offers) {
    world.shopItems.push_back(BuildSlot(content, offer, *ShopItemFromName(offer.name), x, *shop));
    x += kSlotSize.x + kSlotGap;
  }
  contentRect->sizeDelta = {x - kSlotSize.x / 2 - kSlotGap / 2, kViewSize.y};
  MakeAllPressable(*content);  // the template's own buttons are pressable already

  eng::Button* open = eng::ui::CreateButton(buttons, "ShopButton", "art/ui/button_shop.svg", {1, 0}, {-260, 100}, {140, 140});
  open->onClick.AddListener([&world] { world.Shop(); });
  world.shopButton = &open->gameObject();
  eng::GameObject* badge = eng::GameObject::Create("ShopBadge", &open->gameObject());
  auto* badgeRect = badge->AddComponent<eng::RectTransform>();
  badgeRect->anchoredPosition = {0, 130};  // hangs under the shop button, clear of its neighbours
  badgeRect->sizeDelta = {140, 140};
  auto* note = badge->AddComponent<NewItemNotification>();
  // A tap on the badge reaches the shop button it hangs from.
  eng::Image* back = eng::ui::CreateImage(badge, "Pulse", "art/shop/badge.svg", {0.5f, 0.5f}, {0, 0}, {140, 140});
  eng::Image* placeholder = eng::ui::CreateImage(&back->gameObject(), "Picture", "", {0.5f, 0.5f}, {0, 4}, {100, 100});
  placeholder->raycastTarget = false;
  placeholder->preserveAspect = true;
  placeholder->SetEnabled(false);
  note->placeholder = placeholder;
  auto* pulse = back->gameObject().AddComponent<LerpScale>();
  pulse->scaleIncrease = 0.12f;
  pulse->lerpCount = 0;
  pulse->lerpState = LerpState::Neutral;
  note->lerpScale = pulse;
  note->objGroup = badge;
  shop->notification = note;
  // The games list's badge gives way to this one while it shows.
  if (auto* games = world.gameObject().GetComponent<GamesManager>()) games->shopNotification = note;
}

}  // namespace Pelkin
