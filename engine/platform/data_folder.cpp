#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace eng {
namespace {

std::string g_path;
bool g_writable = false;

constexpr char kSeparator = '/';
constexpr const char* kProbeName = ".write-probe-XXXXXX";  // mkostemp fills in the X

bool Fail(const std::string& path, const std::string& reason) {
  Log::Error("Data folder '" + path + "' cannot be written: " + reason +
             "; the game keeps its data in memory only");
  return false;
}

}  // namespace

bool DataFolder::Init(const std::string& path) {
  g_path = path;
  g_writable = false;
  if (path.empty()) return Fail(path, "no path given");

  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) return Fail(path, ec.message());
  if (!std::filesystem::is_directory(path, ec)) return Fail(path, "it is not a folder");

  // A probe of a fresh name of its own: creating it exclusively never opens an existing file, nor
  // follows a link someone placed in the folder, so nothing outside the probe is ever written.
  std::string probe = Join(kProbeName);
  int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return Fail(path, std::strerror(errno));
  bool wrote = ::write(fd, "ok", 2) == 2;
  int saved = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!wrote) return Fail(path, std::strerror(saved));

  g_writable = true;
  return true;
}

const std::string& DataFolder::Path() { return g_path; }
bool DataFolder::Writable() { return g_writable; }

std::string DataFolder::Join(std::string_view fileName) {
  if (g_path.empty()) return std::string(fileName);
  std::string out = g_path;
  if (out.back() != kSeparator) out += kSeparator;
  out += fileName;
  return out;
}

}  // namespace eng
