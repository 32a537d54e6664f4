/*
 * Runs the PNG reader and writer against a real temporary folder, then checks that pixels handed
 * over at run time reach the screen. The fixture makes the folder before each test and deletes it
 * afterwards, and one small picture serves as the source for the write tests. The last test also
 * starts a headless backend and shuts it down itself, because the fixture looks after files only.
 */
#include "engine/render/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/backend.h"
#include "engine/render/draw.h"
#include "engine/render/render_pipeline.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder, which matters because TearDown deletes it whole.
    dir_ = fs::temp_directory_path() / ("pelkin_png_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  // The sides differ and the two marks sit in opposite corners, so swapped axes or flipped rows
  // would change the bytes. The half-transparent mark shows whether alpha survives as well.
  static PixelImage Checker() {
    PixelImage img(5, 3, Color::White());
    img.Set(0, 0, Color::Hex(0xff0000));
    img.Set(4, 2, Color::Hex(0x0000ff, 0.5f));
    return img;
  }
  fs::path dir_;
};

TEST_F(PngFileTest, WrittenPicturesReadBackPixelForPixelAndLeaveNoTemporaryFile) {
  const std::string path = PathOf("Picture0.png");
  ASSERT_TRUE(PngFile::Write(path, Checker()));
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  auto size = PngFile::ReadSize(path);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 5);
  EXPECT_EQ(size->height, 3);
  auto back = PngFile::Read(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba, Checker().rgba);
}

TEST_F(PngFileTest, FilesThatAreNotWholeReasonablePngsAreRefusedWithAReason) {
  ASSERT_TRUE(PngFile::Write(PathOf("whole.png"), Checker()));
  std::ifstream in(PathOf("whole.png"), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), {});
  std::string huge = whole;  // header claims 100000 x 3
  // A PNG keeps its width in bytes 16 to 19, highest byte first: 0x000186a0 is 100000.
  huge[16] = 0, huge[17] = 1, huge[18] = static_cast<char>(0x86), huge[19] = static_cast<char>(0xa0);
  // The closing chunk takes 12 bytes, so cutting 20 also removes the last 8 bytes of the chunk
  // before it.
  WriteBytes("truncated.png", whole.substr(0, whole.size() - 20));
  // Ten bytes keep the full 8-byte signature, so this file passes for a PNG until its first chunk
  // is read.
  WriteBytes("header_only.png", whole.substr(0, 10));
  WriteBytes("text.png", "this is not a picture at all, only some words");
  WriteBytes("empty.png", "");
  WriteBytes("huge.png", huge);
  for (const char* name : {"missing.png", "truncated.png", "header_only.png", "text.png", "empty.png", "huge.png"}) {
    SCOPED_TRACE(name);
    std::string why;
    EXPECT_FALSE(PngFile::Read(PathOf(name), &why));
    EXPECT_FALSE(why.empty());
  }
}

TEST_F(PngFileTest, AWriteReplacesALinkAtThePathInsteadOfWritingThroughIt) {
  WriteBytes("outside.txt", "keep me");
  // The link leads to a file with known text. A write that followed it would put picture bytes
  // there, so the text is read again below.
  fs::create_symlink(PathOf("outside.txt"), PathOf("Hatcat.png"));
  ASSERT_TRUE(PngFile::Write(PathOf("Hatcat.png"), Checker()));
  EXPECT_FALSE(fs::is_symlink(PathOf("Hatcat.png")));
  std::ifstream in(PathOf("outside.txt"));
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep me");
  EXPECT_TRUE(PngFile::Read(PathOf("Hatcat.png")));
}

TEST_F(PngFileTest, AnUnwritableFolderFailsWithoutAFile) {
  std::string why;
  EXPECT_FALSE(PngFile::Write(PathOf("no/such/folder/Hat.png"), Checker(), &why));
  EXPECT_FALSE(why.empty());
}

class PixelsLayer : public ScreenLayer {
 public:
  int ScreenOrder() const override { return 0; }
  void DrawScreen() override { Draw::Image("pixels:test", {100, 100, 50, 30}); }
};

TEST_F(PngFileTest, PicturesSetAtRunTimeAreDrawnAndReplaced) {
  ASSERT_TRUE(Backend::Init({.headless = true}));
  PixelsLayer layer;
  RenderPipeline::AddScreenLayer(&layer);
  auto centre = [] {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(Backend::ReadPixels(px, w, h));
    // Rows are 1920 pixels of four bytes. Column 125, row 115 is the middle of the 50x30 rectangle
    // drawn at 100,100.
    return std::array<uint8_t, 3>{px[(115 * 1920 + 125) * 4], px[(115 * 1920 + 125) * 4 + 1], px[(115 * 1920 + 125) * 4 + 2]};
  };
  Draw::SetPixels("pixels:test", PixelImage(5, 3, Color::Hex(0xff0000)));
  EXPECT_EQ(centre(), (std::array<uint8_t, 3>{255, 0, 0}));
  // The name has already been drawn once in red, so a picture kept from the first call would show
  // here.
  Draw::SetPixels("pixels:test", PixelImage(5, 3, Color::Hex(0x00ff00)));
  EXPECT_EQ(centre(), (std::array<uint8_t, 3>{0, 255, 0}));
  Draw::ForgetPixels("pixels:test");
  // The pipeline was given the address of a local object, so the layer must be taken out before
  // the test returns.
  RenderPipeline::RemoveScreenLayer(&layer);
  Backend::Shutdown();
}

}  // namespace
}  // namespace eng
