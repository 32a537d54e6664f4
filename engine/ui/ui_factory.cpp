/*
 * Assembles ready-made interface objects out of components. CreateElement sets up the object and
 * its rectangle; the public builders add the graphic and, for buttons and toggles, the control on
 * top of CreateImage. Every builder opens a Construction scope before creating anything, so
 * components wake only after their fields are filled in.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/construction.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace eng::ui {
namespace {
// Opens no Construction scope of its own; the caller must already hold one, or the RectTransform
// could wake before its anchors, position and size are set.
GameObject* CreateElement(GameObject* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors(anchor);
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}
}  // namespace

GameObject* CreateCanvas(std::string name, int sortingOrder, GameObject* parent) {
  Construction scope;
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return o;
}

GameObject* CreateFullScreenImage(GameObject* parent, Color color) {
  Construction scope;
  GameObject* o = GameObject::Create("FullScreenImage", parent);
  o->AddComponent<RectTransform>()->Stretch();
  auto* img = o->AddComponent<Image>();
  img->color = color;
  img->raycastTarget = false;
  return o;
}

Image* CreateImage(GameObject* parent, std::string name, std::string sprite, Vec2 anchor, Vec2 pos, Vec2 size) {
  Construction scope;
  GameObject* o = CreateElement(parent, std::move(name), anchor, pos, size);
  auto* img = o->AddComponent<Image>();
  img->sprite = std::move(sprite);
  return img;
}

Text* CreateText(GameObject* parent, std::string name, std::string text, const TextStyle& style, Vec2 anchor,
                 Vec2 pos, Vec2 size) {
  Construction scope;
  GameObject* o = CreateElement(parent, std::move(name), anchor, pos, size);
  auto* t = o->AddComponent<Text>();
  t->text = std::move(text);
  t->style = style;
  return t;
}

Button* CreateButton(GameObject* parent, std::string name, std::string sprite, Vec2 anchor, Vec2 pos, Vec2 size) {
  // CreateImage opens a second scope inside this one. The outer scope is what holds back waking
  // until the Button has been added and given its target.
  Construction scope;
  Image* img = CreateImage(parent, std::move(name), std::move(sprite), anchor, pos, size);
  auto* b = img->gameObject().AddComponent<Button>();
  b->targetGraphic = img;
  return b;
}

Toggle* CreateToggle(GameObject* parent, std::string name, std::string offSprite, std::string onSprite, Vec2 anchor,
                     Vec2 pos, Vec2 size) {
  Construction scope;
  Image* back = CreateImage(parent, std::move(name), std::move(offSprite), anchor, pos, size);
  GameObject* o = &back->gameObject();
  // The zero size is a placeholder: Stretch on the next line makes the mark fill the background
  // image.
  Image* mark = CreateImage(o, "Checkmark", std::move(onSprite), {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform::Of(mark->gameObject())->Stretch();
  // The mark covers the whole control, so it must not catch touches meant for the background,
  // which carries the Toggle.
  mark->raycastTarget = false;
  auto* t = o->AddComponent<Toggle>();
  // Set explicitly so the state tint goes to the background; Selectable::Awake searches for a
  // Graphic only when this is empty.
  t->targetGraphic = back;
  t->graphic = mark;
  // ShowState switches the mark's component and its object together. The Toggle starts off, so
  // both are off once it wakes.
  t->checkmark = &mark->gameObject();
  return t;
}

}  // namespace eng::ui
