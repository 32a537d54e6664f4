/*
 * Checks that structs which name their fields in a Visit method can be written by eng::ToJson and
 * read back by eng::FromJson. Record carries the field kinds under test, and Item and Info nest
 * inside it, so a single call walks scalars, lists and objects. The tests pin down the exact
 * output text, what absent and null keys do, and the message that places a mismatch. Malformed,
 * oversized and randomly damaged input must be refused with an error. IsValidJson serves as the
 * second opinion that tells bad syntax from a well-formed document of the wrong shape.
 */
#include "engine/platform/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

struct Info {
  std::string name;
  bool ok = false;
  // Writing and reading both go through this one method, so the order of the calls is the order of
  // keys in the output, and the quoted names are the keys looked up on reading.
  template <class V> void Visit(V& v) { v.Field("name", name); v.Field("ok", ok); }
};

struct Item {
  std::string id;
  int count = 0;
  template <class V> void Visit(V& v) { v.Field("id", id); v.Field("count", count); }
};

// The defaults of text and i differ from an empty string and zero, so a test can tell a field left
// alone from one that was reset.
struct Record {
  std::string text = "keep";
  int i = 7;
  int64_t big = 0;
  float f = 0;
  double d = 0;
  bool flag = false;
  std::vector<Item> items;
  std::vector<int> numbers;
  std::vector<std::string> words;
  Info info;
  template <class V> void Visit(V& v) {
    v.Field("text", text);
    v.Field("i", i);
    v.Field("big", big);
    v.Field("f", f);
    v.Field("d", d);
    v.Field("flag", flag);
    v.List("items", items);
    v.List("numbers", numbers);
    v.List("words", words);
    v.Object("info", info);
  }
};

TEST(JsonTest, WritesCompactInVisitOrderAndReadsBack) {
  Record r;
  r.text = "a \"quoted\" line\nand more";
  r.i = -12;
  // This is 2^53 + 1, which a double cannot hold. It would come back as 9007199254740992 if the
  // value passed through a double on either side.
  r.big = 9007199254740993;
  // The expected text has 0.1, the shortest form that reads back as this float. Widened to double
  // and printed in full it would show digits such as 0.10000000149.
  r.f = 0.1f;
  r.d = 2.5;
  r.flag = true;
  r.items = {{"egg", 2}, {"ball", 0}};
  r.numbers = {3, -1};
  r.words = {"x", ""};
  r.info = {"Ann", true};

  std::string text = eng::ToJson(r);
  EXPECT_EQ(text,
            R"({"text":"a \"quoted\" line\nand more","i":-12,"big":9007199254740993,"f":0.1,"d":2.5,"flag":true,)"
            R"("items":[{"id":"egg","count":2},{"id":"ball","count":0}],"numbers":[3,-1],"words":["x",""],)"
            R"("info":{"name":"Ann","ok":true}})");

  Record back;
  std::string error;
  ASSERT_TRUE(eng::FromJson(text, back, &error)) << error;
  EXPECT_EQ(back.text, r.text);
  EXPECT_EQ(back.i, -12);
  EXPECT_EQ(back.big, r.big);
  EXPECT_EQ(back.f, 0.1f);
  EXPECT_EQ(back.d, 2.5);
  EXPECT_TRUE(back.flag);
  ASSERT_EQ(back.items.size(), 2u);
  EXPECT_EQ(back.items[0].id, "egg");
  EXPECT_EQ(back.items[0].count, 2);
  EXPECT_EQ(back.items[1].id, "ball");
  EXPECT_EQ(back.numbers, (std::vector<int>{3, -1}));
  EXPECT_EQ(back.words, (std::vector<std::string>{"x", ""}));
  EXPECT_EQ(back.info.name, "Ann");
  EXPECT_TRUE(back.info.ok);
}

