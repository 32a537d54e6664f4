#pragma once
// The scheme popup: every row of the combination table, the animals the room has grown up drawn in
// full and the others faded. The machine's scheme button fills (Init) and shows it.
#include <vector>

#include "engine/core/object.h"
#include "src/ui/popups/popup_base.h"

namespace Pelkin {

class DisplayMatchingSchemeListItem;

class PopupMatchingScheme : public PopupBase {
 public:
  const char* TypeName() const override { return "PopupMatchingScheme"; }
  std::vector<eng::Ref<DisplayMatchingSchemeListItem>> items;
  void Init() override;
};

}  // namespace Pelkin
