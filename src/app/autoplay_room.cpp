// The child's habits in the room: care first (eggs, newborns, hungry adults), then what lies on the
// floor, then the machine, the toys and beds, the shop and the games list, and in between it just
// watches or scrolls about.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/mind_bubble.h"
#include "src/app/autoplay_child.h"
#include "src/app/game_driver.h"
#include "src/care/item_milk_bottle.h"
#include "src/core/world/world.h"
#include "src/machine/hint_data.h"
#include "src/machine/machine.h"
#include "src/machine/popup_matching_hint.h"

namespace Pelkin {
namespace {
// Where a finger takes an animal or an egg: a little above its feet, on its body.
constexpr eng::Vec3 kOnBody{0, 0.65f, 0};

bool Idle(const AnimalBehaviour& a) {
  return a.state == AnimalState::Walking || a.state == AnimalState::Waiting || a.state == AnimalState::None ||
         a.state == AnimalState::Running;
}

bool BubbleShows(const MindBubble* b, MindBubbleType type) {
  return b && b->IsShowing() && b->bubleType == type;
}
}  // namespace

void AutoplayChild::RoomStep() {
  World* w = World::instance;
  if (!w) return Wait(0.5);
  if (!World::inGame) {
    if (!EnterFromMenu()) Wait(0.5);
    return;
  }
  if (w->fade > 0) return Wait(0.3);
  if (w->decorateMode) {
    // A bought toy or bed is placed where it stands; the child leaves decoration mode.
    if (!TapObject("uiDecorate/DecorateButton")) Wait(0.5);
    Wait(0.5);
    return;
  }
  if (w->selectedShop && w->selectedShop->activeInHierarchy()) {
    if (!TapObject("PopupShop/Panel/CloseButton")) BackKey();
    Wait(0.5);
    return;
  }
  if (w->uiGamesList && w->uiGamesList->activeInHierarchy()) {
    if (!TapObject("uiGamesList/CloseButton")) BackKey();
    Wait(0.5);
    return;
  }
  if (CareForBabies() || FeedHungryAdult() || CollectGiftsAndTrash()) return;
  if (playSeconds_ >= nextMachine_ && UseMachine()) return;
  if (playSeconds_ >= nextShop_ && VisitShop()) return;
  if (playSeconds_ >= nextGames_ && OpenGames()) return;
  if (playSeconds_ >= nextToy_ && (PutAdultOnToyOrBed() || ThrowLooseToy())) return;
  if (playSeconds_ >= nextWander_) return Wander();
  Wait(std::uniform_real_distribution<double>(0.4, 1.2)(rng_));
}

bool AutoplayChild::EnterFromMenu() {
  World* w = World::instance;
  if (w->fade > 0 || World::gameStarted) return false;
  if (w->m_ToggleAbout && w->m_ToggleAbout->gameObject().activeInHierarchy() && !w->m_ToggleAbout->isOn())
    TapObject("ToggleAbout");
  if (!TapObject("PlayButton")) return false;
  Wait(1);
  return true;
}

bool AutoplayChild::ScrollTo(float worldX) {
  World* w = World::instance;
  if (!w || !w->gameCamera) return false;
  auto camX = [w] { return w->gameCamera->transform().position().x; };
  constexpr float kNear = 1.5f;  // world units from the view's middle that count as there
  if (std::fabs(worldX - camX()) < kNear) return true;
  eng::GameObject* nav = Shown(worldX < camX() ? "NavLeft" : "NavRight");
  auto p = nav ? OnScreen(*nav) : std::nullopt;
  if (!p) return false;
  // Held until the camera is there or stops at the room's end.
  GameDriver::Down(0, *p);
  float last = camX();
  int still = 0;
  for (int i = 0; i < 600 && std::fabs(worldX - camX()) > kNear && still < 10; ++i) {
    Frames(1);
    still = std::fabs(camX() - last) < 1e-4f ? still + 1 : 0;
    last = camX();
  }
  GameDriver::Up(0);
  Frames(2);
  return std::fabs(worldX - camX()) <= kNear;
}

bool AutoplayChild::TooOften(const eng::GameObject& o) {
  constexpr int kMaxTries = 6;
  constexpr double kForgetAfter = 45;
  auto& [count, since] = tries_[&o];
  if (playSeconds_ - since > kForgetAfter) count = 0, since = playSeconds_;
  return ++count > kMaxTries;
}

bool AutoplayChild::ReachAndTap(eng::GameObject& o, eng::Vec3 lift) {
  if (TooOften(o)) return false;
  // Tapped twice in vain: something in front (a button, the food box) hides it; it is brought to
  // the middle of the screen.
  if (tries_[&o].first > 2) ScrollTo(o.transform().position().x);
  auto p = OnScreen(o, lift);
  if (!p) {
    ScrollTo(o.transform().position().x);
    p = OnScreen(o, lift);
    if (!p) return false;
  }
  Tap(*p);
  return true;
}

bool AutoplayChild::CareForBabies() {
  World* w = World::instance;
  for (eng::GameObject* o : RoomObjects("AnimalBaby")) {
    auto* b = o->GetComponent<AnimalBabyBehaviour>();
    if (!b) continue;
    if (b->type == AnimalLifeTypes::Egg && b->state == AnimalBabyState::CanGrow) {
      // A ready egg wobbles and cracks; it opens after a few taps.
      Did("egg");
      if (!ReachAndTap(*o, {0, 0.6f, 0})) continue;
      Wait(0.6);
      return true;
    }
    if (b->type != AnimalLifeTypes::Newborn) continue;
    if (BubbleShows(b->mindBubble.Get(), MindBubbleType::GrowUp)) {
      Did("grew up");
      if (!ReachAndTap(*o, {0, 0.5f, 0})) continue;
      Wait(1);
      return true;
    }
    if (BubbleShows(b->mindBubble.Get(), MindBubbleType::Feed)) {
      ItemMilkBottle* bottle = w->milkBottle.Get();
      if (!bottle || bottle->showState != ShowState::Show || !bottle->image || !bottle->image->enabled()) continue;
      auto target = OnScreen(*o, {0, 0.5f, 0});
      if (!target) {
        ScrollTo(o->transform().position().x);
        target = OnScreen(*o, {0, 0.5f, 0});
      }
      auto from = OnScreen(bottle->gameObject());
      if (!target || !from) continue;
      Drag(*from, *target, 12);
      Wait(0.5);
      return true;
    }
  }
  return false;
}

bool AutoplayChild::FeedHungryAdult() {
  World* w = World::instance;
  if (!w->uiFoodBox || !w->uiFoodBox->activeInHierarchy()) return false;
  for (eng::GameObject* o : RoomObjects("Animal_")) {
    auto* a = o->GetComponent<AnimalBehaviour>();
    if (!a || !(BubbleShows(a->mindBubble.Get(), MindBubbleType::AdultFeed) || a->state == AnimalState::WaitingForFood))
      continue;
    auto target = OnScreen(*o, kOnBody);
    auto from = OnScreen(*w->uiFoodBox.Get());
    if (!target || !from) continue;
    Drag(*from, *target, 12);
    Wait(0.5);
    return true;
  }
  return false;
}

bool AutoplayChild::CollectGiftsAndTrash() {
  for (eng::GameObject* o : RoomObjects("Giftbox")) {
    Did("gift");
    if (!ReachAndTap(*o, {0, 0.5f, 0})) continue;
    Wait(1);
    return true;
  }
  for (eng::GameObject* o : RoomObjects("Trash")) {
    if (!ReachAndTap(*o, {0, 0.15f, 0})) continue;
    Wait(0.3);
    return true;
  }
  return false;
}

std::vector<AnimalBehaviour*> AutoplayChild::FreeAdults() const {
  std::vector<AnimalBehaviour*> out;
  for (eng::GameObject* o : RoomObjects("Animal_"))
    if (auto* a = o->GetComponent<AnimalBehaviour>(); a && a->lifeType == AnimalLifeTypes::Adult && Idle(*a))
      out.push_back(a);
  return out;
}

// The machine's window shows the pair it suggests once the body is tapped; the child carries
// those two into the pods and presses start.
bool AutoplayChild::UseMachine() {
  World* w = World::instance;
  nextMachine_ = playSeconds_ + std::uniform_real_distribution<double>(40, 120)(rng_);
  Machine* m = w->machine ? w->machine->GetComponent<Machine>() : nullptr;
  if (!m || m->working || FreeAdults().size() < 2) return false;
  eng::GameObject* body = Shown("MatchingMachine/Visuals/BodyArea");
  if (!body) return false;
  ScrollTo(body->transform().position().x);
  if (!TapObject("MatchingMachine/Visuals/BodyArea")) return false;
  Wait(1);
  PopupMatchingHint* hint = m->matchingHint.Get();
  const HintData* row = hint && hint->gameObject().activeInHierarchy() && hint->popupType == PopupType::Hint ? hint->shown : nullptr;
  if (!row) return true;
  std::vector<AnimalTypes> want{row->type1, row->type2};
  eng::GameObject* pods[2] = {m->pod1Snap.Get(), m->pod2Snap.Get()};
  AnimalBehaviour* inPod[2] = {m->animal1.Get(), m->animal2.Get()};
  // An animal of the pair already in a pod stays; any other is lifted out onto the floor.
  for (int i = 0; i < 2; ++i) {
    if (!inPod[i]) continue;
    auto it = std::find(want.begin(), want.end(), inPod[i]->data.type);
    if (it != want.end()) {
      want.erase(it);
      continue;
    }
    auto from = OnScreen(inPod[i]->gameObject(), kOnBody);
    if (!from) return true;
    Drag(*from, {from->x, eng::Screen::kHeight * 0.8f}, 12);
    Wait(1);
    return true;
  }
  for (int i = 0; i < 2 && !want.empty(); ++i) {
    if (inPod[i] || !pods[i]) continue;
    AnimalBehaviour* carry = nullptr;
    for (AnimalBehaviour* a : FreeAdults())
      if (a->data.type == want.front()) carry = a;
    if (!carry || !CarryTo(*carry, *pods[i])) return true;
    want.erase(want.begin());
  }
  if (m->isPod1Ocupied() && m->isPod2Ocupied()) {
    Did("machine");
    TapObject("MatchingMachine/Visuals/StartButton");
    Wait(3);
  }
  return true;
}

bool AutoplayChild::CarryTo(AnimalBehaviour& animal, eng::GameObject& target) {
  constexpr float kReach = 6;  // world units the camera may be from the animal and still show it
  for (int leg = 0; leg < 6; ++leg) {
    const float ax = animal.transform().position().x, tx = target.transform().position().x;
    if (!OnScreen(animal.gameObject(), kOnBody) || !OnScreen(target))
      ScrollTo(ax + std::clamp(tx - ax, -kReach, kReach) * 0.5f);
    auto from = OnScreen(animal.gameObject(), kOnBody);
    if (!from || !Idle(animal)) return false;
    if (auto to = OnScreen(target)) {
      Drag(*from, *to, 16);
      Wait(0.8);
      return true;
    }
    // Set down near the screen's edge on the target's side, and on from there.
    const float edge = tx < ax ? 200.0f : eng::Screen::kWidth - 200.0f;
    Drag(*from, {edge, from->y}, 16);
    Wait(0.6);
  }
  return false;
}

bool AutoplayChild::PutAdultOnToyOrBed() {
  nextToy_ = playSeconds_ + std::uniform_real_distribution<double>(15, 45)(rng_);
  std::vector<eng::GameObject*> places;
  for (const char* prefix : {"Toy", "Bed"})
    for (eng::GameObject* o : RoomObjects(prefix))
      if (eng::GameObject* v = o->Find("Visuals"); v && v->activeInHierarchy()) places.push_back(v);
  std::vector<AnimalBehaviour*> adults = FreeAdults();
  adults.erase(std::remove_if(adults.begin(), adults.end(),
                              [](AnimalBehaviour* a) { return !OnScreen(a->gameObject(), kOnBody); }),
               adults.end());
  if (places.empty() || adults.empty()) return false;
  // Mostly what stands near; now and then something across the room.
  std::vector<eng::GameObject*> near;
  for (eng::GameObject* p : places)
    if (OnScreen(*p)) near.push_back(p);
  const auto& pick = !near.empty() && rng_() % 4 != 0 ? near : places;
  CarryTo(*adults[rng_() % adults.size()], *pick[rng_() % pick.size()]);
  Wait(std::uniform_real_distribution<double>(2, 6)(rng_));
  return true;
}

// Balls, the owl and the box are thrown: a quick slide and let go.
bool AutoplayChild::ThrowLooseToy() {
  for (const char* name : {"ToyBall", "ToyOwl", "ToyBox"})
    for (eng::GameObject* o : RoomObjects(name))
      if (eng::GameObject* touch = o->Find("Touch"))
        if (auto p = OnScreen(*touch)) {
          const float dx = std::uniform_real_distribution<float>(-300, 300)(rng_);
          Drag(*p, {p->x + dx, p->y - 250}, 3);
          Wait(1.5);
          return true;
        }
  return false;
}

namespace {
// The price on an active buy button ("Buy" + offer, with its "Price" text), 0 on a free claim
// ("Claim" + offer), or -1.
int PriceOn(const eng::GameObject& o) {
  if (!o.activeInHierarchy()) return -1;
  if (o.name.starts_with("Claim")) return 0;
  if (!o.name.starts_with("Buy")) return -1;
  eng::GameObject* priceObj = o.Find("Price");
  auto* text = priceObj ? priceObj->GetComponent<eng::Text>() : nullptr;
  if (!text) return -1;
  try {
    return std::stoi(text->text);
  } catch (...) {
    return -1;
  }
}

void BuyButtonsUnder(eng::GameObject& root, std::vector<eng::GameObject*>& out) {
  if (!root.activeInHierarchy()) return;
  if (PriceOn(root) >= 0) out.push_back(&root);
  for (const auto& c : root.children()) BuyButtonsUnder(*c, out);
}

// The scrolling list a shop button sits in.
eng::GameObject* ListOf(eng::GameObject* o) {
  for (; o; o = o->parent())
    if (o->name.starts_with("ShopList")) return o;
  return nullptr;
}
}  // namespace

// The shop: the child looks through every section and buys the cheapest thing it can pay for.
bool AutoplayChild::VisitShop() {
  nextShop_ = playSeconds_ + std::uniform_real_distribution<double>(60, 150)(rng_);
  const int coins = ShownCoins();
  if (coins < 0 || !TapObject("ShopButton")) return false;
  Wait(1);
  eng::GameObject* panel = Shown("PopupShop/Panel");
  if (!panel) return true;
  std::vector<std::string> tabs;
  for (const char* t : {"ShopTabEggs", "ShopTabBeds", "ShopTabToys"})
    if (Shown(t)) tabs.push_back(t);
  if (tabs.empty()) tabs.push_back("");  // one list, no sections
  std::string bestTab, bestName;
  int bestPrice = 0;
  for (const std::string& tab : tabs) {
    if (!tab.empty() && TapObject(tab)) Wait(0.6);
    std::vector<eng::GameObject*> buttons;
    BuyButtonsUnder(*panel, buttons);
    for (eng::GameObject* b : buttons)
      if (const int price = PriceOn(*b); price <= coins && (bestName.empty() || price < bestPrice))
        bestTab = tab, bestName = b->name, bestPrice = price;
  }
  if (bestName.empty()) {
    Wait(1);  // the child looks at what it cannot buy yet
    return true;
  }
  if (!bestTab.empty() && TapObject(bestTab)) Wait(0.6);
  eng::GameObject* best = Shown(bestName);
  eng::GameObject* list = ListOf(best);
  // Slides the list until the button is on screen.
  for (int i = 0; best && list && i < 12 && !OnScreen(*best); ++i) {
    auto at = GameDriver::ScreenPointOf(*best);
    auto mid = GameDriver::ScreenPointOf(*list);
    if (!at || !mid) break;
    const bool horizontal = std::fabs(at->x - mid->x) > std::fabs(at->y - mid->y);
    constexpr float kStep = 400;
    eng::Vec2 to = *mid;
    if (horizontal) to.x += at->x > mid->x ? -kStep : kStep;
    else to.y += at->y > mid->y ? -kStep : kStep;
    Drag(*mid, to, 8);
    Wait(0.5);
  }
  if (auto p = best ? OnScreen(*best) : std::nullopt) {
    Did("shop");
    Tap(*p);
    Wait(1.5);
  }
  return true;
}

bool AutoplayChild::OpenGames() {
  // A game or two a session, between the room's own things.
  nextGames_ = playSeconds_ + std::uniform_real_distribution<double>(240, 540)(rng_);
  if (!TapObject("GamesButton")) return false;
  Wait(1);
  Observe();  // the child sees which games are open
  std::vector<std::string> open;
  for (const char* g : {"Jumper", "Drawing", "Basketball", "Postcard"})
    if (Shown(std::string("Play") + g) && !Shown(std::string("Locked") + g)) open.push_back(g);
  if (open.empty()) return true;
  // The least played first, so each open game is played.
  std::shuffle(open.begin(), open.end(), rng_);
  std::stable_sort(open.begin(), open.end(), [this](const std::string& a, const std::string& b) {
    return timesPlayed_[a] < timesPlayed_[b];
  });
  if (TapObject("Play" + open.front())) {
    ++timesPlayed_[open.front()];
    gameStarted_ = playSeconds_;
    gameCounted_ = false;
    Wait(1);
  }
  return true;
}

void AutoplayChild::Wander() {
  nextWander_ = playSeconds_ + std::uniform_real_distribution<double>(20, 60)(rng_);
  if (rng_() % 25 == 0) {
    // Back to the menu with the back key, and in again.
    BackKey();
    Wait(2);
    return;
  }
  World* w = World::instance;
  const float width = w->roomWidthLeft + w->roomWidthRight;
  const float x = -w->roomWidthLeft + width * std::uniform_real_distribution<float>(0.15f, 0.85f)(rng_);
  ScrollTo(x);
  Wait(std::uniform_real_distribution<double>(2, 8)(rng_));
}

}  // namespace Pelkin
