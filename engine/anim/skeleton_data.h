#pragma once
// The shared, immutable description of a skeleton: bones, slots, skins and animations, loaded
// once per file by SkeletonLoader and shared by every Skeleton and AnimationState made from it.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/skin.h"
#include "engine/core/math.h"

namespace eng {

// Setup pose of one bone, relative to its parent (world units, degrees counter-clockwise).
struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float length = 0;  // informational (tools, debug drawing)
};

// A place in the draw order that shows one attachment of its bone at a time.
struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; "" for none
  Color color = Color::White();
};

class SkeletonData {
 public:
  std::string name;             // the asset path it was read from
  bool fallback = false;        // the placeholder made for a missing or malformed file
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;  // draw order: first drawn first (behind)
  Skin defaultSkin{"default"};  // consulted when the shown skin lacks an attachment
  std::vector<Skin> skins;      // the other skins, by name
  std::vector<Animation> animations;

  // Indices are -1 and pointers null when the name is unknown.
  int FindBone(std::string_view bone) const;
  int FindSlot(std::string_view slot) const;
  // "default" finds the default skin.
  const Skin* FindSkin(std::string_view skin) const;
  const Animation* FindAnimation(std::string_view animation) const;

  // Logs "Skeleton '<name>' <problem>" once per loaded file and problem: lookups of unknown
  // names repeat every frame and must not flood the log.
  void LogOnce(std::string_view problem) const;

 private:
  mutable std::unordered_set<std::string> logged_;
};

}  // namespace eng
