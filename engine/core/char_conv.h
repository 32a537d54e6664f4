#pragma once
// std::from_chars / std::to_chars for floating-point numbers where the standard library lacks them
// (the browser build's libc++ has only the integer ones). Same contract as the standard calls: no
// leading spaces or '+', no hexadecimal, the locale never consulted; integers pass straight through.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace eng {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  if constexpr (!std::is_floating_point_v<T>) {
    return std::from_chars(first, last, value);
  } else {
    const std::string text(first, last);
    const bool refused = text.empty() || text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r') || text[0] == '+' ||
                         text.find_first_of("xXpP") != std::string::npos;
    if (refused) return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const long double parsed = std::strtold(text.c_str(), &end);
    const auto used = static_cast<size_t>(end - text.c_str());
    if (used == 0) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {first + used, std::errc()};
  }
#endif
}

// The shortest decimal text that reads back as the same float (0.1f as "0.1"), written into
// [first, last); `last` must leave room for 16 characters.
inline std::to_chars_result ToCharsShortest(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  for (int digits = 1; digits <= 9; ++digits) {
    const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*g", digits, static_cast<double>(value));
    if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
    if (std::strtof(first, nullptr) == value) return {first + n, std::errc()};
  }
  return {first + std::char_traits<char>::length(first), std::errc()};
#endif
}

}  // namespace eng
