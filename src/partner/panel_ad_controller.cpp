/*
 * Builds the menu's placeholder panel and switches it on and off through its object's active flag,
 * which is the state itself, so no separate field can get out of step with it. Create attaches the
 * controller to the panel's own object and returns it hidden, after which Show and Hide do the
 * rest.
 */
#include "src/partner/panel_ad_controller.h"

#include "engine/core/construction.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "src/partner/my_ads_manager.h"

namespace Pelkin {

void PanelAdController::DescribeFields(eng::FieldSink& out) const { out.Add("shown", shown()); }

// The source is looked up at each call, so Show without one also hides a panel that was visible.
void PanelAdController::Show() { gameObject().SetActive(MyAdsManager::HasAdSource()); }
void PanelAdController::Hide() { gameObject().SetActive(false); }
bool PanelAdController::shown() const { return gameObject().activeSelf(); }

PanelAdController* PanelAdController::Create(eng::GameObject* canvasParent) {
  eng::Construction scope;
  // Right edge, mid height: the corners hold the menu's buttons and the consent line runs along
  // the bottom, which the panel must never cover.
  eng::Image* panel = eng::ui::CreateImage(canvasParent, "PanelAd", "art/ui/panel_ad_placeholder.svg", {1, 0.5f},
                                           {-250, -20}, {420, 260});
  eng::GameObject& o = panel->gameObject();

  eng::Image* badge = eng::ui::CreateImage(&o, "Badge", "", {0, 0}, {58, 36}, {84, 48});
  badge->color = eng::Color::Hex(0xffd35c);
  badge->cornerRadius = 16;
  eng::TextStyle style;
  style.size = 34;
  style.bold = true;
  style.color = eng::Color::Hex(0x5a3a2a);
  eng::Text* label = eng::ui::CreateText(&badge->gameObject(), "Label", "Ad", style, {0.5f, 0.5f}, {0, 0}, {84, 48});
  // Neither the label nor the badge under it takes touches itself.
  label->raycastTarget = false;
  badge->raycastTarget = false;

  auto* controller = o.AddComponent<PanelAdController>();
  o.SetActive(false);
  return controller;
}

}  // namespace Pelkin