TEST(JsonTest, MissingFieldsKeepTheirValuesAndNullsReadAsEmpty) {
  Record r;
  r.items = {{"old", 1}};
  r.info.name = "kept";
  // Null means different things by kind: it empties a string or a list but leaves the members of a
  // nested object alone. The unknown key shows that unlisted data is skipped, even when it is
  // nested.
  ASSERT_TRUE(eng::FromJson(R"({"i":3,"text":null,"items":null,"info":null,"d":null,"unknown":[1,{}]})", r));
  EXPECT_EQ(r.i, 3);
  EXPECT_EQ(r.text, "");
  EXPECT_TRUE(r.items.empty());
  EXPECT_EQ(r.info.name, "kept");
  EXPECT_EQ(r.d, 0);
  EXPECT_FALSE(r.flag);

  Record fresh;
  ASSERT_TRUE(eng::FromJson("{}", fresh));
  EXPECT_EQ(fresh.text, "keep");
  EXPECT_EQ(fresh.i, 7);
}

TEST(JsonTest, WholeNumbersInAnyNotationFitIntegers) {
  Record r;
  // Acceptance depends on the value and not on its spelling: 2.0 and 1e3 are whole and fit, while
  // 1.5 is refused in the next test.
  ASSERT_TRUE(eng::FromJson(R"({"i":2.0,"big":1e3})", r));
  EXPECT_EQ(r.i, 2);
  EXPECT_EQ(r.big, 1000);
}

TEST(JsonTest, ShapeErrorsFailWithTheirPlaceAndLeaveTheRecordUnchanged) {
  struct Case {
    const char* text;
    const char* where;
  };
  // The range cases sit one past each end of a 32-bit integer, and 18446744073709551615 is 2^64 -
  // 1, too large for a signed 64-bit one. List positions in the expected places count from zero,
  // so the second element is items[1].
  const Case cases[] = {
      {R"({"text":5})", "text: expected a string, found number"},
      {R"({"i":"5"})", "i: expected a 32-bit integer, found string"},
      {R"({"i":1.5})", "i: expected a 32-bit integer"},
      {R"({"i":2147483648})", "i: expected a 32-bit integer"},
      {R"({"i":-2147483649})", "i: expected a 32-bit integer"},
      {R"({"big":18446744073709551615})", "big: expected a 64-bit integer"},
      {R"({"flag":1})", "flag: expected true or false, found number"},
      {R"({"d":"x"})", "d: expected a number, found string"},
      {R"({"items":{}})", "items: expected a list, found object"},
      {R"({"items":[{"id":"a"},7]})", "items[1]: expected an object, found number"},
      {R"({"items":[{"id":"a"},{"count":"x"}]})", "items[1].count: expected a 32-bit integer, found string"},
      {R"({"numbers":[1,"2"]})", "numbers[1]: expected a 32-bit integer, found string"},
      {R"({"words":[[]]})", "words[0]: expected a string, found array"},
      {R"({"info":[]})", "info: expected an object, found array"},
      {R"({"info":{"ok":"yes"}})", "info.ok: expected true or false, found string"},
      {R"([])", "top level: expected an object, found array"},
      {R"("text")", "top level: expected an object, found string"},
  };
  for (const auto& c : cases) {
    Record r;
    // A value other than the default 7, so a failed read that reset the record would be noticed as
    // well as one that wrote into it.
    r.i = 42;
    std::string error;
    EXPECT_FALSE(eng::FromJson(c.text, r, &error)) << c.text;
    // Only a part of the message has to match, so wording around the place and the reason may
    // vary.
    EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(r.i, 42) << c.text;
    // The text itself is well-formed, which proves that the refusal came from the shape of the
    // data.
    EXPECT_TRUE(eng::IsValidJson(c.text)) << c.text;
  }
}

