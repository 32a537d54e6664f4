/*
 * Stores log lines in one static list, which the queries scan, and echoes them to stderr unless
 * echo is off.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace eng {
namespace {
std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}
bool g_echo = true;
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  auto& lines = Lines();
  // At 4096 lines the oldest 1024 go together, so the costly shift to the front is rare.
  if (lines.size() >= kHistory) lines.erase(lines.begin(), lines.begin() + kHistory / 4);
  lines.emplace_back(line);
  if (!g_echo) return;
  const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
  // The explicit length matters because a string_view need not end in a null.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

const std::vector<std::string>& Log::History() { return Lines(); }

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

size_t Log::Count(std::string_view text) {
  size_t n = 0;
  for (const auto& l : Lines())
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

void Log::ClearHistory() { Lines().clear(); }
void Log::SetEcho(bool echo) { g_echo = echo; }

}  // namespace eng
