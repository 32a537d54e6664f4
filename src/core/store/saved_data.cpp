#include "src/core/store/saved_data.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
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
static_assert(SavedData::kMaxFileBytes <= eng::JsonReader::kMaxBytes, "the store never writes what it cannot read");

namespace {

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The map: pairs in order plus an index into them by key, and the bytes each pair takes in the
// file (with its separating comma), so the file's size is known before it is built.
std::vector<SavedData::Pair> g_pairs;
std::vector<size_t> g_pairBytes;
size_t g_pairBytesSum = 0;
std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> g_index;
bool g_reportedFull = false;
size_t g_lastSaveBytes = 0;
bool g_reportedUnwritable = false;
bool g_reportedWriteFailure = false;
// Set when a bad store file could not be moved aside: this launch then never writes or deletes it.
bool g_keepFileUntouched = false;

const std::string* Find(std::string_view key) {
  auto it = g_index.find(key);
  return it == g_index.end() ? nullptr : &g_pairs[it->second].second;
}

size_t PairFileBytes(std::string_view key, std::string_view value);

// Adds or replaces without marking a change; true if the key was new. `bytes` is
// PairFileBytes(key, value).
bool Put(std::string_view key, std::string value, size_t bytes) {
  auto it = g_index.find(key);
  if (it != g_index.end()) {
    g_pairs[it->second].second = std::move(value);
    g_pairBytesSum = g_pairBytesSum - g_pairBytes[it->second] + bytes;
    g_pairBytes[it->second] = bytes;
    return false;
  }
  g_index.emplace(std::string(key), g_pairs.size());
  g_pairs.emplace_back(std::string(key), std::move(value));
  g_pairBytes.push_back(bytes);
  g_pairBytesSum += bytes;
  return true;
}
bool Put(std::string_view key, std::string value) {
  const size_t bytes = PairFileBytes(key, value);
  return Put(key, std::move(value), bytes);
}

void ClearMap() {
  g_pairs.clear();
  g_pairBytes.clear();
  g_pairBytesSum = 0;
  g_index.clear();
}

// Length of the longest prefix of s that is valid UTF-8 as a JSON reader checks it (no overlong
// forms, no surrogates, nothing above U+10FFFF); s.size() when all of it is.
size_t ValidUtf8Prefix(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  while (i < n) {
    const unsigned char c = at(i);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c == 0xE0) len = 3, lo = 0xA0;
    else if (c == 0xED) len = 3, hi = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF) len = 3;
    else if (c == 0xF0) len = 4, lo = 0x90;
    else if (c == 0xF4) len = 4, hi = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3) len = 4;
    else return i;
    if (i + len > n || at(i + 1) < lo || at(i + 1) > hi) return i;
    for (size_t k = 2; k < len; ++k)
      if (at(i + k) < 0x80 || at(i + k) > 0xBF) return i;
    i += len;
  }
  return n;
}

