#pragma once
// Whether a dynamic body shows its object between its last two steps (smooth at any frame
// rate, one step behind) or at its latest step.

namespace eng {

enum class RigidbodyInterpolation { None, Interpolate };

}  // namespace eng
