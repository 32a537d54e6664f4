/*
 * Holds two callbacks, one that dumps state and one that finds a point, and calls them on request
 * with a fallback for when none is set. In Emscripten builds, two exported C functions wrap them
 * and return text.
 */
#include "engine/platform/page_bridge.h"

#include <cstdio>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::PageBridge {
namespace {
// A function-local static is built on first use, so registering works even during static
// initialisation.
std::function<std::string()>& DumpFn() {
  static std::function<std::string()> f;
  return f;
}
std::function<std::optional<Vec2>(std::string_view)>& LocateFn() {
  static std::function<std::optional<Vec2>(std::string_view)> f;
  return f;
}
}  // namespace

void SetDump(std::function<std::string()> dump) { DumpFn() = std::move(dump); }
void SetLocate(std::function<std::optional<Vec2>(std::string_view)> locate) { LocateFn() = std::move(locate); }

std::string Dump() { return DumpFn() ? DumpFn()() : "{}"; }
// An empty result means either that no callback is registered or that it found nothing.
std::optional<Vec2> Locate(std::string_view nameOrPath) {
  return LocateFn() ? LocateFn()(nameOrPath) : std::nullopt;
}

}  // namespace eng::PageBridge

#ifdef __EMSCRIPTEN__
// Called by pre.js through ccall; the returned text stays valid until the next call.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* pelkin_dump() {
  static std::string text;
  text = eng::PageBridge::Dump();
  return text.c_str();
}
// "[x,y]" in reference pixels, or "null".
EMSCRIPTEN_KEEPALIVE const char* pelkin_screen_point(const char* nameOrPath) {
  // Static so that the returned pointer outlives the call; a point at 12.5, 40 gives
  // "[12.50,40.00]".
  static std::string text;
  auto p = eng::PageBridge::Locate(nameOrPath ? nameOrPath : "");
  if (!p) return "null";
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%.2f,%.2f]", static_cast<double>(p->x), static_cast<double>(p->y));
  text = buf;
  return text.c_str();
}
}
#endif
