#pragma once
// The engine's console. Lines go to stderr and to a bounded in-memory history that tests read.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Recent lines, oldest first (at most kHistory). Tests look for exact texts here.
  static const std::vector<std::string>& History();
  static bool Contains(std::string_view text);
  static size_t Count(std::string_view text);
  static void ClearHistory();
  // Quiet: keep the history but do not print (tests that provoke many errors).
  static void SetEcho(bool echo);

  static constexpr size_t kHistory = 4096;
};

}  // namespace eng
