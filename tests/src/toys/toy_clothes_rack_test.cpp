// Hats worn by animals (which hat pictures are used) and the clothes rack that takes them: the
// hat's flight, wobble and puff, exactly one coin per hat, and the hats it refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/ui/event_system.h"
#include "engine/platform/files.h"
#include "engine/render/draw.h"
#include "engine/render/png_file.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_hat.h"
#include "src/toys/toy_clothes_rack.h"
#include "tests/harness/room_animals.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

// The first bytes of a PNG of w x h pixels: signature and IHDR (the pixels are never decoded).
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>((v >> s) & 0xff));
  b += std::string("\x08\x06\0\0\0", 5) + std::string(64, '\0');
  return b;
}

// A whole PNG of w x h pixels, as the postcard game writes one. The scratch file is the process's
// own: ctest runs this file's tests side by side, and a shared name let one read another's half file.
std::string RealPng(int w, int h) {
  const std::string path = ::testing::TempDir() + "pelkin_rack_hat" + std::to_string(::getpid()) + ".png";
  EXPECT_TRUE(eng::PngFile::Write(path, eng::PixelImage(w, h, eng::Color::Hex(0xe9634f))));
  std::string error;
  const std::string bytes = eng::Files::ReadAll(path, &error).value_or("");
  eng::Files::Remove(path);
  return bytes;
}

class ToyClothesRackTest : public test::ToyTestRoom {
 protected:
  void GiveHat(AnimalBehaviour* a, const std::string& bytes = RealPng(40, 30)) {
    ASSERT_TRUE(eng::Files::WriteAtomic(a->HatPath(), bytes, false));
    a->gameObject().GetComponent<AnimalHat>()->Refresh();
  }
  bool Wears(const AnimalBehaviour* a) const { return a->gameObject().GetComponent<AnimalHat>()->wearing; }
  ToyClothesRack* Rack() {
    eng::GameObject* o = world->ClothesRack.Get();
    EXPECT_NE(o, nullptr);
    if (!o) return nullptr;
    o->SetActive(true);
    o->transform().SetPosition({camX + 2, world->GetYFromZ(1), 1});
    game.Frames(1);
    return o->GetComponent<ToyClothesRack>();
  }
  void DropOnRack(ToyClothesRack* r, AnimalBehaviour* a) { DropAt(a, r->transform().position() + eng::Vec3{0, 1.6f, 0}); }
  size_t Coins() const {
    return static_cast<size_t>(std::count_if(world->listTrash.list.begin(), world->listTrash.list.end(),
                                             [](const TrashData& t) { return t.type == 3; }));
  }
};

