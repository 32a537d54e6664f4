#pragma once
// Builders for the user-interface pieces scene code makes most. Each builds inside its own
// Construction scope, so the pieces wake fully configured (at once outside a scene builder, with
// the scene inside one). `anchor` is both anchorMin and anchorMax; the pivot is the centre, so
// `pos` is the offset of the element's centre from the anchor point (y down, reference pixels).
#include <string>

#include "engine/core/math.h"
#include "engine/render/draw.h"

namespace eng {

class GameObject;
class Image;
class Text;
class Button;
class Toggle;

namespace ui {

// An object with a Canvas drawn at `sortingOrder`.
GameObject* CreateCanvas(std::string name, int sortingOrder, GameObject* parent = nullptr);
// An Image filling its parent (anchors (0,0)-(1,1)): fade overlays and backgrounds. It does not
// catch touches (raycastTarget false); set it to block the interface underneath.
GameObject* CreateFullScreenImage(GameObject* parent, Color color);
// An Image; an empty sprite is a solid white rectangle (set its color).
Image* CreateImage(GameObject* parent, std::string name, std::string sprite, Vec2 anchor, Vec2 pos, Vec2 size);
Text* CreateText(GameObject* parent, std::string name, std::string text, const TextStyle& style, Vec2 anchor,
                 Vec2 pos, Vec2 size);
// A Button on an Image of `sprite`, the image being its tinted target.
Button* CreateButton(GameObject* parent, std::string name, std::string sprite, Vec2 anchor, Vec2 pos, Vec2 size);
// A Toggle on an Image of `offSprite`, with a child "Checkmark" Image of `onSprite` over it, filling
// it and shown while on. Starts off.
Toggle* CreateToggle(GameObject* parent, std::string name, std::string offSprite, std::string onSprite, Vec2 anchor,
                     Vec2 pos, Vec2 size);

}  // namespace ui
}  // namespace eng
