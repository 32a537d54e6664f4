// Decoration mode on the real room (a bed, a toy and a machine moved and stored), the paintings
// made from PNG files in the data folder, the wall decorations' fit and the toys that gift boxes
// reveal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/png_file.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/app/game_driver.h"
#include "src/care/timer.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/giftbox.h"
#include "src/core/world/scale_by_z.h"
#include "src/core/world/spawn_data.h"
#include "src/core/world/world.h"
#include "src/input/touchable.h"
#include "src/machine/machine.h"
#include "src/shop/decorate_object.h"
#include "src/shop/decoration.h"
#include "src/shop/items_display.h"
#include "src/shop/painting.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

// A toy without a touch area of its own, and a machine with one and a countdown, standing in for
// whatever the toy and machine templates of the game are.
void RegisterStandIns() {
  if (eng::Templates::Exists("DecorTestToy")) return;
  eng::Templates::Register("DecorTestToy", [](eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create("DecorTestToy", parent);
    eng::GameObject* visuals = eng::GameObject::Create("Visuals", root);
    visuals->AddComponent<ScaleByZ>();
    auto* sr = visuals->AddComponent<eng::SpriteRenderer>();
    sr->sprite = "art/shelf/car.svg";
    sr->size = {1.5f, 0};
    return root;
  });
  eng::Templates::Register("DecorTestMachine", [](eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create("DecorTestMachine", parent);
    root->AddComponent<Machine>();
    eng::GameObject* visuals = eng::GameObject::Create("Visuals", root);
    visuals->AddComponent<ScaleByZ>();
    auto* box = visuals->AddComponent<eng::BoxCollider2D>();
    box->SetSize({2, 2});
    box->SetOffset({0, 1});
    auto* t = visuals->AddComponent<Touchable>();
    t->type = TouchableTypes::MatchingMachine;
    t->myCollider = box;
    eng::Templates::Create("Timer", {0, 2, 0}, root);
    return root;
  });
}

class DecorationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStandIns();
    game.LaunchIntoRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
    world->templatesToys[static_cast<size_t>(ToyType::Plane)] = "DecorTestToy";
    world->templateMatchingMachine = "DecorTestMachine";
    for (const auto& b : world->babyAnimals) b->transform().SetPosition({-9, 0, 1});  // the first egg, aside
  }
  eng::Vec2 Screen(eng::Vec3 p) const { return world->gameCamera->WorldToScreen(p); }
  eng::GameObject* Spawn(SpawnType type, const std::string& templ, int bed = 0) {
    SpawnData d;
    d.spawnType = type;
    d.templateName = templ;
    d.toyType = ToyType::Plane;
    d.bedType = bed;
    return world->SpawnObject(d);
  }
  // The copy of `real` under DecorateParent.
  eng::GameObject* CopyOf(const eng::GameObject* real) {
    for (const auto& c : world->decorateParent->children())
      if (auto* d = c->GetComponent<DecorateObject>(); d && d->originalTransform.Get() == real && !c->isDestroyed())
        return c.get();
    return nullptr;
  }
  void Drag(eng::GameObject* copy, eng::Vec2 by) {
    const eng::Vec2 from = Screen(copy->transform().position() + eng::Vec3{0, 0.6f, 0});
    GameDriver::Down(0, from);
    game.Frames(1);
    GameDriver::Move(0, from + by);
    game.Frames(3);
    GameDriver::Up(0);
    game.Frames(2);
  }

  GameHarness game;
  World* world = nullptr;
};

