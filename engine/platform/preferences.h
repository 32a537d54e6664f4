#pragma once
// The engine's preference storage: a few typed settings (integers and texts under names) that live
// outside the game's store, in "preferences.json" in the data folder. Load once after
// DataFolder::Init; changes stay in memory until Save.
#include <string>
#include <string_view>

namespace eng {

class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  // Replaces what is in memory with the file. A missing file gives no preferences; an unreadable or
  // corrupt one is logged, renamed to "preferences.json.bad-YYYYMMDD-HHMMSS" (UTC) and gives none.
  static void Load();

  static bool HasKey(std::string_view key);
  // The stored integer, or def when the key is absent or holds a text.
  static int GetInt(std::string_view key, int def);
  static void SetInt(std::string_view key, int value);
  // The stored text, or def when the key is absent or holds an integer.
  static std::string GetString(std::string_view key, std::string_view def);
  static void SetString(std::string_view key, std::string_view value);

  // Writes every preference atomically. Durable also flushes to the disk (at quit); after a change
  // Save(false) is enough. Without a writable data folder the values stay in memory and one line is
  // logged the first time.
  static void Save(bool durable);

  // Forgets everything in memory, including which errors were already reported.
  static void ResetForTests();
};

}  // namespace eng
