#pragma once
// The jumper's authored numbers and tables (assets/minigames/jumper.json), read once.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Pelkin {

struct JumperPlatformKind {
  std::string name;
  std::vector<std::string> art;  // one picture, or one per piece of a platform that breaks apart
  bool isFake = false;           // gives way when landed on
  bool isCollapsing = false;     // crumbles while stood on
  bool isTrampoline = false;     // an authored mark only
  float collapseTime = 0;        // seconds from landing until the last piece falls

  template <class V>
  void Visit(V& v) {
    v.Field("name", name);
    v.List("art", art);
    v.Field("isFake", isFake);
    v.Field("isCollapsing", isCollapsing);
    v.Field("isTrampoline", isTrampoline);
    v.Field("collapseTime", collapseTime);
  }
};

struct JumperGradientKey {
  float t = 0;
  std::string color = "#ffffff";
  template <class V>
  void Visit(V& v) {
    v.Field("t", t);
    v.Field("color", color);
  }
};

struct JumperTunables {
  int gridHeight = 10;     // rows kept in the ring; 10 makes the first score 0
  float jumpHeight = 2.2f;  // world units above the straight line, at the top of a hop
  float smoothTime = 0.35f;  // seconds, the camera's follow
  std::vector<int> levelDistances;  // running index of the gift row, by gifts already won
  std::vector<JumperPlatformKind> kinds;  // 0 normal, then the special kinds in order of introduction
  std::vector<JumperGradientKey> skyGradient;  // by altitude × 0.0001
  std::vector<eng::Color> skyColors;           // skyGradient's colours, read once (not in the file)

  template <class V>
  void Visit(V& v) {
    v.Field("gridHeight", gridHeight);
    v.Field("jumpHeight", jumpHeight);
    v.Field("smoothTime", smoothTime);
    v.List("levelDistances", levelDistances);
    v.List("kinds", kinds);
    v.List("skyGradient", skyGradient);
  }

  // The sky colour at t along the gradient (clamped to its ends).
  eng::Color SkyAt(float t) const;

  // Loaded on first use; missing or malformed data logs and falls back to a playable tower.
  static const JumperTunables& Get();
};

}  // namespace Pelkin
