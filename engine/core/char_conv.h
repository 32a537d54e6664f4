#pragma once
// std::from_chars / std::to_chars for floating-point numbers where the standard library lacks them
// (the browser build's libc++ has only the integer ones). Same contract as the standard calls: no
// leading spaces or '+', no hexadecimal, the locale never consulted; integers pass straight through.
// The portable forms are compiled everywhere, so the desktop tests hold them to the standard's.
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace eng {

// from_chars for double, float and long double through strtold.
template <class Real>
std::from_chars_result PortableFromChars(const char* first, const char* last, Real& value) {
  static_assert(std::is_floating_point_v<Real>);
  // strtold would read "0x1p3" as hexadecimal; the standard call reads its "0" and stops there.
  std::string text(first, last);
  text = text.substr(0, text.find_first_of("xX"));
  const bool refused = text.empty() || text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r') || text[0] == '+';
  if (refused) return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const long double parsed = std::strtold(text.c_str(), &end);
  const auto used = static_cast<size_t>(end - text.c_str());
  if (used == 0) return {first, std::errc::invalid_argument};
  // Too large or too small (not zero, yet zero once narrowed) for Real, as the standard call says.
  const bool outOfRange = errno == ERANGE || (std::isfinite(parsed) && !std::isfinite(static_cast<Real>(parsed))) ||
                          (parsed != 0 && static_cast<Real>(parsed) == 0);
  if (outOfRange) return {first + used, std::errc::result_out_of_range};
  value = static_cast<Real>(parsed);
  return {first + used, std::errc()};
}

// The shortest decimal text that reads back as the same float (0.1f as "0.1"), in %g form;
// [first, last) must hold at least 16 characters.
inline std::to_chars_result PortableToCharsShortest(char* first, char* last, float value) {
  for (int digits = 1; digits <= 9; ++digits) {
    const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*g", digits, static_cast<double>(value));
    if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
    if (std::strtof(first, nullptr) == value) return {first + n, std::errc()};
  }
  return {first + std::char_traits<char>::length(first), std::errc()};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  if constexpr (std::is_floating_point_v<T>) return PortableFromChars(first, last, value);
  else return std::from_chars(first, last, value);
#endif
}

inline std::to_chars_result ToCharsShortest(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  return PortableToCharsShortest(first, last, value);
#endif
}

}  // namespace eng
