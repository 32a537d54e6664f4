#include "src/core/store/saved_data.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"
#include "src/core/store/saved_data_parser_pairs.h"

namespace Pelkin {
namespace {

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The map: pairs in order plus an index into them by key.
std::vector<SavedData::Pair> g_pairs;
std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> g_index;
size_t g_lastSaveBytes = 0;
bool g_reportedUnwritable = false;
bool g_reportedWriteFailure = false;
// Set when a bad store file could not be moved aside: this launch then never writes or deletes it.
bool g_keepFileUntouched = false;

const std::string* Find(std::string_view key) {
  auto it = g_index.find(key);
  return it == g_index.end() ? nullptr : &g_pairs[it->second].second;
}

// Adds or replaces without marking a change; true if the key was new.
bool Put(std::string_view key, std::string value) {
  auto it = g_index.find(key);
  if (it != g_index.end()) {
    g_pairs[it->second].second = std::move(value);
    return false;
  }
  g_index.emplace(std::string(key), g_pairs.size());
  g_pairs.emplace_back(std::string(key), std::move(value));
  return true;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  for (size_t hit; (hit = s.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
    out.append(s, pos, hit - pos);
    out += to;
  }
  out.append(s, pos);
  return out;
}

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4); clamped to the int range.
int RoundHalfEven(double x) {
  if (!std::isfinite(x)) return 0;
  if (x >= INT_MAX) return INT_MAX;
  if (x <= INT_MIN) return INT_MIN;
  double f = std::floor(x), frac = x - f;
  double r = frac > 0.5 ? f + 1 : frac < 0.5 ? f : (std::fmod(f, 2.0) == 0 ? f : f + 1);
  return static_cast<int>(r);
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

void AppendControl(std::string& out, char c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
  out += buf;
}

// Keys and plain values go out unchanged. The game never stores '"', '\' or control characters in
// them; if one does, it is escaped so that the file stays readable instead of losing the whole store.
void AppendRaw(std::string& out, std::string_view s) {
  size_t run = 0;  // start of the characters not yet copied
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c != '"' && c != '\\' && !IsControl(c)) continue;
    out.append(s, run, i - run);
    run = i + 1;
    if (IsControl(c)) {
      AppendControl(out, c);
    } else {
      out += '\\';
      out += c;
    }
  }
  out.append(s, run);
}

// A JSON value (first character '{') is held escaped (set this launch: every '"' as '\"') or plain
// (loaded: bare '"'). Escaping each '"' not already preceded by '\' writes both forms as the same
// text, which the reader turns back into plain JSON. A '\' that does not introduce '\"' is doubled
// so that it survives too.
void AppendJsonValue(std::string& out, std::string_view s) {
  size_t run = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      if (i > 0 && s[i - 1] == '\\') continue;
      out.append(s, run, i - run);
      out += "\\\"";
    } else if (c == '\\') {
      if (i + 1 < s.size() && s[i + 1] == '"') continue;
      out.append(s, run, i - run);
      out += "\\\\";
    } else if (IsControl(c)) {
      out.append(s, run, i - run);
      AppendControl(out, c);
    } else {
      continue;
    }
    run = i + 1;
  }
  out.append(s, run);
}

std::string BuildFileText() {
  size_t estimate = 32;
  for (const auto& [k, v] : g_pairs) estimate += k.size() + v.size() * 11 / 10 + 24;
  std::string out;
  out.reserve(estimate);
  out += "{\n\t\"pairs\":[\n";
  for (size_t i = 0; i < g_pairs.size(); ++i) {
    const auto& [k, v] = g_pairs[i];
    out += "\t\t{\n\t\t\t\"k\":\"";
    AppendRaw(out, k);
    out += "\",\n\t\t\t\"v\":\"";
    if (!v.empty() && v[0] == '{') AppendJsonValue(out, v);
    else AppendRaw(out, v);
    out += "\"\n\t\t}";
    if (i + 1 < g_pairs.size()) out += ',';
    out += '\n';
  }
  out += "\t]\n}";
  return out;
}

// 3 digits of the current UTC millisecond, then 13 characters from 0-9A-Z. eng::Random is seeded
// from the clock at process start unless a test or a --seed run seeds it, which makes ids repeatable.
std::string NewPlayerId() {
  char ms[8];
  std::snprintf(ms, sizeof ms, "%03d", eng::WallClock::NowUtc().millisecond % 1000);
  std::string id = ms;
  for (int i = 0; i < 13; ++i) {
    int r = eng::Random::RangeInt(48, 83);
    id += static_cast<char>(r < 58 ? r : r + 7);
  }
  return id;
}

