#include "src/core/world/coins_bar.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/events/game_signals.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coin.h"
#include "src/core/world/world.h"
#include "src/ui/tweens/lerp_color.h"
#include "src/ui/tweens/lerp_scale.h"

namespace Pelkin {
namespace {
// The balance stops at the int limits instead of wrapping round to a debt (or a fortune).
int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Addition overflows only when both operands have the same sign, so the sign of b tells which
  // limit was passed: 2147483000 + 1000 gives 2147483647.
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
int SaturatingSub(int a, int b) {
  int diff = 0;
  if (!__builtin_sub_overflow(a, b, &diff)) return diff;
  // Subtracting a negative number can only overflow upwards, hence the reversed test.
  return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
}  // namespace

void CoinsBar::DescribeFields(eng::FieldSink& out) const {
  out.Add("value", value);
  out.Add("coinsInFlight", static_cast<int64_t>(coins.size()));
  out.Add("endPoint", endPoint);
}

void CoinsBar::Start() {
  coins.clear();
  const eng::Rect r = eng::RectTransform::ScreenRectOf(gameObject());
  // The target is the centre of the bar plus the offset: x 100, width 40 and offset 5 give 125. It
  // is computed once here, so flights do not follow a bar that moves later.
  endPoint = {r.x + r.w * 0.5f + landingOffset.x, r.y + r.h * 0.5f + landingOffset.y, 0};
}

void CoinsBar::AddCoins(int amount, eng::Vec3 pos) {
  const eng::Camera* cam = eng::Camera::main();
  const eng::Vec2 s = cam ? cam->WorldToScreen(pos) : eng::Vec2{pos.x, pos.y};
  // The room's image flies on its user-interface container, a mini-game's on its shell's canvas.
  eng::GameObject* obj = nullptr;
  if (World* world = World::instance) {
    obj = eng::Templates::Create(world->templateCoin, {0, 0, 0}, World::uiContainer.Get());
  } else if (CoinImageHost* host = imageHost) {
    obj = host->CreateCoinImage();
  } else {
    eng::Log::Warning("CoinsBar: no scene controller makes coin images here; " + std::to_string(amount) +
                      " coins are credited at once");
    Credit(amount);
    return;
  }
  if (!obj) {  // Templates logged the unknown name; the coins are not lost for it
    Credit(amount);
    return;
  }
  Launch(*obj, amount, s);
}

void CoinsBar::Launch(eng::GameObject& coinObj, int amount, eng::Vec2 screen) {
  coinObj.transform().SetLocalScale({1, 1, 1});
  Coin* coin = coinObj.GetComponent<Coin>();
  if (!coin) coin = coinObj.AddComponent<Coin>();
  coin->amount = amount;
  coin->origin = {screen.x, screen.y, 0};
  // Update derives the whole flight from this start time and the origin, so both must be set
  // before the coin is queued.
  coin->time = static_cast<float>(eng::Time::time);
  if (auto* rt = eng::RectTransform::Of(coinObj)) {
    rt->SetAnchors({0, 0});
    rt->anchoredPosition = screen;
  }
  // The amount is kept beside the reference so that it outlives the image.
  coins.push_back({coin, amount});
}

void CoinsBar::Update() {
  const float now = static_cast<float>(eng::Time::time);
  for (size_t i = 0; i < coins.size();) {
    Coin* coin = coins[i].coin.Get();
    if (!coin) {  // its image went before it landed: the coins were won all the same
      Credit(coins[i].amount);
      coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const float t = now - coin->time;
    const float f = std::clamp(t / kFlightSeconds, 0.0f, 1.0f);
    const eng::Vec3 p = coin->origin * (1 - f) + endPoint * f;
    if (auto* rt = eng::RectTransform::Of(coin->gameObject())) rt->anchoredPosition = {p.x, p.y};
    if (t >= kFlightSeconds) {
      const int amount = coins[i].amount;
      Credit(amount);
      SoundController::Play(Sounds::EarnCoin);
      // What the player can now afford is for the shop and the hats to work out.
      Signals::coinsLanded.Emit(CoinsLanded{amount, value});
      eng::GameObject::Destroy(&coin->gameObject());
      coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  Show(SavedData::GetInt("Coins", 0));
}

bool CoinsBar::CreditFlights() {
  const bool any = !coins.empty();
  for (const Flight& f : coins) Credit(f.amount);
  coins.clear();
  return any;
}

void CoinsBar::OnDestroy() { CreditFlights(); }

void CoinsBar::OnApplicationQuit() {
  // The quit hooks run in no set order: the store may already have had its last save.
  if (CreditFlights()) SavedData::SaveDurable();
}

void CoinsBar::Credit(int amount) {
  value = SaturatingAdd(value, amount);
  Show(value);
  SavedData::SetInt("Coins", value);
}

void CoinsBar::RemoveCoins(int amount) {
  // The balance may go below zero: 30 less 50 is stored as -20.
  value = SaturatingSub(value, amount);
  Show(value);
  SavedData::SetInt("Coins", value);
}

void CoinsBar::CoinsNotEnough() {
  if (LerpColor* c = lerpColor.Get()) c->StartLerp();
  if (LerpScale* s = lerpScale.Get()) s->StartLerp();
}

void CoinsBar::SetValue(int v) {
  // The store is not written here; the next Credit or RemoveCoins starts from this value and saves
  // the result.
  value = v;
  Show(v);
}

void CoinsBar::Show(int v) {
  if (eng::Text* t = text.Get()) t->text = std::to_string(v);
}

}  // namespace Pelkin
