/*
 * Resolves asset names against one root folder shared by the whole program and reads files from it
 * in full.
 */
#include "engine/platform/assets.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace eng {
namespace {
std::string& RootRef() {
  static std::string root = "assets";
  return root;
}
}  // namespace

void Assets::SetRoot(std::string root) { RootRef() = std::move(root); }
const std::string& Assets::Root() { return RootRef(); }

std::string Assets::Path(std::string_view relative) {
  std::string p = RootRef();
  // An empty root leaves the name relative to the working directory.
  if (!p.empty() && p.back() != '/') p += '/';
  p += relative;
  return p;
}

std::optional<std::string> Assets::ReadText(std::string_view relative) {
  // Binary mode keeps the bytes as stored, line endings included; an empty file yields an empty
  // string, not nullopt.
  std::ifstream in(Path(relative), std::ios::binary);
  if (!in) {
    Log::Error("Asset '" + std::string(relative) + "' cannot be read from " + RootRef());
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace eng
