#pragma once
// Shared by the skeletal-animation tests: the fixture skeleton tests/fixtures/skeletons/pet.json.
//   bones  root (0, 0); body on root at (0, 1); head on body at (1, 0)
//   slots  body (shows "body", 2 x 1 centred), head (shows "head", 1 x 1, pivot on its left edge)
//   skins  default (body, head, head_alt); cat (its own head)
//   Walk   1 s: body rotate 0 -> 20 -> 0 linear, translate y 0 | 0.25 stepped at 0.5, event "step" at 0.5
//   Chew   0.4 s: head scale (1, 1) -> (2, 0.5) on a cubic ease (fraction t^3), attachment head_alt
//          from 0.2, colour white -> black linear
//   Nod    0.5 s: head rotate 0 -> -30, body rotate held at 10
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/skeleton_loader.h"
#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "tests/engine/render/headless_render.h"

namespace eng::test {

class PetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::SetRoot(FixturesRoot());
    SkeletonLoader::ClearCache();
    data = SkeletonLoader::Load("skeletons/pet.json");
    ASSERT_FALSE(data->fallback);
  }
  void TearDown() override {
    SkeletonLoader::ClearCache();
    Assets::SetRoot("assets");
  }
  std::shared_ptr<const SkeletonData> data;
};

}  // namespace eng::test
