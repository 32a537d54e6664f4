#pragma once
// Reads skeleton data from our JSON format (documented in assets/skeletons/README.md).
//
// A missing or malformed file never stops the game: the problem is logged once, naming the file
// and what is wrong, and the caller gets a placeholder skeleton (one bone, one slot showing a
// placeholder outline, no animations) that it can still draw and drive.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/skeleton_data.h"

namespace eng {

class SkeletonLoader {
 public:
  // The data of an asset ("skeletons/animal.json"), read once per asset path and shared; the
  // placeholder (with `fallback` set) when the file is missing or malformed. Never null.
  static std::shared_ptr<const SkeletonData> Load(const std::string& asset);
  // Parses a document; null with the reason in *error when it is not a valid skeleton.
  static std::shared_ptr<SkeletonData> Parse(std::string_view json, const std::string& name,
                                             std::string* error = nullptr);
  // The placeholder skeleton, named `name`.
  static std::shared_ptr<SkeletonData> Placeholder(const std::string& name);
  // Forgets cached data (tests; an asset root change).
  static void ClearCache();
};

}  // namespace eng
