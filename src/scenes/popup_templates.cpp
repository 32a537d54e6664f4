// The popup templates, one per Popups kind ("Popup" + kind name), and the countdown display
// template "Timer". Each popup is a dimmed full-screen layer that keeps touches off the room, with
// a panel that grows in; which buttons it has follows its kind.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/platform/strings.h"
#include "src/care/timer.h"
#include "src/core/world/world.h"
#include "src/partner/double_ad_reward.h"
#include "src/scenes/game_scenes.h"
#include "src/ui/popups/back_key_close.h"
#include "src/ui/popups/popup_controller.h"
#include "src/ui/popups/privacy_policy_controller.h"
#include "src/ui/tweens/pressable.h"
#include "src/scenes/text_styles.h"

namespace Pelkin {
namespace {

// The box shared by BuildPopup and BuildOffer. The content area of the shop and games panels is
// derived from it too, so a new size moves all of them, while the fixed offsets of titles, icons
// and texts stay as they are.
constexpr eng::Vec2 kPanelSize{1040, 660};

// How one kind looks and which buttons it has. Texts are string ids.
struct PopupLook {
  // Gives the template its name and the controller its popupType, so a row means the same wherever
  // it stands in the table.
  Popups kind;
  const char* title;
  // Use "" and not null for no text: BuildPopup reads the first character of body and icon without
  // a null check. A missing mainLabel, on the other hand, must be null, since that pointer is what
  // gets tested.
  const char* body;        // may be empty
  const char* icon;        // may be empty
  const char* mainLabel;   // null: no main button
  bool closeButton;
  bool results = false;    // score, best and coins lines of a mini-game result
};

// Give every kind its own row. The array size is fixed by kPopupsCount, so a missing row would
// compile as a zeroed entry with null texts, and BuildPopup would read through them. The table
// must also outlive the templates, because RegisterPopupTemplates keeps pointers to its rows.
const PopupLook kLooks[kPopupsCount] = {
    {Popups::MatchingMachine, "popup.matching_machine.title", "popup.matching_machine.body",
     "art/ui/popups/icon_machine.svg", "button.ok", true},
    {Popups::AdToSkipMatching, "popup.skip_matching.title", "popup.skip_matching.body", "art/ui/popups/icon_clock.svg",
     "popup.skip_matching.button", true},
    // Nothing opens these two: they have no buttons of their own.
    {Popups::AdSkipEggHatching, "popup.hatch_sooner.title", "", "art/animals/egg_cat.svg", nullptr, false},
    {Popups::BonusCoins, "popup.bonus_coins.title", "", "art/ui/popups/icon_coins.svg", "button.collect", true},
    {Popups::WatchAdGetCoins, "popup.free_coins.title", "popup.free_coins.body", "art/ui/icon_video.svg", "button.watch",
     true},
    {Popups::PrivacyPolicy, "popup.privacy.title", "popup.privacy.body", "art/ui/popups/icon_shield.svg", "button.ok", true},
    // The shop and games panels are filled by the shop and the games list ("Content").
    {Popups::Shop, "shop.title", "", "", nullptr, true},
    {Popups::Games, "games.title", "", "", nullptr, true},
    {Popups::Win, "popup.win.title", "", "art/ui/popups/icon_star.svg", "button.ok", true, true},
    {Popups::Lose, "popup.lose.title", "", "art/ui/popups/icon_cloud.svg", "button.ok", true, true},
    {Popups::WatchAdToContinue, "popup.continue.title", "", "art/ui/icon_video.svg", nullptr, false},
};

// Adds one label and number pair and returns the number's text, which the caller hands to the
// controller; the label is never needed again. The label is right-aligned and the number
// left-aligned, so they meet at the gap between them and a longer number grows away from its
// label.
eng::Text* ResultLine(eng::GameObject* panel, const char* name, const char* label, float y) {
  eng::TextStyle labelStyle = InkStyle(44);
  labelStyle.align = eng::TextAlign::Right;
  // One operand has to be a std::string, as two C strings cannot be added. "Score" gives a label
  // object named "ScoreLabel" beside the number named "Score".
  eng::ui::CreateText(panel, name + std::string("Label"), eng::Tr(label), labelStyle, {0.5f, 0.5f}, {-40, y}, {280, 70})
      ->raycastTarget = false;
  eng::TextStyle valueStyle = InkStyle(52);
  valueStyle.align = eng::TextAlign::Left;
  eng::Text* value = eng::ui::CreateText(panel, name, "0", valueStyle, {0.5f, 0.5f}, {230, y}, {220, 70});
  value->raycastTarget = false;
  return value;
}

// A dimmed full-screen layer named `name` that keeps touches off the room, with the panel in its
// middle (returned through `panel`).
eng::GameObject* DimmedPanel(eng::GameObject* parent, std::string name, eng::Vec2 size, eng::GameObject*& panel) {
  eng::GameObject* root = eng::ui::CreateFullScreenImage(parent, eng::Color(0.16f, 0.09f, 0.05f, 0.5f));
  root->name = std::move(name);
  // The dimmed layer itself has to take touches, or those that miss the panel would reach what
  // lies behind. The panel does the same for touches inside it.
  root->GetComponent<eng::Image>()->raycastTarget = true;
  panel = &eng::ui::CreateImage(root, "Panel", "art/ui/panel.svg", {0.5f, 0.5f}, {0, 0}, size)->gameObject();
  panel->GetComponent<eng::Image>()->raycastTarget = true;
  return root;
}

// The button hangs from the bottom middle of the panel. UI y grows downwards here, so pos.y must
// be negative to lift it inside, as in {0, -100}. The label ignores touches so that they reach the
// button, and the click is left to the caller.
eng::Button* WideButton(eng::GameObject* panel, const char* name, const char* label, eng::Vec2 pos) {
  eng::Button* b = eng::ui::CreateButton(panel, name, "art/ui/button_wide.svg", {0.5f, 1}, pos, {400, 130});
  eng::ui::CreateText(&b->gameObject(), "Label", eng::Tr(label), InkStyle(50), {0.5f, 0.5f}, {0, -4}, {380, 110})
      ->raycastTarget = false;
  return b;
}

// Turns one table row into a popup: the root carries the controller and back key handling, the
// panel carries what is seen. Parts are added by testing the row's fields, so most new kinds need
// a row and no new code. The steps for BonusCoins, PrivacyPolicy, Shop and Games are chosen by
// kind instead.
eng::GameObject* BuildPopup(const PopupLook& look, eng::GameObject* parent) {
  eng::GameObject* panel = nullptr;
  eng::GameObject* root = DimmedPanel(parent, "Popup" + std::string(PopupsName(look.kind)), kPanelSize, panel);
  auto* popup = root->AddComponent<PopupController>();
  popup->popupType = look.kind;
  // This block has to stay ahead of the title and icon. Anything created under the panel earlier
  // would become its first child and receive the reward text in place of "Amount".
  if (look.kind == Popups::BonusCoins) {
    // The opening writes the reward into the first child of the panel.
    eng::GameObject* amount = eng::GameObject::Create("Amount", panel);
    auto* rt = amount->AddComponent<eng::RectTransform>();
    rt->anchoredPosition = {110, 10};
    rt->sizeDelta = {300, 150};
    eng::TextStyle s = InkStyle(120);
    s.color = eng::Color::Hex(0xe9a83a);
    s.outline = kInk;
    s.outlineWidth = 5;
    auto* text = amount->AddComponent<eng::Text>();
    text->style = s;
    // Shows the controller's initial reward until the opening writes the real one.
    text->text = std::to_string(popup->bonusCoinsReward);
    text->raycastTarget = false;
  }
  eng::ui::CreateText(panel, "Title", eng::Tr(look.title), InkStyle(72), {0.5f, 0}, {0, 95}, {800, 100})->raycastTarget = false;

  const bool hasBody = look.body[0] != '\0';
  if (look.icon[0] != '\0') {
    // The first match wins. BonusCoins comes first because its body is empty: without its own case
    // the icon would land at x 0, on top of the amount at x 110. Win has no body either but sets
    // results, so its icon goes to -330, left of the lines. WatchAdToContinue matches nothing and
    // gets a centred icon.
    eng::Vec2 pos = look.kind == Popups::BonusCoins ? eng::Vec2{-120, 10}
                    : look.results                   ? eng::Vec2{-330, 10}
                    : hasBody                        ? eng::Vec2{-300, 10}
                                                     : eng::Vec2{0, 10};
    eng::ui::CreateImage(panel, "Icon", look.icon, {0.5f, 0.5f}, pos, {230, 230})->raycastTarget = false;
  }
  if (hasBody) {
    eng::TextStyle s = InkStyle(42, false);
    s.wrap = true;
    const bool withIcon = look.icon[0] != '\0';
    // With an icon the text moves right to x 120 and narrows to 620, leaving the left side to the
    // picture at -300. Without one it is centred and 860 wide.
    const eng::Vec2 pos{withIcon ? 120.0f : 0.0f, 10}, size{withIcon ? 620.0f : 860.0f, 260};
    eng::Text* body = eng::ui::CreateText(panel, "Body", eng::Tr(look.body), s, {0.5f, 0.5f}, pos, size);
    body->raycastTarget = false;
    if (look.kind == Popups::PrivacyPolicy) {
      // The sister brand's text in the same place; the controller shows the publishing account's.
      eng::Text* sister = eng::ui::CreateText(panel, "BodyBrinmoquill", eng::Tr("popup.privacy.body_brinmoquill"), s, {0.5f, 0.5f}, pos, size);
      sister->raycastTarget = false;
      auto* texts = root->AddComponent<PrivacyPolicyController>();
      texts->contentPelkin = &body->gameObject();
      texts->contentBrinmoquill = &sister->gameObject();
    }
  }
  if (look.results) {
    // The lines are 80 apart around y 10, the height of the icon's centre. For kinds without
    // results these three controller fields are not set here, so code using them must allow for
    // that.
    popup->score = ResultLine(panel, "Score", "popup.result.score", -70);
    popup->highscore = ResultLine(panel, "Highscore", "popup.result.best", 10);
    popup->coinsCollected = ResultLine(panel, "CoinsCollected", "popup.result.coins", 90);
  }
  if (look.kind == Popups::Shop || look.kind == Popups::Games) {
    eng::GameObject* content = eng::GameObject::Create("Content", panel);
    auto* rt = content->AddComponent<eng::RectTransform>();
    rt->anchoredPosition = {0, 40};
    // 1040 - 120 by 660 - 240 gives an area of 920 x 420. It sits 40 below the panel's centre to
    // leave room for the title.
    rt->sizeDelta = {kPanelSize.x - 120, kPanelSize.y - 240};
  }

  // The click listeners hold this reference instead of the raw pointer and do nothing to the popup
  // when Get() returns null.
  eng::Ref<PopupController> ref = popup;
  if (look.mainLabel) {
    eng::Button* b = WideButton(panel, "MainButton", look.mainLabel, {0, -100});
    const bool privacy = look.kind == Popups::PrivacyPolicy;
    // The popup handles the press first, then the world hears that the policy was closed. The
    // close button reports it in the same way, so a new way out of this popup has to make that
    // call too. The flag is copied into the listener, which therefore does not depend on the row.
    b->onClick.AddListener([ref, privacy] {
      if (PopupController* p = ref.Get()) p->ButtonPress();
      if (privacy && World::instance) World::instance->ClosePrivacyPolicy();
    });
  }
  // Added to every kind, but closeButton is set only where the row asks for one. AdSkipEggHatching
  // and WatchAdToContinue leave it at its default.
  auto* backKey = root->AddComponent<BackKeyClose>();
  if (look.closeButton) {
    eng::Button* c =
        eng::ui::CreateButton(panel, "CloseButton", "art/ui/button_close.svg", {1, 0}, {-45, 45}, {110, 110});
    backKey->closeButton = c;
    const bool privacy = look.kind == Popups::PrivacyPolicy;
    c->onClick.AddListener([ref, privacy] {
      if (PopupController* p = ref.Get()) p->Close();
      if (privacy && World::instance) World::instance->ClosePrivacyPolicy();
    });
  }
  // Comes last so that the main and close buttons are already under the root that is passed in.
  MakeAllPressable(*root);
  return root;
}

// An offer: title, picture and text, a main button and a way out. Both buttons are wired by the
// caller.
struct Offer {
  // Plain pointers into the freshly built tree, meant for wiring straight after BuildOffer.
  // Listeners that run later capture an eng::Ref instead.
  eng::GameObject* root;
  eng::Button* main;
  eng::Button* close;
};
// Lays out the same places as a BuildPopup row with icon and body, but adds no PopupController, so
// closing is up to the caller's listeners. The caller must also run MakeAllPressable, which is not
// done here.
Offer BuildOffer(eng::GameObject* parent, const char* name, const char* title, const char* body, const char* icon,
                 const char* mainLabel) {
  eng::GameObject* panel = nullptr;
  eng::GameObject* root = DimmedPanel(parent, name, kPanelSize, panel);
  eng::ui::CreateText(panel, "Title", eng::Tr(title), InkStyle(72), {0.5f, 0}, {0, 95}, {800, 100})->raycastTarget = false;
  eng::ui::CreateImage(panel, "Icon", icon, {0.5f, 0.5f}, {-300, 10}, {230, 230})->raycastTarget = false;
  eng::TextStyle s = InkStyle(42, false);
  s.wrap = true;
  eng::ui::CreateText(panel, "Body", eng::Tr(body), s, {0.5f, 0.5f}, {120, 10}, {620, 260})->raycastTarget = false;
  // Braced initialisers are evaluated left to right, so the main button is created before the
  // close button and precedes it among the panel's children.
  Offer o{root, WideButton(panel, "MainButton", mainLabel, {0, -100}),
          eng::ui::CreateButton(panel, "CloseButton", "art/ui/button_close.svg", {1, 0}, {-45, 45}, {110, 110})};
  root->AddComponent<BackKeyClose>()->closeButton = o.close;
  return o;
}

// The 88-coin offer, created by World::Open88Cions; gone once answered.
eng::GameObject* BuildPanel88Coins(eng::GameObject* parent) {
  Offer o = BuildOffer(parent, "Panel88Coins", "offer.coins88.title", "offer.coins88.body",
                       "art/ui/popups/icon_coins88.svg", "button.watch");
  eng::Ref<eng::GameObject> root = o.root;
  // The world is told before the panel goes. The reference is read again after that call, so a
  // panel that has already gone by then is not destroyed a second time.
  o.main->onClick.AddListener([root] {
    if (World::instance) World::instance->OnCoin88Click();
    if (eng::GameObject* r = root.Get()) eng::GameObject::Destroy(r);
  });
  // Declining just removes the panel; the world is not told.
  o.close->onClick.AddListener([root] {
    if (eng::GameObject* r = root.Get()) eng::GameObject::Destroy(r);
  });
  MakeAllPressable(*o.root);
  return o.root;
}

// The partner layer's double-reward panel: a scene object of the room, shown after an offer paid.
eng::GameObject* BuildDoubleAdReward(eng::GameObject* parent) {
  Offer o = BuildOffer(parent, "DoubleAdReward", "offer.double.title", "offer.double.body",
                       "art/ui/popups/icon_coins88.svg", "button.watch");
  // The buttons only pass the answer on to this component. Unlike the 88-coin offer, the listeners
  // do not destroy the panel themselves, since it belongs to the room.
  auto* panel = o.root->AddComponent<DoubleAdReward>();
  eng::Ref<DoubleAdReward> ref = panel;
  o.main->onClick.AddListener([ref] {
    if (DoubleAdReward* p = ref.Get()) p->Watch();
  });
  o.close->onClick.AddListener([ref] {
    if (DoubleAdReward* p = ref.Get()) p->Decline();
  });
  MakeAllPressable(*o.root);
  return o.root;
}

// A countdown: the box with the time left, and below it the bar filling up from the left.
eng::GameObject* BuildTimer(eng::GameObject* parent) {
  eng::GameObject* root = eng::GameObject::Create("Timer", parent);
  auto* timer = root->AddComponent<Timer>();

  eng::GameObject* box = eng::GameObject::Create("Box", root);
  auto* boxSprite = box->AddComponent<eng::SpriteRenderer>();
  boxSprite->sprite = "art/care/timer_box.svg";
  boxSprite->size = {1.25f, 0.6f};
  boxSprite->sortingOrder = 20;
  timer->box = box;

  eng::GameObject* textObj = eng::GameObject::Create("Text", root);
  // Slightly nearer than the box, and one sorting order above it, so the digits are drawn over the
  // background.
  textObj->transform().SetLocalPosition({0, 0.02f, -0.01f});
  auto* text = textObj->AddComponent<eng::TextRenderer>();
  text->style.size = 0.42f;
  text->style.bold = true;
  text->style.color = kInk;
  text->boxSize = {1.2f, 0.55f};
  text->sortingOrder = 21;
  timer->timerText = text;

  eng::GameObject* bar = eng::GameObject::Create("Bar", root);
  bar->transform().SetLocalPosition({0, -0.42f, 0});
  auto* back = bar->AddComponent<eng::SpriteRenderer>();
  back->sprite = "art/care/timer_bar_back.svg";
  back->size = {1.1f, 0.2f};
  back->sortingOrder = 20;
  eng::GameObject* fill = eng::GameObject::Create("Fill", bar);
  // The left end of the fill. At x scale 1 it runs from -0.5 to 0.5, leaving 0.05 of the 1.1 wide
  // back visible at each end. At scale 0.25 its right edge is at -0.25.
  fill->transform().SetLocalPosition({-0.5f, 0, -0.01f});
  // Starts empty; only x is zero, so the height is right as soon as the bar begins to fill.
  fill->transform().SetLocalScale({0, 1, 1});
  auto* fillSprite = fill->AddComponent<eng::SpriteRenderer>();
  fillSprite->sprite = "art/care/timer_bar_fill.svg";
  fillSprite->size = {1.0f, 0.12f};
  fillSprite->pivot = {0, 0.5f};  // grows to the right as the x scale rises
  fillSprite->sortingOrder = 21;
  timer->progressBar = fill;
  return root;
}

}  // namespace

void RegisterPopupTemplates() {
  for (const PopupLook& look : kLooks) {
    // Points at the row in the static table, which is still there when the template is built long
    // after this loop. The name is put together just as BuildPopup names the root, so change both
    // together.
    const PopupLook* l = &look;
    eng::Templates::Register("Popup" + std::string(PopupsName(look.kind)),
                             [l](eng::GameObject* parent) { return BuildPopup(*l, parent); });
  }
  // These three are not Popups kinds and have no row in the table. Each is registered under the
  // name its builder gives the root.
  eng::Templates::Register("Timer", BuildTimer);
  eng::Templates::Register("Panel88Coins", BuildPanel88Coins);
  eng::Templates::Register("DoubleAdReward", BuildDoubleAdReward);
}

}  // namespace Pelkin