// s with every byte that does not belong to valid UTF-8 replaced by U+FFFD; nullopt when s is
// valid already (the common case, which copies nothing).
std::optional<std::string> MadeValidUtf8(std::string_view s) {
  size_t ok = ValidUtf8Prefix(s);
  if (ok == s.size()) return std::nullopt;
  std::string out;
  out.reserve(s.size() + 8);
  while (ok < s.size()) {
    out.append(s, 0, ok);
    out += "\xEF\xBF\xBD";
    s.remove_prefix(ok + 1);
    ok = ValidUtf8Prefix(s);
  }
  out.append(s);
  return out;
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

// Counts what the appenders below would write, so sizes come from the same code as the file.
struct ByteCount {
  size_t n = 0;
  void append(std::string_view s, size_t pos, size_t len = std::string_view::npos) {
    n += std::min(len, s.size() - pos);
  }
  ByteCount& operator+=(char) {
    ++n;
    return *this;
  }
  ByteCount& operator+=(const char* s) {
    n += std::strlen(s);
    return *this;
  }
};

template <class Out>
void AppendControl(Out& out, char c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
  out += buf;
}

// Keys and plain values go out unchanged. The game never stores '"', '\' or control characters in
// them; if one does, it is escaped so that the file stays readable instead of losing the whole store.
template <class Out>
void AppendRaw(Out& out, std::string_view s) {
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
template <class Out>
void AppendJsonValue(Out& out, std::string_view s) {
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

constexpr const char* kFileHead = "{\n\t\"pairs\":[\n";
constexpr const char* kFileTail = "\t]\n}";

// One pair as the file holds it, without the comma that separates it from the next.
template <class Out>
void AppendPair(Out& out, std::string_view k, std::string_view v) {
  out += "\t\t{\n\t\t\t\"k\":\"";
  AppendRaw(out, k);
  out += "\",\n\t\t\t\"v\":\"";
  if (!v.empty() && v[0] == '{') AppendJsonValue(out, v);
  else AppendRaw(out, v);
  out += "\"\n\t\t}";
}

// The pair's bytes in the file, counting one separating comma and the line feed after it.
size_t PairFileBytes(std::string_view key, std::string_view value) {
  ByteCount c;
  AppendPair(c, key, value);
  return c.n + 2;
}

// Exactly BuildFileText().size().
size_t FileBytes() {
  return std::strlen(kFileHead) + std::strlen(kFileTail) + g_pairBytesSum - (g_pairs.empty() ? 0 : 1);
}

std::string BuildFileText() {
  std::string out;
  out.reserve(FileBytes());
  out += kFileHead;
  for (size_t i = 0; i < g_pairs.size(); ++i) {
    AppendPair(out, g_pairs[i].first, g_pairs[i].second);
    if (i + 1 < g_pairs.size()) out += ',';
    out += '\n';
  }
  out += kFileTail;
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
  ClearMap();
  g_reportedFull = false;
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
  // Every file the game writes lives in the data folder; a run killed mid-write leaves its temporary
  // file there (a painting's, a hat's, the store's).
  if (!path.empty() && eng::DataFolder::Writable()) eng::Files::RemoveAllLeftoverTemps(eng::DataFolder::Path());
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

namespace {
template <class I>
I ParseDecimal(const std::string* v, I default_val) {
  if (!v) return default_val;
  I out = 0;
  const char* end = v->data() + v->size();
  auto [ptr, ec] = std::from_chars(v->data(), end, out);
  return ec == std::errc() && ptr == end ? out : default_val;
}
}  // namespace

int SavedData::GetInt(std::string_view key, int default_val) { return ParseDecimal(Find(key), default_val); }
int64_t SavedData::GetInt64(std::string_view key, int64_t default_val) { return ParseDecimal(Find(key), default_val); }

void SavedData::SetInt(std::string_view key, int val) { SetString(key, std::to_string(val)); }
void SavedData::SetInt64(std::string_view key, int64_t val) { SetString(key, std::to_string(val)); }

std::optional<std::string> SavedData::GetString(std::string_view key, const std::optional<std::string>& default_val) {
  const std::string* v = Find(key);
  return v ? std::optional<std::string>(*v) : default_val;
}

void SavedData::SetString(std::string_view key, std::string_view val) {
  // The file reader refuses invalid UTF-8 and would set the whole store aside: it is mended here.
  std::optional<std::string> validKey = MadeValidUtf8(key), validVal = MadeValidUtf8(val);
  if (validKey || validVal)
    eng::Log::Warning("SavedData: '" + validKey.value_or(std::string(key)) +
                      "' held bytes that are not UTF-8; they are stored as U+FFFD");
  if (validKey) key = *validKey;
  if (validVal) val = *validVal;

  // Nor may the file outgrow what the reader takes. A value that would make it do so is refused
  // (the old one stays); a change that does not make the file larger is always taken.
  const size_t bytes = PairFileBytes(key, val);
  auto it = g_index.find(key);
  const size_t old = it != g_index.end() ? g_pairBytes[it->second] : 0;
  const size_t after = FileBytes() - old + bytes - (g_pairs.empty() ? 1 : 0);
  if (bytes > old && after > kMaxFileBytes) {
    if (!g_reportedFull)
      eng::Log::Error("SavedData: '" + std::string(key) + "' is not stored: the store file would grow to " +
                      std::to_string(after) + " bytes, over its limit of " + std::to_string(kMaxFileBytes));
    g_reportedFull = true;
    return;
  }
  Put(key, std::string(val), bytes);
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
  // Only a store loaded from an oversized file gets here; the file it came from stays as it was.
  if (text.size() > kMaxFileBytes) {
    if (!g_reportedFull)
      eng::Log::Error("SavedData not saved: the store file would be " + std::to_string(text.size()) +
                      " bytes, over its limit of " + std::to_string(kMaxFileBytes));
    g_reportedFull = true;
    return;
  }
  g_reportedFull = false;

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
  ClearMap();
}

const std::vector<SavedData::Pair>& SavedData::pairs() { return g_pairs; }

std::string SavedData::FilePath() {
  if (eng::DataFolder::Path().empty()) return {};
  return eng::DataFolder::Join(SAVED_DATA_FILE);
}

size_t SavedData::LastSaveBytes() { return g_lastSaveBytes; }

}  // namespace Pelkin
