// The shop: its button on the in-game view (with the new-item badge), and the panel built on the
// "PopupShop" template: three sections (eggs, beds, toys) chosen by tabs under the list, each a
// horizontally scrolling row of slots, one per authored offer. An egg's slot has its picture (egg,
// or the grown animal once one lives in the room), its name and a button for each way the catalogue
// gives it (a price button, a video button, a free claim button); a kind the machine makes shows its
// two parents instead and opens the machine's scheme when tapped. A bed's or toy's slot has its
// own picture, its name and a price button, or a check once owned.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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
#include "engine/platform/strings.h"
#include "src/animals/animal_combination.h"
#include "src/animals/animal_types.h"
#include "src/care/bed_kind.h"
#include "src/core/audio/sound_controller.h"
#include "src/machine/matching_scheme.h"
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
constexpr eng::Vec2 kPanelSize{1640, 880}, kViewSize{1520, 540}, kSlotSize{300, 500};
constexpr float kSlotGap = 28;
constexpr float kViewY = -10;  // the lists' centre, below the panel's title
// The tabs under the lists.
constexpr eng::Vec2 kTabSize{300, 120};
constexpr float kTabY = 335, kTabStep = 340;
// The slot's parts (y down from the slot's centre).
constexpr eng::Vec2 kFramePos{0, -95}, kFrameSize{250, 250};
constexpr float kNameY = 70, kButtonY = 175;
constexpr eng::Vec2 kFurniturePicture{214, 180};

// A button on the slot that calls `press` on the shop controller while it lives.
eng::Button* SlotButton(eng::GameObject* slot, const std::string& name, const char* art, eng::Vec2 pos, eng::Vec2 size,
                        ShopController& shop, std::function<void(ShopController&)> press) {
  eng::Button* b = eng::ui::CreateButton(slot, name, art, {0.5f, 0.5f}, pos, size);
  eng::Ref<ShopController> ref(&shop);
  b->onClick.AddListener([ref, press = std::move(press)] {
    if (ShopController* s = ref.Get()) press(*s);
  });
  return b;
}

// A kind only the machine makes: its two parents (from the machine's table) on the card, with a
// plus between them, and the whole card a button ("Scheme" + name) that opens the scheme.
void AddParents(eng::Image& slot, ShopItemData& rec, ShopController& shop) {
  static const std::vector<AnimalCombination> table = MatchingScheme::LoadTable();
  const auto row = std::find_if(table.begin(), table.end(), [&rec](const AnimalCombination& c) {
    return c.resultType == rec.spawnData.animalType;
  });
  if (row == table.end()) {
    eng::Log::Warning("Shop: the machine makes no " + rec.name + "; its card shows no parents");
    return;
  }
  eng::Button* card = SlotButton(&slot.gameObject(), "Scheme" + rec.name, "", {0, 0}, kSlotSize, shop,
                                 [](ShopController& s) { s.ShowScheme(); });
  card->gameObject().GetComponent<eng::Image>()->color = eng::Color(1, 1, 1, 0);
  const std::string skeleton = World::instance ? World::instance->skeletonDataToLoad : RoomDefaults::kSkeletonData;
  const AnimalTypes parents[2] = {row->type1, row->type2};
  for (int i = 0; i < 2; ++i) {
    const std::string kind(AnimalTypeName(parents[i]));
    eng::GameObject* o = eng::GameObject::Create("Parent_" + kind, &card->gameObject());
    auto* rect = o->AddComponent<eng::RectTransform>();
    rect->anchoredPosition = {i == 0 ? -78.0f : 78.0f, kButtonY};
    rect->sizeDelta = {120, 110};
    auto* picture = o->AddComponent<eng::SkeletonImage>();
    picture->Set(skeleton, kind);
    picture->raycastTarget = false;
    rec.parentKinds[i] = parents[i];
    rec.parentPictures[i] = picture;
  }
  eng::ui::CreateImage(&card->gameObject(), "Plus", "art/machine/sign_plus.svg", {0.5f, 0.5f}, {0, kButtonY}, {48, 48})
      ->raycastTarget = false;
}