// Fills the map from the file. False (logged, file renamed aside) when it cannot be used.
bool LoadFile(const std::string& path) {
  std::string reason;
  SavedDataParserPairs parsed;
  std::optional<std::string> text = eng::Files::ReadAll(path, &reason);
  if (!text || !eng::FromJson(*text, parsed, &reason)) {
    std::optional<std::string> aside = eng::Files::MoveAside(path, "corrupt");
    eng::Log::Error("SavedData: '" + path + "' cannot be used (" + reason + "); " +
                    (aside ? "kept aside as '" + *aside + "'" : std::string("left in place, not overwritten")) +
                    "; starting a new store");
    if (!aside) g_keepFileUntouched = true;
    return false;
  }
  size_t repeated = 0;
  std::string firstRepeated;
  for (auto& p : parsed.pairs) {
    if (!Put(p.k, std::move(p.v)) && repeated++ == 0) firstRepeated = p.k;
  }
  if (repeated > 0)
    eng::Log::Warning("SavedData: '" + path + "' lists keys more than once (" + std::to_string(repeated) +
                      " repeats, first '" + firstRepeated + "'); the last value of each is kept");
  return true;
}

}  // namespace

void SavedData::Init() {
  g_pairs.clear();
  g_index.clear();
  player_id.reset();
  has_modifications = false;
  time_since_first_modification = 0;
  session_num = 1;
  total_play_time = 0;
  g_lastSaveBytes = 0;
  g_reportedUnwritable = false;
  g_reportedWriteFailure = false;
  g_keepFileUntouched = false;

  const std::string path = FilePath();
  if (!path.empty() && eng::DataFolder::Writable()) eng::Files::RemoveLeftoverTemps(path);
  if (!path.empty() && eng::Files::Exists(path) && LoadFile(path)) {
    first_run = false;
    player_id = GetString("player_id", std::nullopt);
    int stored = GetInt("session_num", 0);
    session_num = stored < INT32_MAX ? stored + 1 : stored;
    total_play_time = GetInt("total_play_time", 0);
  } else {
    first_run = true;
    eng::Log::Info("SavedData doesn't exist, creating new.");
    player_id = NewPlayerId();
  }
  Save();
}

bool SavedData::HasKey(std::string_view key) { return Find(key) != nullptr; }

int SavedData::GetInt(std::string_view key, int default_val) {
  const std::string* v = Find(key);
  if (!v) return default_val;
  int out = 0;
  const char* end = v->data() + v->size();
  auto [ptr, ec] = std::from_chars(v->data(), end, out);
  return ec == std::errc() && ptr == end ? out : default_val;
}

void SavedData::SetInt(std::string_view key, int val) { SetString(key, std::to_string(val)); }

std::optional<std::string> SavedData::GetString(std::string_view key, const std::optional<std::string>& default_val) {
  const std::string* v = Find(key);
  return v ? std::optional<std::string>(*v) : default_val;
}

void SavedData::SetString(std::string_view key, std::string_view val) {
  Put(key, std::string(val));
  SetModified();
}

void SavedData::SetJSON(std::string_view key, std::string_view val) { SetString(key, ReplaceAll(val, "\"", "\\\"")); }

std::optional<std::string> SavedData::GetJSON(std::string_view key, const std::optional<std::string>& default_val) {
  std::optional<std::string> v = GetString(key, default_val);
  if (!v) return std::nullopt;
  return ReplaceAll(*v, "\\\"", "\"");
}

void SavedData::SetModified() {
  if (has_modifications) return;
  has_modifications = true;
  time_since_first_modification = 0;
}

void SavedData::Tick() {
  const double dt = eng::Time::deltaTime;
  total_play_time += dt;
  if (!has_modifications) return;
  time_since_first_modification += dt;
  if (time_since_first_modification >= AUTOSAVE_TIMEOUT) Save();
}

void SavedData::Save() { Write(false); }
void SavedData::SaveDurable() { Write(true); }

void SavedData::Write(bool durable) {
  SetString("player_id", player_id.value_or(std::string()));
  SetInt("session_num", session_num);
  SetInt("total_play_time", RoundHalfEven(total_play_time));

  const std::string text = BuildFileText();
  g_lastSaveBytes = text.size();
  has_modifications = false;

  // Reported once per launch (or per run of failures), not at every autosave.
  if (g_keepFileUntouched) return;
  if (!eng::DataFolder::Writable()) {
    if (!g_reportedUnwritable)
      eng::Log::Error("SavedData: the data folder is not writable; the store is kept in memory only");
    g_reportedUnwritable = true;
    return;
  }
  std::string error;
  if (eng::Files::WriteAtomic(FilePath(), text, durable, &error)) {
    g_reportedWriteFailure = false;
  } else {
    if (!g_reportedWriteFailure) eng::Log::Error("SavedData not saved, the store is kept in memory: " + error);
    g_reportedWriteFailure = true;
  }
}

void SavedData::Clear() {
  const std::string path = FilePath();
  if (!path.empty() && !g_keepFileUntouched && eng::Files::Exists(path)) eng::Files::Remove(path);
  g_pairs.clear();
  g_index.clear();
}

const std::vector<SavedData::Pair>& SavedData::pairs() { return g_pairs; }

std::string SavedData::FilePath() {
  if (eng::DataFolder::Path().empty()) return {};
  return eng::DataFolder::Join(SAVED_DATA_FILE);
}

size_t SavedData::LastSaveBytes() { return g_lastSaveBytes; }

}  // namespace Pelkin
