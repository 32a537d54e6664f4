#pragma once
// Shared by the animal animation tests: a headless scene with one skeleton drawn at the origin from
// tests/fixtures/skeletons/animal_kinds.json.
//   bones  root (0, 0); body on root at (0, 1); head on body at (1, 0)
//   skins  default, cat, zebra, bear
//   WalkLeft 1 s: body rotate 0 -> 20 -> 0      Idle 1 s: body translate y 0 -> 0.2 -> 0
//   Chew 0.4 s: head scale (1, 1) -> (1.5, 0.8) -> (1, 1)
//   NodRight / NodLeft 0.5 s: head rotate 0 -> -30 / +30
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "tests/engine/render/headless_render.h"

namespace Pelkin::test {

class AnimalSkeletonFixture : public eng::test::HeadlessRender {
 protected:
  void SetUp() override {
    HeadlessRender::SetUp();
    eng::SkeletonLoader::ClearCache();
    eng::Log::ClearHistory();
  }
  void TearDown() override {
    eng::SkeletonLoader::ClearCache();
    HeadlessRender::TearDown();
  }
  // A camera at 108 px per unit over a grey background and the skeleton object "pet"; `extra`
  // adds components to it while it is configured.
  eng::SkeletonAnimation* BootSkeleton(const std::string& file = "skeletons/animal_kinds.json",
                                       const std::function<void(eng::GameObject&)>& extra = {}) {
    eng::SkeletonAnimation* pet = nullptr;
    Boot([&](eng::Scene&) {
      eng::GameObject* cam = eng::GameObject::Create("Main Camera");
      cam->transform().SetLocalPosition({0, 0, -10});
      eng::Camera* c = cam->AddComponent<eng::Camera>();
      c->orthographicSize = 5;
      c->backgroundColor = eng::Color::Hex(0x808080);
      eng::GameObject* o = eng::GameObject::Create("pet");
      pet = o->AddComponent<eng::SkeletonAnimation>();
      pet->skeletonData = file;
      if (extra) extra(*o);
    });
    return pet;
  }
  static float BoneRotation(eng::SkeletonAnimation& s, const char* bone) { return s.skeleton()->FindBone(bone)->rotation; }
};

}  // namespace Pelkin::test
