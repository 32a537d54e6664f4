/*
 * Reads whole files into memory and replaces files so that readers see either the old content or
 * the complete new one. A write goes to a temporary file beside the target, is optionally flushed,
 * and is then renamed over it. The cleanup functions recognise the names such a write leaves
 * behind after a crash. Failures travel through errno, so helpers that close a descriptor after an
 * error put errno back before the message is built.
 */
#include "engine/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"

// POSIX calls: the desktop builds and the phone platforms SDL targets all provide them for the
// private data folder.
namespace eng::Files {
namespace {

// Counts what write() accepted, so the bytes of a write that fails later stay included.
std::atomic<uint64_t> g_bytesWritten{0};

// Call it before anything else that may change errno.
std::string Reason() { return std::strerror(errno); }

// Returns false on both paths, so a caller can report and fail in one statement.
bool Report(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  else Log::Error(message);
  return false;
}

// Writes all of bytes, resuming after short writes and interrupted calls.
bool WriteFully(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
    g_bytesWritten += static_cast<uint64_t>(n);
  }
  return true;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Follows links: a link whose target is gone counts as absent, as does a path that stat cannot
// reach.
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::optional<std::string> ReadAll(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = Reason();
    return std::nullopt;
  }
  std::string out;
  struct stat st;
  if (::fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      ::close(fd);
      if (error) *error = "it is a folder";
      return std::nullopt;
    }
    // Refuses by the reported size first, before any memory is reserved for it.
    if (static_cast<uint64_t>(st.st_size) > kMaxReadBytes) {
      ::close(fd);
      if (error) *error = "file of " + std::to_string(st.st_size) + " bytes is too large";
      return std::nullopt;
    }
    out.reserve(static_cast<size_t>(st.st_size));
  }
  char buf[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Reason();
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    // The reported size is only a hint, since a file can grow while it is read. Checking after
    // each chunk limits the overshoot to one buffer.
    if (out.size() > kMaxReadBytes) {
      ::close(fd);
      if (error) *error = "file is too large";
      return std::nullopt;
    }
  }
  ::close(fd);
  return out;
}

bool WriteAtomic(const std::string& path, std::string_view bytes, bool durable, std::string* error) {
  // Sharing the target's folder keeps the rename within one directory.
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  // The message is built before the unlink, which could overwrite errno.
  auto fail = [&](const char* step, bool removeTemp) {
    std::string message = "Cannot write '" + path + "': " + step + " failed: " + Reason();
    if (removeTemp) ::unlink(temp.c_str());
    return Report(error, std::move(message));
  };

  // Created exclusively and never through a link: whatever lies at the temporary name (a file left
  // by a crash, a link out of the folder) is removed, not written into. The rename below replaces
  // a link at `path` itself, so no write leaves the folder.
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), kCreate, 0644);
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), kCreate, 0644);
  if (fd < 0) return fail("creating the temporary file", false);
  if (!WriteFully(fd, bytes)) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("writing", true);
  }
  // The data must reach the disk before the rename; otherwise a power cut could leave the final
  // name on incomplete content.
  if (durable && ::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("flushing", true);
  }
  // close() can still report a delayed write error, so the old file is kept until it succeeds.
  if (::close(fd) != 0) return fail("closing", true);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replacing the old file", true);
  if (durable && !SyncFolder(FolderOf(path))) {
    // The new content is in place; only its survival of a power cut is in doubt.
    return Report(error, "Cannot flush the folder of '" + path + "' to the disk: " + Reason());
  }
  return true;
}

bool Remove(const std::string& path) {
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  Log::Error("Cannot delete '" + path + "': " + Reason());
  return false;
}

// An existing file at the new name is replaced without warning.
bool Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  Log::Error("Cannot rename '" + from + "' to '" + to + "': " + Reason());
  return false;
}

// Makes a rename in the folder durable. errno survives the close for the caller's message.
bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  int saved = errno;
  ::close(fd);
  errno = saved;
  return ok;
}

namespace {

// A name WriteAtomic gives its temporary files: the target's name, ".tmp", the writer's process id.
// With `target` empty, any target's.
bool IsLeftoverTempName(std::string_view name, std::string_view target) {
  constexpr std::string_view kMark = ".tmp";
  // With target "save.json", the name "save.json.tmp123" has its mark at 9 and the digits start at
  // 13. The size check demands at least one digit and also keeps the substr calls below in range.
  size_t mark = target.empty() ? name.rfind(kMark) : target.size();
  if (mark == std::string_view::npos || mark == 0 || name.size() <= mark + kMark.size()) return false;
  if (!target.empty() && name.substr(0, target.size()) != target) return false;
  return name.substr(mark, kMark.size()) == kMark &&
         name.find_first_not_of("0123456789", mark + kMark.size()) == std::string_view::npos;
}

// Names are collected first, so the folder does not change while it is being listed.
void RemoveTempsIn(const std::string& folder, std::string_view target) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> doomed;
  while (dirent* e = ::readdir(dir)) {
    if (IsLeftoverTempName(e->d_name, target)) doomed.emplace_back(e->d_name);
  }
  ::closedir(dir);
  for (const auto& name : doomed) Remove(folder + "/" + name);
}

}  // namespace

// The process id is not compared with running processes, so call this while no write to the path
// is under way.
void RemoveLeftoverTemps(const std::string& path) { RemoveTempsIn(FolderOf(path), BaseName(path)); }

void RemoveAllLeftoverTemps(const std::string& folder) { RemoveTempsIn(folder, {}); }

std::optional<std::string> MoveAside(const std::string& path, std::string_view tag) {
  DateTime t = WallClock::NowUtc();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  const std::string base = path + "." + std::string(tag) + "-" + stamp;
  std::string target = base;
  // The stamp has one-second resolution, so a second move within that second gets "-1", the next
  // "-2". Without this the rename would overwrite the earlier copy.
  for (int n = 1; Exists(target); ++n) target = base + "-" + std::to_string(n);
  if (!Rename(path, target)) return std::nullopt;
  return target;
}

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/", so the result is never empty and
// can be opened as a folder.
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

uint64_t BytesWritten() { return g_bytesWritten; }

}  // namespace eng::Files
