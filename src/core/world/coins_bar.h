#pragma once
// The coin balance display of the room and of each mini-game scene. Gains fly in as coin images and
// are credited (and stored under "Coins") only when they land, half a second later; spending is
// immediate. The bar works in screen reference pixels: coins start at the screen point of the world
// position they were earned at and land on the bar's coin icon.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Text;
}

namespace Pelkin {

class Coin;
class LerpColor;
class LerpScale;

// Makes coin images in a scene without the room (a mini-game's shell): it registers itself as the
// coin bars' `imageHost` while it lives.
class CoinImageHost {
 public:
  // A new coin image under the scene's canvas, or null when its template is unknown.
  virtual eng::GameObject* CreateCoinImage() = 0;

 protected:
  ~CoinImageHost() = default;
};

class CoinsBar : public eng::Component {
 public:
  const char* TypeName() const override { return "CoinsBar"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kFlightSeconds = 0.5f;
  // Where coin images are made when there is no room; the room's own user interface comes first.
  static inline CoinImageHost* imageHost = nullptr;

  int value = 0;  // the balance as credited
  eng::Ref<eng::Text> text;
  eng::Ref<LerpColor> lerpColor;  // the "not enough" flash
  eng::Ref<LerpScale> lerpScale;
  // Coins in flight, oldest first. The amount is kept here too: a flight whose image went with the
  // scene is still credited.
  struct Flight {
    eng::Ref<Coin> coin;
    int amount = 0;
  };
  std::vector<Flight> coins;
  eng::Vec3 endPoint;                 // where coins land (screen reference pixels)
  // From the bar's centre to its coin icon, where coins land (reference pixels).
  eng::Vec2 landingOffset{-150, 0};

  // Starts a coin flight of `amount` coins from the world position `pos`; credited on arrival.
  virtual void AddCoins(int amount, eng::Vec3 pos);
  // Spends at once and stores the balance; no lower bound (callers check the balance first).
  void RemoveCoins(int amount);
  // Flashes the bar red and pulses it: the balance is too low for what the player chose.
  void CoinsNotEnough();
  // Sets the credited balance and shows it (the room restore and the mini-games' start).
  void SetValue(int v);

  void Start() override;
  void Update() override;
  // The player saw these coins won: every coin still in flight is credited when the bar goes,
  // and when the application quits (before the store's last save, which teardown comes after).
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void Show(int v);
  // Credits every coin still flying; true when there was one.
  bool CreditFlights();
  void Credit(int amount);
  // Registers a created coin image for its flight.
  void Launch(eng::GameObject& coinObj, int amount, eng::Vec2 screen);
};

}  // namespace Pelkin
