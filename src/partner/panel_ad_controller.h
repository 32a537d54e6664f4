#pragma once
// The partner's panel advertisement in the menu: our own placeholder panel with an "Ad" badge.
// Starts hidden; the menu shows and hides it. Without an advertisement source (MyAdsManager) it
// stays hidden.
#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

class PanelAdController : public eng::Component {
 public:
  const char* TypeName() const override { return "PanelAdController"; }
  void DescribeFields(eng::FieldSink& out) const override;

  void Show();
  void Hide();
  bool shown() const;

  // Builds the panel "PanelAd" (420x260, at the right edge of `canvasParent`, mid height; move it
  // with its RectTransform) with its controller, hidden.
  static PanelAdController* Create(eng::GameObject* canvasParent);
};

}  // namespace Pelkin
