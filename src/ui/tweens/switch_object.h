#pragma once
// Shows an object only while a switch of the distribution partner is off: each time this component
// is enabled, m_ControllerObj becomes active exactly when switch m_SwitchID reads "0".
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Pelkin {

class SwitchObject : public eng::Component {
 public:
  const char* TypeName() const override { return "SwitchObject"; }
  void OnEnable() override;

  std::string m_SwitchID;
  eng::Ref<eng::GameObject> m_ControllerObj;
};

}  // namespace Pelkin