// A bed's or toy's slot: Frame (its picture named like the record, a bed with its front picture
// over it), Name, the price button ("Buy" + name) and the check shown once owned ("Owned").
ShopItemData BuildFurnitureSlot(eng::GameObject* content, SpawnData spawn, int price, const std::string& picture,
                                const std::string& front, const std::string& label, float x, ShopController& shop) {
  ShopItemData rec;
  rec.name = spawn.name;
  rec.price = price;
  rec.canPurchase = true;
  rec.spawnData = std::move(spawn);
  rec.egg = picture;
  rec.pictureFit = kFurniturePicture;

  eng::Image* slot = eng::ui::CreateImage(content, "Slot" + rec.name, "art/shop/slot.svg", {0, 0.5f}, {x, 0}, kSlotSize);
  slot->raycastTarget = false;
  rec.uiGO = &slot->gameObject();
  eng::Image* frame = eng::ui::CreateImage(&slot->gameObject(), "Frame", "art/shop/slot_frame.svg", {0.5f, 0.5f},
                                           kFramePos, kFrameSize);
  frame->raycastTarget = false;
  eng::Image* art = eng::ui::CreateImage(&frame->gameObject(), rec.name, picture, {0.5f, 0.5f}, {0, 0}, kFurniturePicture);
  art->preserveAspect = true;
  art->raycastTarget = false;
  rec.active = art;
  if (!front.empty()) {
    eng::Image* over = eng::ui::CreateImage(&art->gameObject(), "Front", front, {0, 0}, {0, 0}, {0, 0});
    auto* r = eng::RectTransform::Of(over->gameObject());
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    over->preserveAspect = true;
    over->raycastTarget = false;
  }
  eng::ui::CreateText(&slot->gameObject(), "Name", label, InkStyle(40), {0.5f, 0.5f},
                      {0, kNameY}, {290, 60})
      ->raycastTarget = false;
  eng::Button* b = SlotButton(&slot->gameObject(), "Buy" + rec.name, "art/shop/button_price.svg", {0, kButtonY}, {220, 96},
                              shop, [name = rec.name](ShopController& s) { s.BuyFurniture(name); });
  eng::ui::CreateImage(&b->gameObject(), "Coin", "art/ui/coin.svg", {0, 0.5f}, {40, -2}, {56, 56})->raycastTarget = false;
  eng::Text* priceText = eng::ui::CreateText(&b->gameObject(), "Price", std::to_string(price), InkStyle(46), {0.5f, 0.5f},
                                             {22, -4}, {120, 80});
  priceText->raycastTarget = false;
  rec.priceField = priceText;
  rec.priceButton = &b->gameObject();
  rec.pricePulse = b->gameObject().AddComponent<LerpScale>();
  eng::Image* mark = eng::ui::CreateImage(&slot->gameObject(), "Owned", "art/machine/sign_check.svg", {0.5f, 0.5f},
                                          {0, kButtonY}, {96, 96});
  mark->raycastTarget = false;
  mark->gameObject().SetActive(false);
  rec.ownedMark = &mark->gameObject();
  return rec;
}

// One section's list: a masked viewport (drag anywhere to scroll) holding a row of slots.
eng::RectTransform* BuildList(eng::GameObject* panel, const std::string& name) {
  eng::Image* viewport = eng::ui::CreateImage(panel, name, "", {0.5f, 0.5f}, {0, kViewY}, kViewSize);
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
  return contentRect;
}

// x of the slot after `count` slots, and the content's width for `count` slots.
float SlotX(size_t count) { return kSlotGap / 2 + kSlotSize.x / 2 + static_cast<float>(count) * (kSlotSize.x + kSlotGap); }
void FitContent(eng::RectTransform& content, size_t count) {
  content.sizeDelta = {static_cast<float>(count) * (kSlotSize.x + kSlotGap), kViewSize.y};
  MakeAllPressable(content.gameObject());
}

