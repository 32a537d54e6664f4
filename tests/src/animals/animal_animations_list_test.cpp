// The animal's animation list: the shipped table, building the controller, pools and directions.
#include "src/animals/animal_animations_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/random.h"
#include "src/animals/animal_animations_table.h"
#include "src/animals/animal_behaviour.h"
#include "tests/src/animals/animal_skeleton_fixture.h"

namespace Pelkin {
namespace {

// Reads the table from the source tree, not from a built copy. A file that cannot be opened gives
// an empty string here, so the failure shows up in the parse.
std::string ShippedTableText() {
  std::ifstream in(std::filesystem::path(PELKIN_SOURCE_ASSETS) / AnimalAnimationsTable::kAsset);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The table is parsed on first use and lives until the program ends, so the address stored in
// list->table stays valid across tests. A parse failure is reported only in the test that asks
// first.
const AnimalAnimationsTable& Shipped() {
  static AnimalAnimationsTable t = [] {
    AnimalAnimationsTable r;
    std::string error;
    EXPECT_TRUE(AnimalAnimationsTable::Parse(ShippedTableText(), r, &error)) << error;
    return r;
  }();
  return t;
}

std::vector<std::string> Names(const std::vector<SkeletonAni>& pool) {
  std::vector<std::string> out;
  for (const SkeletonAni& a : pool) out.push_back(a.refAni);
  return out;
}

// The count and the lookups work together: 23 movement, 10 emotion and 3 eating names make 36, so
// finding each name in a table of 36 leaves no room for an entry unknown to this test. The names
// are lookup keys and must keep the table's spelling, "ToungeOut" included.
TEST(AnimalAnimationsTableTest, TheShippedTablePutsEveryAnimationOnItsTrack) {
  const char* movement[] = {"FawnLeft", "FawnRight", "HeadShake", "HeadShakeLeft", "HeadShakeRight", "Idle",
                            "IdleLeft", "IdleRight", "InTheAir", "Lay", "LookAround", "Nod", "NodLeft", "NodRight",
                            "Squat", "Walk", "WalkLeft", "WalkRight", "Wave", "WaveLeft", "WaveRight", "GalopRun",
                            "RunRight"};
  const char* emotion[] = {"Chew", "EyesClose", "Happy", "InLove", "Neutral", "Sad", "Surprise", "Talk", "ToungeOut",
                           "TongueEyes"};
  const char* eat[] = {"EatStart", "Eat", "EatEnd"};
  const AnimalAnimationsTable& t = Shipped();
  EXPECT_EQ(t.animations.size(), std::size(movement) + std::size(emotion) + std::size(eat));
  auto check = [&](const auto& names, int track) {
    for (const char* n : names) {
      const auto* e = t.Find(n);
      // A failed ASSERT leaves only this lambda, so the remaining tracks are still checked.
      ASSERT_NE(e, nullptr) << n;
      EXPECT_EQ(e->track, track) << n;
      EXPECT_FALSE(e->ref.empty()) << n;
    }
  };
  check(movement, 0);
  check(emotion, 1);
  check(eat, 2);
}

// The cases are a track above 2, a pool naming an animation that is not in the list, a track of
// the wrong type, and JSON that breaks off.
TEST(AnimalAnimationsTableTest, ABadTableIsRefusedWithTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"animations": [{"name": "Walk", "ref": "Walk", "track": 3}]})", "track from 0 to 2"},
      {R"({"animations": [{"name": "Walk", "ref": "Walk", "track": 0}], "pools": {"directionLeftAnim": ["Nod"]}})",
       "'Nod'"},
      {R"({"animations": [{"name": "Walk", "track": "zero"}]})", ""},
      {R"({"animations": [)", ""},
  };
  for (const Case& c : cases) {
    AnimalAnimationsTable t;
    std::string error;
    EXPECT_FALSE(AnimalAnimationsTable::Parse(c.json, t, &error)) << c.json;
    // An empty reason is found at position 0 of any text, so the last two cases demand a refusal
    // but no particular wording.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

class AnimalAnimationsListTest : public test::AnimalSkeletonFixture {
 protected:
  // The base fixture has to be set up before a skeleton can be booted. The table is assigned
  // inside the callback because the list copies its references from it on Awake.
  void SetUp() override {
    AnimalSkeletonFixture::SetUp();
    skel = BootSkeleton("skeletons/animal_kinds.json", [this](eng::GameObject& o) {
      auto* animal = o.AddComponent<AnimalBehaviour>();
      animal->skeletonAnimation = o.GetComponent<eng::SkeletonAnimation>();
      list = o.AddComponent<AnimalAnimationsList>();
      list->table = &Shipped();
    });
    ASSERT_NE(list, nullptr);
  }
  eng::SkeletonAnimation* skel = nullptr;
  AnimalAnimationsList* list = nullptr;
};

TEST_F(AnimalAnimationsListTest, InitRegistersEveryReferenceOnItsTrackAndFillsThePools) {
  EXPECT_EQ(list->WalkLeftRef, "WalkLeft") << "references come from the table on Awake";
  SkeletonAnimationsController* c = list->Init();
  ASSERT_NE(c, nullptr);
  // The list keeps ownership through actions; the pointer from Init() is only borrowed.
  EXPECT_EQ(c, list->actions.get());
  EXPECT_EQ(c->skeletonAnimation.Get(), skel) << "the animal's skeleton";
  EXPECT_EQ(list->WalkLeft.refAni, "WalkLeft");
  // ind is the track an entry plays on: 0 for movement, 1 for emotion, 2 for eating.
  EXPECT_EQ(list->WalkLeft.ind, 0);
  EXPECT_EQ(list->RunRight.ind, 0);
  EXPECT_EQ(list->Chew.ind, 1);
  EXPECT_EQ(list->TongueEyes.ind, 1);
  EXPECT_EQ(list->EatStart.ind, 2);
  EXPECT_EQ(list->EatEnd.ind, 2);
  ASSERT_TRUE(list->TrackMovement && list->TrackEmotion && list->TrackEat);
  EXPECT_EQ(list->TrackMovement->index, 0);
  EXPECT_EQ(list->TrackEmotion->index, 1);
  EXPECT_EQ(list->TrackEat->index, 2);

  using V = std::vector<std::string>;
  // Whole vectors are compared, so the order within a pool counts as well as its members.
  EXPECT_EQ(Names(list->actionClickEmotions), (V{"InLove", "Happy", "Surprise"}));
  EXPECT_EQ(Names(list->actionOnCollisionEmotions), (V{"Happy", "Surprise", "EyesClose", "TongueEyes"}));
  EXPECT_EQ(Names(list->actionCommunicationEmotions),
            (V{"InLove", "Talk", "Surprise", "Neutral", "Happy", "Sad", "ToungeOut", "TongueEyes"}));
  EXPECT_EQ(Names(list->directionRightAnim), (V{"NodRight", "FawnRight", "IdleRight", "WaveRight", "HeadShakeRight"}));
  EXPECT_EQ(Names(list->directionLeftAnim), (V{"NodLeft", "FawnLeft", "IdleLeft", "WaveLeft", "HeadShakeLeft"}));
  // The response pools are the direction pools without the Fawn and Wave entries.
  EXPECT_EQ(Names(list->directionRightResponse), (V{"NodRight", "IdleRight", "HeadShakeRight"}));
  EXPECT_EQ(Names(list->directionLeftResponse), (V{"NodLeft", "IdleLeft", "HeadShakeLeft"}));

  // The list's entries drive the skeleton through its controller.
  ASSERT_NE(c->PlayAni(list->WalkLeft, true), nullptr);
  skel->Advance(0.5f);
  // The body bone turns only if the entry made by Init() reached this skeleton through the
  // controller.
  EXPECT_NEAR(BoneRotation(*skel, "body"), 20, 1e-3);
}

TEST_F(AnimalAnimationsListTest, DirectionsPickFromTheirOwnPoolsAndAnyOtherValueGivesNone) {
  list->Init();
  // A fixed seed makes the twenty rounds of draws repeat from run to run.
  eng::Random::Seed(3);
  // Matches by animation name, so it does not matter whether the pointer leads into the pool
  // itself. Null counts as no match.
  auto in = [](const SkeletonAni* a, const std::vector<SkeletonAni>& pool) {
    if (!a) return false;
    for (const SkeletonAni& p : pool)
      if (p.refAni == a->refAni) return true;
    return false;
  };
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(in(list->GetAnimByDirection(Direction::Right), list->directionRightAnim));
    EXPECT_TRUE(in(list->GetAnimByDirection(Direction::Left), list->directionLeftAnim));
    EXPECT_TRUE(in(list->GetResponseAnimByDirection(Direction::Right), list->directionRightResponse));
    EXPECT_TRUE(in(list->GetResponseAnimByDirection(Direction::Left), list->directionLeftResponse));
  }
  // Values outside Left and Right must give null and not fall through to one of the two pools.
  for (int other : {2, -1, 7}) {
    EXPECT_EQ(list->GetAnimByDirection(static_cast<Direction>(other)), nullptr) << other;
    EXPECT_EQ(list->GetResponseAnimByDirection(static_cast<Direction>(other)), nullptr) << other;
  }
}

}  // namespace
}  // namespace Pelkin
