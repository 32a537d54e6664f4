/*
 * Checks the loader from three sides: the values it reads from the fixture, the reasons it gives
 * for malformed documents, and its behaviour on randomly damaged ones. Parse works on text and
 * answers a bad document with null and a reason, while Load works on asset paths, caches its
 * results and answers with a placeholder and a log line. The asset root, the cache and the log
 * history are shared by the whole process, so tests that depend on them set or clear them first.
 * Data that loads is also posed and played, since accepting a document promises that the runtime
 * can use it.
 */
#include "engine/anim/skeleton_loader.h"

#include <random>
#include <string>

#include "engine/anim/animation_state.h"
#include "tests/engine/anim/pet_fixture.h"
#include "tests/engine/platform/temp_folder.h"

namespace eng {
namespace {

using SkeletonLoaderTest = test::PetFixture;

TEST_F(SkeletonLoaderTest, ReadsTheFixtureOnceAndSharesIt) {
  // The fixture has already loaded this path, so the same pointer coming back shows that the
  // document was not read again.
  EXPECT_EQ(SkeletonLoader::Load("skeletons/pet.json"), data);
  ASSERT_EQ(data->bones.size(), 3u);
  EXPECT_EQ(data->bones[2].name, "head");
  // Parents are held as indices into the bone list, here the body at 1. A parent has to come
  // before its children.
  EXPECT_EQ(data->bones[2].parent, 1);
  EXPECT_FLOAT_EQ(data->bones[2].x, 1);
  ASSERT_EQ(data->slots.size(), 2u);
  EXPECT_EQ(data->slots[1].attachment, "head");
  // An attachment without a name is named after its slot.
  const Attachment* head = data->defaultSkin.GetAttachment(1, "head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->picture, "skeletons/head.svg");
  EXPECT_EQ(head->pivot, Vec2(0, 0.5f));
  ASSERT_NE(data->FindSkin("cat"), nullptr);
  // Looking in the skin data itself does not fall back to the default skin, which does have a
  // body.
  EXPECT_EQ(data->FindSkin("cat")->GetAttachment(0, "body"), nullptr);

  const Animation* walk = data->FindAnimation("Walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_FLOAT_EQ(walk->duration, 1);
  ASSERT_EQ(walk->events.size(), 1u);
  EXPECT_EQ(walk->events[0].name, "step");
  EXPECT_EQ(walk->events[0].intValue, 1);
  EXPECT_FLOAT_EQ(walk->events[0].floatValue, 0.5f);
  EXPECT_EQ(walk->events[0].stringValue, "left");
  // A key's curve shapes the way to the key after it, so the first key's curve governs the first
  // interval.
  EXPECT_EQ(walk->bones[1].keys[0].curve.type, Curve::Type::Stepped);
  EXPECT_EQ(data->FindAnimation("Chew")->bones[0].keys[0].curve.type, Curve::Type::Bezier);
  EXPECT_FLOAT_EQ(data->FindAnimation("Nod")->duration, 0.5f);  // no duration given: its last key
}

struct BadDocument {
  const char* json;
  const char* problem;  // part of the reason given
};

TEST(SkeletonLoaderParse, SaysWhatIsWrongWithAMalformedDocument) {
  const std::string bones = R"("bones": [{"name": "root"}, {"name": "leg", "parent": "root"}])";
  const std::string slots = R"(, "slots": [{"name": "leg", "bone": "leg", "attachment": "leg"}])";
  auto withAnim = [&](const std::string& timeline) {
    // Wraps one timeline in a document whose bones and slots are valid, so the timeline is the
    // only thing left to refuse.
    return "{" + bones + slots + R"(, "animations": [{"name": "Kick", "timelines": [)" + timeline + "]}]}";
  };
  // The brackets balance, so this is well-formed JSON that goes 300 levels down. The expected
  // reason shows that the depth is refused before the top level is looked at.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  // Each row pairs a document with a part of the reason expected for it. The number 1e40 is valid
  // JSON and fits a double, but it is beyond the largest float, about 3.4e38, hence "out of range"
  // and not "not a number".
  const std::string cases[][2] = {
      {"", "JSON"},
      {"[1, 2]", "top level"},
      {R"({"bones": []})", "it has no bones"},
      {R"({"bones": [{"name": "leg", "parent": "hip"}]})", "bone 0 'leg': parent 'hip' is not a bone listed before it"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bone 1 'a' is listed twice"},
      {R"({"bones": [{"name": "a", "x": "far"}]})", "\"x\" is not a number"},
      {R"({"bones": [{"name": "a", "x": 1e40}]})", "\"x\" is out of range"},
      {"{" + bones + R"(, "slots": [{"name": "s", "bone": "arm"}]})", "slot 0 's': bone 'arm' does not exist"},
      {"{" + bones + slots + R"(, "skins": [{"name": "default", "attachments": [{"slot": "leg", "width": 0}]}]})",
       "\"width\" and \"height\" must be above 0"},
      {"{" + bones + slots + R"(, "skins": [{"name": "default", "attachments": [{"slot": "tail"}]}]})",
       "slot 'tail' does not exist"},
      {withAnim(R"({"bone": "leg", "property": "wobble", "keys": [[0, 1]]})"), "not 'wobble'"},
      {withAnim(R"({"bone": "arm", "property": "rotate", "keys": [[0, 1]]})"), "bone 'arm' does not exist"},
      {withAnim(R"({"bone": "leg", "property": "rotate", "keys": [[0.5, 1], [0.2, 3]]})"),
       "animation 0 'Kick', timeline 0 key 1 comes before the key ahead of it"},
      {withAnim(R"({"bone": "leg", "property": "translate", "keys": [[0, 1]]})"), "needs 2 values after its time"},
      {withAnim(R"({"bone": "leg", "property": "rotate", "keys": [[0, 1, "bouncy"]]})"),
       "is not \"linear\", \"stepped\""},
      {withAnim(R"({"bone": "leg", "property": "rotate", "keys": []})"), "has no keys"},
      {withAnim(R"({"slot": "leg", "property": "color", "keys": [[0, "#12"]]})"), "is not a colour"},
      {withAnim(R"({"slot": "leg", "property": "attachment", "keys": [[0, 3]]})"),
       "is not [time, attachment name or null]"},
      {withAnim(R"({"property": "rotate", "keys": [[0, 1]]})"), "names neither a \"bone\" nor a \"slot\""},
      {"{" + bones + R"(, "animations": [{"name": "A", "events": [{"time": 1, "name": "e", "int": 1.5}]}]})",
       "\"int\" is not a 32-bit integer"},
      {"{" + bones + R"(, "animations": [{"name": "A", "duration": -1}]})", "\"duration\" is negative"},
      {deep, "nesting deeper"},
  };
  for (const auto& [json, problem] : cases) {
    SCOPED_TRACE(json);
    std::string error;
    EXPECT_EQ(SkeletonLoader::Parse(json, "bad.json", &error), nullptr);
    // Only a part of the reason is matched, so the text around it may change, but the index, the
    // name or the quoted field in the row must stay.
    EXPECT_NE(error.find(problem), std::string::npos) << error;
  }
}

// This does not use the pet fixture, so it has to point the asset root at its own folder and put
// it back at the end.
TEST(SkeletonLoaderFiles, MissingAndMalformedFilesGiveAPlaceholderAndOneLogLine) {
  TempFolder folder;
  folder.Write("broken.json", R"({"bones": [{"name": "leg", "parent": "hip"}]})");
  Assets::SetRoot(folder.path());
  // Cleared once the root has moved, so both names are looked up in the temporary folder.
  SkeletonLoader::ClearCache();
  Log::ClearHistory();
  // The second round asks for the same two names again: it must get placeholders as before, while
  // the counts below stay at one line each.
  for (int i = 0; i < 2; ++i) {
    auto broken = SkeletonLoader::Load("broken.json");
    EXPECT_TRUE(broken->fallback);
    EXPECT_EQ(broken->name, "broken.json");
    auto missing = SkeletonLoader::Load("missing.json");
    EXPECT_TRUE(missing->fallback);
  }
  EXPECT_EQ(
      Log::Count("Skeleton 'broken.json' is malformed: bone 0 'leg': parent 'hip' is not a bone listed before it; "
                 "drawing a placeholder instead"),
      1u);
  EXPECT_EQ(Log::Count("Skeleton 'missing.json' cannot be read; drawing a placeholder instead"), 1u);

  // The placeholder can be posed and driven like any skeleton.
  auto placeholder = SkeletonLoader::Load("missing.json");
  Skeleton skeleton(placeholder);
  // The placeholder has one slot, and its attachment names no picture, so code that reads
  // attachments must accept an empty picture name.
  ASSERT_EQ(skeleton.slots().size(), 1u);
  ASSERT_NE(skeleton.slots()[0].attachment, nullptr);
  EXPECT_TRUE(skeleton.slots()[0].attachment->picture.empty());
  AnimationState state(placeholder);
  // The placeholder has no "Walk", so the track stays empty. Apply still returns true, because the
  // state and the skeleton were made from the same data.
  EXPECT_EQ(state.SetAnimation(0, "Walk", true), nullptr);
  state.Update(0.1f);
  EXPECT_TRUE(state.Apply(skeleton));
  SkeletonLoader::ClearCache();
  Assets::SetRoot("assets");
}

TEST_F(SkeletonLoaderTest, MutatedDocumentsNeverCrashAndEitherLoadOrSayWhy) {
  auto text = Assets::ReadText("skeletons/pet.json");
  ASSERT_TRUE(text);
  // The fixed seed makes a failing round repeatable. The standard pins down the generator's
  // numbers but not how the distribution maps them, so another standard library may produce other
  // documents.
  std::mt19937 rng(20261223);
  // Mostly characters that JSON itself uses, so many edits leave a document that is nearly valid
  // and gets past the first checks.
  const std::string alphabet = "{}[]\",:-.0123456789eE nulltrue#abcdefghijklmnopqrstuvwxyz";
  // Picks an index from 0 to n - 1. n must not be 0, as n - 1 would wrap round to the largest
  // size_t.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  int loaded = 0, refused = 0;
  for (int round = 0; round < 400; ++round) {
    std::string doc = *text;
    int edits = 1 + static_cast<int>(pick(4));
    // A cut at position 0 or an erase can empty the text before all edits are made, and pick can't
    // take a size of 0.
    for (int e = 0; e < edits && !doc.empty(); ++e) {
      size_t at = pick(doc.size());
      switch (pick(4)) {
        case 0:
          doc[at] = alphabet[pick(alphabet.size())];
          break;
        case 1:
          // Removes 1 to 8 characters; erase stops at the end of the text if fewer are left.
          doc.erase(at, 1 + pick(8));
          break;
        case 2:
          doc.insert(at, 1, alphabet[pick(alphabet.size())]);
          break;
        default:
          // Cuts the text off at a random point, as in a file that was only partly written.
          doc.resize(at);
          break;
      }
    }
    std::string error;
    auto parsed = SkeletonLoader::Parse(doc, "fuzz.json", &error);
    if (!parsed) {
      ++refused;
      EXPECT_FALSE(error.empty());
      continue;
    }
    ++loaded;
    // Whatever loaded must pose and play without fault.
    std::shared_ptr<const SkeletonData> d = parsed;
    Skeleton skeleton(d);
    AnimationState state(d);
    for (const Skin& s : d->skins) skeleton.SetSkin(s.name());
    // The animations are dealt over tracks 0 to 2, every other one looping. A fourth would replace
    // the first on track 0, so replacing an entry is exercised as well.
    for (size_t i = 0; i < d->animations.size(); ++i)
      state.SetAnimation(static_cast<int>(i % 3), d->animations[i], i % 2 == 0);
    // Five steps of 0.13 s reach 0.65 s, past the ends of Chew and Nod at their usual lengths, so
    // held and looped times are both posed.
    for (int f = 0; f < 5; ++f) {
      state.Update(0.13f);
      state.Apply(skeleton);
      skeleton.UpdateWorldTransform();
    }
  }
  // Both outcomes must occur. Otherwise the edits would be too mild or too harsh, and one of the
  // two branches above would go untested.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace eng
