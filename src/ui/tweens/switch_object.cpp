/*
 * Reads the switch each time the component is enabled; a change made in between shows only at the
 * next enable.
 */
#include "src/ui/tweens/switch_object.h"

#include "src/partner/my_ads_manager.h"

namespace Pelkin {

void SwitchObject::OnEnable() {
  eng::GameObject* target = m_ControllerObj.Get();
  if (!target) return;
  std::vector<std::string> state = MyAdsManager::GetAdState(m_SwitchID);
  // Emptiness is tested first because front() on an empty vector is undefined; no answer hides the
  // object.
  target->SetActive(!state.empty() && state.front() == "0");
}

}  // namespace Pelkin
