// Decoration mode with the game's own templates: each copy looks like its object at rest, a press
// anywhere on a copy's glowing oval lifts it, and a toy moved while an animal rides it sends the
// rider back to the floor beside the toy where it now stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/shape_renderer.h"
#include "src/app/game_driver.h"
#include "src/core/world/spawn_data.h"
#include "src/core/world/world.h"
#include "src/shop/decorate_object.h"
#include "src/toys/toy_base.h"
#include "src/toys/toy_type.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

class DecorationCopiesTest : public test::ToyTestRoom {
 protected:
  // Bought and placed as a purchase places it; the placing mode is left again.
  eng::GameObject* Buy(SpawnType type, const std::string& templateName, ToyType toy = ToyType::Plane, int bed = 0) {
    SpawnData d;
    d.spawnType = type;
    d.templateName = templateName;
    d.toyType = toy;
    d.bedType = bed;
    eng::GameObject* o = world->SpawnObject(d);
    EXPECT_NE(o, nullptr) << templateName;
    if (world->decorateMode) world->DecorateMode();
    game.Frames(1);
    return o;
  }
  eng::GameObject* CopyOf(const eng::GameObject* real) const {
    for (const auto& c : world->decorateParent->children())
      if (auto* d = c->GetComponent<DecorateObject>(); d && d->originalTransform.Get() == real && !c->isDestroyed())
        return c.get();
    return nullptr;
  }
};

