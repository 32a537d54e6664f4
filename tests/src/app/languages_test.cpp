// The game in each of its languages: the shown texts, the language chosen from the system's locale,
// every glyph drawable, and every label inside its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/platform/strings.h"
#include "engine/render/draw.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/world/scenes.h"
#include "src/shop/shop_offer.h"
#include "src/ui/popups/parental_gate.h"
#include "src/ui/popups/popups.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

// Starts a new game for each culture or locale under test and compares what it shows with the
// expected language. Two tests walk this list against the string tables and the laid-out labels,
// so a language missing here is not covered by them. The culture option and the environment have
// to be set before Launch, and fonts, strings and scenes are queried only after it. The layout
// test opens the dialogs and popups together, lets frames pass and then measures each text against
// its box.
const char* const kCultures[] = {"en-US", "en-GB", "de-DE", "fr-FR", "ru-RU", "zh-CN", "ja-JP"};

// Returns a marker text when no dialog is open, so the comparison in the test fails with a
// readable message instead of following a null pointer.
std::string MessageShown(GameHarness& game) {
  eng::GameObject* message = game.Find("PartnerDialog/Message");
  return message ? message->GetComponent<eng::Text>()->text : std::string("(no dialog)");
}

TEST(LanguagesTest, PlayWithoutTheTickSaysSoInTheLanguageOfTheCulture) {
  struct Case {
    const char* culture;
    const char* message;
    const char* consentLabel;
  };
  const Case cases[] = {
      {"en-US", "Please tick the privacy policy box first", "I have read and agree to the privacy policy"},
      {"de-DE", "Bitte setze zuerst das Häkchen bei der Datenschutzerklärung",
       "Ich habe die Datenschutzerklärung gelesen und stimme zu"},
      {"ru-RU", "Сначала поставь галочку у политики конфиденциальности",
       "Я прочитал(а) политику конфиденциальности и согласен(на)"},
      {"zh-CN", "请先确认勾选隐私政策", "我已阅读并同意隐私政策"},
  };
  for (const Case& c : cases) {
    // A new harness for each case, so the consent box and the dialog of one language cannot carry
    // over into the next.
    GameHarness game;
    game.options.culture = c.culture;
    game.Launch();
    game.RunToMenu();
    eng::GameObject* label = game.Find("ToggleAbout/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<eng::Text>()->text, c.consentLabel) << c.culture;
    // The consent box is left unticked on purpose: that is what makes Play answer with the
    // message.
    game.Tap("PlayButton");
    EXPECT_EQ(MessageShown(game), c.message) << c.culture;
  }
}

// Sets an environment variable for the test's length, or unsets it (null).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copies the old value, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  // Empty when the variable was not set at all, which differs from set to an empty string: the
  // destructor unsets it in the first case and restores the empty value in the second.
  std::optional<std::string> old_;
};

TEST(LanguagesTest, WithoutACultureTheSystemLocaleChoosesTheLanguageAndDatesStayEnglish) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* language;
  };
  const Case cases[] = {
      {nullptr, "ru_RU.UTF-8", "ru-RU"},
      {"ja_JP.UTF-8", "de_DE.UTF-8", "ja-JP"},  // LC_ALL wins over LANG
      {nullptr, "it_IT.UTF-8", "en-US"},        // a language we do not have
      {nullptr, "C.UTF-8", "en-US"},
  };
  for (const Case& c : cases) {
    // LC_MESSAGES and LANGUAGE are cleared so that the settings of the machine running the test
    // cannot outweigh the case. The guards are declared before the game, so they are in force
    // during Launch and are undone only after the game is destroyed.
    ScopedEnv all("LC_ALL", c.lcAll), messages("LC_MESSAGES", nullptr), language("LANGUAGE", nullptr),
        lang("LANG", c.lang);
    GameHarness game;
    game.options.culture.clear();
    game.Launch();
    EXPECT_EQ(eng::Strings::Language(), c.language) << (c.lcAll ? c.lcAll : "") << " " << c.lang;
    // The text language and the culture are separate settings: in the ja_JP case the strings are
    // ja-JP while the culture stays en-US.
    EXPECT_EQ(eng::Culture::Name(), "en-US") << "stored dates keep one format whatever the locale";
  }
}

