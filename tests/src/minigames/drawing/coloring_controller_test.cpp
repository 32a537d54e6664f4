// The colouring game on its real scene: strokes stay in the part they began on, the bucket and the
// eraser, Done writing the picture (compared by decoded pixels), a folder that takes no file, and
// many fingers at once.
#include "src/minigames/drawing/coloring_controller.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/files.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/png_file.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/scenes.h"
#include "src/core/world/world.h"
#include "src/minigames/drawing/coloring_palette.h"
#include "src/minigames/shell/minigame_shell.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

// The cat picture: 1000 x 750 pixels drawn at (420, 185) on the reference screen, one to one.
constexpr eng::Vec2 kOrigin{420, 185};
eng::Vec2 Screen(float px, float py) { return {kOrigin.x + px, kOrigin.y + py}; }
constexpr int kSky = 0, kHead = 7;

class ColoringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LaunchIntoRoom();
    eng::SceneManager::LoadScene(static_cast<int>(Scenes::Drawing));
    ASSERT_TRUE(game.RunUntil([] { return ColoringController::instance != nullptr; }, 2));
    game.Seconds(0.6);
    c = ColoringController::instance;
    game.Tap("PictureButton0");
    game.Frames(1);
    ASSERT_TRUE(c->isGamePlay);
    ASSERT_EQ(c->canvas.PartAt(500, 250), kHead);
    ASSERT_EQ(c->canvas.PartAt(100, 100), kSky);
  }
  void Drag(int finger, std::initializer_list<eng::Vec2> points) {
    bool first = true;
    for (eng::Vec2 p : points) {
      if (first)
        eng::Input::QueueDown(finger, Screen(p.x, p.y));
      else
        eng::Input::QueueMove(finger, Screen(p.x, p.y));
      first = false;
      game.Frames(1);
    }
    eng::Input::QueueUp(finger, Screen(points.end()[-1].x, points.end()[-1].y));
    game.Frames(1);
  }
  int Count(int part, eng::Color col) const {
    int n = 0;
    for (int y = 0; y < c->canvas.height(); y += 2)
      for (int x = 0; x < c->canvas.width(); x += 2)
        if (c->canvas.PartAt(x, y) == part && c->canvas.paint().Get(x, y) == col) ++n;
    return n;
  }
  eng::Color Swatch(int i) { return c->swatches[static_cast<size_t>(i)]->color; }

  test::GameHarness game;
  ColoringController* c = nullptr;
};

TEST_F(ColoringTest, AStrokeStaysInThePartItBeganOnEvenWhenTheFingerRushesOn) {
  game.Tap("Swatch0");
  const eng::Color red = Swatch(0);
  ASSERT_EQ(c->drawColor, red);
  // From the head far out over the sky in two big jumps.
  Drag(0, {{500, 250}, {700, 240}, {960, 100}});
  EXPECT_GT(Count(kHead, red), 0);
  EXPECT_EQ(Count(kSky, red), 0);
  // The bar between positions: every pixel of the head along the way is painted.
  for (int x = 500; x <= 660; x += 10)
    if (c->canvas.PartAt(x, 246) == kHead) {
      EXPECT_EQ(c->canvas.paint().Get(x, 246), red) << x;
    }
  EXPECT_TRUE(c->strokes.empty());

  // Begun on the line between parts, it keeps to the part pointed at last.
  const eng::Color blue = Swatch(8);
  game.Tap("Swatch8");
  int x = 320;
  while (c->canvas.PartAt(x, 250) != PaintCanvas::kNoPart) ++x;  // the head's left outline
  Drag(1, {{static_cast<float>(x), 250}, {450, 250}, {200, 250}});
  EXPECT_GT(Count(kHead, blue), 0);
  EXPECT_EQ(Count(kSky, blue), 0);
}

