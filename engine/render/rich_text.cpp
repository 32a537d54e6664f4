/*
 * Splits a string into runs of equal cell width in a single pass. Parse gathers characters into a
 * pending run and flushes it whenever an opening or closing tag changes the width, so tags vanish
 * from the output. Tags do not nest: a new opening tag replaces the width, and a closing one
 * returns to proportional.
 */
#include "engine/render/rich_text.h"

#include <charconv>

#include "engine/core/char_conv.h"

namespace eng {
namespace {

// Reads "<mspace=NUMBER[em]>" at the start of s; the cell width in em, or a negative value.
float MonospaceTag(std::string_view s, size_t& length) {
  constexpr std::string_view kOpen = "<mspace=";
  if (s.substr(0, kOpen.size()) != kOpen) return -1;
  size_t close = s.find('>');
  if (close == std::string_view::npos) return -1;
  std::string_view value = s.substr(kOpen.size(), close - kOpen.size());
  if (value.size() > 2 && value.substr(value.size() - 2) == "em") value.remove_suffix(2);
  float em = -1;
  auto [end, ec] = FromChars(value.data(), value.data() + value.size(), em);
  // The number must fill the whole value and lie above 0 and up to 10; the negated test also
  // rejects NaN. "<mspace=0.6em>" gives 0.6 and a length of 14.
  if (ec != std::errc() || end != value.data() + value.size() || !(em > 0) || em > 10) return -1;
  length = close + 1;
  return em;
}

}  // namespace

RichText RichText::Parse(std::string_view text) {
  RichText out;
  float current = 0;
  std::string run;
  auto flush = [&] {
    if (!run.empty()) out.runs.push_back({std::move(run), current});
    run.clear();
  };
  constexpr std::string_view kClose = "</mspace>";
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t length = 0;
      if (float em = MonospaceTag(text.substr(i), length); em > 0) {
        flush();
        current = em;
        i += length;
        continue;
      }
      if (text.substr(i, kClose.size()) == kClose) {
        flush();
        current = 0;
        i += kClose.size();
        continue;
      }
    }
    // A "<" that starts no valid tag lands here too and stays as text.
    run += text[i++];
  }
  flush();
  return out;
}

std::string RichText::Plain() const {
  std::string s;
  for (const Run& r : runs) s += r.text;
  return s;
}

bool RichText::HasMonospace() const {
  for (const Run& r : runs)
    if (r.monospaceEm > 0) return true;
  return false;
}

}  // namespace eng
