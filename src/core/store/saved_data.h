#pragma once
// The game's one persistent store: text values under text keys, kept in memory and written whole to
// "saved_data.json" in the data folder. Every subsystem persists its state here; integers and JSON
// documents are stored as text. The store is static and driven from outside: Init once per launch,
// Tick every frame, Save/SaveDurable on demand. Main thread only.
//
// File faults: a store file that cannot be read or parsed is logged, renamed to
// "saved_data.json.corrupt-YYYYMMDD-HHMMSS" (UTC) and the launch continues as a first launch; the bad
// file is never overwritten. A key listed twice keeps its last value at its first position.
// Without a writable data folder the store works in memory only and says so once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pelkin {

class SavedData {
 public:
  using Pair = std::pair<std::string, std::string>;

  static constexpr std::string_view SAVED_DATA_FILE = "saved_data.json";
  // Seconds from the first change after a save to the autosave that writes it.
  static constexpr double AUTOSAVE_TIMEOUT = 1.0;
  // The largest store file written: what the file reader accepts. A value that would make the file
  // larger is not stored (logged once); values are made valid UTF-8 when they are set.
  static constexpr size_t kMaxFileBytes = 16u << 20;

  // Player figures, set by Init. player_id is nullopt for null: a loaded store without a "player_id"
  // key (Save then writes it as the empty text). A generated id has 16 characters.
  static inline std::optional<std::string> player_id;
  static inline bool first_run = false;         // no usable store file at Init; stays true all launch
  static inline int32_t session_num = 1;        // the current launch, 1 for the first
  static inline double total_play_time = 0;     // seconds over all launches
  static inline bool has_modifications = false; // something was set since the last save
  static inline double time_since_first_modification = 0;  // seconds

  // Resets everything and loads the file; creates a new player when there is none. Ends with a
  // Save, so every launch writes the file with its new session number.
  static void Init();

  static bool HasKey(std::string_view key);
  // The stored value as a decimal 32-bit integer (optional '-', digits only); default_val when the
  // key is absent or its value is anything else.
  static int GetInt(std::string_view key, int default_val);
  static void SetInt(std::string_view key, int val);
  // The same for 64-bit values (times in seconds): the same decimal text, so a value within the
  // 32-bit range reads back through GetInt as well.
  static int64_t GetInt64(std::string_view key, int64_t default_val);
  static void SetInt64(std::string_view key, int64_t val);
  // nullopt stands for null, in the default and in the result.
  static std::optional<std::string> GetString(std::string_view key, const std::optional<std::string>& default_val);
  // Adds or replaces; an equal value still counts as a change.
  static void SetString(std::string_view key, std::string_view val);
  // Stores a JSON document with every '"' written as '\"'; GetJSON undoes that (for a returned
  // default too), so values stored this launch and values loaded from the file read the same.
  static void SetJSON(std::string_view key, std::string_view val);
  static std::optional<std::string> GetJSON(std::string_view key, const std::optional<std::string>& default_val);

  // Starts the autosave countdown unless it is already running; later changes do not restart it.
  static void SetModified();
  // Once per frame: adds eng::Time::deltaTime to the play time and autosaves AUTOSAVE_TIMEOUT after
  // the first change.
  static void Tick();
  // Writes the file now, atomically, without flushing it to the disk (autosaves and most callers:
  // no frame waits on the disk).
  static void Save();
  // Save and flush to the disk: at application quit and when the player leaves the room.
  static void SaveDurable();
  // Deletes the file and empties the map; the player figures and the modification state stay.
  static void Clear();

  // The map in key order: loaded keys in file order, then new keys in order of first setting.
  static const std::vector<Pair>& pairs();
  // The path of the store file; empty before the data folder is set.
  static std::string FilePath();
  // Size of the file text built by the last save.
  static size_t LastSaveBytes();

 private:
  static void Write(bool durable);
};

}  // namespace Pelkin