TEST_F(DecorationTest, CopiesAreDraggedInsideTheRoomAndLeavingPutsTheRealObjectsThereAndStoresThem) {
  // Each purchase enters the mode for its placing; leave it again after each.
  eng::GameObject* bed = Spawn(SpawnType::Bed, "Bed2", 2);
  ASSERT_TRUE(world->decorateMode);
  world->DecorateMode();
  eng::GameObject* toy = Spawn(SpawnType::Toy, "DecorTestToy");
  world->DecorateMode();
  world->MoveCameraTo(0);
  eng::GameObject* machine = Spawn(SpawnType::MatchingMachine, "DecorTestMachine");
  ASSERT_TRUE(bed && toy && machine && world->decorateMode);
  game.Frames(2);
  world->DecorateMode();
  game.Frames(2);
  bed->transform().SetPosition({-4, world->GetYFromZ(1), 1});
  toy->transform().SetPosition({0, world->GetYFromZ(1), 1});
  machine->transform().SetPosition({4, world->GetYFromZ(2), 2});
  game.Frames(2);
  const eng::Vec3 bedAt = bed->transform().position(), toyAt = toy->transform().position(),
                  machineAt = machine->transform().position();

  // In and out without dragging: nothing moves.
  game.Tap("DecorateButton");
  ASSERT_TRUE(world->decorateMode);
  EXPECT_FALSE(world->gameParent->activeSelf()) << "the live room hides";
  EXPECT_EQ(world->decorateParent->children().size(), 4u) << "the bed, the toy, the machine and the room's swing";
  game.Frames(1);
  for (const auto& c : world->decorateParent->children()) {
    EXPECT_NE(c->GetComponent<DecorateObject>(), nullptr);
    EXPECT_EQ(c->GetComponentInChildren<Timer>(true), nullptr) << "countdowns go";
    EXPECT_EQ(c->GetComponentInChildren<Machine>(true), nullptr) << "no behaviour on a copy";
  }
  game.Tap("DecorateButton");
  game.Frames(2);
  EXPECT_TRUE(world->gameParent->activeSelf());
  EXPECT_TRUE(world->decorateParent->children().empty());
  EXPECT_EQ(bed->transform().position(), bedAt);
  EXPECT_EQ(toy->transform().position(), toyAt);
  EXPECT_EQ(machine->transform().position(), machineAt);

  // Dragged: the bed right and back (up on screen), the toy far past the left wall, the machine
  // towards the front.
  game.Tap("DecorateButton");
  game.Frames(1);
  Drag(CopyOf(bed), {216, -108});  // 2 units right, 1 back
  Drag(CopyOf(toy), {-5000, -2000});
  Drag(CopyOf(machine), {0, 1000});
  const eng::Vec3 toyCopy = CopyOf(toy)->transform().position();
  EXPECT_FLOAT_EQ(toyCopy.x, -world->roomWidthLeft) << "stops at the wall";
  EXPECT_FLOAT_EQ(toyCopy.z, DecorateObject::kMaxZ) << "and at the back";
  EXPECT_FLOAT_EQ(CopyOf(machine)->transform().position().z, DecorateObject::kMinZ) << "and at the front";
  EXPECT_NEAR(CopyOf(toy)->transform().position().y, world->GetYFromZ(DecorateObject::kMaxZ), 1e-4f) << "on the floor";
  game.Tap("DecorateButton");
  game.Frames(1);
  EXPECT_NEAR(bed->transform().position().x, bedAt.x + 2, 0.05f);
  EXPECT_NEAR(bed->transform().position().z, bedAt.z + 1, 0.05f);
  EXPECT_FLOAT_EQ(toy->transform().position().x, -world->roomWidthLeft);
  EXPECT_FLOAT_EQ(machine->transform().position().z, DecorateObject::kMinZ);
  // Stored at once, not a second later.
  const eng::Vec3 storedBed = World::GetPosition("Bed2");
  EXPECT_NEAR(storedBed.x, bedAt.x + 2, 0.05f);
  EXPECT_NEAR(World::GetPosition("Plane").x, -world->roomWidthLeft, 0.01f);
  EXPECT_NEAR(World::GetPosition("MatchingMachine").z, DecorateObject::kMinZ, 0.01f);
  const float scaled = ScaleByZ::ScaleAtZ(bed->transform().position().z);
  EXPECT_NEAR(bed->GetComponentInChildren<ScaleByZ>()->transform().localScale().x, scaled, 1e-3f);

  // After a relaunch the objects stand where they were put.
  SavedData::SetInt("MatchingMachine", 0);  // the stand-in machine has no template after a relaunch
  game.Relaunch();
  game.RunToMenu();
  game.EnterRoom();
  ASSERT_EQ(World::instance->beds.size(), 1u);
  EXPECT_NEAR(World::instance->beds[0]->transform().position().x, storedBed.x, 0.01f);
}

void WritePicture(const std::string& dir, int index, int w, int h) {
  ASSERT_TRUE(eng::PngFile::Write(dir + "/Picture" + std::to_string(index) + ".png", eng::PixelImage(w, h, eng::Color::Hex(0x9fd6f5))));
}

