/*
 * Logs a message and hands a copy to the partner overlay, which queues it for display.
 */
#include "src/partner/dialog_mgr.h"

#include <string>

#include "engine/core/log.h"
#include "src/partner/partner_overlay.h"

namespace Pelkin {

void DialogMgr::ShowDialog(std::string_view message) {
  eng::Log::Info("Dialog: " + std::string(message));
  PartnerOverlay::Get().QueueDialog(std::string(message));
}

}  // namespace Pelkin
