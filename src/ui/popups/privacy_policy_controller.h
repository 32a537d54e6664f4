#pragma once
// On the privacy-policy popup: shows the policy text of the publishing account the application
// identifier names (AppConfig::account) and hides the other brand's.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

class PrivacyPolicyController : public eng::Component {
 public:
  eng::Ref<eng::GameObject> contentPelkin;
  eng::Ref<eng::GameObject> contentBrinmoquill;

  const char* TypeName() const override { return "PrivacyPolicyController"; }
  void Start() override;
};

}  // namespace Pelkin