TEST_F(DecorationTest, APaintingShowsItsDrawingAtItsSizeAndABadFileLeavesNoPainting) {
  const std::string dir = game.dataDir();
  WritePicture(dir, 0, 200, 100);
  { std::ofstream(dir + "/Picture1.png", std::ios::binary) << "not a png at all"; }
  WritePicture(dir, 2, 64, 64);
  {
    // Cut short: the header says 64 x 64, the pixels are missing.
    std::ifstream in(dir + "/Picture2.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(dir + "/Picture2.png", std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
  }
  WritePicture(dir, 3, 8, 8);
  {
    // The header claims a drawing 100 000 pixels wide.
    std::fstream f(dir + "/Picture3.png", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(16);
    const char wide[4] = {0, 0x01, static_cast<char>(0x86), static_cast<char>(0xa0)};
    f.write(wide, 4);
  }
  // Picture4 is missing.
  struct Case {
    int index;
    bool shown;
  };
  const Case cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    eng::GameObject* root = eng::GameObject::Create("TestPainting");
    root->transform().SetLocalPosition({15, 5, 6});
    eng::GameObject* pic = eng::GameObject::Create("Picture", root);
    auto* sr = pic->AddComponent<eng::SpriteRenderer>();
    auto* p = root->AddComponent<Painting>();
    p->pictureIndex = c.index;
    p->scale = 1;
    p->rend = sr;
    eng::Log::ClearHistory();
    p->InitPainting();
    EXPECT_EQ(p->willDestroy, !c.shown);
    EXPECT_EQ(root->isDestroyed(), !c.shown);
    if (c.shown) {
      EXPECT_EQ(pic->transform().localScale(), eng::Vec3(2, 1, 1)) << "200 x 100 at scale 1: 2 x 1 units";
      EXPECT_EQ(sr->sprite, "pixels:Picture0");
      EXPECT_GE(world->roomWidthRight, 19) << "the room takes the painting in";
    } else {
      EXPECT_TRUE(eng::Log::Contains("Painting " + std::to_string(c.index) + ": no drawing shown"));
    }
    game.Frames(1);
  }
  // The room's own paintings start with the room: only the drawing that exists hangs.
  game.Relaunch();
  game.RunToMenu();
  game.EnterRoom();
  int hanging = 0;
  for (const auto& ref : World::instance->paintings) hanging += ref && !ref->willDestroy ? 1 : 0;
  EXPECT_EQ(hanging, 1);
  EXPECT_FLOAT_EQ(World::instance->GetPaintingsMinMax().x, std::min(0.0f, game.Find("Painting0")->transform().position().x));
}

TEST_F(DecorationTest, AWallDecorationFitsFourUnitsFromTheWallButNotThreePointNine) {
  // The walls' inner edges, where the back wall shows: the side walls are drawn over its ends.
  const eng::Vec2 span = world->BackWallSpan();
  EXPECT_FLOAT_EQ(span.y, world->rightWall->transform().position().x - World::kSideWallReach);
  EXPECT_FLOAT_EQ(span.x, world->leftWall->transform().position().x + World::kSideWallReach);
  const float right = span.y, left = span.x;
  struct Case {
    float x;
    bool shown;
  };
  const Case cases[] = {{right - 4, true}, {right - 3.9f, false}, {left + 4, true}, {left + 3.9f, false}};
  for (const Case& c : cases) {
    eng::GameObject* o = eng::GameObject::Create("TestDecoration");
    o->transform().SetLocalPosition({c.x, 5, 6});
    o->AddComponent<Decoration>()->width = 4;
    game.Frames(1);
    EXPECT_EQ(o->activeSelf(), c.shown) << c.x;
    eng::GameObject::Destroy(o);
  }
  // The room's own decorations: the garland fits the smallest room, the window far left does not.
  EXPECT_TRUE(game.Find("DecorGarland")->activeSelf());
  EXPECT_FALSE(game.Find("DecorWindow")->activeSelf());
  world->ExtendRoomWidth(-18);
  for (const auto& d : world->decorations)
    if (d) d->Init();
  EXPECT_TRUE(game.Find("DecorWindow")->activeSelf()) << "shown once the room is wide enough";
}

TEST_F(DecorationTest, EveryShownWallDecorationHangsWhollyOnTheVisibleBackWall) {
  // The clock once hung half behind the right side wall of the smallest room.
  for (float grow : {0.0f, 14.0f, -14.0f, 17.0f, -19.0f, 30.0f, -30.0f}) {
    if (grow != 0) world->ExtendRoomWidth(grow);
    for (const auto& d : world->decorations)
      if (d) d->Init();
    const eng::Vec2 span = world->BackWallSpan();
    for (const char* name : {"DecorGarland", "DecorClock", "DecorWindow", "DecorLamp", "DecorPicture"}) {
      eng::GameObject* o = game.Find(name);
      ASSERT_NE(o, nullptr) << name;
      if (!o->activeSelf()) continue;
      const auto* sr = o->GetComponent<eng::SpriteRenderer>();
      ASSERT_NE(sr, nullptr) << name;
      const float x = o->transform().position().x;
      const float w = sr->WorldSize().x * o->transform().localScale().x;
      const float x0 = x - sr->pivot.x * w, x1 = x0 + w;
      EXPECT_GE(x0, span.x - 0.01f) << name << " in a room grown to " << grow;
      EXPECT_LE(x1, span.y + 0.01f) << name << " in a room grown to " << grow;
    }
  }
  EXPECT_TRUE(game.Find("DecorClock")->activeSelf()) << "the clock still hangs in every room";
}

TEST_F(DecorationTest, TheToyGiftsRevealTheirToysInOrderSortedOrNot) {
  ItemsDisplay* shelf = ItemsDisplay::instance;
  ASSERT_NE(shelf, nullptr);
  ASSERT_EQ(shelf->gameObjects.size(), 14u);
  ASSERT_EQ(shelf->sortedToys.size(), 14u);
  auto shown = [&] {
    std::string s;
    for (const auto& o : shelf->gameObjects) s += o->activeSelf() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(shown(), "00000000000000");

  // Unsorted: item i shows with "ItemUnlocked" + i, and its toy is owned.
  shelf->sort = false;
  SavedData::SetInt("ItemUnlocked2", 1);
  EXPECT_EQ(shelf->DisplayItems(), 1);
  EXPECT_EQ(shown(), "00100000000000");
  EXPECT_EQ(SavedData::GetInt(std::string(ToyTypeName(shelf->sortedToys[2])), 0), 1);
  EXPECT_EQ(shelf->GetDisplayItemByLevel(5), shelf->gameObjects[5].Get());
  EXPECT_EQ(shelf->GetDisplayItemByLevel(14), nullptr);

  // Sorted: the reveal made under the old index carries over to the item's place in the reveal
  // order, and the next gifts bring the first unrevealed items of that order.
  shelf->sort = true;
  EXPECT_EQ(shelf->DisplayItems(), 0) << "owned already";
  const int j = shelf->GetToyGiftIndexByItem(shelf->gameObjects[2].Get());
  EXPECT_EQ(SavedData::GetInt("SortedItemUnlocked" + std::to_string(j), 0), 1);
  EXPECT_EQ(shown(), "00100000000000");
  EXPECT_EQ(shelf->GetDisplayItemByLevel(0), shelf->sortedObjects[0].Get());
  shelf->SetItemOwnedByLevel(0);
  EXPECT_EQ(shelf->GetDisplayItemByLevel(0), shelf->sortedObjects[1].Get()) << "next in line";
  EXPECT_EQ(shelf->GetDisplayItemByLevel(j), shelf->sortedObjects[1].Get()) << "the first hidden one before it";
  EXPECT_EQ(shelf->GetToyGiftIndexByItem(nullptr), 14);

  // A toy gift brings that item: the box stands at it, and opening it shows it.
  SavedData::SetInt("ToyGiftIndex", 2);
  eng::GameObject* box = world->CreateGift(GiftboxType::ItemLevel);
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->transform().position().x, shelf->sortedObjects[1]->transform().position().x, 0.41f);
  game.Frames(2);
  box->GetComponent<Giftbox>()->Touched();
  game.Frames(1);
  EXPECT_TRUE(shelf->sortedObjects[1]->activeSelf());
  EXPECT_LE(shelf->GetMinMax().x, shelf->sortedObjects[2]->transform().position().x);
}

}  // namespace
}  // namespace Pelkin
