/*
 * Linear scans resolve names to indices or pointers, and a set of lines already printed keeps
 * repeated warnings out of the log.
 */
#include "engine/anim/skeleton_data.h"

#include "engine/core/log.h"

namespace eng {
namespace {
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

int SkeletonData::FindBone(std::string_view bone) const { return IndexByName(bones, bone); }
int SkeletonData::FindSlot(std::string_view slot) const { return IndexByName(slots, slot); }

const Skin* SkeletonData::FindSkin(std::string_view skin) const {
  // Checked first, since defaultSkin is stored apart from skins.
  if (skin == defaultSkin.name()) return &defaultSkin;
  for (const Skin& s : skins)
    if (s.name() == skin) return &s;
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animation) const {
  int i = IndexByName(animations, animation);
  // Points into the vector, so it stays valid only while animations isn't changed.
  return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

void SkeletonData::LogOnce(std::string_view problem) const {
  std::string line = "Skeleton '" + name + "' " + std::string(problem);
  // insert reports true only for a line not yet in the set, which skeletons made from this data
  // share.
  if (logged_.insert(line).second) Log::Warning(line);
}

}  // namespace eng