TEST(JsonTest, InvalidDocumentsFailWithoutCrashing) {
  // Nesting this deep would exhaust the stack of a parser that recurses without a limit, so it has
  // to be refused early.
  const std::string deep(100000, '[');
  // Unlike the unclosed brackets above, these 300 levels are balanced and correct JSON. Depth
  // alone makes the reader refuse them.
  const std::string deepObject = [] {
    std::string s;
    for (int i = 0; i < 300; ++i) s += "{\"a\":";
    s += "1";
    for (int i = 0; i < 300; ++i) s += "}";
    return s;
  }();
  // The run of x already fills kMaxBytes, and the 11 characters around it push the document over
  // the limit.
  const std::string huge = "{\"text\":\"" + std::string(eng::JsonReader::kMaxBytes, 'x') + "\"}";
  const std::string cases[] = {
      "",
      " ",
      "{",
      "{\"text\":",
      "{\"text\":\"abc",
      "{\"text\":\"abc\"",
      "{\"text\":\"abc\",}",
      "{'text':1}",
      "{\"i\":01}",
      "{\"i\":NaN}",
      "{\"text\":\"\\u12\"}",
      "{\"text\":\"\xff\xfe\"}",
      "{\"text\":\"a\tb\"}",
      std::string("{\"text\":\"a\0b\"}", 12),
      "{} trailing",
      deep,
      deepObject,
      huge,
  };
  for (const auto& text : cases) {
    Record r;
    std::string error;
    // The messages quote just the first 40 characters, since some of these inputs are huge.
    EXPECT_FALSE(eng::FromJson(text, r, &error)) << text.substr(0, 40);
    EXPECT_FALSE(error.empty()) << text.substr(0, 40);
    EXPECT_FALSE(eng::IsValidJson(text)) << text.substr(0, 40);
  }
}

TEST(JsonTest, RandomBytesAndMutatedDocumentsNeverCrash) {
  Record sample;
  sample.items = {{"a", 1}, {"b", 2}};
  sample.words = {"w"};
  const std::string valid = eng::ToJson(sample);
  // A fixed seed makes each run damage the documents in the same way, so a failure can be
  // repeated.
  std::mt19937 rng(1234);
  for (int round = 0; round < 3000; ++round) {
    std::string text = valid;
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      size_t at = rng() % text.size();
      switch (rng() % 3) {
        case 0: text[at] = static_cast<char>(rng() % 256); break;
        // An erase that reaches past the end is cut short by std::string, so the count needs no
        // check.
        case 1: text.erase(at, 1 + rng() % 8); break;
        default: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), "{}[]\",:0\\"[rng() % 9]); break;
      }
      // The next edit computes rng() % text.size(), which must not divide by zero.
      if (text.empty()) text.push_back('{');
    }
    Record r;
    std::string error;
    bool ok = eng::FromJson(text, r, &error);
    // The error text is set exactly when the read fails. A success that left a message behind
    // would fail here too.
    EXPECT_EQ(ok, error.empty());
    if (!ok) {
      // Damage may still leave correct JSON. A refusal must then be a shape error, and those
      // contain the word "expected".
      EXPECT_FALSE(eng::IsValidJson(text) && error.find("expected") == std::string::npos) << text;
    }
  }
}

TEST(JsonTest, NonFiniteNumbersAreWrittenAsNullAndReadAsUnchanged) {
  Record r;
  r.d = std::nan("");
  r.f = INFINITY;
  std::string text = eng::ToJson(r);
  // Visit names f right before d, so the two nulls stand side by side in the text.
  EXPECT_NE(text.find("\"f\":null,\"d\":null"), std::string::npos) << text;
  Record back;
  // Starts at 4 because 0 is the default, which would not show whether null had reset the number.
  back.d = 4;
  ASSERT_TRUE(eng::FromJson(text, back));
  EXPECT_EQ(back.d, 4);
}

TEST(JsonTest, InvalidUtf8InTextIsReplacedSoTheDocumentStaysReadable) {
  // The byte 0xff cannot occur in UTF-8. It becomes U+FFFD, the three bytes EF BF BD expected
  // below.
  Item item{"ab\xff", 1};
  std::string text = eng::ToJson(item);
  EXPECT_TRUE(eng::IsValidJson(text));
  Item back;
  ASSERT_TRUE(eng::FromJson(text, back));
  EXPECT_EQ(back.id, "ab\xEF\xBF\xBD");
}

}  // namespace
