#pragma once
// Critically damped smoothing: the value moves towards a (possibly moving) target like a spring
// with exactly enough damping not to oscillate, reaching it in roughly smoothTime seconds.
// `velocity` is the caller's state, carried from one call to the next (start it at 0).
//
//   smoothTime  seconds; below 1e-4 it is taken as 1e-4
//   maxSpeed    caps the speed, in units per second (infinite by default)
//   deltaTime   the step; 0 or less leaves value and velocity as they are
//
// The result never passes the target: a step that would cross it lands on it with velocity 0.
// The vector forms treat the vector as one point (the cap and the no-overshoot rule use the
// distance, not each axis). SmoothDampAngle works in degrees and turns the short way round; the
// result is not wrapped, so it may leave [-180, 180) while it stays continuous.
#include <limits>

#include "engine/core/math.h"
#include "engine/core/time.h"

namespace eng {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed = kInfinity,
                 float deltaTime = Time::deltaTime);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed = kInfinity,
                float deltaTime = Time::deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed = kInfinity,
                float deltaTime = Time::deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed = kInfinity,
                      float deltaTime = Time::deltaTime);

}  // namespace eng
