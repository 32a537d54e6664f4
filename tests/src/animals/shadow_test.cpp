// A shadow on the floor under the object it follows, on the real room.
#include "src/animals/shadow.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/world/scale_by_z.h"
#include "src/core/world/world.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

// Puts a walker with a child shadow into the launched room, then moves, hides and destroys the
// walker and checks where the shadow is and whether it is drawn. SetUp runs one frame because the
// shadow settles then: it takes its parent as target and moves under the game parent, and both
// tests start from that state. After that, each check changes the target, runs frames and only
// then reads the shadow.
class ShadowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Launch();
    game.RunToMenu();
    game.EnterRoom();
    world = World::instance;
    // Stops SetUp before the null world is used for the parent and the floor height.
    ASSERT_NE(world, nullptr);
    target = eng::GameObject::Create("Walker", world->gameParent.Get());
    target->transform().SetPosition({2, world->GetYFromZ(1.5f), 1.5f});
    eng::GameObject* s = eng::GameObject::Create("WalkerShadow", target);
    auto* sr = s->AddComponent<eng::SpriteRenderer>();
    sr->sprite = "art/animals/shadow.svg";
    sr->size = {1.6f, 0.45f};
    shadow = s->AddComponent<Shadow>();
    shadow->offset = 0.02f;
    game.Frames(1);
  }
  eng::Vec3 ShadowPos() const { return shadow->transform().position(); }
  bool Visible() const { return shadow->sprite && shadow->sprite->enabled(); }

  test::GameHarness game;
  World* world = nullptr;
  eng::GameObject* target = nullptr;
  Shadow* shadow = nullptr;
};

TEST_F(ShadowTest, ItLiesOnTheFloorUnderItsTargetAndShrinksAsTheTargetRises) {
  EXPECT_EQ(shadow->target.Get(), target) << "the parent by default";
  EXPECT_TRUE(shadow->spriteExists);
  EXPECT_EQ(shadow->transform().parent(), &world->gameParent->transform()) << "moved under the game parent";

  struct Case {
    eng::Vec3 at;   // target position; y given above the floor
    float scale;    // expected scale before depth
  };
  const Case cases[] = {
      {{2, 0, 1.5f}, 1},         // standing
      {{-3, 0, 0.5f}, 1},        // walked elsewhere
      {{-3, 2, 0.5f}, 0.5f},     // held two units up: half size
      {{-3, 10, 0.5f}, 0.4f},    // thrown high: never below minScale
  };
  for (const Case& c : cases) {
    // The floor height depends on z, so it is worked out again for each case and the case's y is
    // added on top.
    const float floor = world->GetYFromZ(c.at.z);
    target->transform().SetPosition({c.at.x, floor + c.at.y, c.at.z});
    game.Frames(1);
    eng::Vec3 p = ShadowPos();
    EXPECT_NEAR(p.x, c.at.x, 1e-4);
    EXPECT_NEAR(p.y, floor + 0.02f, 1e-4) << "on the floor at the target's depth";
    EXPECT_NEAR(p.z, c.at.z + 0.01f, 1e-4) << "just behind the target";
    // Two factors multiply: the held case expects 0.5 times the depth scale at z 0.5, the thrown
    // one 0.4 times the same depth scale.
    const float s = c.scale * ScaleByZ::ScaleAtZ(c.at.z);
    EXPECT_NEAR(shadow->transform().localScale().x, s, 1e-4);
    EXPECT_NEAR(shadow->transform().localScale().y, s, 1e-4);
    EXPECT_TRUE(Visible());
  }
}

TEST_F(ShadowTest, ItHidesWithItsTargetAndFollowsAgainWhenTheTargetReturns) {
  target->SetActive(false);
  game.Frames(1);
  EXPECT_FALSE(Visible());
  // The move happens while the target is inactive, so x 5 and z 3 + 0.01 one frame after its
  // return show that the shadow takes the new place at once.
  target->transform().SetPosition({5, world->GetYFromZ(3), 3});
  target->SetActive(true);
  game.Frames(1);
  EXPECT_TRUE(Visible());
  EXPECT_NEAR(ShadowPos().x, 5, 1e-4);
  EXPECT_NEAR(ShadowPos().z, 3.01f, 1e-4);

  // The shadow now hangs under the game parent and not under the target, so its pointer can still
  // be read after the target is gone.
  eng::GameObject::Destroy(target);
  game.Frames(2);
  EXPECT_FALSE(shadow->target);
  EXPECT_FALSE(Visible()) << "no target: nothing drawn";
}

}  // namespace
}  // namespace Pelkin
