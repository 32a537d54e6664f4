// What a finger can reach of the room's animals: the touch area of every adult, egg and newborn,
// of every kind, covers what is drawn of it (rendered headless, pixel by pixel).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/backend.h"
#include "engine/render/camera.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/mind_bubble.h"
#include "src/care/timer.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/input/touchable.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

class AnimalTouchAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LaunchIntoRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
    for (const auto& b : world->babyAnimals) b->gameObject().SetActive(false);  // the room's first egg
    cx = world->gameCamera->transform().position().x;
  }

  static std::vector<uint8_t> Frame() {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(eng::Backend::ReadPixels(px, w, h));
    EXPECT_EQ(w, 1920);
    return px;
  }

  // Renders the room without and with `obj` and asks the 2D physics, at every drawn pixel (every
  // second one each way), whether `touch` is under it. Empty when everything drawn is covered;
  // otherwise what is missed, as offsets from the object's position.
  std::string Uncovered(eng::GameObject& obj, const eng::Collider2D* touch) {
    obj.SetActive(false);
    const std::vector<uint8_t> without = Frame();
    obj.SetActive(true);
    const std::vector<uint8_t> with = Frame();
    const eng::Camera& cam = *world->gameCamera.Get();
    const eng::Vec3 at = obj.transform().position();
    int drawn = 0, missed = 0;
    float minX = 99, maxX = -99, minY = 99, maxY = -99;
    for (int y = 0; y < 1080; y += 2)
      for (int x = 0; x < 1920; x += 2) {
        const size_t i = (static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)) * 4;
        bool differs = false;
        for (size_t k = 0; k < 3; ++k) differs = differs || std::abs(with[i + k] - without[i + k]) > 24;
        if (!differs) continue;
        ++drawn;
        const eng::Vec3 p = cam.ScreenToWorld({static_cast<float>(x), static_cast<float>(y)}, 0);
        const auto hits = eng::Physics2D::OverlapPointAll({p.x, p.y});
        if (std::find(hits.begin(), hits.end(), touch) != hits.end()) continue;
        ++missed;
        minX = std::min(minX, p.x - at.x);
        maxX = std::max(maxX, p.x - at.x);
        minY = std::min(minY, p.y - at.y);
        maxY = std::max(maxY, p.y - at.y);
      }
    if (drawn < 200) return "nothing drawn";
    // Anti-aliased rims aside, nothing drawn lies outside the touch area.
    if (missed * 100 <= drawn) return "";
    std::ostringstream s;
    s << missed << " of " << drawn << " drawn pixels miss it, x " << minX << ".." << maxX << ", y " << minY << ".."
      << maxY;
    return s.str();
  }

  test::GameHarness game;
  World* world = nullptr;
  float cx = 0;
};

TEST_F(AnimalTouchAreaTest, EveryAdultEggAndNewbornCanBeTouchedWhereverItIsDrawn) {
  for (int k = 1; k < kAnimalTypeCount; ++k) {
    const auto kind = static_cast<AnimalTypes>(k);
    const std::string name(AnimalTypeName(kind));
    AnimalBehaviour* adult = test::AddGrownAnimal(kind, cx, 1.5f);
    ASSERT_NE(adult, nullptr);
    adult->waitTime = 100;
    game.Seconds(0.5);
    adult->mindBubble->gameObject().SetActive(false);
    EXPECT_EQ(Uncovered(adult->gameObject(), adult->touchableCollider.Get()), "") << "adult " << name;
    eng::GameObject::Destroy(&adult->gameObject());
    game.Frames(1);

    for (const AnimalLifeTypes stage : {AnimalLifeTypes::Egg, AnimalLifeTypes::Newborn}) {
      AnimalData data;
      data.Init(kind, stage);
      data.id = world->animalId++;
      SavedData::SetInt(name, static_cast<int>(stage));  // already in the room: no arrival effect
      SavedData::SetString("babyType" + std::to_string(data.id), AnimalLifeTypeName(stage));
      eng::GameObject* o = eng::Templates::Create(world->templateAnimalBaby, {cx, world->GetYFromZ(1.5f), 1.5f},
                                                  world->gameParent.Get());
      ASSERT_NE(o, nullptr);
      auto* baby = o->GetComponent<AnimalBabyBehaviour>();
      baby->SetRecord(data);
      game.Seconds(1);
      // Hatching brings an interstitial up; it would cover the room.
      if (game.Find("PartnerInterstitial/Close")) game.Tap("PartnerInterstitial/Close");
      if (Timer* t = baby->timer.Get()) t->gameObject().SetActive(false);
      if (MindBubble* b = baby->mindBubble.Get()) b->gameObject().SetActive(false);
      const Touchable* touchable = o->GetComponent<Touchable>();
      ASSERT_NE(touchable, nullptr);
      EXPECT_EQ(Uncovered(*o, touchable->myCollider.Get()), "") << AnimalLifeTypeName(stage) << " " << name;
      eng::GameObject::Destroy(o);
      game.Frames(1);
    }
  }
}

}  // namespace
}  // namespace Pelkin
