/*
 * Finds the text for an id by trying the current language's table and then the en-US one, both
 * filled together by Load. The tables and the set of ids already reported sit in one
 * function-local state with no lock, and Get writes to that set, so even lookups change shared
 * data. Ids and Lookup go round this state and parse the asset again on each call. The locale
 * functions read no table: they only pick a culture name that can be handed to Load.
 */
#include "engine/platform/strings.h"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/platform/assets.h"

namespace eng {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  std::string language = Strings::kFallback;
  // Stays empty while the language is en-US, so that table is not held twice.
  Table current;
  Table fallback;
  std::set<std::string, std::less<>> reported;  // ids already logged as missing
};
State& S() {
  static State s;
  return s;
}

std::string TablePath(std::string_view culture) { return "strings/" + std::string(culture) + ".json"; }

// The table of one culture; empty (logged) when the file is missing or not an object of strings.
Table ReadTable(std::string_view culture) {
  Table table;
  std::optional<std::string> text = Assets::ReadText(TablePath(culture));
  if (!text) return table;
  // With exceptions turned off, a syntax error yields a discarded value, which is no object, so
  // corrupt text leaves by the same exit as a top-level array.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    Log::Error("Strings: '" + TablePath(culture) + "' is not a JSON object; its texts are not used");
    return table;
  }
  for (auto& [id, value] : doc.items()) {
    if (id.starts_with('_')) continue;  // comments
    // An empty text is dropped too, so that Get falls through to en-US instead of returning a
    // blank label.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
      Log::Warning("Strings: '" + id + "' in '" + TablePath(culture) + "' is not a text; it is not used");
      continue;
    }
    table.emplace(id, value.get<std::string>());
  }
  return table;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return out;
}

// Each supported language and the culture it means when the locale names no region we have.
constexpr std::pair<const char*, const char*> kLanguageDefaults[] = {
    {"en", "en-US"}, {"de", "de-DE"}, {"fr", "fr-FR"}, {"ru", "ru-RU"}, {"zh", "zh-CN"}, {"ja", "ja-JP"},
};

}  // namespace

// References handed out by Get point into the tables replaced here, so none may be kept across a
// Load. Clearing the reported ids lets each problem be logged afresh for the new language.
void Strings::Load(std::string_view culture) {
  State& s = S();
  s.language = Culture::IsKnown(culture) ? std::string(culture) : kFallback;
  s.reported.clear();
  s.fallback = ReadTable(kFallback);
  s.current = s.language == kFallback ? Table{} : ReadTable(s.language);
  Log::Info("Strings: " + s.language + " (" + std::to_string(s.language == kFallback ? s.fallback.size() : s.current.size()) +
            " texts)");
}

const std::string& Strings::Language() { return S().language; }

const std::string& Strings::Get(std::string_view id) {
  State& s = S();
  if (auto it = s.current.find(id); it != s.current.end()) return it->second;
  auto fb = s.fallback.find(id);
  // The id goes into the set before the outcome is known, because the last return needs a string
  // that outlives the call. Set nodes do not move, so that reference holds until the set is
  // cleared.
  const bool report = s.reported.insert(std::string(id)).second;
  if (fb != s.fallback.end()) {
    if (report && s.language != kFallback)
      Log::Warning("Strings: '" + std::string(id) + "' is missing from " + s.language + "; showing its en-US text");
    return fb->second;
  }
  if (report) Log::Error("Strings: '" + std::string(id) + "' is in no table; showing the id");
  return *s.reported.find(id);
}

std::string Strings::Format(std::string_view id, std::initializer_list<std::pair<std::string_view, std::string>> fields) {
  std::string text = Get(id);
  for (const auto& [name, value] : fields) {
    const std::string key = "{" + std::string(name) + "}";
    // The search resumes behind the inserted value, so a value containing its own "{n}" is not
    // expanded again and the loop ends.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  }
  return text;
}

std::vector<std::string> Strings::Ids() {
  std::vector<std::string> ids;
  for (const auto& [id, text] : ReadTable(kFallback)) ids.push_back(id);
  return ids;
}

std::optional<std::string> Strings::Lookup(std::string_view culture, std::string_view id) {
  Table table = ReadTable(culture);
  if (auto it = table.find(id); it != table.end()) return it->second;
  return std::nullopt;
}

std::optional<std::string> Strings::CultureForLocale(std::string_view locale) {
  // language[_REGION][.codeset][@modifier], or a BCP 47 tag with '-'.
  locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
  const size_t sep = locale.find_first_of("_-");
  const std::string language = Lower(locale.substr(0, sep));
  if (language.empty() || language == "c" || language == "posix") return std::nullopt;
  if (sep != std::string_view::npos) {
    // For "de-AT" the exact name is "de-AT"; as that is not known, the loop below maps "de" to
    // de-DE.
    std::string region(locale.substr(sep + 1, 2));
    for (char& c : region) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    const std::string exact = language + "-" + region;
    if (Culture::IsKnown(exact)) return exact;
  }
  for (const auto& [lang, culture] : kLanguageDefaults)
    if (language == lang) return std::string(culture);
  return std::nullopt;
}

std::string Strings::CultureForLocales(const std::vector<std::string>& locales) {
  for (const std::string& l : locales)
    if (std::optional<std::string> c = CultureForLocale(l)) return *c;
  return kFallback;
}

}  // namespace eng
