/*
 * Checks the shipped text tables for every supported culture, and the fallback rules against small
 * tables written to a temporary folder. Assets::SetRoot decides where tables are read from, so a
 * test sets the root first and then calls Strings::Load. Root and loaded language are static
 * state, which the fixture puts back after each test. The locale test needs no table texts: it
 * maps system locale names to cultures.
 */
#include "engine/platform/strings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/platform/assets.h"
#include "tests/engine/platform/temp_folder.h"

namespace eng {
namespace {

// The cultures whose shipped tables are compared with the English one; a culture left out here is
// not checked for completeness.
const char* const kCultures[] = {"en-US", "en-GB", "de-DE", "fr-FR", "ru-RU", "zh-CN", "ja-JP"};

class StringsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The root goes back before the load, because a test may have left it on a temporary folder
    // that no longer exists.
    Assets::SetRoot(PELKIN_SOURCE_ASSETS);
    Strings::Load(Strings::kFallback);
  }
};

TEST_F(StringsTest, EachCultureShowsItsOwnTextForAMessageId) {
  struct Case {
    const char* culture;
    const char* id;
    const char* text;
  };
  const Case cases[] = {
      {"en-US", "menu.consent_required", "Please tick the privacy policy box first"},
      {"en-GB", "menu.consent_required", "Please tick the privacy policy box first"},
      {"de-DE", "menu.consent_required", "Bitte setze zuerst das Häkchen bei der Datenschutzerklärung"},
      {"fr-FR", "menu.consent_required", "Coche d'abord la case de la politique de confidentialité"},
      {"ru-RU", "menu.consent_required", "Сначала поставь галочку у политики конфиденциальности"},
      {"zh-CN", "menu.consent_required", "请先确认勾选隐私政策"},
      {"ja-JP", "menu.consent_required", "先にプライバシーポリシーのチェックを入れてね"},
      {"en-US", "shop.not_enough_coins", "Not enough coins"},
      {"en-GB", "shop.not_enough_coins", "Not enough coins"},
      {"de-DE", "shop.not_enough_coins", "Nicht genug Münzen"},
      {"fr-FR", "shop.not_enough_coins", "Pas assez de pièces"},
      {"ru-RU", "shop.not_enough_coins", "Не хватает монет"},
      {"zh-CN", "shop.not_enough_coins", "金币不足"},
      {"ja-JP", "shop.not_enough_coins", "コインが足りません"},
      {"zh-CN", "menu.consent_label", "我已阅读并同意隐私政策"},
      {"zh-CN", "gate.title", "请家长操作"},
      {"de-DE", "gate.title", "Nur für Erwachsene"},
      {"ru-RU", "button.watch", "Смотреть"},
      {"ja-JP", "animal.puppy", "子イヌ"},
      {"fr-FR", "ad.reward_in", "Récompense dans {seconds}"},
  };
  Assets::SetRoot(PELKIN_SOURCE_ASSETS);
  for (const Case& c : cases) {
    Strings::Load(c.culture);
    // Shows that the culture itself was loaded; the English cases would pass on text alone even
    // after a silent fallback.
    EXPECT_EQ(Strings::Language(), c.culture);
    EXPECT_EQ(Strings::Get(c.id), c.text) << c.culture << " " << c.id;
  }
  Strings::Load("ru-RU");
  // Get returns the text with "{seconds}" still in it, as the French case above shows; Format puts
  // the value in its place.
  EXPECT_EQ(Strings::Format("ad.reward_in", {{"seconds", "5"}}), "Награда через 5");
}

TEST_F(StringsTest, EveryTableHasEveryTextOfTheEnglishOneAndNoOther) {
  Assets::SetRoot(PELKIN_SOURCE_ASSETS);
  const std::vector<std::string> ids = Strings::Ids();
  // An empty or tiny id list would let the loops below pass without checking much.
  ASSERT_GT(ids.size(), 40u);
  for (const char* culture : kCultures) {
    ASSERT_TRUE(Culture::IsKnown(culture));
    for (const std::string& id : ids) {
      // Lookup asks one culture's table directly. Get would hide a gap by showing the English
      // text.
      std::optional<std::string> text = Strings::Lookup(culture, id);
      EXPECT_TRUE(text && !text->empty()) << culture << " has no text for " << id;
    }
  }
  // No table holds an id the English one lacks (a typo there would never be shown).
  for (const char* culture : kCultures) {
    std::string json = *Assets::ReadText(std::string("strings/") + culture + ".json");
    size_t keys = 0;
    // Counts keys by the closing quote, colon and single space after each, so the tables must keep
    // that spacing and no text may contain the same sequence. All English ids were found above, so
    // an equal count leaves no room for an extra one.
    for (size_t at = json.find("\": "); at != std::string::npos; at = json.find("\": ", at + 1)) ++keys;
    EXPECT_EQ(keys, ids.size()) << culture;
  }
}

