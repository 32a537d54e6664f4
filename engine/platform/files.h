#pragma once
// File access for the private data folder. Functions that can fail report once, with the path and the
// system's reason, unless the caller asks for the reason through `error` to report it itself (callers
// that retry every second do, so a full disk gives one line, not one a second).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng::Files {

// Reading refuses files above this size: nothing the game writes comes near it.
constexpr uint64_t kMaxReadBytes = 256ull << 20;

// True if anything (file or folder) exists at path.
bool Exists(const std::string& path);

// The whole file, or nullopt (with the reason in *error if given; nothing is logged).
std::optional<std::string> ReadAll(const std::string& path, std::string* error = nullptr);

// Replaces the file at path with bytes so that readers, and a crash at any moment, see either the old
// content or the new, never a mix: the bytes go to path + ".tmp" + process id in the same folder and
// that file is renamed over path. When durable, the temporary file is flushed to the disk before the
// rename and the folder after it, so the new content also survives a power cut; that costs tens of
// milliseconds on some disks, so autosaves pass false. On failure the old file is untouched, the
// temporary file is removed and false is returned; the one exception is a failed flush of the folder
// after the rename, where the new content is in place but false still says it may not survive.
bool WriteAtomic(const std::string& path, std::string_view bytes, bool durable, std::string* error = nullptr);

// Deletes the file; true if it is gone afterwards (also when there was none).
bool Remove(const std::string& path);

bool Rename(const std::string& from, const std::string& to);

// Flushes the folder's entries (renames, creations) to the disk.
bool SyncFolder(const std::string& folder);

// Deletes the temporary files WriteAtomic(path, ...) leaves behind when the process dies mid-write.
// Call it before the first write of a run; the data folder belongs to one process at a time.
void RemoveLeftoverTemps(const std::string& path);
// The same for every file in the folder (store, preferences, pictures, hats, ...): at start-up no
// write of this run has begun, so every temporary file there is a dead run's.
void RemoveAllLeftoverTemps(const std::string& folder);

// Renames a file that cannot be used to path + "." + tag + "-YYYYMMDD-HHMMSS" (UTC, from the wall
// clock), adding "-1", "-2", ... if that name is taken, so that nothing the player had is lost.
// Returns the new path, or nullopt (logged) when the rename fails.
std::optional<std::string> MoveAside(const std::string& path, std::string_view tag);

// The folder part of a path ("." when there is none).
std::string FolderOf(const std::string& path);

// Total bytes WriteAtomic has written since the process started (for benchmarks and tests).
uint64_t BytesWritten();

}  // namespace eng::Files
