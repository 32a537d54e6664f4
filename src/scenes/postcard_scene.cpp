// The postcard game's scene: the hat shop, the decorating screen with the sticker bar, and the
// choice of the animal that gets the hat.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/animals/animal_types.h"
#include "src/core/store/saved_data.h"
#include "src/minigames/postcard/postcard_controller.h"
#include "src/minigames/postcard/postcard_data.h"
#include "src/minigames/shell/minigame_shell.h"
#include "src/partner/my_ads_manager.h"
#include "src/scenes/game_scenes.h"
#include "src/scenes/minigame_frame.h"
#include "src/ui/back_key_click.h"
#include "src/ui/tweens/lerp_scale.h"
#include "src/ui/tweens/pressable.h"

namespace Pelkin {
namespace {

constexpr float kStickerStep = 190;  // reference pixels between sticker buttons
// The visible part of the sticker strip. Its width also sets how far the strip can scroll, and its
// height is the height of the strip.
constexpr eng::Vec2 kBarSize{1480, 210};

// An empty layer stretched over its parent. It lets the controller switch or fill a whole screen
// through one object.
eng::GameObject* Screen(eng::GameObject* parent, const char* name) {
  eng::GameObject* o = eng::GameObject::Create(name, parent);
  o->AddComponent<eng::RectTransform>()->Stretch();
  return o;
}

// Makes one card per hat in PostcardData and a matching entry in the controller's hatList, in the
// same order. The entry keeps the card's button, price text and pulse, so the controller can
// update a card without searching the scene for it.
void BuildHatShop(PostcardController& c, eng::GameObject* canvas) {
  eng::GameObject* shop = Screen(canvas, "HatSelection");
  c.hatSelectObj = shop;
  eng::ui::CreateText(shop, "Title", "Pick a hat!", MinigameTextStyle(72), {0.5f, 0}, {0, 110}, {900, 110})
      ->raycastTarget = false;
  const auto& hats = PostcardData::Get().hats;
  for (size_t i = 0; i < hats.size(); ++i) {
    // Three columns, 460 apart around the centre, in two rows, which gives room for six hats. Hat
    // 4 has 4 % 3 = 1, so it stands at x 0 in the lower row at y 250.
    const eng::Vec2 pos{(static_cast<float>(i % 3) - 1) * 460, i < 3 ? -90.0f : 250.0f};
    // Types count from 0 and the object names from 1, so type 0 is "Hat1".
    const std::string name = "Hat" + std::to_string(hats[i].type + 1);
    eng::Button* b = eng::ui::CreateButton(shop, name, "art/minigames/game_card.svg", {0.5f, 0.5f}, pos, {400, 300});
    eng::ui::CreateImage(&b->gameObject(), "Picture", hats[i].sprite, {0.5f, 0.5f}, {0, -20}, {300, 225})
        ->raycastTarget = false;
    PostcardController::Hat hat;
    hat.type = hats[i].type;
    hat.sprite = hats[i].sprite;
    hat.priceCoins = hats[i].priceCoins;
    hat.buyButton = b;
    eng::Image* tag =
        eng::ui::CreateImage(&b->gameObject(), "PriceTag", "art/ui/coins_bar.svg", {0.5f, 1}, {0, -40}, {210, 66});
    tag->raycastTarget = false;
    eng::ui::CreateImage(&tag->gameObject(), "Coin", "art/ui/coin.svg", {0, 0.5f}, {34, 0}, {54, 54})->raycastTarget =
        false;
    hat.boughtLabel = "Yours";  // bought and not yet sent: no price to pay again
    // A free hat has its final text from the start. For a hat with a price the text is left empty
    // here and reaches the controller through hat.price.
    eng::Text* price = eng::ui::CreateText(&tag->gameObject(), "Price", hat.priceCoins > 0 ? "" : "Free",
                                           MinigameTextStyle(40), {0.5f, 0.5f}, {24, -2}, {150, 60});
    price->raycastTarget = false;
    hat.price = price;
    auto* pulse = b->gameObject().AddComponent<LerpScale>();
    hat.lerpScale = pulse;
    // push_back stores a copy, so every field must be set before this line; later changes to the
    // local hat would not reach the list.
    c.hatList.push_back(hat);
    // The listener captures the hat's type, not its place in the list, and SelectHat expects that
    // type.
    const int type = hats[i].type;
    eng::Ref<PostcardController> ref = &c;
    b->onClick.AddListener([ref, type] {
      if (PostcardController* p = ref.Get()) p->SelectHat(type);
    });
  }
}

// Builds the hat on display, the layer for placed stickers, the sticker bar and the send button,
// and hands each to the controller. No sticker gets a listener here; the controller receives what
// it needs to work out drags itself: the strip, its scroll limit and the sticker objects.
void BuildDecorating(PostcardController& c, eng::GameObject* canvas) {
  eng::GameObject* game = Screen(canvas, "Gameplay");
  c.gamePlayObj = game;
  const PostcardData& data = PostcardData::Get();
  // The hat is shown at a quarter of the picture's width and height, so both keep the same ratio
  // and the hat is not distorted.
  const eng::Vec2 hatSize{static_cast<float>(data.imageWidth / 4), static_cast<float>(data.imageHeight / 4)};
  eng::Image* hat = eng::ui::CreateImage(game, "DisplayHat", "", {0.5f, 0}, {0, 420}, hatSize);
  hat->raycastTarget = false;
  c.displayHat = hat;
  c.stickersHolder = Screen(game, "StickersHolder");

  // The sticker bar: a clipped strip; a sideways drag scrolls it, a pull upwards takes a sticker.
  eng::Image* bar = eng::ui::CreateImage(game, "StickerBar", "art/ui/panel_list.svg", {0.5f, 1}, {-60, -150}, kBarSize);
  bar->raycastTarget = false;
  // Clips the strip to the bar, as the strip is usually wider than what can be seen.
  bar->gameObject().AddComponent<eng::RectMask>();
  c.goStickers = &bar->gameObject();
  eng::GameObject* content = eng::GameObject::Create("Stickers", &bar->gameObject());
  auto* crt = content->AddComponent<eng::RectTransform>();
  // Anchor and pivot are both at the left middle, so at x 0 the strip starts exactly at the bar's
  // left edge and scrolling is a plain shift in x.
  crt->SetAnchors({0, 0.5f});
  crt->pivot = {0, 0.5f};
  // One step per sticker plus 40 of margin: 12 stickers make a strip 2320 wide.
  crt->sizeDelta = {kStickerStep * static_cast<float>(data.stickers.size()) + 40, kBarSize.y};
  c.stickersContent = content;
  c.stickerSize = data.stickerSize;
  for (size_t i = 0; i < data.stickers.size(); ++i) {
    const std::string sprite = PostcardData::StickerSprite(data.stickers[i]);
    // Filled in step with stickerButtons below, so one index gives both the sprite and the object
    // of a sticker. Skipping an entry in one list alone would pair the wrong picture with a
    // sticker.
    c.stickerSprites.push_back(sprite);
    // The half step centres each sticker in its slot: the first is at x 135, the next at 325. At
    // 170 wide they stand 20 apart.
    eng::Image* s = eng::ui::CreateImage(content, "Sticker" + std::to_string(i), sprite, {0, 0.5f},
                                         {40 + kStickerStep * (static_cast<float>(i) + 0.5f), 0}, {170, 170});
    s->raycastTarget = false;
    s->preserveAspect = true;
    c.stickerButtons.emplace_back(&s->gameObject());
  }
  // The part of the strip that does not fit: 2320 - 1480 = 840 for 12 stickers. With 5 the strip
  // is 990 wide and the result would be negative, so it is held at 0 and nothing scrolls.
  c.stickersMaxPos = std::max(0.0f, crt->sizeDelta.x - kBarSize.x);

  eng::Ref<PostcardController> ref = &c;
  eng::Button* send = MinigameButton(game, "SendButton", "art/minigames/button_send.svg", {1, 1}, {-120, -150}, 170);
  send->onClick.AddListener([ref] {
    if (PostcardController* p = ref.Get()) p->Send();
  });
  c.btnSend = send;
}

// A dimmed layer over the game with one button per animal kind. It is built once and hidden, so
// the controller just switches it on when the hat is ready to be sent.
void BuildSendTo(PostcardController& c, eng::GameObject* canvas) {
  eng::GameObject* panel = eng::ui::CreateFullScreenImage(canvas, eng::Color(0.16f, 0.09f, 0.05f, 0.45f));
  panel->name = "SendTo";
  panel->GetComponent<eng::Image>()->raycastTarget = true;
  eng::ui::CreateImage(panel, "Panel", "art/ui/panel.svg", {0.5f, 0.5f}, {0, 20}, {1780, 1000})->raycastTarget = false;
  eng::ui::CreateText(panel, "Title", "Who gets the hat?", MinigameTextStyle(64), {0.5f, 0}, {0, 110}, {1000, 90})
      ->raycastTarget = false;
  eng::Image* preview =
      eng::ui::CreateImage(panel, "HatPreview", PostcardController::kPreviewPixels, {0.5f, 0}, {0, 300}, {400, 300});
  preview->raycastTarget = false;
  preview->preserveAspect = true;
  c.preview = preview;
  constexpr int kPerRow = 9;
  // Value 0 of AnimalTypes gets no button, so the loop runs one short and adds 1. In btnsPets,
  // entry k therefore stands for type k + 1.
  for (int k = 0; k < kAnimalTypeCount - 1; ++k) {
    const std::string kind(AnimalTypeName(static_cast<AnimalTypes>(k + 1)));
    // Nine to a row, centred: k 0 is at x -720, k 4 at 0 and k 8 at 720. From k 9 on they go into
    // the second row at y 790.
    const eng::Vec2 pos{(static_cast<float>(k % kPerRow) - (kPerRow - 1) * 0.5f) * 180, k < kPerRow ? 600.0f : 790.0f};
    eng::Button* b =
        eng::ui::CreateButton(panel, "SendTo_" + kind, "art/minigames/badge.svg", {0.5f, 0}, pos, {165, 165});
    // The kind as the room knows it: its head once it is grown up, else the newborn.
    const bool adult = SavedData::GetInt(kind, -1) == static_cast<int>(AnimalLifeTypes::Adult);
    eng::Image* face = eng::ui::CreateImage(
        &b->gameObject(), "Animal", adult ? "art/animals/" + kind + "/head.svg" : "art/newborns/" + kind + ".svg",
        {0.5f, 0.5f}, {0, 0}, {115, 115});
    face->raycastTarget = false;
    face->preserveAspect = true;
    MakePressable(b->gameObject());
    // No click is wired here; the controller gets the buttons through this list.
    c.btnsPets.emplace_back(b);
  }
  c.goSendTo = panel;
  panel->SetActive(false);
}

}  // namespace

// The controller is created first because each section writes its objects into it. The sections
// then follow from back to front, with the layers that must cover the rest made last.
void BuildPostcardScene() {
  MinigameFrame f = BuildMinigameFrame("PostcardController", eng::Color::Hex(0xfde3ef));
  auto* c = f.root->AddComponent<PostcardController>();
  c->shell = f.shell;
  const PostcardData& data = PostcardData::Get();
  c->imageWidth = data.imageWidth;
  c->imageHeight = data.imageHeight;
  BuildHatShop(*c, f.canvas);
  BuildDecorating(*c, f.canvas);
  eng::Button* add = nullptr;
  // Has to run before the next lines: it creates the bar that is read from the shell and fills in
  // `add`, which is null until then.
  AddMinigameCoinsBar(f, &add);
  c->coinsBar = f.shell->coinsBar;
  eng::Ref<PostcardController> ref = c;
  add->onClick.AddListener([ref] {
    if (PostcardController* p = ref.Get()) p->OpenWatchAdGetCoinsPopUp();
  });
  add->gameObject().SetActive(MyAdsManager::HasAdSource());  // its coins come from a video
  eng::Button* home = MinigameButton(f.canvas, "HomeButton", "art/minigames/button_home.svg", {0, 0}, {100, 100}, 140);
  home->onClick.AddListener([ref] {
    if (PostcardController* p = ref.Get()) p->Back();
  });
  // The back key is tied to the home button and not to the back button beside it.
  home->gameObject().AddComponent<BackKeyClick>();
  c->homeButton = home;
  eng::Button* back = MinigameButton(f.canvas, "BackButton", "art/ui/button_back.svg", {0, 0}, {260, 100}, 140);
  back->onClick.AddListener([ref] {
    if (PostcardController* p = ref.Get()) p->BackButtonClick();
  });
  c->backButton = back;
  // Built after the coin bar and the corner buttons so that its dimmed layer lies over them too.
  BuildSendTo(*c, f.canvas);
  // Fully transparent, yet it takes touches while active, so switching it on stops input without
  // any visible change. It is the last child of the canvas and starts switched off.
  eng::GameObject* block = eng::ui::CreateFullScreenImage(f.canvas, eng::Color(0, 0, 0, 0));
  block->name = "InputBlock";
  block->GetComponent<eng::Image>()->raycastTarget = true;
  c->inputBlock = block;
  block->SetActive(false);
}

}  // namespace Pelkin
