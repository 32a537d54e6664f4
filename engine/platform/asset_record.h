#pragma once
// A record of authored numbers read from a JSON asset: the asset's fields over T's defaults, or T's
// defaults alone, with a log line naming the asset, when it is missing or malformed.
#include <string>

#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "engine/platform/json.h"

namespace eng {

// `what` names the record in the log ("Room layout").
template <class T>
T LoadAssetRecord(const char* asset, const char* what) {
  T record;
  auto text = Assets::ReadText(asset);
  if (!text) {
    Log::Warning(std::string(what) + " '" + asset + "' is missing; using defaults");
    return record;
  }
  std::string error;
  if (!FromJson(*text, record, &error)) {
    Log::Error(std::string(what) + " '" + asset + "' is malformed (" + error + "); using defaults");
    record = T{};
  }
  return record;
}

}  // namespace eng