// Shown when it and every parent up to (not including) `root` are active.
bool ShownUnder(const eng::GameObject& o, const eng::GameObject& root) {
  for (const eng::GameObject* p = &o; p && p != &root; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

// Every drawn part of `copy` that also exists on `real` (by the names on the way down) is shown
// exactly when it is shown on `real`; the differing parts' paths go to `out`.
void CompareShown(const eng::GameObject& copyRoot, const eng::GameObject& copy, const eng::GameObject& realRoot,
                  const eng::GameObject& real, const std::string& path, std::vector<std::string>& out) {
  if (copy.GetComponent<eng::WorldRenderer>() && ShownUnder(copy, copyRoot) != ShownUnder(real, realRoot))
    out.push_back(path + (ShownUnder(copy, copyRoot) ? " shown" : " hidden"));
  for (const auto& c : copy.children()) {
    if (c->isDestroyed()) continue;
    for (const auto& r : real.children())
      if (r->name == c->name && !r->isDestroyed()) {
        CompareShown(copyRoot, *c, realRoot, *r, path + "/" + c->name, out);
        break;
      }
  }
}

TEST_F(DecorationCopiesTest, EveryCopyShowsWhatItsObjectShowsAtRestAndNothingMore) {
  std::vector<eng::GameObject*> owned;
  for (int t = 0; t < kToyTypeCount; ++t) {
    const auto type = static_cast<ToyType>(t);
    if (type == ToyType::ClothesRack) continue;  // the room's own, never bought
    owned.push_back(Buy(SpawnType::Toy, world->templatesToys[static_cast<size_t>(t)], type));
  }
  owned.push_back(Buy(SpawnType::MatchingMachine, world->templateMatchingMachine));
  owned.push_back(Buy(SpawnType::Bed, world->templatesBeds[3], ToyType::Plane, 3));
  game.Seconds(1);  // every object has started and settled at rest
  world->DecorateMode();
  game.Frames(2);
  for (eng::GameObject* real : owned) {
    ASSERT_NE(real, nullptr);
    eng::GameObject* copy = CopyOf(real);
    ASSERT_NE(copy, nullptr) << real->name;
    std::vector<std::string> differ;
    CompareShown(*copy, *copy, *real, *real, real->name, differ);
    EXPECT_TRUE(differ.empty()) << ::testing::PrintToString(differ);
  }
}

TEST_F(DecorationCopiesTest, APressAnywhereOnACopysGlowingOvalLiftsIt) {
  eng::GameObject* bed = Buy(SpawnType::Bed, world->templatesBeds[0], ToyType::Plane, 0);
  eng::GameObject* horse =
      Buy(SpawnType::Toy, world->templatesToys[static_cast<size_t>(ToyType::RockingHorse)], ToyType::RockingHorse);
  eng::GameObject* xylophone =
      Buy(SpawnType::Toy, world->templatesToys[static_cast<size_t>(ToyType::Xylophone)], ToyType::Xylophone);
  ASSERT_TRUE(bed && horse && xylophone);
  // Far apart, so no oval reaches another copy.
  bed->transform().SetPosition({camX - 5, world->GetYFromZ(1), 1});
  horse->transform().SetPosition({camX, world->GetYFromZ(1), 1});
  xylophone->transform().SetPosition({camX + 5, world->GetYFromZ(1), 1});
  game.Frames(2);
  world->DecorateMode();
  game.Frames(2);
  // Points on the oval, in units of its half sizes: the middle, the ends and its front edge.
  const eng::Vec2 onOval[] = {{0, 0}, {-0.8f, 0}, {0.8f, 0}, {0, -0.7f}};
  for (eng::GameObject* real : {bed, horse, xylophone}) {
    eng::GameObject* copy = CopyOf(real);
    ASSERT_NE(copy, nullptr);
    const eng::ShapeRenderer* glow = copy->GetComponent<DecorateObject>()->highlight.Get();
    ASSERT_NE(glow, nullptr);
    float way = 1;  // each press carries the copy one unit, to the right and back in turn
    for (const eng::Vec2 f : onOval) {
      way = -way;
      SCOPED_TRACE(real->name + " at " + std::to_string(f.x) + "," + std::to_string(f.y));
      const eng::Vec3 c = glow->transform().position();
      const float s = glow->transform().lossyScale().x;
      const eng::Vec3 at = c + eng::Vec3{f.x * glow->size.x / 2 * s, f.y * glow->size.y / 2 * s, 0};
      const float camBefore = world->gameCamera->transform().position().x;
      const float xBefore = copy->transform().position().x;
      const eng::Vec2 from = Screen(at);
      GameDriver::Down(0, from);
      game.Frames(1);
      GameDriver::Move(0, from + eng::Vec2{108 * way, 0});
      game.Frames(3);
      EXPECT_TRUE(copy->GetComponent<DecorateObject>()->dragging) << "lifted";
      GameDriver::Up(0);
      game.Frames(2);
      EXPECT_NEAR(copy->transform().position().x, xBefore + way, 0.1f) << "carried along";
      EXPECT_FLOAT_EQ(world->gameCamera->transform().position().x, camBefore) << "the room did not scroll";
    }
  }
}

TEST_F(DecorationCopiesTest, AToyMovedWhileRiddenSendsItsRiderBackBesideWhereItNowStands) {
  eng::GameObject* real =
      Buy(SpawnType::Toy, world->templatesToys[static_cast<size_t>(ToyType::RockingHorse)], ToyType::RockingHorse);
  ASSERT_NE(real, nullptr);
  real->transform().SetPosition({camX - 3, world->GetYFromZ(1), 1});
  ToyBase* toy = real->GetComponentInChildren<ToyBase>();
  ASSERT_NE(toy, nullptr);
  AnimalBehaviour* cat = Adult(AnimalTypes::cat, camX - 5.5f, 1);
  game.Frames(2);
  ASSERT_TRUE(Ride(toy, cat));
  const eng::Vec3 before = real->transform().position();

  world->DecorateMode();
  game.Frames(1);
  eng::GameObject* copy = CopyOf(real);
  ASSERT_NE(copy, nullptr);
  const eng::Vec2 from = Screen(copy->transform().position() + eng::Vec3{0, 0.8f, 0});
  GameDriver::Down(0, from);
  game.Frames(1);
  GameDriver::Move(0, from + eng::Vec2{540, 0});  // five units right
  game.Frames(3);
  GameDriver::Up(0);
  game.Frames(2);
  world->DecorateMode();
  game.Frames(1);
  const eng::Vec3 now = real->transform().position();
  ASSERT_NEAR(now.x - before.x, 5, 0.1f) << "the toy was moved";

  ASSERT_TRUE(RunUntilToyState(toy, ToyState::Removing, 8));
  float farthest = 0;
  ASSERT_TRUE(game.RunUntil([&] {
    farthest = std::max(farthest, std::fabs(cat->transform().position().x - now.x));
    return toy->state != ToyState::Removing;
  }, 5));
  EXPECT_LT(farthest, 3.5f) << "the way out leaps from the toy to the floor beside it, not to its old place";
  EXPECT_LT(std::fabs(cat->transform().position().x - now.x), 3.5f);
}

}  // namespace
}  // namespace Pelkin
