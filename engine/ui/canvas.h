#pragma once
// Root of a screen-space user-interface tree, drawn as a screen layer after the world. The canvas
// spans the reference screen (1920x1080 reference pixels; the backend letterboxes, so canvas space
// is reference pixels). Its subtree is drawn in hierarchy order, so later siblings and children
// are on top; inactive objects and their children are skipped; canvas groups multiply alpha.
// A Canvas below another canvas is a layer of its own: the outer canvas skips its subtree.
// Canvases with a higher sortingOrder draw on top and are ray-cast first. RectMask clips a subtree.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"

namespace eng {

class Graphic;

class Canvas : public Component, public ScreenLayer {
 public:
  static constexpr float kReferenceWidth = Screen::kWidth;
  static constexpr float kReferenceHeight = Screen::kHeight;

  const char* TypeName() const override { return "Canvas"; }
  void DescribeFields(FieldSink& out) const override;
  void OnEnable() override;
  void OnDisable() override;

  int sortingOrder = 0;

  int ScreenOrder() const override { return sortingOrder; }
  void DrawScreen() override;

  // A graphic the canvas draws, with its screen rectangle, the canvas-group state over it and,
  // under a RectMask, the clip rectangle it is drawn and hit inside.
  struct Item {
    Graphic* graphic;
    Rect rect;
    CanvasGroup::State group;
    bool clipped = false;
    Rect clip;
    // Inside the rectangle and the clip.
    bool Hits(Vec2 screen) const;
  };
  // The live graphics of this canvas in draw order (bottom first).
  void Collect(std::vector<Item>& out) const;

  // Enabled canvases in ray-cast order: highest sortingOrder first; at equal order the one
  // enabled last first (it is drawn last).
  static std::vector<Canvas*> RaycastOrder();
  // The top-most graphic at a screen point among all enabled canvases: raycastTarget set, its
  // canvas groups block raycasts, and its rectangle (at least a pixel on each side) contains the
  // point. Null if none.
  static Graphic* Raycast(Vec2 screen);

 private:
  mutable std::vector<Item> items_;
};

}  // namespace eng
