#include "engine/anim/smooth_damp.h"

#include <cmath>

namespace eng {
namespace {
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The exact step of a critically damped spring x'' = -2w x' - w^2 x with w = 2 / smoothTime, for
// the offset c from the target: c(t) = (c0 + (v0 + w c0) t) e^(-wt). Solving it exactly (rather
// than with a series) keeps large steps stable. V is float or Vec3.
template <class V>
V Step(V current, V target, V& velocity, float smoothTime, float maxSpeed, float dt, float (*length)(V),
       float (*dot)(V, V)) {
  if (!(dt > 0)) return current;
  smoothTime = std::fmax(1e-4f, smoothTime);
  float omega = 2.0f / smoothTime;
  V offset = current - target;
  // The speed cap limits how far away the spring may pull from: never more than maxSpeed x smoothTime.
  float maxOffset = maxSpeed * smoothTime;
  float len = length(offset);
  if (len > maxOffset && len > 0) offset = offset * (maxOffset / len);
  V goal = current - offset;
  float decay = std::exp(-omega * dt);
  V j = (velocity + offset * omega) * dt;
  V next = goal + (offset + j) * decay;
  velocity = (velocity - j * omega) * decay;
  // Landing beyond the real target: stop on it.
  if (dot(target - current, next - target) > 0) {
    next = target;
    velocity = velocity * 0.0f;
  }
  return next;
}

float LenF(float v) { return std::fabs(v); }
float DotF(float a, float b) { return a * b; }
float LenV(Vec3 v) { return v.Length(); }
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  return Step<float>(current, target, velocity, smoothTime, maxSpeed, deltaTime, LenF, DotF);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  return Step<Vec3>(current, target, velocity, smoothTime, maxSpeed, deltaTime, LenV, Dot);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  Vec3 v(velocity, 0);
  Vec3 r = SmoothDamp(Vec3(current, 0), Vec3(target, 0), v, smoothTime, maxSpeed, deltaTime);
  velocity = v.xy();
  return r.xy();
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace eng
