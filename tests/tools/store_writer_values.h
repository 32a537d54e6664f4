#pragma once
// What the store writer stores, so the kill test can check every pair it finds in the file.
#include <algorithm>
#include <string>

namespace store_writer {

constexpr int kMaxKeys = 400;

// Keys "k0", "k1", ... ; generation g has min(10 g, kMaxKeys) of them.
inline int KeyCount(int generation) { return std::min(generation * 10, kMaxKeys); }
// GCC 12 at -O2 reports a false -Wrestrict inside `"..." + std::string&&` (GCC bug 105329) here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
inline std::string Key(int i) { return "k" + std::to_string(i); }
#pragma GCC diagnostic pop
// Every fifth key holds a JSON document (stored with SetJSON), the others plain text of varying length.
inline bool IsJson(int i) { return i % 5 == 0; }
inline std::string Value(int i, int generation) {
  std::string pad(static_cast<size_t>((i * 37 + generation * 11) % 150), static_cast<char>('a' + i % 26));
  std::string g = std::to_string(generation), n = std::to_string(i);
  if (IsJson(i)) return "{\"gen\":" + g + ",\"i\":" + n + ",\"pad\":\"" + pad + "\",\"list\":[1,2]}";
  return "g" + g + "-" + n + "-" + pad;
}

}  // namespace store_writer
