#pragma once
// The rich-text tags world-space text understands. Only the fixed-width tag is read:
// "<mspace=0.6em>" puts every following character in a cell of 0.6 × the font height (countdown
// digits that do not jiggle); "</mspace>" ends it. Other text, tags included, is kept as written.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct RichText {
  struct Run {
    std::string text;
    float monospaceEm = 0;  // cell width in font heights; 0: proportional
  };
  std::vector<Run> runs;  // in order; never an empty run

  static RichText Parse(std::string_view text);
  // The text without the tags it understood.
  std::string Plain() const;
  bool HasMonospace() const;
};

}  // namespace eng
