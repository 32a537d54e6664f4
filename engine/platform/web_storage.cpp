#include "engine/platform/web_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::WebStorage {

void FolderChanged() {
#ifdef __EMSCRIPTEN__
  // pre.js owns the write-back (it coalesces: one running, at most one queued behind it).
  EM_ASM({
    if (Module.pelkinPersistData) Module.pelkinPersistData();
  });
#endif
}

}  // namespace eng::WebStorage
