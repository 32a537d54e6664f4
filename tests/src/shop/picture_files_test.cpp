// Picture files in the data folder that the room shows: a painting's drawing and an animal's hat
// are taken up to twice the size the colouring and postcard games write them at, a painting is
// drawn within the frame of a written drawing, and anything larger is refused with a log line.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_hat.h"
#include "src/shop/painting.h"
#include "tests/harness/game_harness.h"
#include "tests/src/care/bed_test_room.h"

namespace Pelkin {
namespace {

class PictureFilesTest : public test::BedTestRoom {
 protected:
  void WritePng(const std::string& path, int w, int h) {
    ASSERT_TRUE(eng::PngFile::Write(path, eng::PixelImage(w, h, eng::Color::Hex(0x9fd6f5))));
  }
};

TEST_F(PictureFilesTest, APaintingTakesUpToTwiceTheWrittenSizeDrawnWithinItsFrameAndRefusesMore) {
  // The colouring game writes its pictures at 1000 x 750; at scale 1 that is 10 x 7.5 units.
  struct Case {
    int w, h;
    bool shown;
    eng::Vec2 drawn;  // world units
  };
  const Case cases[] = {
      {1000, 750, true, {10, 7.5f}},  {500, 300, true, {5, 3}},       {2000, 1500, true, {10, 7.5f}},
      {1600, 600, true, {10, 3.75f}}, {2001, 1500, false, {}},       {1000, 1501, false, {}},
      {4096, 64, false, {}},          {64, 4096, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    WritePng(game.dataDir() + "/Picture0.png", c.w, c.h);
    eng::GameObject* root = eng::GameObject::Create("TestPainting");
    root->transform().SetLocalPosition({5, 5, 6});
    eng::GameObject* pic = eng::GameObject::Create("Picture", root);
    auto* sr = pic->AddComponent<eng::SpriteRenderer>();
    eng::GameObject* frameObj = eng::GameObject::Create("Frame", root);
    auto* frame = frameObj->AddComponent<eng::SpriteRenderer>();
    auto* p = root->AddComponent<Painting>();
    p->pictureIndex = 0;
    p->scale = 1;
    p->rend = sr;
    p->frame = frame;
    eng::Log::ClearHistory();
    p->InitPainting();
    EXPECT_EQ(p->willDestroy, !c.shown);
    if (c.shown) {
      EXPECT_NEAR(pic->transform().localScale().x, c.drawn.x, 1e-3f);
      EXPECT_NEAR(pic->transform().localScale().y, c.drawn.y, 1e-3f);
      EXPECT_NEAR(frame->size.x, c.drawn.x + 2 * p->frameBorder, 1e-3f) << "the frame around it";
    } else {
      EXPECT_TRUE(eng::Log::Contains("Painting 0: no drawing shown (size " + std::to_string(c.w) + "x" +
                                     std::to_string(c.h) + " is larger than the 2000x1500 a drawing may have)"));
    }
    game.Frames(1);
  }
}

TEST_F(PictureFilesTest, AHatIsWornUpToTwiceTheSizeThePostcardGameWritesAndRefusedBeyond) {
  // The postcard game writes a hat of 640 x 480.
  AnimalBehaviour* cat = Adult(AnimalTypes::cat, camX, 1);
  ASSERT_NE(cat, nullptr);
  AnimalHat* hat = cat->gameObject().GetComponent<AnimalHat>();
  ASSERT_NE(hat, nullptr);
  struct Case {
    int w, h;
    bool worn;
  };
  for (const Case& c : {Case{640, 480, true}, Case{1280, 960, true}, Case{1281, 100, false}, Case{100, 961, false},
                        Case{2048, 2048, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    WritePng(cat->HatPath(), c.w, c.h);
    eng::Log::ClearHistory();
    hat->Refresh();
    EXPECT_EQ(hat->wearing, c.worn);
    EXPECT_EQ(cat->WearsHat(), c.worn);
    EXPECT_EQ(eng::Log::Contains("is too large (" + std::to_string(c.w) + " x " + std::to_string(c.h) +
                                 " pixels, at most 1280 x 960); the animal wears no hat"),
              !c.worn);
  }
}

}  // namespace
}  // namespace Pelkin
