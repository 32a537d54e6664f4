// The portable number conversions the browser build uses in place of the floating-point
// std::from_chars / std::to_chars, held here to what the standard calls answer.
#include "engine/core/char_conv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace eng {
namespace {

// Runs one text through both parsers and demands the same error code and the same stopping point;
// the values are compared only when the standard call succeeds.
template <class Real>
void ExpectSameAsStandard(const std::string& text) {
  // No case spells -7, so a parser that reports success without storing a result is caught.
  Real standard = -7, portable = -7;
  const char* b = text.data();
  const char* e = b + text.size();
  const auto s = std::from_chars(b, e, standard);
  const auto p = PortableFromChars(b, e, portable);
  EXPECT_EQ(static_cast<int>(p.ec), static_cast<int>(s.ec)) << '"' << text << '"';
  // Pointers are compared as characters consumed: "1.5abc" must stop after 3, "1e+" after 1, and "
  // 1" must consume 0.
  EXPECT_EQ(p.ptr - b, s.ptr - b) << '"' << text << '"';
  if (s.ec == std::errc()) {
    // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct answer.
    if (std::isnan(standard)) EXPECT_TRUE(std::isnan(portable)) << text;
    else EXPECT_EQ(portable, standard) << '"' << text << '"';
  }
}

TEST(CharConvTest, ReadsRealsAsTheStandardCallDoes) {
  const char* cases[] = {"0.5", "1e10", "-3.25", "0", "-0", "12345678901234567890", "0.1", "3.4028235e38",
                         "1e39", "1e400", "1e-400", "1e-40", "inf", "-infinity", "nan", "5.", ".5", "1e", "1e+",
                         "1.5abc", "7 ", " 1", "\t1", "+1", "0x1p3", "-", "", "abc", "e5", "1,5"};
  for (const char* c : cases) {
    // Both widths matter: 1e39 fits a double but overflows a float.
    ExpectSameAsStandard<double>(c);
    ExpectSameAsStandard<float>(c);
  }
}

TEST(CharConvTest, WritesTheShortestFloatThatReadsBack) {
  const float cases[] = {0.1f, 0.5f, 1.0f, 100.0f, 1.0f / 3.0f, 3.14159265f, 1e-7f, 123456.789f, 16777216.0f,
                         -2.75f, 0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()};
  for (float f : cases) {
    // to_chars writes no terminator, so byte 31 is kept out of its range and the zero fill ends
    // the standard text.
    char standard[32] = {}, portable[32] = {};
    std::to_chars(standard, standard + 31, f);
    const auto r = PortableToCharsShortest(portable, portable + 31, f);
    ASSERT_EQ(r.ec, std::errc()) << standard;
    *r.ptr = '\0';
    EXPECT_EQ(std::strtof(portable, nullptr), f) << portable;
    // As short as the standard's: the same number of significant digits.
    auto digits = [](const char* t) {
      std::string m(t);
      // The exponent goes first, so "1e-07" counts one digit, not three.
      m = m.substr(0, m.find_first_of("eE"));
      int n = 0;
      bool leading = true;
      for (char c : m) {
        if (c < '0' || c > '9') continue;
        // Zeros before the first nonzero digit only place the point: "0.1" counts one digit.
        if (c == '0' && leading) continue;
        leading = false;
        ++n;
      }
      // Trailing zeros of an integer ("100") are no digits of precision.
      while (!m.empty() && m.find('.') == std::string::npos && m.back() == '0' && n > 1) {
        // "100" goes from three digits to one, matching "1e+02" should the two calls choose
        // different notations.
        m.pop_back();
        --n;
      }
      return n;
    };
    EXPECT_LE(digits(portable), digits(standard)) << portable << " vs " << standard;
  }
}

}  // namespace
}  // namespace eng