TEST_F(ColoringTest, TheBucketFillsExactlyThePartAndTheEraserPaintsWhite) {
  game.Tap("BucketButton");
  game.Tap("Swatch5");
  SoundController::ClearHistory();
  const eng::Color green = Swatch(5);
  eng::Input::QueueDown(0, Screen(500, 250));
  game.Frames(1);
  eng::Input::QueueMove(0, Screen(100, 100));  // with the bucket, moving draws nothing
  game.Frames(1);
  eng::Input::QueueUp(0, Screen(100, 100));
  game.Frames(1);
  int head = 0, filled = 0;
  for (int y = 0; y < c->canvas.height(); ++y)
    for (int x = 0; x < c->canvas.width(); ++x)
      if (c->canvas.PartAt(x, y) == kHead) {
        ++head;
        if (c->canvas.paint().Get(x, y) == green) ++filled;
      }
  EXPECT_EQ(filled, head);
  EXPECT_EQ(Count(kSky, green), 0);
  EXPECT_EQ(test::Played(Sounds::PaintBucket), 1u);

  game.Tap("EraserButton");
  ASSERT_TRUE(c->isEraser);
  Drag(0, {{480, 250}, {520, 250}, {560, 250}});
  EXPECT_EQ(c->canvas.paint().Get(520, 250), eng::Color::White());
  EXPECT_EQ(c->canvas.paint().Get(420, 330), green) << "only under the eraser";
}

TEST_F(ColoringTest, DoneOnAnUntouchedPictureWritesTheWhitePictureAndTellsTheRoom) {
  const eng::PixelImage expected = c->RenderPicture();
  game.Tap("DoneButton");
  // Written on a worker: while it writes, the fade may end but the room waits.
  game.Seconds(1.2);
  if (ColoringController* still = ColoringController::instance; still && still->Saving()) {
    EXPECT_EQ(eng::SceneManager::Active()->name(), "Drawing");
    still->FinishSaveBlocking();
  }
  ASSERT_TRUE(game.RunUntil([] { return eng::SceneManager::Active()->name() == "Game"; }, 2));
  EXPECT_TRUE(eng::Log::Contains("Saved image Cat"));
  // The room took the new painting (it resets the claim once it has shown it): it hangs there and
  // the camera is on it.
  ASSERT_TRUE(game.RunUntil([] { return World::instance && World::newPainting == -1; }, 2));
  eng::GameObject* painting = game.Find("Painting0");
  ASSERT_NE(painting, nullptr);
  EXPECT_NEAR(World::instance->gameCamera->transform().position().x, painting->transform().position().x, 0.6f);
  std::string why;
  auto png = eng::PngFile::Read(game.dataDir() + "/Picture0.png", &why);
  ASSERT_TRUE(png) << why;
  ASSERT_EQ(png->width, 1000);
  ASSERT_EQ(png->height, 750);
  EXPECT_EQ(png->rgba, expected.rgba);
  // Away from the lines the saved picture is plain white paper.
  EXPECT_EQ(png->Get(100, 100), eng::Color::White());
  EXPECT_EQ(png->Get(500, 200), eng::Color::White());
}

// Home (or the back key) while a picture is open keeps the drawing, as Done does; from the
// selection screen it just leaves.
TEST_F(ColoringTest, HomeWhileAPictureIsOpenSavesItAndFromTheSelectionItOnlyLeaves) {
  c->ChooseColor(*c->swatches[3].Get(), false);
  Drag(0, {{480, 250}, {520, 260}, {560, 250}});
  const eng::PixelImage painted = c->RenderPicture();
  game.Tap("HomeButton");
  if (ColoringController* still = ColoringController::instance) still->FinishSaveBlocking();
  ASSERT_TRUE(game.RunUntil([] { return eng::SceneManager::Active()->name() == "Game"; }, 3));
  std::string why;
  auto png = eng::PngFile::Read(game.dataDir() + "/Picture0.png", &why);
  ASSERT_TRUE(png) << why;
  EXPECT_EQ(png->rgba, painted.rgba);

  eng::Files::Remove(game.dataDir() + "/Picture0.png");
  eng::SceneManager::LoadScene(static_cast<int>(Scenes::Drawing));
  ASSERT_TRUE(game.RunUntil([] { return ColoringController::instance != nullptr; }, 2));
  game.Seconds(0.6);
  ASSERT_FALSE(ColoringController::instance->isGamePlay);
  game.Tap("HomeButton");
  ASSERT_TRUE(game.RunUntil([] { return eng::SceneManager::Active()->name() == "Game"; }, 3));
  EXPECT_FALSE(std::filesystem::exists(game.dataDir() + "/Picture0.png"));
}

