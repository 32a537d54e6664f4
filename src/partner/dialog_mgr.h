#pragma once
// The partner layer's message dialog: a short message over the game until the player taps
// anywhere. Messages asked for while one is up wait and show one after another.
#include <string_view>

namespace Pelkin {

class DialogMgr {
 public:
  // Logs "Dialog: <message>" and shows or queues it.
  static void ShowDialog(std::string_view message);
};

}  // namespace Pelkin
