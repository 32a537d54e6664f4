/*
 * Answers questions about the host system through SDL and the environment, substituting a default
 * or an empty result when the system gives none.
 */
#include "engine/platform/platform_info.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/web_storage.h"

namespace eng {

std::string PlatformInfo::Name() { return SDL_GetPlatform(); }

std::string PlatformInfo::DefaultDataFolder(const char* org, const char* app) {
#ifdef __EMSCRIPTEN__
  // The page mounts the browser's storage there before the game starts.
  (void)org, (void)app;
  return WebStorage::kDataFolder;
#else
  char* path = SDL_GetPrefPath(org, app);
  if (!path) return {};
  // Copied before SDL_free releases the original. SDL ends the path with a separator, which is
  // trimmed, but a lone "/" is kept.
  std::string p = path;
  SDL_free(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
#endif
}

float PlatformInfo::ScreenDpi() {
  constexpr float kUnknown = 100;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return kUnknown;
  float ddpi = 0;
  // Written as a negated comparison so that NaN is refused along with zero and negatives.
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0)) return kUnknown;
  return ddpi;
}

std::vector<std::string> PlatformInfo::PreferredLocales() {
  std::vector<std::string> out;
  // Duplicates are kept, so a locale may appear several times.
  auto add = [&out](std::string l) {
    if (!l.empty() && l != "C" && l != "POSIX" && !l.starts_with("C.")) out.push_back(std::move(l));
  };
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var)) add(v);
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    // The list ends at an entry with a null language. Country may be null: "en" with "GB" gives
    // en_GB, "ja" alone stays ja.
    for (const SDL_Locale* l = list; l->language; ++l)
      add(std::string(l->language) + (l->country ? std::string("_") + l->country : std::string()));
    SDL_free(list);
  }
  return out;
}

}  // namespace eng