TEST_F(StringsTest, AMissingTextFallsBackToEnglishWithOneLogLineAndAnUnknownIdShowsItself) {
  TempFolder assets;
  std::filesystem::create_directories(assets.File("strings"));
  assets.Write("strings/en-US.json", R"({"_comment": "x", "hello": "Hello", "bye": "Bye"})");
  // An empty text is treated as missing, so "bye" has to come from the English table.
  assets.Write("strings/de-DE.json", R"({"hello": "Hallo", "bye": ""})");
  Assets::SetRoot(assets.path());
  Strings::Load("de-DE");
  // Cleared after the load, so the counts below cover only the lookups and the later French load.
  Log::ClearHistory();
  EXPECT_EQ(Strings::Get("hello"), "Hallo");
  EXPECT_EQ(Strings::Get("bye"), "Bye") << "an empty text is never shown";
  // Asked twice on purpose: the log line must appear for the first request only.
  EXPECT_EQ(Strings::Get("bye"), "Bye");
  EXPECT_EQ(Log::Count("Strings: 'bye' is missing from de-DE; showing its en-US text"), 1u);
  EXPECT_EQ(Strings::Get("nowhere"), "nowhere");
  EXPECT_EQ(Strings::Get("nowhere"), "nowhere");
  EXPECT_EQ(Log::Count("Strings: 'nowhere' is in no table; showing the id"), 1u);

  assets.Write("strings/fr-FR.json", "{\"hello\": \"Bonj");  // truncated
  Strings::Load("fr-FR");
  // A table that cannot be parsed is dropped as a whole, so not even the readable start "Bonj" is
  // shown.
  EXPECT_EQ(Strings::Get("hello"), "Hello");
  EXPECT_EQ(Log::Count("Strings: 'strings/fr-FR.json' is not a JSON object; its texts are not used"), 1u);
}

TEST_F(StringsTest, TheSystemLocaleNamesTheCultureAndAnythingElseIsEnglish) {
  struct Case {
    const char* locale;
    const char* culture;  // null: none
  };
  // The charset after '.' and the modifier after '@' do not matter, and '-' works like '_'. The
  // language decides, so "de_AT" gives de-DE and "zh_TW" gives zh-CN; the region counts only for
  // English, where GB has its own table and "en_AU" gets en-US.
  const Case cases[] = {
      {"de_DE.UTF-8", "de-DE"}, {"de_AT.UTF-8", "de-DE"}, {"de", "de-DE"},        {"en_GB.UTF-8", "en-GB"},
      {"en_AU", "en-US"},       {"en-GB", "en-GB"},       {"fr_CA.UTF-8", "fr-FR"}, {"ru_RU.KOI8-R", "ru-RU"},
      {"zh_CN.GB2312", "zh-CN"}, {"zh_TW", "zh-CN"},      {"ja_JP.eucJP", "ja-JP"}, {"ja", "ja-JP"},
      {"en_IE@euro", "en-US"},  {"C", nullptr},           {"POSIX", nullptr},       {"it_IT.UTF-8", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    // No match is reported as nullopt rather than as English, so that a list of locales can go on
    // to its next entry.
    std::optional<std::string> got = Strings::CultureForLocale(c.locale);
    if (c.culture) EXPECT_EQ(got, std::optional<std::string>(c.culture)) << c.locale;
    else EXPECT_EQ(got, std::nullopt) << c.locale;
  }
  // Italian has no table and is skipped, then Japanese wins over German because it comes first.
  // English is used only when the list runs out or is empty, as the next two checks show.
  EXPECT_EQ(Strings::CultureForLocales({"it_IT.UTF-8", "ja_JP.UTF-8", "de_DE"}), "ja-JP") << "the first one we have";
  EXPECT_EQ(Strings::CultureForLocales({"it_IT.UTF-8", "C"}), "en-US");
  EXPECT_EQ(Strings::CultureForLocales({}), "en-US");
}

}  // namespace
}  // namespace eng
