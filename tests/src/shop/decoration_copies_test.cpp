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

}  // namespace
}  // namespace Pelkin
