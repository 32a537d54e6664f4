#pragma once
// A gift box standing on the room floor until tapped. It grows in from nothing with a star burst,
// pulses gently (up to 8 percent, once a second) and, tapped, gives what it holds and goes. Its
// first child holds one visual per kind: 0 coins, 1 and 2 toy (one of them at random), 3 machine,
// 4 clothes rack.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/core/world/gift_data.h"
#include "src/core/world/giftbox_type.h"
#include "src/input/touch_receiver.h"

namespace Pelkin {

class ScaleByZ;

class Giftbox : public eng::Component, public TouchReceiver {
 public:
  const char* TypeName() const override { return "Giftbox"; }
  void DescribeFields(eng::FieldSink& out) const override;

  float scaleSmoothTime = 0.15f;  // seconds
  float scaleVelocity = 0;
  float scale = 0;
  GiftData giftData;
  GiftboxType type = GiftboxType::Coins;
  int giftCoinsAmount = 0;
  eng::Ref<ScaleByZ> scaleByZ;  // of the box's visual
  float startZScale = 1;

  // Opens the box: grants its content, forgets its record, plays the opening and destroys it.
  void Touched();
  void OnTouch(const PelkTouchPtr&) override { Touched(); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The toy gift: its reveal stored (the next toy not yet had when its own toy was had meanwhile),
  // the toy made owned at its place and put up, growing out of the box; coins (the bonus popup)
  // when every toy is had.
  void OpenToyGift();
};

}  // namespace Pelkin
