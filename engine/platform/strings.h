#pragma once
// The texts a player reads, one table per language in assets/strings/<culture>.json: a flat JSON
// object of stable ids to UTF-8 texts. en-US is complete and is the fallback: an id missing from the
// current table shows its en-US text (logged once per id); an id missing there too shows the id
// itself (logged once), so no label is ever empty. Texts may hold named fields "{n}" for Format.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Strings {
 public:
  static constexpr const char* kFallback = "en-US";

  // Reads the table of `culture` (a Culture name) and the en-US table from the asset folder.
  // A missing or corrupt table is logged and leaves only what could be read.
  static void Load(std::string_view culture);
  static const std::string& Language();

  static const std::string& Get(std::string_view id);
  // Get(id) with every "{name}" replaced by its value.
  static std::string Format(std::string_view id, std::initializer_list<std::pair<std::string_view, std::string>> fields);

  // Every id of the en-US table, sorted, and the text of `id` in `culture`'s own table (no fallback).
  static std::vector<std::string> Ids();
  static std::optional<std::string> Lookup(std::string_view culture, std::string_view id);

  // The supported culture a system locale names: "de_DE.UTF-8", "de-AT", "ru" and "en_GB@euro" map
  // to de-DE, de-DE, ru-RU and en-GB; "C", "POSIX" and unsupported languages give nullopt.
  static std::optional<std::string> CultureForLocale(std::string_view locale);
  // The first supported culture among `locales` in order (LC_ALL, LC_MESSAGES, LANG, then the
  // system's preferred list), else en-US.
  static std::string CultureForLocales(const std::vector<std::string>& locales);
};

// Strings::Get, short for the many call sites.
inline const std::string& Tr(std::string_view id) { return Strings::Get(id); }

}  // namespace eng