// Yesterday's drawing: the picture opens with it to go on colouring, leaving without a stroke
// writes nothing over it, and Clear empties it.
TEST_F(ColoringTest, APictureOpensWithItsSavedPaintingAndLeavingWithoutAStrokeWritesNothing) {
  c->ChooseColor(*c->swatches[3].Get(), false);
  const eng::Color painted = Swatch(3);
  Drag(0, {{480, 250}, {520, 260}, {560, 250}});
  game.Tap("DoneButton");
  if (ColoringController* still = ColoringController::instance) still->FinishSaveBlocking();
  ASSERT_TRUE(game.RunUntil([] { return eng::SceneManager::Active()->name() == "Game"; }, 3));
  const std::string path = game.dataDir() + "/Picture0.png";
  const std::string written = game.ReadDataFile("Picture0.png");
  ASSERT_FALSE(written.empty());

  auto reopen = [&] {
    eng::SceneManager::LoadScene(static_cast<int>(Scenes::Drawing));
    ASSERT_TRUE(game.RunUntil([] { return ColoringController::instance != nullptr; }, 2));
    game.Seconds(0.6);
    c = ColoringController::instance;
    game.Tap("PictureButton0");
    game.Frames(1);
    ASSERT_TRUE(c->isGamePlay);
  };
  reopen();
  EXPECT_EQ(c->canvas.paint().Get(520, 255), painted) << "the stroke is back";
  EXPECT_EQ(c->canvas.paint().Get(100, 100), eng::Color::White());
  const eng::PixelImage again = c->RenderPicture();
  auto saved = eng::PngFile::Read(path);
  ASSERT_TRUE(saved);
  int off = 0;  // pixels that differ by more than rounding (only where the ink all but hides the paint)
  for (size_t i = 0; i < again.rgba.size(); ++i) off += std::abs(again.rgba[i] - saved->rgba[i]) > 3;
  EXPECT_LT(off, static_cast<int>(again.rgba.size() / 200)) << "reopened, it looks as it was saved";

  eng::Log::ClearHistory();
  for (const char* leave : {"HomeButton", "back key"}) {
    SCOPED_TRACE(leave);
    if (std::string(leave) == "HomeButton") {
      game.Tap("HomeButton");
    } else {
      reopen();
      eng::Input::QueueKey(eng::Key::Back);
      game.Frames(1);
    }
    ASSERT_TRUE(game.RunUntil([] { return eng::SceneManager::Active()->name() == "Game"; }, 3));
    EXPECT_FALSE(eng::Log::Contains("Saved image"));
    EXPECT_EQ(game.ReadDataFile("Picture0.png"), written) << "the painting is not overwritten";
  }

  reopen();
  game.Tap("ClearButton");
  EXPECT_EQ(c->canvas.paint().Get(520, 255), eng::Color::White()) << "Clear empties it";
  EXPECT_TRUE(c->edited);
}

TEST_F(ColoringTest, APictureThatCannotBeWrittenIsNotClaimedAndTheGameGoesOn) {
  std::filesystem::create_directory(game.dataDir() + "/Picture0.png");  // a folder where the file should go
  game.Tap("DoneButton");
  c->FinishSaveBlocking();
  ASSERT_TRUE(game.RunUntil([] { return eng::SceneManager::Active()->name() == "Game"; }, 2));
  EXPECT_EQ(World::newPainting, -1);
  EXPECT_FALSE(eng::Log::Contains("Saved image"));
  EXPECT_TRUE(eng::Log::Contains("the picture was not saved"));
}

TEST_F(ColoringTest, TenFingersPaintAtOnceAndNoneStaysStuck) {
  for (int f = 0; f < 10; ++f) eng::Input::QueueDown(f, Screen(100.0f + 80 * f, 120));
  game.Frames(1);
  EXPECT_EQ(c->strokes.size(), 10u);
  for (int f = 0; f < 10; ++f) eng::Input::QueueMove(f, Screen(100.0f + 80 * f, 400));
  game.Frames(1);
  eng::Input::QueueCancelAll();
  game.Frames(2);
  EXPECT_TRUE(c->strokes.empty());
  EXPECT_FALSE(c->loopSource) << "the drawing loop stops with the fingers";
}

}  // namespace
}  // namespace Pelkin