void BuildFurnitureLists(eng::GameObject* panel, World& world, ShopController& shop) {
  const ShopCatalogue& catalogue = ShopCatalogue::Get();
  eng::RectTransform* beds = BuildList(panel, "ShopListBeds");
  const std::vector<BedKind>& kinds = BedKind::All();
  for (const BedOffer& o : catalogue.beds) {
    SpawnData spawn;
    spawn.name = "Bed" + std::to_string(o.bed);
    spawn.spawnType = SpawnType::Bed;
    spawn.bedType = o.bed;
    spawn.templateName = world.templatesBeds[static_cast<size_t>(o.bed)];
    const BedKind& kind = kinds[static_cast<size_t>(o.bed)];
    shop.beds.push_back(BuildFurnitureSlot(&beds->gameObject(), spawn, o.price, kind.art, kind.front, eng::Tr("bed." + std::to_string(o.bed)),
                                           SlotX(shop.beds.size()), shop));
  }
  FitContent(*beds, shop.beds.size());
  eng::RectTransform* toys = BuildList(panel, "ShopListToys");
  for (const ToyOffer& o : catalogue.toys) {
    SpawnData spawn;
    spawn.name = o.toy;
    spawn.spawnType = SpawnType::Toy;
    spawn.toyType = o.Type();
    spawn.templateName = world.templatesToys[static_cast<size_t>(spawn.toyType)];
    shop.toys.push_back(BuildFurnitureSlot(&toys->gameObject(), spawn, o.price, o.picture, "", eng::Tr("toy." + o.toy),
                                           SlotX(shop.toys.size()), shop));
  }
  FitContent(*toys, shop.toys.size());
  shop.sectionLists[static_cast<int>(ShopSection::Beds)] = beds->gameObject().parent();
  shop.sectionLists[static_cast<int>(ShopSection::Toys)] = toys->gameObject().parent();
}

// The tabs ("ShopTabEggs", "ShopTabBeds", "ShopTabToys"), each with a picture of its section.
void BuildTabs(eng::GameObject* panel, ShopController& shop) {
  struct Tab {
    ShopSection section;
    const char* name;
    const char* label;  // string id
    const char* icon;
  };
  const Tab kTabs[] = {{ShopSection::Eggs, "ShopTabEggs", "shop.tab.eggs", "art/eggs/cow.svg"},
                       {ShopSection::Beds, "ShopTabBeds", "shop.tab.beds", "art/beds/bed0.svg"},
                       {ShopSection::Toys, "ShopTabToys", "shop.tab.toys", "art/toys/ball.svg"}};
  eng::Ref<ShopController> ref(&shop);
  for (int i = 0; i < kShopSectionCount; ++i) {
    const Tab& t = kTabs[i];
    eng::Button* b = eng::ui::CreateButton(panel, t.name, "art/shop/tab.svg", {0.5f, 0.5f},
                                           {(static_cast<float>(i) - 1) * kTabStep, kTabY}, kTabSize);
    b->onClick.AddListener([ref, s = t.section] {
      if (ShopController* c = ref.Get()) {
        c->ShowSection(s);
        SoundController::Play(Sounds::ButtonClick);
      }
    });
    // The icon spans -120..-30 of the 300 wide tab, the label -25..135: a long word shrinks, never over the icon.
    eng::Image* icon = eng::ui::CreateImage(&b->gameObject(), "Icon", t.icon, {0.5f, 0.5f}, {-75, -2}, {90, 84});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    eng::ui::CreateText(&b->gameObject(), "Label", eng::Tr(t.label), InkStyle(44), {0.5f, 0.5f}, {55, -4}, {160, 80})->raycastTarget =
        false;
    MakePressable(b->gameObject());
    shop.sectionTabs[i] = &b->gameObject();
  }
}

