#pragma once
// Draws a posed skeleton: each slot's attachment back to front as a picture on its bone, tinted by
// the skeleton's and the slot's colour times `tint`. `toScreen` maps a point of skeleton space to
// reference screen pixels. Pictures wholly off screen are skipped.
#include <algorithm>
#include <array>

#include "engine/anim/skeleton.h"
#include "engine/render/draw.h"
#include "engine/render/screen.h"

namespace eng {

template <class ToScreen>
void DrawSkeleton(const Skeleton& skeleton, Color tint, ToScreen&& toScreen) {
  for (const Slot& slot : skeleton.slots()) {
    const Attachment* a = slot.attachment;
    if (!a) continue;
    const Color c = tint * skeleton.color * slot.color;
    if (c.a <= 0) continue;
    const Bone& bone = skeleton.bones()[static_cast<size_t>(slot.bone)];
    std::array<Vec2, 4> q = a->Corners();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2& p : q) {
      p = toScreen(bone.LocalToWorld(p));
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (maxX < 0 || maxY < 0 || minX > Screen::kWidth || minY > Screen::kHeight) continue;
    Draw::ImageQuad(a->picture, q, c);
  }
}

}  // namespace eng
