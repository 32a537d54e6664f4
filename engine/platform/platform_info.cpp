#include "engine/platform/platform_info.h"

#include <SDL.h>

namespace eng {

std::string PlatformInfo::Name() { return SDL_GetPlatform(); }

std::string PlatformInfo::DefaultDataFolder(const char* org, const char* app) {
  char* path = SDL_GetPrefPath(org, app);
  if (!path) return {};
  std::string p = path;
  SDL_free(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

}  // namespace eng