// One slot: Frame (first child, holding the picture named after the animal kind), Name, the video
// or claim button, and the price button last.
ShopItemData BuildSlot(eng::GameObject* content, const ShopOffer& offer, ShopItem item, float x, ShopController& shop) {
  ShopItemData rec;
  rec.name = offer.name;
  rec.price = offer.price;
  rec.canPurchase = offer.ways.coins;
  rec.videoPlacement = offer.ways.video;
  rec.claimable = offer.ways.free;
  rec.tapReport = offer.tapReport;
  rec.spawnData.name = offer.name;
  rec.spawnData.spawnType = SpawnType::Animal;
  rec.spawnData.animalType = AnimalTypeFromName(offer.kind).value_or(AnimalTypes::cat);
  rec.spawnData.templateName = World::instance ? World::instance->templateAnimalBaby : RoomDefaults::kTemplateAnimalBaby;
  rec.egg = "art/eggs/" + offer.kind + ".svg";
  rec.grownUp = offer.kind;

  eng::Image* slot = eng::ui::CreateImage(content, "Slot" + offer.name, "art/shop/slot.svg", {0, 0.5f}, {x, 0}, kSlotSize);
  slot->raycastTarget = false;
  rec.uiGO = &slot->gameObject();
  eng::Image* frame = eng::ui::CreateImage(&slot->gameObject(), "Frame", "art/shop/slot_frame.svg", {0.5f, 0.5f},
                                           kFramePos, kFrameSize);
  frame->raycastTarget = false;
  eng::Image* picture = eng::ui::CreateImage(&frame->gameObject(), offer.kind, rec.egg, {0.5f, 0.5f}, {0, 0}, {200, 250});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  rec.active = picture;
  eng::GameObject* grownObj = eng::GameObject::Create("GrownUp", &frame->gameObject());
  auto* grownRect = grownObj->AddComponent<eng::RectTransform>();
  grownRect->sizeDelta = {230, 210};
  auto* grown = grownObj->AddComponent<eng::SkeletonImage>();
  grown->Set(World::instance ? World::instance->skeletonDataToLoad : RoomDefaults::kSkeletonData, rec.grownUp);
  grown->raycastTarget = false;
  grown->SetEnabled(false);
  rec.grownUpPicture = grown;
  eng::TextStyle nameStyle = InkStyle(44);
  eng::ui::CreateText(&slot->gameObject(), "Name", eng::Tr("animal." + offer.kind), nameStyle, {0.5f, 0.5f}, {0, kNameY}, {280, 60})
      ->raycastTarget = false;
  if (offer.ways.machine) AddParents(*slot, rec, shop);

  // The video button only where a video can be shown; the price button then takes the width.
  const bool video = rec.videoPlacement != 0 && MyAdsManager::HasAdSource();
  if (video)
    rec.videoButton = &SlotButton(&slot->gameObject(), "Video" + offer.name, "art/shop/button_video.svg", {-85, kButtonY},
                                  {110, 96}, shop, [item](ShopController& s) { s.Video(item); })->gameObject();
  if (rec.claimable) {
    // The unicat's handler is spelt ClaimUniCat.
    const std::string name = item == ShopItem::Unicat ? "ClaimUniCat" : "Claim" + offer.name;
    eng::Button* b = SlotButton(&slot->gameObject(), name, "art/shop/button_claim.svg", {0, kButtonY}, {220, 96}, shop,
                                [item](ShopController& s) { s.Claim(item); });
    eng::ui::CreateText(&b->gameObject(), "Label", eng::Tr("shop.free"), InkStyle(44), {0.5f, 0.5f}, {-10, -4}, {180, 80})->raycastTarget =
        false;
    rec.claimButton = &b->gameObject();
  }
  if (rec.canPurchase) {
    eng::Button* b = SlotButton(&slot->gameObject(), "Buy" + offer.name, "art/shop/button_price.svg",
                                {video ? 55.0f : 0.0f, kButtonY}, {video ? 170.0f : 220.0f, 96}, shop,
                                [item](ShopController& s) { s.Buy(item, false); });
    eng::ui::CreateImage(&b->gameObject(), "Coin", "art/ui/coin.svg", {0, 0.5f}, {40, -2}, {56, 56})->raycastTarget = false;
    eng::Text* price = eng::ui::CreateText(&b->gameObject(), "Price", std::to_string(offer.price), InkStyle(46),
                                           {0.5f, 0.5f}, {22, -4}, {120, 80});
    price->raycastTarget = false;
    rec.priceField = price;
    rec.priceButton = &b->gameObject();
    rec.pricePulse = b->gameObject().AddComponent<LerpScale>();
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
  eng::RectTransform* eggs = BuildList(panel, "ShopList");
  const auto& offers = ShopCatalogue::Get().offers;
  world.shopItems.clear();
  for (const ShopOffer& offer : offers)
    world.shopItems.push_back(BuildSlot(&eggs->gameObject(), offer, *ShopItemFromName(offer.name), SlotX(world.shopItems.size()), *shop));
  FitContent(*eggs, world.shopItems.size());  // the template's own buttons are pressable already
  shop->sectionLists[static_cast<int>(ShopSection::Eggs)] = eggs->gameObject().parent();
  BuildFurnitureLists(panel, world, *shop);
  BuildTabs(panel, *shop);
  shop->ShowSection(ShopSection::Eggs);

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
