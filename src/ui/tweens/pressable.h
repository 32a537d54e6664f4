#pragma once
// Gives a button or toggle its squash when pressed: a UIAnimatedButton on it and, on a clear child
// over its whole face, the trigger that presses it and passes the click on.
namespace eng {
class GameObject;
}

namespace Pelkin {

// How far a pressed button shrinks, as a fraction of its size.
inline constexpr float kPressSquash = -0.12f;

void MakePressable(eng::GameObject& button);
// MakePressable on every button and toggle at or below `root`.
void MakeAllPressable(eng::GameObject& root);

}  // namespace Pelkin
