/*
 * Checks that ReadSvgSize takes a picture's size from its root element, or reports an error with a
 * zero size. The fixture points the shared assets root at a temporary folder, so a test writes its
 * file there and passes just the name to the reader. Both tests run a table of cases through that
 * path, and a failed check prints the case it came from.
 */
#include "engine/render/svg_size.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/assets.h"
#include "tests/engine/platform/temp_folder.h"

namespace eng {
namespace {

// Writes each case's SVG under a temporary assets root for the test's length.
class SvgSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the assertion, since TearDown runs even after a failed SetUp and needs the real
    // root to restore.
    oldRoot_ = Assets::Root();
    ASSERT_FALSE(root_.path().empty());
    Assets::SetRoot(root_.path());
  }
  void TearDown() override { Assets::SetRoot(oldRoot_); }
  std::string Write(const std::string& name, const std::string& text) {
    root_.Write(name, text);
    return name;
  }
  TempFolder root_;
  std::string oldRoot_;
};

TEST_F(SvgSizeTest, ReadsTheRootElementsSizeInEveryAbsoluteUnitOrFromItsViewBox) {
  struct Case {
    const char* root;
    Vec2 size;
  };
  // Units convert at 96 pixels to the inch, so 72pt, 6pc and 25.4mm each give 96. A missing side
  // follows the viewBox's aspect: width 128 with a 64 x 32 box gives height 128 * 32 / 64 = 64.
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)", {100, 50}},
      {R"(<svg width="30px" height = '20 px'>)", {30, 20}},
      {R"(<svg width="72pt" height="6pc">)", {96, 96}},
      {R"(<svg width="25.4mm" height="2.54cm">)", {96, 96}},
      {R"(<svg width="1in" height="0.5in">)", {96, 48}},
      {R"(<svg viewBox="0 0 64 32">)", {64, 32}},
      {R"(<svg viewBox="0,0,64,32" width="100%">)", {64, 32}},
      {R"(<svg width="128" viewBox="0 0 64 32">)", {128, 64}},
      {R"(<svg height="16" viewBox="0 0 64 32">)", {32, 16}},
      // "stroke-width" is not "width": only a whole attribute name counts.
      {R"(<svg stroke-width="3" width="10" height="10">)", {10, 10}},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string asset = Write("case" + std::to_string(n++) + ".svg", std::string("<?xml version=\"1.0\"?>\n") + c.root + "</svg>");
    SvgSize got = ReadSvgSize(asset);
    EXPECT_EQ(got.error, "") << c.root;
    EXPECT_NEAR(got.size.x, c.size.x, 1e-3f) << c.root;
    EXPECT_NEAR(got.size.y, c.size.y, 1e-3f) << c.root;
  }
}

TEST_F(SvgSizeTest, SaysWhyWhenThereIsNoSize) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    std::string error;
  };
  // An opening tag without its closing bracket does not count as an element, and a percentage is
  // no size when there is no viewBox to fall back on.
  const Case cases[] = {
      {"missing.svg", nullptr, "no such file under " + root_.path()},
      {"not_svg.svg", "<html></html>", "no <svg> element"},
      {"unclosed.svg", "<svg width=\"1\"", "no <svg> element"},
      {"sizeless.svg", "<svg width=\"50%\"></svg>", "the <svg> element has no size (width/height or viewBox)"},
  };
  for (const Case& c : cases) {
    if (c.text) Write(c.name, c.text);
    SvgSize got = ReadSvgSize(c.name);
    EXPECT_EQ(got.error, c.error) << c.name;
    EXPECT_EQ(got.size, Vec2(0, 0)) << c.name;
  }
}

}  // namespace
}  // namespace eng
