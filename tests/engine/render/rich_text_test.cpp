// The fixed-width tag of world-space text.
#include <gtest/gtest.h>

#include "engine/render/rich_text.h"

namespace eng {
namespace {

TEST(RichTextTest, TheFixedWidthTagSplitsTheTextIntoRunsAndOtherTextStaysAsWritten) {
  RichText r = RichText::Parse("<mspace=0.6em>02:06");
  ASSERT_EQ(r.runs.size(), 1u);
  EXPECT_EQ(r.runs[0].text, "02:06");
  EXPECT_FLOAT_EQ(r.runs[0].monospaceEm, 0.6f);

  // The closing tag ends the fixed width, which gives the runs "Left ", "12" and " s". A width of
  // 0 marks text outside the tag.
  r = RichText::Parse("Left <mspace=1>12</mspace> s");
  ASSERT_EQ(r.runs.size(), 3u);
  EXPECT_FLOAT_EQ(r.runs[0].monospaceEm, 0);
  EXPECT_FLOAT_EQ(r.runs[1].monospaceEm, 1);
  EXPECT_EQ(r.Plain(), "Left 12 s");

  // An unknown tag, a width that is no number, an unclosed tag and a bare bracket all stay in the
  // text.
  for (const char* kept : {"<b>hi</b>", "<mspace=abc>x", "<mspace=0.6em", "a < b"}) {
    r = RichText::Parse(kept);
    EXPECT_FALSE(r.HasMonospace()) << kept;
    EXPECT_EQ(r.Plain(), kept);
  }
  EXPECT_TRUE(RichText::Parse("").runs.empty());
}

}  // namespace
}  // namespace eng
