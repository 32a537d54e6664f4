/*
 * Keeps typed settings in one in-memory map and carries them to and from a JSON file. Load fills
 * the map from the file's two lists, the getters and setters touch only the map, and Save sorts
 * the map back into the two lists and writes them. Two flags remember which save problems were
 * already logged, so repeated saves do not repeat the message.
 */
#include "engine/platform/preferences.h"

#include <map>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"

namespace eng {
namespace {

// File layout: {"ints":[{"k":"Music","v":1}],"strings":[{"k":"Name","v":"Ann"}]}. Separate lists keep
// each value's type through a round trip.
struct IntEntry {
  std::string k;
  int v = 0;
  template <class V> void Visit(V& vis) { vis.Field("k", k); vis.Field("v", v); }
};
struct StringEntry {
  std::string k, v;
  template <class V> void Visit(V& vis) { vis.Field("k", k); vis.Field("v", v); }
};
struct PreferencesFile {
  std::vector<IntEntry> ints;
  std::vector<StringEntry> strings;
  template <class V> void Visit(V& vis) { vis.List("ints", ints); vis.List("strings", strings); }
};

using Value = std::variant<int, std::string>;
// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, Value, std::less<>> g_values;
bool g_reportedUnwritable = false;
bool g_reportedWriteFailure = false;

std::string FilePath() { return DataFolder::Join(Preferences::kFileName); }

// Replaces the whole variant, so a key has one type at a time: SetInt("A", 1) followed by
// SetString("A", "x") leaves only the text.
void SetValue(std::string_view key, Value value) {
  auto it = g_values.find(key);
  if (it == g_values.end()) g_values.emplace(std::string(key), std::move(value));
  else it->second = std::move(value);
}

}  // namespace

void Preferences::Load() {
  // Cleared before the early returns, so each of them leaves no preferences rather than stale
  // ones.
  g_values.clear();
  if (DataFolder::Path().empty()) return;
  const std::string path = FilePath();
  if (DataFolder::Writable()) Files::RemoveLeftoverTemps(path);
  if (!Files::Exists(path)) return;

  std::string reason;
  PreferencesFile file;
  std::optional<std::string> text = Files::ReadAll(path, &reason);
  // The map is filled only after the whole text has parsed, so a corrupt file contributes nothing.
  // Either failing step supplies the reason logged below.
  if (text && FromJson(*text, file, &reason)) {
    // A key listed twice keeps its last value.
    for (auto& e : file.ints) SetValue(e.k, e.v);
    // Texts are applied after integers, so a key present in both lists ends up as a text.
    for (auto& e : file.strings) SetValue(e.k, std::move(e.v));
    return;
  }
  // Save writes to this same path, so the bad file is moved away first to keep its contents from
  // being overwritten.
  std::optional<std::string> aside = Files::MoveAside(path, "bad");
  Log::Error("Preferences file '" + path + "' cannot be used (" + reason + "); " +
             (aside ? "kept aside as '" + *aside + "'" : std::string("left in place")) +
             ", starting with default preferences");
}

bool Preferences::HasKey(std::string_view key) { return g_values.find(key) != g_values.end(); }

int Preferences::GetInt(std::string_view key, int def) {
  auto it = g_values.find(key);
  if (it == g_values.end()) return def;
  // get_if yields null for the other type, where std::get would throw.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

void Preferences::SetInt(std::string_view key, int value) { SetValue(key, value); }

std::string Preferences::GetString(std::string_view key, std::string_view def) {
  auto it = g_values.find(key);
  if (it == g_values.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

void Preferences::SetString(std::string_view key, std::string_view value) { SetValue(key, std::string(value)); }

void Preferences::Save(bool durable) {
  if (!DataFolder::Writable()) {
    if (!g_reportedUnwritable)
      Log::Error("Preferences cannot be saved: the data folder is not writable; they are kept in memory only");
    g_reportedUnwritable = true;
    return;
  }
  PreferencesFile file;
  for (const auto& [key, value] : g_values) {
    if (const int* i = std::get_if<int>(&value)) file.ints.push_back({key, *i});
    else file.strings.push_back({key, std::get<std::string>(value)});
  }
  std::string error;
  if (Files::WriteAtomic(FilePath(), ToJson(file), durable, &error)) {
    // Success re-arms the message: fail, fail, succeed, fail logs two lines.
    g_reportedWriteFailure = false;
  } else {
    // One line per run of failures: Save follows every change.
    if (!g_reportedWriteFailure) Log::Error("Preferences not saved: " + error);
    g_reportedWriteFailure = true;
  }
}

void Preferences::ResetForTests() {
  g_values.clear();
  g_reportedUnwritable = false;
  g_reportedWriteFailure = false;
}

}  // namespace eng
