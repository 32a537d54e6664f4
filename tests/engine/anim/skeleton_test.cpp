/*
 * Poses skeletons made from the fixture by hand, without an animation state, and checks the world
 * transforms, skins, slots and attachment corners that result. Bone fields are local values: the
 * world position and rotation follow only when UpdateWorldTransform runs, so the tests call it
 * between writing a pose and reading it. Skeletons share the constant data they are made from but
 * hold their own pose and skin, and several tests check that a change to one does not reach the
 * data or another skeleton.
 */
#include "engine/anim/skeleton.h"

#include "tests/engine/anim/pet_fixture.h"

namespace eng {
namespace {

using SkeletonTest = test::PetFixture;

constexpr float kEps = 1e-4f;

// One pose of the body and head bones with the world result expected for the head. The tip shows
// direction and scale, which the bone's position alone would not.
struct ChainCase {
  float bodyRotation, bodyScaleX, headRotation;
  bool flip;
  Vec2 head, headTip;  // world position of the head bone and of its point (1, 0)
  float headWorldRotation;
};

TEST_F(SkeletonTest, WorldTransformsFollowTheParentChain) {
  // In the fourth case the head's offset (1, 0) is turned by the body's 30 degrees and added to
  // (0, 1), giving (0.866, 1.5). The rotations add up to 90, so the tip lies straight above it.
  const ChainCase cases[] = {
      {0, 1, 0, false, {1, 1}, {2, 1}, 0},    {90, 1, 0, false, {0, 2}, {0, 3}, 90},
      {90, 2, 0, false, {0, 3}, {0, 5}, 90},  // the body's scale stretches the head's offset and size
      {90, 1, -90, false, {0, 2}, {1, 2}, 0}, {30, 1, 60, false, {0.8660254f, 1.5f}, {0.8660254f, 2.5f}, 90},
      {0, 1, 0, true, {-1, 1}, {-2, 1}, 180},  // mirrored by the skeleton's negative scaleX
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "body " << c.bodyRotation << " x" << c.bodyScaleX << ", head " << c.headRotation
                                    << (c.flip ? ", flipped" : ""));
    // A new skeleton for each case, as rotations and scales set by hand would otherwise stay for
    // the next one.
    Skeleton s(data);
    s.SetFlipX(c.flip);
    EXPECT_EQ(s.flipX(), c.flip);
    s.FindBone("body")->rotation = c.bodyRotation;
    s.FindBone("body")->scaleX = c.bodyScaleX;
    s.FindBone("head")->rotation = c.headRotation;
    s.UpdateWorldTransform();
    const Bone& head = *s.FindBone("head");
    EXPECT_NEAR(head.worldX, c.head.x, kEps);
    EXPECT_NEAR(head.worldY, c.head.y, kEps);
    Vec2 tip = head.LocalToWorld({1, 0});
    EXPECT_NEAR(tip.x, c.headTip.x, kEps);
    EXPECT_NEAR(tip.y, c.headTip.y, kEps);
    // A half turn can read as 180 or -180, so only the sizes of the angles are compared.
    EXPECT_NEAR(std::fabs(head.WorldRotation()), std::fabs(c.headWorldRotation), 1e-3f);
  }
}

TEST_F(SkeletonTest, SkeletonPositionMovesTheRoots) {
  Skeleton s(data);
  s.x = 3;
  s.y = -1;
  s.UpdateWorldTransform();
  // The head's setup place (1, 1) moved by (3, -1) is (4, 0).
  EXPECT_NEAR(s.FindBone("head")->worldX, 4, kEps);
  EXPECT_NEAR(s.FindBone("head")->worldY, 0, kEps);
}

TEST_F(SkeletonTest, SkinsFallBackToTheDefaultSkin) {
  Skeleton s(data);
  Slot* head = s.FindSlot("head");
  Slot* body = s.FindSlot("body");
  ASSERT_NE(head, nullptr);
  // No skin is chosen at first, so skin() is null and the slots take their attachments from the
  // default skin.
  EXPECT_EQ(s.skin(), nullptr);
  EXPECT_EQ(head->attachment->picture, "skeletons/head.svg");

  EXPECT_TRUE(s.SetSkin("cat"));
  ASSERT_NE(s.skin(), nullptr);
  EXPECT_EQ(s.skin()->name(), "cat");
  // The slot keeps its attachment name and looks it up again in the new skin, so no SetAttachment
  // call is needed.
  EXPECT_EQ(head->attachment->picture, "skeletons/head_cat.svg");
  EXPECT_EQ(body->attachment->picture, "skeletons/body.svg");  // cat has no body: the default's
  // Reading a named skin does not fall back.
  EXPECT_EQ(s.GetAttachment("cat", "body", "body"), nullptr);
  EXPECT_NE(s.GetAttachment("default", "body", "body"), nullptr);
  EXPECT_EQ(s.GetAttachment("cat", "head", "head")->picture, "skeletons/head_cat.svg");

  Log::ClearHistory();
  // An unknown skin is refused and the current one stays. Asking again fails in the same way but
  // adds no second log line.
  EXPECT_FALSE(s.SetSkin("zebra"));
  EXPECT_FALSE(s.SetSkin("zebra"));
  EXPECT_EQ(Log::Count("Skeleton 'skeletons/pet.json' has no skin 'zebra'"), 1u);
  EXPECT_EQ(s.skin()->name(), "cat");

  // The default skin can be chosen by name like the others, which takes the cat's head off again.
  EXPECT_TRUE(s.SetSkin("default"));
  EXPECT_EQ(head->attachment->picture, "skeletons/head.svg");
}

TEST_F(SkeletonTest, SlotsShowNamedAttachmentsAndResetToTheSetupPose) {
  Skeleton s(data);
  EXPECT_TRUE(s.SetAttachment("head", "head_alt"));
  EXPECT_EQ(s.FindSlot("head")->attachment->picture, "skeletons/head_alt.svg");
  EXPECT_TRUE(s.SetAttachment("head", ""));
  EXPECT_EQ(s.FindSlot("head")->attachment, nullptr);

  Log::ClearHistory();
  EXPECT_FALSE(s.SetAttachment("tail", "head"));
  EXPECT_FALSE(s.SetAttachment("head", "crack9"));
  // The repeated request must fail again without being logged again.
  EXPECT_FALSE(s.SetAttachment("head", "crack9"));
  EXPECT_EQ(Log::Count("Skeleton 'skeletons/pet.json' has no slot 'tail'"), 1u);
  EXPECT_EQ(Log::Count("Skeleton 'skeletons/pet.json' has no attachment 'crack9' for slot 'head'"), 1u);
  EXPECT_EQ(s.FindSlot("head")->attachment, nullptr);  // unchanged

  s.FindSlot("head")->color = Color::Black();
  s.FindBone("head")->rotation = 45;
  // Restores the attachment and colour of the slots but leaves the bones, so a pose survives a
  // reset of the looks.
  s.SetSlotsToSetupPose();
  EXPECT_EQ(s.FindSlot("head")->attachmentName, "head");
  EXPECT_EQ(s.FindSlot("head")->color, Color::White());
  EXPECT_FLOAT_EQ(s.FindBone("head")->rotation, 45);  // slots only
  s.SetToSetupPose();
  EXPECT_FLOAT_EQ(s.FindBone("head")->rotation, 0);
}

TEST_F(SkeletonTest, AttachmentsAddedAtRunTimeChangeOnlyThatSkeleton) {
  Skeleton wearer(data), other(data);
  ASSERT_TRUE(wearer.SetSkin("cat"));
  ASSERT_TRUE(other.SetSkin("cat"));
  // Slot indices come from the shared data, so this one also serves for the other skeleton and for
  // the data's own skins.
  int headSlot = wearer.FindSlotIndex("head");
  Attachment hat;
  hat.picture = "skeletons/hat.svg";
  hat.width = 1;
  hat.height = 0.5f;
  ASSERT_TRUE(wearer.skin()->AddAttachment(headSlot, "hat", hat));
  EXPECT_TRUE(wearer.SetAttachment("head", "hat"));
  EXPECT_EQ(wearer.FindSlot("head")->attachment->picture, "skeletons/hat.svg");
  // Both skeletons wear "cat", yet the hat went into the wearer's own copy of it: neither the
  // other skeleton nor the shared data can find it.
  EXPECT_FALSE(other.SetAttachment("head", "hat"));
  EXPECT_EQ(data->FindSkin("cat")->GetAttachment(headSlot, "hat"), nullptr);

  // Replacing the attachment a slot shows takes effect with the next world update.
  hat.picture = "skeletons/head_alt.svg";
  wearer.skin()->AddAttachment(headSlot, "hat", hat);
  wearer.UpdateWorldTransform();
  EXPECT_EQ(wearer.FindSlot("head")->attachment->picture, "skeletons/head_alt.svg");
  // Adding the skin's own name for a slot shadows the default skin's.
  wearer.skin()->AddAttachment(wearer.FindSlotIndex("body"), "body", hat);
  // The slot already shows "body" from the default skin. The update looks the name up again and
  // now finds the skin's own entry first.
  wearer.UpdateWorldTransform();
  EXPECT_EQ(wearer.FindSlot("body")->attachment->picture, "skeletons/head_alt.svg");

  // A skin built at run time (a mixed preview) can be shown by another skeleton.
  other.SetSkin(*wearer.skin());
  // The same request failed before; it succeeds now because the skin passed in carries the hat.
  EXPECT_TRUE(other.SetAttachment("head", "hat"));
}

TEST(AttachmentCorners, TurnAndScaleAboutThePivot) {
  Attachment a;
  a.width = 2;
  a.height = 1;
  a.pivot = {0, 0};
  a.x = 1;
  a.y = 1;
  // The pivot (0, 0) is the bottom left corner and is placed at (1, 1), so a 2 x 1 picture reaches
  // from there to (3, 2).
  auto c = a.Corners();  // top left, top right, bottom right, bottom left
  EXPECT_EQ(c[0], Vec2(1, 2));
  EXPECT_EQ(c[2], Vec2(3, 1));
  a.rotation = 90;
  a.scaleX = 2;
  // The corners are computed at the call, so they must be fetched again after a change. Scaling
  // comes before turning: the width grows to 4 and then points up, from (1, 1) to (1, 5). The
  // other order would leave it 2 long.
  c = a.Corners();
  EXPECT_NEAR(c[3].x, 1, kEps);  // the pivot corner stays put
  EXPECT_NEAR(c[3].y, 1, kEps);
  EXPECT_NEAR(c[2].x, 1, kEps);  // the bottom edge, 4 long, now points up
  EXPECT_NEAR(c[2].y, 5, kEps);
  EXPECT_NEAR(c[0].x, 0, kEps);
  EXPECT_NEAR(c[0].y, 1, kEps);
}

}  // namespace
}  // namespace eng
