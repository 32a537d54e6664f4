/*
 * Shows a purchase as coins flying from the coin bar to the bought thing. Launch makes copies of
 * the coin template, swaps their Coin component for a SpentCoin and gives them the same path with
 * staggered delays. Each copy then moves itself in Update and destroys its own object on landing.
 */
#include "src/shop/spent_coin.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "src/core/world/coin.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/world.h"

namespace Pelkin {

void SpentCoin::Launch(int amount, eng::Vec3 target) {
  World* w = World::instance;
  eng::GameObject* barObj = World::coinsBar.Get();
  const CoinsBar* bar = barObj ? barObj->GetComponent<CoinsBar>() : nullptr;
  const eng::Camera* cam = w ? w->gameCamera.Get() : nullptr;
  if (!w || !bar || !cam || amount <= 0) return;
  const eng::Vec2 to = cam->WorldToScreen(target);
  // One coin per ten spent, within 1 to 5: 7 gives 0, raised to 1; 35 gives 3; 100 is cut to 5.
  const int n = std::clamp(amount / 10, 1, 5);
  for (int i = 0; i < n; ++i) {
    eng::GameObject* obj = eng::Templates::Create(w->templateCoin, {0, 0, 0}, World::uiContainer.Get());
    if (!obj) return;
    // The picture is the bar's flying coin; the bar must not credit it.
    if (Coin* credit = obj->GetComponent<Coin>()) eng::GameObject::Destroy(credit);
    auto* coin = obj->AddComponent<SpentCoin>();
    coin->from = {bar->endPoint.x, bar->endPoint.y};
    coin->to = to;
    coin->delay = 0.08f * static_cast<float>(i);
    if (auto* rt = eng::RectTransform::Of(*obj)) {
      rt->SetAnchors({0, 0});
      rt->anchoredPosition = coin->from;
    }
    obj->transform().SetLocalScale({0, 0, 0});  // appears when it sets off
  }
}

void SpentCoin::Update() {
  timer += eng::Time::deltaTime;
  const float f = std::clamp((timer - delay) / kFlightSeconds, 0.0f, 1.0f);
  // Until its delay is over the coin keeps the zero scale from Launch; the fifth waits 0.32 s.
  if (timer < delay) return;
  // A little arc upwards on the way, shrinking as it lands.
  eng::Vec2 p = from * (1 - f) + to * f;
  // Screen y grows downwards, so subtracting lifts the coin, by 40 at most (160 x 0.25 at f =
  // 0.5).
  p.y -= 160 * f * (1 - f);
  if (auto* rt = eng::RectTransform::Of(gameObject())) rt->anchoredPosition = p;
  const float s = 1 - 0.6f * f;
  transform().SetLocalScale({s, s, s});
  if (f >= 1) eng::GameObject::Destroy(&gameObject());
}

}  // namespace Pelkin