TEST(LanguagesTest, EveryGlyphOfEveryTableIsDrawnByTheFontPickedForIt) {
  GameHarness game;  // the fonts, as the game opens them
  game.Launch();
  EXPECT_EQ(eng::Draw::FontFor("Münzen, pièces, œuf"), "Comic Neue");
  EXPECT_EQ(eng::Draw::FontFor("Не хватает монет"), "WenQuanYi Micro Hei") << "Comic Neue has no Cyrillic";
  EXPECT_EQ(eng::Draw::FontFor("コインが足りません"), "WenQuanYi Micro Hei");
  // The three bytes EE 80 80 are the UTF-8 form of U+E000, a private-use character. The literal is
  // split before "b" because b is a hex digit and would be read as part of the escape.
  EXPECT_EQ(eng::Draw::MissingGlyphs("a\xEE\x80\x80" "b"), std::vector<uint32_t>{0xE000}) << "the check can fail";

  eng::TextStyle style;
  style.size = 40;
  size_t checked = 0;
  for (const char* culture : kCultures)
    for (const std::string& id : eng::Strings::Ids()) {
      // The dereference needs Lookup to yield a text for every pairing of culture and id.
      const std::string text = *eng::Strings::Lookup(culture, id);
      EXPECT_EQ(eng::Draw::MissingGlyphs(text), std::vector<uint32_t>{}) << culture << " " << id << ": " << text;
      // A second check beside the glyph lookup: the text must also come out with a width when it
      // is laid out.
      const eng::Vec2 size = eng::Draw::MeasureText(text, style);
      EXPECT_GT(size.x, 0) << culture << " " << id << " is not rendered";
      ++checked;
    }
  // Seven cultures times 40 ids is 280, so each table needs at least 41 ids. Without this floor
  // the loops would pass on empty tables.
  EXPECT_GT(checked, 7u * 40u);
}

TEST(LanguagesTest, EveryEggBedAndToyOfTheCatalogueHasItsName) {
  GameHarness game;
  game.Launch();
  const std::vector<std::string> ids = eng::Strings::Ids();
  auto has = [&ids](const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  const ShopCatalogue& catalogue = ShopCatalogue::Get();
  // The loops below check nothing for an empty list, so each of the three must have entries first.
  ASSERT_FALSE(catalogue.offers.empty() || catalogue.toys.empty() || catalogue.beds.empty());
  for (const ShopOffer& o : catalogue.offers) EXPECT_TRUE(has("animal." + o.kind)) << o.kind;
  for (const ToyOffer& o : catalogue.toys) EXPECT_TRUE(has("toy." + o.toy)) << o.toy;
  // Beds are keyed by number: bed 3 needs the id "bed.3".
  for (const BedOffer& o : catalogue.beds) EXPECT_TRUE(has("bed." + std::to_string(o.bed))) << o.bed;
}

// Every text under `root`, shown or waiting to be, fits its box at the size it is drawn at.
void ExpectEveryTextFits(eng::GameObject& root, const std::string& where) {
  std::vector<eng::Text*> texts;
  // The `true` includes inactive objects, so labels that are hidden at the moment are measured
  // too.
  root.GetComponentsInChildren(texts, true);
  for (eng::Text* t : texts) {
    auto* rect = t->gameObject().GetComponent<eng::RectTransform>();
    if (!rect || t->text.empty()) continue;
    const eng::Vec2 box = rect->Size();
    // FittedSize first picks the text size for this box, then Fits judges the text at that size; a
    // label that may shrink fails only if it still overflows afterwards.
    EXPECT_TRUE(t->Fits(box, t->FittedSize(box)))
        << where << ": '" << t->text << "' (" << t->gameObject().name << ") overflows " << box.x << "x" << box.y;
  }
}

TEST(LanguagesTest, NoLabelOverflowsItsBoxInAnyLanguage) {
  for (const char* culture : kCultures) {
    GameHarness game;
    game.options.culture = culture;
    game.Launch();
    game.RunToMenu();
    game.Tap("PlayButton");  // the longest message: tick the box first
    ParentalGate::Ask("test", [] {});
    std::vector<std::string> templates = {"Panel88Coins", "DoubleAdReward"};
    // Template names are built from the enum, so a new popup is covered as soon as kPopupsCount
    // grows, and the assertion below fails if it has no template.
    for (int i = 0; i < kPopupsCount; ++i) templates.push_back("Popup" + std::string(PopupsName(static_cast<Popups>(i))));
    for (const std::string& name : templates) ASSERT_NE(eng::Templates::Create(name, {0, 0, 0}), nullptr) << name;
    // Lets the newly created objects go through two frames before their boxes are read.
    game.Frames(2);
    for (const auto& root : eng::SceneManager::Active()->roots()) ExpectEveryTextFits(*root, culture);
    // Objects in the persistent scene are not among the active scene's roots, so they need their
    // own pass.
    for (const auto& root : eng::SceneManager::Persistent().roots()) ExpectEveryTextFits(*root, culture);
    for (Scenes scene : {Scenes::Jumper, Scenes::Drawing, Scenes::Basketball, Scenes::PostCard}) {
      eng::SceneManager::LoadScene(static_cast<int>(scene));
      // The scene's name and roots are read only after these frames, once the loaded scene has had
      // time to become the active one.
      game.Frames(3);
      const std::string where = std::string(culture) + " " + eng::SceneManager::Active()->name();
      for (const auto& root : eng::SceneManager::Active()->roots()) ExpectEveryTextFits(*root, where);
    }
  }
}

}  // namespace
}  // namespace Pelkin