TEST_F(ToyClothesRackTest, OnlyAReadablePngOfSensibleSizeIsWornAndEveryOtherFileIsRefusedWithALogLine) {
  AnimalBehaviour* a = Adult(AnimalTypes::cat, camX - 2, 1);
  game.Frames(1);
  EXPECT_FALSE(Wears(a)) << "no file, no hat";
  struct Case {
    const char* what;
    std::string bytes;
    bool worn;
    const char* logged;
  };
  const Case cases[] = {
      {"a small PNG", RealPng(40, 30), true, nullptr},
      {"a PNG cut off after its header", PngHeader(400, 300), false, "wears no hat"},
      {"an empty file", "", false, "is empty"},
      {"not a PNG", "GIF89a and some more bytes to be long enough for a header", false, "is not a PNG"},
      {"a PNG of no pixels", PngHeader(0, 10), false, "is not a PNG"},
      {"a PNG too wide", PngHeader(40000, 100), false, "too large"},
      {"a file too big to read", std::string(AnimalHat::kMaxHatBytes + 1, 'x'), false, "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Log::ClearHistory();
    GiveHat(a, c.bytes);
    EXPECT_EQ(Wears(a), c.worn);
    if (c.worn) {
      EXPECT_TRUE(a->WearsHat());
    }
    bool logged = false;
    for (const std::string& line : eng::Log::History())
      if (c.logged && line.find(c.logged) != std::string::npos && line.find("wears no hat") != std::string::npos) logged = true;
    EXPECT_EQ(logged, c.logged != nullptr);
  }
}

TEST_F(ToyClothesRackTest, AHatPictureIsDrawnAtItsOwnSizeFourHundredPixelsAUnit) {
  AnimalBehaviour* a = Adult(AnimalTypes::cat, camX - 2, 1);
  GiveHat(a, RealPng(800, 400));
  ASSERT_TRUE(Wears(a));
  const AnimalHat* hat = a->gameObject().GetComponent<AnimalHat>();
  EXPECT_EQ(hat->hat->transform().localScale(), (eng::Vec3{2, 1, 0}));
  GiveHat(a, RealPng(640, 480));  // the postcard game's hat: a quarter of its 2560 x 1920 picture
  EXPECT_EQ(hat->hat->transform().localScale(), (eng::Vec3{1.6f, 1.2f, 0}));
}

TEST_F(ToyClothesRackTest, AHatDroppedOnTheRackFliesOnWobblesVanishesAndDropsExactlyOneCoin) {
  ToyClothesRack* r = Rack();
  ASSERT_NE(r, nullptr);
  AnimalBehaviour* bare = Adult(AnimalTypes::puppy, camX - 2, 1);
  game.Frames(1);
  const size_t coins = Coins();
  DropOnRack(r, bare);
  EXPECT_EQ(r->localState, LocalState::empty) << "no hat, nothing happens";
  EXPECT_EQ(r->state, ToyState::Empty) << "the rack never takes the animal";

  AnimalBehaviour* cat = Adult(AnimalTypes::cat, camX - 2, 1.5f);
  GiveHat(cat);
  ASSERT_TRUE(Wears(cat));
  game.Frames(1);
  DropOnRack(r, cat);
  EXPECT_EQ(r->localState, LocalState::hatAnimateIn);
  EXPECT_FALSE(cat->DoesHatExist()) << "its picture is gone";
  EXPECT_FALSE(Wears(cat));
  EXPECT_TRUE(r->hat->activeSelf());
  // The rack shows the cat's own hat (40 x 30 pixels), at the size it was worn.
  const auto* shown = r->hat->GetComponent<eng::SpriteRenderer>();
  const std::string rackArt = "art/toys/hat_default.svg";
  EXPECT_NE(shown->sprite, rackArt);
  EXPECT_EQ(eng::Draw::NativeSize(shown->sprite), (eng::Vec2{40, 30}));
  EXPECT_EQ(shown->size, (eng::Vec2{0.1f, 0.075f}));
  // A second hat while the cycle runs is refused and stays on its animal.
  AnimalBehaviour* bunny = Adult(AnimalTypes::bunny, camX - 2, 0.5f);
  GiveHat(bunny);
  game.Frames(1);
  DropOnRack(r, bunny);
  EXPECT_TRUE(bunny->DoesHatExist());
  EXPECT_TRUE(Wears(bunny));
  ASSERT_TRUE(game.RunUntil([r] { return r->localState == LocalState::hatWiggle; }, 1.5));
  ASSERT_TRUE(game.RunUntil([r] { return r->localState == LocalState::coinAnimateOut; }, 1.5));
  EXPECT_FALSE(r->hat->activeSelf()) << "gone in a puff";
  EXPECT_EQ(shown->sprite, rackArt) << "the picture is let go with the hat";
  ASSERT_TRUE(game.RunUntil([r] { return r->localState == LocalState::empty; }, 1.5));
  EXPECT_EQ(Coins(), coins + 1);
  EXPECT_EQ(r->coinsDropped, 1);
  // Back at empty: the bunny's hat is taken now, and makes one more coin.
  DropOnRack(r, bunny);
  EXPECT_EQ(r->localState, LocalState::hatAnimateIn);
  ASSERT_TRUE(game.RunUntil([r] { return r->localState == LocalState::empty; }, 4));
  EXPECT_EQ(Coins(), coins + 2);
}

TEST_F(ToyClothesRackTest, AtItsOwnPlaceTheRackIsInPlainViewAndItsCoinsLandInFrontOfItInsideTheRoom) {
  eng::GameObject* rackObj = world->ClothesRack.Get();
  ASSERT_NE(rackObj, nullptr);
  rackObj->SetActive(true);
  world->ExtendRoom();
  world->MoveCameraTo(-1000);  // scrolled to the room's left end, where the rack stands
  game.Frames(2);
  ToyClothesRack* r = rackObj->GetComponent<ToyClothesRack>();
  ASSERT_NE(r, nullptr);
  const auto* area = dynamic_cast<const eng::BoxCollider2D*>(r->touchArea.Get());
  ASSERT_NE(area, nullptr);
  // Across its touch area nothing of the user interface lies over it, and all of it is on screen.
  const eng::Vec3 at = area->transform().position();
  const float s = area->transform().lossyScale().x;
  for (const eng::Vec2 f : {eng::Vec2{0, 0}, {-0.45f, -0.45f}, {0.45f, -0.45f}, {-0.45f, 0.45f}, {0.45f, 0.45f}}) {
    SCOPED_TRACE(std::to_string(f.x) + "," + std::to_string(f.y));
    const eng::Vec3 p = at + eng::Vec3{(area->offset().x + f.x * area->size().x) * s,
                                       (area->offset().y + f.y * area->size().y) * s, 0};
    const eng::Vec2 px = Screen(p);
    EXPECT_GT(px.x, 0);
    EXPECT_LT(px.x, 1920);
    EXPECT_GT(px.y, 0);
    EXPECT_LT(px.y, 1080);
    const eng::GameObject* ui = eng::EventSystem::current()->RaycastTop(px);
    EXPECT_EQ(ui, nullptr) << "covered by " << (ui ? ui->Path() : "");
  }

  const eng::Vec3 rackAt = rackObj->transform().position();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    AnimalBehaviour* cat = Adult(AnimalTypes::cat, rackAt.x + 2, 1);
    GiveHat(cat);
    ASSERT_TRUE(Wears(cat));
    game.Frames(1);
    DropOnRack(r, cat);
    ASSERT_EQ(r->localState, LocalState::hatAnimateIn);
    ASSERT_TRUE(game.RunUntil([r] { return r->localState == LocalState::coinAnimateOut; }, 3));
    const eng::Vec3 end = r->coinEndPos;
    ASSERT_TRUE(game.RunUntil([r] { return r->localState == LocalState::empty; }, 3));
    EXPECT_GT(end.x, 1.5f - world->roomWidthLeft) << "inside the left wall";
    EXPECT_NEAR(end.x, rackAt.x, 1) << "by the rack";
    EXPECT_LT(end.z, rackAt.z - 0.5f) << "in front of it";
    EXPECT_NEAR(end.y, world->GetYFromZ(end.z), 0.05f) << "on the floor";
    const eng::Vec2 px = Screen(end);
    EXPECT_GT(px.x, 0) << "where the child sees it";
    std::erase_if(world->animals, [cat](const eng::Ref<AnimalBehaviour>& a) { return a.Get() == cat; });
    eng::GameObject::Destroy(&cat->gameObject());
    game.Frames(1);
  }
}

}  // namespace
}  // namespace Pelkin
