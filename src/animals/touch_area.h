#pragma once
// The box through which fingers reach an animal, egg or newborn, fitted to what its skeleton
// draws: a child taps the face, the ears or the tail as readily as the body.
namespace eng {
class BoxCollider2D;
class SkeletonAnimation;
}  // namespace eng

namespace Pelkin {

// Sizes `area` (in its object's local units) around every picture the skeleton's current pose
// shows, the same to both sides so either facing is covered, plus `margin` all round. Nothing
// changes when the skeleton shows nothing.
void FitTouchArea(const eng::SkeletonAnimation& skeleton, eng::BoxCollider2D& area, float margin = 0.05f);

}  // namespace Pelkin
