/*
 * Passes Init on to the scheme's list items, skipping references that give null.
 */
#include "src/machine/popup_matching_scheme.h"

#include "src/machine/display_matching_scheme_list_item.h"

namespace Pelkin {

void PopupMatchingScheme::Init() {
  for (const auto& ref : items)
    if (DisplayMatchingSchemeListItem* item = ref.Get()) item->Init();
}

}  // namespace Pelkin
