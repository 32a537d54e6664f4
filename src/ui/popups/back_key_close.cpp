/*
 * Keeps enabled panels in one shared list, newest last, and closes the newest visible one by
 * clicking its button.
 */
#include "src/ui/popups/back_key_close.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace Pelkin {

std::vector<eng::Ref<BackKeyClose>>& BackKeyClose::Open() {
  static std::vector<eng::Ref<BackKeyClose>> open;
  return open;
}

void BackKeyClose::OnEnable() {
  auto& open = Open();
  // Removing itself first moves a reopened panel to the end without a duplicate. References to
  // destroyed panels are dropped in the same pass.
  open.erase(std::remove_if(open.begin(), open.end(), [this](const auto& r) { return !r || r.Get() == this; }),
             open.end());
  open.emplace_back(this);
}

void BackKeyClose::OnDisable() {
  auto& open = Open();
  open.erase(std::remove_if(open.begin(), open.end(), [this](const auto& r) { return !r || r.Get() == this; }),
             open.end());
}

bool BackKeyClose::CloseTopmost() {
  auto& open = Open();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    BackKeyClose* panel = it->Get();
    if (!panel || !panel->gameObject().activeInHierarchy()) continue;
    if (eng::Button* close = panel->closeButton.Get()) close->Click();
    // Returns straight after the click, because closing can run OnDisable, which changes the list
    // being walked.
    return true;
  }
  return false;
}

}  // namespace Pelkin
