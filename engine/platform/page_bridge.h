#pragma once
// What the web page may ask the running game, for the page's tests and tools: the state dump and
// where an object is drawn. The game registers the answers; in the browser build the page reads
// them as Module.dump() and Module.screenPointOf(name) (engine/platform/web/pre.js). Elsewhere
// nothing asks, and registering costs nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng::PageBridge {

// The state dump as JSON text.
void SetDump(std::function<std::string()> dump);
// The screen point (reference pixels) of an object named or given by path, if there is one.
void SetLocate(std::function<std::optional<Vec2>(std::string_view)> locate);

std::string Dump();
std::optional<Vec2> Locate(std::string_view nameOrPath);

}  // namespace eng::PageBridge
