#pragma once
// Runs a headless play script against the running game, one step a line ("#" starts a comment):
//   frames N | seconds S | down F X Y | down F @NAME | move F X Y | move F @NAME | up F
//   tap X Y | tap @NAME | world-tap X Y | clock +S | clock -S | wait-for NAME S
//   screenshot FILE | dump FILE | quit
// X Y are screen pixels of the 1920x1080 reference screen. A step that cannot be done stops the
// run with a message naming the line. A quit request (SIGTERM, SIGINT) ends the run after the
// frame it arrives in, as "quit" does.
#include <string>
#include <string_view>

namespace Pelkin {

class ScriptRunner {
 public:
  // Runs every step of `text`; true when all steps ran. On failure `error` names the line.
  // Reaching the end of the script (or "quit") leaves `quit` set; the caller quits the game.
  static bool Run(std::string_view text, std::string& error, bool& quit);
  // Runs one line (number `lineNo` for messages).
  static bool RunLine(std::string_view line, int lineNo, std::string& error, bool& quit);
};

}  // namespace Pelkin
