#include "engine/render/draw.h"

#include "engine/render/render_pipeline.h"
#include "tests/engine/render/headless_render.h"

namespace eng {
namespace {

using test::IsNear;
using test::Rgba;

const Rgba kBlack{0, 0, 0, 255}, kMagenta{255, 0, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

// Draws whatever the test puts in `draw`, over the black frame of a scene without cameras.
class Painter : public ScreenLayer {
 public:
  // Called during Render, so locals captured by reference must still be alive at that moment.
  std::function<void()> draw;
  int ScreenOrder() const override { return 0; }
  void DrawScreen() override {
    if (draw) draw();
  }
};

class DrawTest : public test::HeadlessRender {
 protected:
  void SetUp() override {
    HeadlessRender::SetUp();
    RenderPipeline::AddScreenLayer(&painter_);
  }
  void TearDown() override {
    // The pipeline was given a pointer to a member of this fixture, so it is taken out before the
    // fixture goes away, and before the backend shuts down.
    RenderPipeline::RemoveScreenLayer(&painter_);
    HeadlessRender::TearDown();
  }
  // Pixels in the rectangle that are not the black background.
  int Inked(Rect r) const {
    // The wide tolerance of 40 leaves out the faintest edge pixels of smoothed glyphs.
    int n = 0;
    for (int y = static_cast<int>(r.y); y < r.y + r.h; ++y)
      for (int x = static_cast<int>(r.x); x < r.x + r.w; ++x)
        if (!At(x, y).Near(kBlack, 40)) ++n;
    return n;
  }
  Painter painter_;
};

TEST_F(DrawTest, AnImageThatCannotLoadLogsOnceAndDrawsAPlaceholder) {
  const char* cases[] = {"render/missing.svg", "render/not_an_image.svg", "render/missing.png"};
  for (const char* asset : cases) {
    SCOPED_TRACE(asset);
    Log::ClearHistory();
    painter_.draw = [&] { Draw::Image(asset, {100, 100, 200, 100}); };
    // Two frames request the same image, so a message per frame would give a count of 2.
    Render();
    Render();
    EXPECT_EQ(Log::Count(std::string("Image '") + asset + "' cannot be loaded"), 1u);
    EXPECT_TRUE(IsNear(At(101, 150), kMagenta, 30));  // the outline
    EXPECT_TRUE(IsNear(At(200, 150), kBlack));        // hollow
    EXPECT_EQ(Draw::NativeSize(asset), Vec2(0, 0));
  }
}

TEST_F(DrawTest, NativeSizeReadsWidthAndHeightOrTheViewBox) {
  EXPECT_EQ(Draw::NativeSize("render/halves.svg"), Vec2(100, 50));
  EXPECT_EQ(Draw::NativeSize("render/viewbox_only.svg"), Vec2(64, 32));
}

TEST_F(DrawTest, ASizedSvgIsRasterisedIntoItsBox) {
  // The green circle fills the left half of viewbox_only.svg; its right half is transparent.
  painter_.draw = [] { Draw::Image("render/viewbox_only.svg", {400, 300, 640, 320}); };
  Render();
  // The 64x32 image is scaled ten times. Its left half spans x 400 to 720, so the circle's centre
  // is at (560, 460), while (402, 302) lies in the corner that the circle does not reach.
  EXPECT_TRUE(IsNear(At(560, 460), kGreen));
  EXPECT_TRUE(IsNear(At(900, 460), kBlack));
  EXPECT_TRUE(IsNear(At(402, 302), kBlack));
}

TEST_F(DrawTest, ConcavePolygonsLeaveTheirNotchEmpty) {
  // An L: the top-right quarter of the 200x200 square is not part of it.
  painter_.draw = [] {
    // The third point, (200, 200), is the inward corner. Filling the outline as if it were convex
    // would paint over the notch sampled at (250, 150).
    Draw::FillPolygon({{100, 100}, {200, 100}, {200, 200}, {300, 200}, {300, 300}, {100, 300}}, Color::Hex(0xff0000));
  };
  Render();
  EXPECT_TRUE(IsNear(At(150, 150), kRed));
  EXPECT_TRUE(IsNear(At(150, 250), kRed));
  EXPECT_TRUE(IsNear(At(250, 250), kRed));
  EXPECT_TRUE(IsNear(At(250, 150), kBlack));
}

TEST_F(DrawTest, ClipsIntersectAndPopBack) {
  painter_.draw = [] {
    Draw::PushClip({0, 0, 300, 300});
    Draw::PushClip({200, 200, 300, 300});  // leaves 200..300
    Draw::FillRect({0, 0, 1000, 1000}, Color::Hex(0xff0000));
    Draw::PopClip();
    // Drawn after one pop, when just the outer clip is left. Under the inner clip, which starts at
    // 200, this circle would not show at all.
    Draw::FillCircle({100, 100}, 50, Color::Hex(0x00ff00));
    Draw::PopClip();
  };
  Render();
  EXPECT_TRUE(IsNear(At(250, 250), kRed));
  EXPECT_TRUE(IsNear(At(350, 350), kBlack));
  // This point is inside the outer clip but left of the inner one, so it would be red if the
  // second clip had replaced the first without limiting the fill.
  EXPECT_TRUE(IsNear(At(150, 250), kBlack));
  EXPECT_TRUE(IsNear(At(100, 100), kGreen));
}

TEST_F(DrawTest, ImagesReachingPastTheFrameOrAClipShowOnlyTheirVisiblePart) {
  const Rgba kBlue{0, 0, 255, 255};
  // halves.svg: left half red, right half blue.
  painter_.draw = [] {
    // The box runs from x = -150 to 150 and its middle is at 0, so what remains visible is the
    // blue half, from 0 to 150.
    Draw::Image("render/halves.svg", {-150, 100, 300, 150});  // the red half is off the frame
    Draw::PushClip({600, 400, 100, 100});
    // The red half covers x 500 to 700 and the clip 600 to 700, so the visible part is red
    // throughout.
    Draw::Image("render/halves.svg", {500, 400, 400, 200}, Color::White(), 0, {0.5f, 0.5f}, false, false);
    Draw::PopClip();
    // Only x 1900 to 1920 of this box is on the frame, and unturned that strip would be red.
    Draw::Image("render/halves.svg", {1900, 900, 400, 200}, Color::White(), 180);  // turned, mostly off
  };
  Render();
  EXPECT_TRUE(IsNear(At(5, 175), kBlue));
  EXPECT_TRUE(IsNear(At(145, 175), kBlue));
  EXPECT_TRUE(IsNear(At(155, 175), kBlack));
  EXPECT_TRUE(IsNear(At(650, 450), kRed));
  EXPECT_TRUE(IsNear(At(550, 450), kBlack));  // red, but outside the clip
  EXPECT_TRUE(IsNear(At(750, 450), kBlack));
  EXPECT_TRUE(IsNear(At(650, 550), kBlack));
  EXPECT_TRUE(IsNear(At(1910, 950), kBlue));  // half a turn puts the blue half on the left
}

TEST_F(DrawTest, ChineseTextUsesTheCjkFontAndLatinTextComicNeue) {
  EXPECT_TRUE(Draw::HasCjk("请先确认勾选隐私政策"));
  EXPECT_FALSE(Draw::HasCjk("Pelkin Pets \xC3\xA9"));
  EXPECT_EQ(Draw::FontFor("Pelkin Pets"), "Comic Neue");
  // One Chinese character moves the whole string to the CJK font, Latin letters included.
  EXPECT_EQ(Draw::FontFor("Pelkin 请"), "WenQuanYi Micro Hei");

  TextStyle style;
  style.size = 60;
  style.color = Color::White();
  Vec2 zh = Draw::MeasureText("请先确认勾选隐私政策", style);
  EXPECT_NEAR(zh.x, 10 * 60, 60);  // ten full-width glyphs
  painter_.draw = [&] {
    Draw::Text("请先确认勾选隐私政策", {100, 100, 800, 100}, style);
    Draw::Text("Pelkin Pets", {100, 300, 800, 100}, style);
  };
  Render();
  EXPECT_GT(Inked({100, 100, 800, 100}), 2000);
  EXPECT_GT(Inked({100, 300, 800, 100}), 1000);
  // The band between the two boxes stays black, so neither text spills out of its own box towards
  // the other.
  EXPECT_EQ(Inked({100, 200, 800, 100}), 0);
}

TEST_F(DrawTest, WrappedTextBreaksIntoLinesWithinItsWidth) {
  TextStyle style;
  style.size = 40;
  Vec2 one = Draw::MeasureText("one two three four five six", style);
  Vec2 wrapped = Draw::MeasureText("one two three four five six", style, 200);
  EXPECT_LE(wrapped.x, 200);
  // At least 2.5 times the height of one line means the text took three lines or more.
  EXPECT_GE(wrapped.y, 2.5f * one.y);
  style.outline = Color::Black();
  style.outlineWidth = 3;
  Vec2 outlined = Draw::MeasureText("one two three four five six", style);
  // An outline of 3 px adds to both sides, hence 6 px in width.
  EXPECT_NEAR(outlined.x, one.x + 6, 2);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

class BackgroundRasterTest : public DrawTest {};

TEST_F(BackgroundRasterTest, APictureWantedAtANewSizeIsDrawnFromItsLastRasterUntilTheWorkerHasMadeTheNewOne) {
  const Rect small{400, 300, 64, 32}, large{400, 300, 640, 320};
  Rect box = small;
  painter_.draw = [&] { Draw::Image("render/viewbox_only.svg", box); };
  Draw::SetBackgroundRasterising(true);
  Render();  // the first raster of a picture is made at once: there is nothing else to draw
  EXPECT_TRUE(IsNear(At(420, 316), kGreen));
  box = large;
  Render();
  const std::vector<uint8_t> stretched = pixels_;
  EXPECT_TRUE(IsNear(At(560, 460), kGreen));  // the 64 px raster, stretched onto the large box
  Draw::FinishBackgroundRasters();
  Render();
  const std::vector<uint8_t> made = pixels_;
  Draw::SetBackgroundRasterising(false);

  // The same picture drawn at once at the large size, from empty caches.
  Backend::Shutdown();
  ASSERT_TRUE(Backend::Init({.headless = true}));
  Render();
  EXPECT_EQ(made, pixels_);
  EXPECT_NE(stretched, pixels_);
}

}  // namespace
}  // namespace eng
