/*
 * Boots a headless scene with the fixture pet in it, poses the pet, renders a frame and compares
 * single pixels with the colour expected at a world point. Further tests check how the component
 * turns frame time into track time and what it sets up from its fields or from a skeleton handed
 * to it. A pose goes in after Boot and before Render, because Boot builds a new pet and the probes
 * read the frame that was last rendered. The expected positions rest on the camera that Boot
 * places, so its size and the pixel mapping in AtWorld have to change together.
 */
#include "engine/anim/skeleton_animation.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_loader.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "tests/engine/render/headless_render.h"

namespace eng {
namespace {

using test::IsNear;
using test::Rgba;

// Grey is the camera's background, so a grey probe means that nothing was drawn there. Dark red is
// the body's red under a half tint: 255 * 0.5 rounds to 128.
const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255},
    kGrey{128, 128, 128, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kOrange{255, 128, 0, 255},
    kPurple{128, 0, 255, 255}, kDarkRed{128, 0, 0, 255};

// The loader's cache is emptied before and after each test, so no skeleton document loaded by one
// test is served to another.
class SkeletonAnimationTest : public test::HeadlessRender {
 protected:
  void SetUp() override {
    HeadlessRender::SetUp();
    SkeletonLoader::ClearCache();
  }
  void TearDown() override {
    SkeletonLoader::ClearCache();
    HeadlessRender::TearDown();
  }
  // The fixture pet at the origin, seen by a camera at 108 px per unit over a grey background.
  SkeletonAnimation* Boot() {
    SkeletonAnimation* pet = nullptr;
    HeadlessRender::Boot([&](Scene&) {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->transform().SetLocalPosition({0, 0, -10});
      Camera* c = cam->AddComponent<Camera>();
      // This is half the view's height in units: 540 px / 5 gives the 108 px per unit that AtWorld
      // uses.
      c->orthographicSize = 5;
      c->backgroundColor = Color::Hex(0x808080);
      GameObject* o = GameObject::Create("pet");
      pet = o->AddComponent<SkeletonAnimation>();
      pet->skeletonData = "skeletons/pet.json";
    });
    return pet;
  }
  // The world origin lies at the centre pixel, and y is negated because pixel rows count
  // downwards. The point (1.5, 1.25) is read at pixel (1122, 405).
  Rgba AtWorld(float x, float y) const { return At(960 + x * 108, 540 - y * 108); }
};

struct Probe {
  Vec2 world;
  Rgba colour;
};
// The pose is a std::function rather than a plain function pointer because the hat case captures a
// local attachment.
struct PoseCase {
  const char* name;
  std::function<void(SkeletonAnimation&)> pose;
  std::vector<Probe> probes;
};

TEST_F(SkeletonAnimationTest, AttachmentsAreDrawnOnTheirBonesAboutTheirPivots) {
  Attachment hat;  // white left half, black right half; stands on its bottom centre
  hat.picture = "skeletons/hat.svg";
  hat.width = 1;
  hat.height = 0.5f;
  hat.pivot = {0.5f, 0};
  hat.x = 0.5f;
  hat.y = 0.5f;
  hat.rotation = 90;
  float c20 = std::cos(20 * kDeg2Rad), s20 = std::sin(20 * kDeg2Rad);
  // Maps a point in the body bone's space to the world for Walk at 0.5 s: a turn by 20 degrees,
  // then the body's place at (0, 1.25). The head probe (1.5, 0.25) lands at about (1.32, 2.00).
  auto onBody = [&](float x, float y) { return Vec2{c20 * x - s20 * y, 1.25f + s20 * x + c20 * y}; };
  const PoseCase cases[] = {
      {"setup",
       [](SkeletonAnimation&) {},
       {{{-0.5f, 1}, kRed},
        {{0.5f, 1}, kBlue},
        {{1.5f, 1.25f}, kGreen},
        {{1.5f, 0.75f}, kYellow},
        {{2.3f, 1}, kGrey},
        {{0, 0.4f}, kGrey}}},
      // The head turns about its left edge's middle, the head bone at (1, 1): its top now faces left.
      {"head turned",
       [](SkeletonAnimation& p) { p.skeleton()->FindBone("head")->rotation = 90; },
       {{{0.75f, 1.75f}, kGreen}, {{1.25f, 1.75f}, kYellow}, {{1.75f, 1.25f}, kGrey}}},
      {"head stretched",
       [](SkeletonAnimation& p) { p.skeleton()->FindBone("head")->scaleX = 2; },
       {{{2.5f, 1.25f}, kGreen}, {{2.5f, 0.75f}, kYellow}, {{1.5f, 1.25f}, kGreen}}},
      {"mirrored",
       [](SkeletonAnimation& p) { p.skeleton()->SetFlipX(true); },
       {{{0.5f, 1}, kRed}, {{-0.5f, 1}, kBlue}, {{-1.5f, 1.25f}, kGreen}, {{1.5f, 1.25f}, kGrey}}},
      {"tinted",
       [](SkeletonAnimation& p) {
         // The tint belongs to one slot, so the head probe must still be pure green.
         p.skeleton()->FindSlot("body")->color = {0.5f, 0.5f, 0.5f, 1};
       },
       {{{-0.5f, 1}, kDarkRed}, {{1.5f, 1.25f}, kGreen}}},
      {"object scaled",
       [](SkeletonAnimation& p) {
         // The object's own scale applies on top of the skeleton: the blue point at (0.5, 1) moves
         // to (1, 2).
         p.transform().SetLocalScale({2, 2, 1});
       },
       {{{-1, 2}, kRed}, {{1, 2}, kBlue}, {{3, 2.5f}, kGreen}}},
      {"cat skin",
       [](SkeletonAnimation& p) { p.skeleton()->SetSkin("cat"); },
       {{{1.5f, 1.25f}, kOrange}, {{1.5f, 0.75f}, kPurple}, {{-0.5f, 1}, kRed}}},
      // A run-time hat turned 90 degrees about its bottom centre at (1.5, 1.5): x 1..1.5, y 1..2.
      {"hat",
       [&](SkeletonAnimation& p) {
         // The order matters: skin() is null until a skin is set, and SetAttachment can find "hat"
         // only once the skin holds it.
         p.skeleton()->SetSkin("cat");
         p.skeleton()->skin()->AddAttachment(p.skeleton()->FindSlotIndex("head"), "hat", hat);
         p.skeleton()->SetAttachment("head", "hat");
       },
       {{{1.1f, 1.2f}, kWhite}, {{1.1f, 1.8f}, kBlack}, {{1.75f, 1.25f}, kGrey}}},
      // Walk at 0.5 s: the body up by 0.25 and turned 20 degrees, the head riding along.
      {"walking",
       [](SkeletonAnimation& p) {
         p.state()->SetAnimation(0, "Walk", true);
         // Advance moves the animation by hand, so the pose is at exactly 0.5 s when it is drawn.
         p.Advance(0.5f);
       },
       {{onBody(-0.5f, 0), kRed},
        {onBody(0.5f, 0.2f), kBlue},
        {onBody(1.5f, 0.25f), kGreen},
        {onBody(1.5f, -0.25f), kYellow}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new pet for each case keeps the scales, tints and skins of one case out of the next.
    SkeletonAnimation* pet = Boot();
    ASSERT_TRUE(pet->valid());
    c.pose(*pet);
    Render();
    for (const auto& p : c.probes)
      EXPECT_TRUE(IsNear(AtWorld(p.world.x, p.world.y), p.colour)) << "at " << p.world.x << ", " << p.world.y;
  }
  // Kept for a look: the walk pose with the cat skin and the hat on a turned head.
  SkeletonAnimation* pet = Boot();
  pet->skeleton()->SetSkin("cat");
  pet->state()->SetAnimation(0, "Walk", true);
  pet->state()->SetAnimation(1, "Nod", false);
  pet->Advance(0.25f);
  ASSERT_TRUE(Backend::SavePng(::testing::TempDir() + "skeleton_pose.png"));
}

TEST_F(SkeletonAnimationTest, AdvancesByFrameTimeAndItsTimeScale) {
  SkeletonAnimation* pet = Boot();
  pet->timeScale = 2;
  TrackEntryPtr walk = pet->state()->SetAnimation(0, "Walk", true);
  // The engine's frame drives the component here, not a direct Advance. The step of 0.125 s times
  // the scale of 2 gives 0.25 s of Walk, halfway up to 20 degrees.
  Engine::Step(0.125f);
  EXPECT_NEAR(walk->trackTime(), 0.25f, 1e-4f);
  EXPECT_NEAR(pet->skeleton()->FindBone("body")->rotation, 10, 1e-3f);
}

TEST_F(SkeletonAnimationTest, InitialisesFromConfigurationOrAGivenSkeleton) {
  SkeletonAnimation* pet = nullptr;
  HeadlessRender::Boot([&](Scene&) {
    pet = GameObject::Create("pet")->AddComponent<SkeletonAnimation>();
    pet->skeletonData = "skeletons/pet.json";
    pet->initialSkin = "cat";
    pet->initialAnimation = "Walk";
  });
  ASSERT_TRUE(pet->valid());
  EXPECT_EQ(pet->skeleton()->skin()->name(), "cat");
  ASSERT_NE(pet->state()->GetCurrent(0), nullptr);
  // The configured animation starts on track 0 and loops without being asked to.
  EXPECT_TRUE(pet->state()->GetCurrent(0)->loop);
  Skeleton* first = pet->skeleton();
  pet->Initialize(false);  // already done: kept
  EXPECT_EQ(pet->skeleton(), first);

  // A skeleton made ahead (a pool of instances) is taken as it is.
  auto pooled = std::make_shared<Skeleton>(SkeletonLoader::Load("skeletons/pet.json"));
  pooled->SetSkin("cat");
  pet->Initialize(pooled);
  EXPECT_EQ(pet->skeleton(), pooled.get());
  // Taking a given skeleton starts with empty tracks: initialAnimation still says "Walk", but it
  // is not played.
  EXPECT_EQ(pet->state()->GetCurrent(0), nullptr);
  EXPECT_NE(pet->state()->SetAnimation(0, "Nod", false), nullptr);

  pet->skeletonData = "skeletons/none.json";
  // Passing true rebuilds even though a skeleton is already there, and reads the changed
  // skeletonData. A file that can't be loaded yields the fallback skeleton instead of null, so
  // skeleton() can still be dereferenced.
  pet->Initialize(true);
  EXPECT_TRUE(pet->skeleton()->data().fallback);
}

}  // namespace
}  // namespace eng
