#pragma once
// The platform the program runs on, as the system names it ("Linux", "Android", "iOS", ...).
#include <string>
#include <vector>

namespace eng {

class PlatformInfo {
 public:
  static std::string Name();
  // The per-user folder for the application's private data; empty if the system has none.
  static std::string DefaultDataFolder(const char* org, const char* app);
  // Dots per inch of the main display; 100 when unknown (headless, no video).
  static float ScreenDpi();
  // The user's locales, most wanted first: LC_ALL, LC_MESSAGES and LANG as set (POSIX order), then
  // the system's preferred list ("de_DE.UTF-8", "en-GB", "ja"). Empty or "C" entries are dropped.
  static std::vector<std::string> PreferredLocales();
};

}  // namespace eng
