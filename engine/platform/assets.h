#pragma once
// Where the game's read-only assets live (art, skeletons, tables). Paths given to the engine are
// relative to this root ("art/ui/button_play.svg").
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Assets {
 public:
  static void SetRoot(std::string root);
  static const std::string& Root();
  static std::string Path(std::string_view relative);
  // The whole file, or nullopt (logged) when it is missing or unreadable.
  static std::optional<std::string> ReadText(std::string_view relative);
};

}  // namespace eng
