// The room rebuilt from the store: what the restore creates, in which order it matters, and the
// trash left by an absence.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/culture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/ui/trophies/trophies.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

// Writes a saved room into the store, quits, moves the clock on, relaunches and checks what World
// rebuilds from it. SetUp stops in the menu because the restore happens on entering the room, so
// whatever a test stores has to be in place before it calls ComeBack. The Store helpers write the
// same keys the game reads, and StampLastTimeNow marks the moment from which an absence is
// counted. After ComeBack the tests look at the World's lists, at SavedData and at the log.
class RoomRestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Launch();
    game.RunToMenu();  // the store is open; the room has not been restored yet
  }
  // Quits, lets the next launch come back `minutesAway` later, and enters the room.
  // `beforeRoom` runs in the menu of the new launch (statics are fresh there).
  void ComeBack(double minutesAway, const std::function<void()>& beforeRoom = {}) {
    // The clock moves between the quit and the launch, so the quit still belongs to the old time
    // and the new launch sees the whole absence. One minute is 60e6 microseconds.
    game.Quit();
    game.options.nowUtcMicros = *game.options.nowUtcMicros + static_cast<int64_t>(minutesAway * 60e6);
    game.Launch();
    game.RunToMenu();
    if (beforeRoom) beforeRoom();
    game.EnterRoom();
    // The earlier World went with the old launch, so the pointer has to be fetched again after
    // each return.
    world = World::instance;
    // A failed ASSERT in a helper leaves just the helper; the calling test goes on.
    ASSERT_NE(world, nullptr);
  }
  // The stage is stored under the bare kind name: -1 not created, 0 egg, 1 newborn, 2 baby, 3
  // adult. The position goes under the name with x or z added, as in "catx".
  static void StoreAnimal(const std::string& kind, int stage, float x, float z) {
    SavedData::SetInt(kind, stage);
    World::SavePosition(kind, {x, 0, z});
  }
  static void StampLastTimeNow() {
    SavedData::SetString("LastTime", eng::Culture::FormatGeneral(eng::WallClock::NowLocal()));
  }
  // Pieces lie at x = 0, 1, 2 and so on, with commas before all but the first. Zero pieces still
  // write a valid empty list.
  static void StoreTrash(int pieces) {
    std::string list = R"({"list":[)";
    for (int i = 0; i < pieces; ++i) list += std::string(i ? "," : "") + R"({"x":)" + std::to_string(i) + R"(,"z":1,"type":1,"coinAmount":1})";
    SavedData::SetJSON("TrashList", list + "]}");
  }

  GameHarness game;
  World* world = nullptr;
};

TEST_F(RoomRestoreTest, AnAbsenceLeavesOnePiecePerAnimalEveryFiveMinutesUpToTheCap) {
  struct Case {
    int animals;
    double minutesAway;
    int lyingAlready;
    size_t expected;
  };
  const char* kinds[] = {"cat", "puppy", "cow", "sheep"};
  // Four animals away for 10 minutes leave 4 × 2 = 8 pieces, and 4 minutes leave none. One animal
  // in 120 minutes would make 24, but the cap is 5. The cap counts what already lies there, so 2
  // becomes 5, while 7 pieces over the cap are kept and nothing is added.
  for (const Case c : {Case{1, 120, 0, 5}, Case{1, 120, 2, 5}, Case{4, 10, 0, 8}, Case{2, 600, 0, 8},
                       Case{3, 600, 0, 10}, Case{0, 600, 0, 0}, Case{1, 120, 7, 7}, Case{4, 4, 0, 0}}) {
    SCOPED_TRACE("animals " + std::to_string(c.animals) + ", minutes " + std::to_string(c.minutesAway) +
                 ", lying " + std::to_string(c.lyingAlready));
    // Each case starts from an empty store, otherwise the animals and trash of the previous case
    // would count too.
    SavedData::Clear();
    for (int i = 0; i < c.animals; ++i) StoreAnimal(kinds[i], 3, 2.0f * i, 1);
    StoreTrash(c.lyingAlready);
    StampLastTimeNow();
    ComeBack(c.minutesAway);
    EXPECT_EQ(world->animals.size(), static_cast<size_t>(c.animals));
    EXPECT_EQ(world->listTrash.list.size(), c.expected);
    for (const TrashData& t : world->listTrash.list) {
      EXPECT_NE(t.type, 3) << "the coin piece only comes from the clothes rack";
      EXPECT_GE(t.z, 0);
      EXPECT_LE(t.z, 2);
    }
    // What was added is stored; "LastTime" is rewritten, so coming back straight away adds nothing.
    ComeBack(0);
    EXPECT_EQ(world->listTrash.list.size(), c.expected);
  }
}

TEST_F(RoomRestoreTest, AnUnreadableLastVisitGivesNoAbsenceTrashAndSaysSo) {
  StoreAnimal("cat", 3, 0, 1);
  // A single cat away for 600 minutes would leave trash if this text could be read, so an empty
  // list shows that the absence was discarded.
  SavedData::SetString("LastTime", "yesterday-ish");
  eng::Log::ClearHistory();
  ComeBack(600);
  EXPECT_TRUE(world->listTrash.list.empty());
  EXPECT_TRUE(eng::Log::Contains("unreadable \"LastTime\""));
  // The bad text has been replaced by a readable time, so the next visit can measure its absence
  // again.
  EXPECT_TRUE(eng::Culture::ParseGeneral(*SavedData::GetString("LastTime", std::nullopt)).has_value());
}

TEST_F(RoomRestoreTest, AnimalsComeBackByStageAtDepthZeroOrOneWithTheirIds) {
  StoreAnimal("cat", 3, 4, 1.7f);     // adult
  StoreAnimal("puppy", 2, -3, 0.4f);    // Baby stage: a grown animal too
  StoreAnimal("hamster", 0, 6, 1.2f);     // an egg without a "Number" key: id 0
  StoreAnimal("cow", 1, 9, 1.2f);     // a newborn
  SavedData::SetInt("cowNumber", 7);
  // A key holding -1 is present in the store but must not bring a horse into the room.
  SavedData::SetInt("horse", -1);     // never created
  SavedData::SetInt("GamesUnlocked", 1);
  SavedData::SetInt("AnimalId", 12);
  StampLastTimeNow();
  ComeBack(0);
  // Stages 2 and 3 go to animals, stages 0 and 1 to babyAnimals.
  ASSERT_EQ(world->animals.size(), 2u);
  for (const auto& a : world->animals) {
    const float z = a->transform().position().z;
    // The stored depths 1.7 and 0.4 are not kept as they are: grown animals come back on one of
    // two rows.
    EXPECT_TRUE(z == 0 || z == 1) << z;
  }
  EXPECT_EQ(world->animals[0]->data.type, AnimalTypes::cat);  // kinds come back in kind order
  EXPECT_FLOAT_EQ(world->animals[0]->transform().position().x, 4);
  EXPECT_EQ(world->animals[1]->lifeType, AnimalLifeTypes::Baby);
  ASSERT_EQ(world->babyAnimals.size(), 2u);
  for (const auto& b : world->babyAnimals) {
    if (b->data.type == AnimalTypes::hamster) EXPECT_EQ(b->data.id, 0);
    else EXPECT_EQ(b->data.id, 7);
  }
  EXPECT_FALSE(world->AnimalExists(AnimalTypes::horse));
  // The counter continues from the stored 12 and is not worked out again from the ids in the room.
  EXPECT_EQ(world->animalId, 12);
  EXPECT_TRUE(world->uiGames->activeSelf());
}

TEST_F(RoomRestoreTest, AnimalsStoredWhereABedStandsComeBackBesideItNotInIt) {
  const char* kinds[] = {"cat", "puppy", "cow", "bunny", "sheep", "panda"};
  // The six stand half a unit apart, from x = -1.25 to 1.25, all at the depth of the bed placed at
  // x = 0.
  for (int i = 0; i < 6; ++i) StoreAnimal(kinds[i], 3, -1.25f + 0.5f * static_cast<float>(i), 0.5f);
  SavedData::SetInt("Bed10", 1);  // the widest bed, right where they stood
  World::SavePosition("Bed10", {0, 0, 0.5f});
  StampLastTimeNow();
  ComeBack(0);
  ASSERT_EQ(world->animals.size(), 6u);
  ASSERT_EQ(world->beds.size(), 1u);
  const eng::GameObject* body = game.Find("Bed10/Body");
  ASSERT_NE(body, nullptr);
  // Before any of them walks (a wait or greeting lasts at least a second): none is in the bed.
  game.Seconds(0.9);
  for (const auto& a : world->animals) {
    EXPECT_NE(a->state, AnimalState::InBed) << AnimalTypeName(a->data.type) << " was taken by the bed at load";
    EXPECT_NE(a->state, AnimalState::Walking) << "still before its first walk";
    // The sphere's centre is 0.6 above the feet and its radius 0.55, so it ends 0.05 above them
    // and reaches for the body of the animal, not the floor beneath.
    const eng::Vec3 centre = a->transform().position() + eng::Vec3{0, 0.6f, 0};
    for (const eng::Collider* c : eng::Physics::OverlapSphere(centre, 0.55f))
      EXPECT_NE(&c->gameObject(), body) << AnimalTypeName(a->data.type) << " stands inside the bed";
  }
}

TEST_F(RoomRestoreTest, ThePostcardRecipientIsCelebratedOnceAndTheCameraGoesToIt) {
  StoreAnimal("cat", 3, -2, 1);
  StoreAnimal("puppy", 3, 15, 1);
  StampLastTimeNow();
  // Set from inside the new launch, because the launch resets the statics and a value set earlier
  // would be lost.
  ComeBack(0, [] { World::recipientAnimal = static_cast<int>(AnimalTypes::puppy); });
  // The restore consumes the recipient by putting it back to -1, which is why the second return
  // shows no stars.
  EXPECT_EQ(World::recipientAnimal, -1);
  // Towards the puppy as far as the room lets the view go (it starts at 0 without gifts).
  EXPECT_GT(world->gameCamera->transform().position().x, 3);
  ASSERT_EQ(world->animals.size(), 2u);
  AnimalBehaviour* cat = world->animals[0].Get();
  AnimalBehaviour* puppy = world->animals[1].Get();
  ASSERT_NE(cat->receiveHatFX.Get(), nullptr);
  EXPECT_FALSE(cat->receiveHatFX->activeSelf());
  // The puppy's stars show (or already finished and went away).
  if (eng::GameObject* fx = puppy->receiveHatFX.Get()) {
    EXPECT_TRUE(fx->activeSelf());
  }
  ComeBack(0);
  // The effect may already be gone as an object, so the pointer is tested before its state is
  // asked.
  EXPECT_FALSE(world->animals[1]->receiveHatFX && world->animals[1]->receiveHatFX->activeSelf());
}

TEST_F(RoomRestoreTest, AHatBringsTheClothesRackGiftOnceUnlessTheRackIsOwned) {
  StoreAnimal("cat", 3, 0, 1);
  StampLastTimeNow();
  // The content is deliberately no image: the presence of the hat file is enough to earn the gift.
  ASSERT_TRUE(eng::Files::WriteAtomic(eng::DataFolder::Join("Hatcat.png"), "not really a picture", false));
  ComeBack(0);
  // The lambda goes through the fixture's world each time it is called, so after the second
  // ComeBack it counts the gifts of the new room.
  auto rackGifts = [&] {
    int n = 0;
    for (const GiftData& g : world->listGifts.list) n += g.type == static_cast<int>(GiftboxType::ClothesRack);
    return n;
  };
  EXPECT_EQ(rackGifts(), 1);
  EXPECT_EQ(SavedData::GetInt("ClothesRackUnlocked", 0), 1);
  ComeBack(0);
  // The unopened gift comes back from the store and counts as the one; a second grant would make
  // it two.
  EXPECT_EQ(rackGifts(), 1) << "granted once";
}

// A nesting far past the JSON reader's depth limit, as the value of a record's x.
std::string DeepValue() { return std::string(300000, '[') + std::string(300000, ']'); }

TEST_F(RoomRestoreTest, StoredListsOverTheJsonLimitsAreDroppedWithALogLineAndTheRestOfTheRoomLoads) {
  StoreAnimal("cat", 3, 2, 1);
  SavedData::SetInt("Coins", 42);
  // The first record is well formed, yet it goes too: a list over the limit is dropped whole, not
  // record by record.
  SavedData::SetJSON("TrashList", R"({"list":[{"x":1,"z":1,"type":1,"coinAmount":1},{"x":)" + DeepValue() + "}]}");
  SavedData::SetJSON("GiftList", R"({"list":[{"x":)" + DeepValue() + R"(,"z":1,"type":0,"coinAmount":10}]})");
  StampLastTimeNow();
  eng::Log::ClearHistory();
  ComeBack(0);
  EXPECT_TRUE(eng::Log::Contains("\"TrashList\" is dropped: nesting deeper than 256 levels"));
  EXPECT_TRUE(eng::Log::Contains("\"GiftList\" is dropped: nesting deeper than 256 levels"));
  EXPECT_TRUE(world->listTrash.list.empty());
  EXPECT_TRUE(world->listGifts.list.empty());
  EXPECT_EQ(world->animals.size(), 1u) << "the rest of the room loads";
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 42);
}

TEST_F(RoomRestoreTest, StoredNumbersThatAreNotFiniteOrFarAwayAreBroughtIntoTheRoom) {
  // This is 1 followed by 39 zeros, or 1e39. The largest float is about 3.4e38, so reading the
  // text as a float overflows.
  const std::string forty = "1" + std::string(39, '0');  // a float's infinity
  StoreAnimal("cat", 3, 0, 1);
  // StoreAnimal writes a valid "catx" first, so the bad text has to be set after it.
  SavedData::SetString("catx", forty);
  StoreAnimal("puppy", 3, 0, 1);
  SavedData::SetString("puppyx", "-" + forty);
  SavedData::SetInt("Bed0", 1);
  SavedData::SetString("Bed0x", forty);
  SavedData::SetString("Bed0z", "-" + forty);
  SavedData::SetInt("MatchingMachine", 1);
  // Text that is not a number takes another path than one that is too large: it becomes 0, while
  // the others go to the nearest bound.
  SavedData::SetString("MatchingMachinex", "nan");
  SavedData::SetString("MatchingMachinez", "2.5");
  SavedData::SetJSON("GiftList", R"({"list":[{"x":1e9,"z":-0.5,"type":0,"coinAmount":10,"giftIndex":255}]})");
  SavedData::SetJSON("TrashList", R"({"list":[{"x":-5000,"z":80,"type":1,"coinAmount":1},)"
                                  R"({"x":900,"z":1,"type":1,"coinAmount":1}]})");
  StampLastTimeNow();
  eng::Log::ClearHistory();
  ComeBack(0);

  ASSERT_FALSE(world->listGifts.list.empty());
  EXPECT_FLOAT_EQ(world->listGifts.list[0].x, World::kMaxCoordinate) << "a gift widens the room, within bounds";
  // The gift at 1e9 is first brought to the limit of 1000 and then widens the room by the usual
  // four units, to 1004.
  EXPECT_FLOAT_EQ(world->roomWidthRight, World::kMaxCoordinate + 4);
  const float left = world->leftWall->transform().position().x, right = world->rightWall->transform().position().x;
  ASSERT_EQ(world->animals.size(), 2u);
  for (const auto& a : world->animals) {
    const float x = a->transform().position().x;
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_GT(x, left);
    EXPECT_LT(x, right);
  }
  ASSERT_EQ(world->beds.size(), 1u);
  const eng::Vec3 bed = world->beds[0]->transform().position();
  EXPECT_LT(bed.x, right);
  EXPECT_GE(bed.z, World::FloorDepthRange().x);
  ASSERT_EQ(world->listTrash.list.size(), 2u);
  // This piece is moved twice: -5000 is first brought within the coordinate limit, then to the
  // left wall, which stands nearer. Hence the two log lines for record 0 below.
  EXPECT_GT(world->listTrash.list[0].x, left - 1e-3f);
  EXPECT_FLOAT_EQ(world->listTrash.list[1].x, 900) << "trash in the room a far gift widened stays put";
  EXPECT_LE(world->listTrash.list[0].z, World::FloorDepthRange().y);
  EXPECT_TRUE(eng::Log::Contains("Stored coordinate 'catx' = '" + forty + "' is outside the room; using 1000.00"));
  EXPECT_TRUE(eng::Log::Contains("Stored coordinate 'MatchingMachinex' = 'nan' is not a number; using 0"));
  EXPECT_TRUE(eng::Log::Contains("\"GiftList\": record 0 lay outside the room; moved inside"));
  EXPECT_TRUE(eng::Log::Contains("\"TrashList\": record 0 lay outside the room; moved inside"));
  EXPECT_TRUE(eng::Log::Contains("\"TrashList\": record 0 lay beyond the walls; moved inside"));
  game.Seconds(1);  // and the room plays on
}

TEST_F(RoomRestoreTest, WithATrophyWonTheRoomKeepsOneWidthAndAbsenceTrashLiesWithinTheWalls) {
  SavedData::SetInt("trophieLevel", 1);
  SavedData::SetInt("scrollToTrophy", 1);
  const char* kinds[] = {"cat", "puppy", "cow", "sheep", "bunny", "horse", "deer", "panda", "zebra", "bear"};
  // Ten adults from x = -8 to 5.5, enough animals over 600 minutes to scatter a good number of
  // pieces across the room.
  for (int i = 0; i < 10; ++i) StoreAnimal(kinds[i], 3, -8.0f + 1.5f * static_cast<float>(i), 1);
  StampLastTimeNow();
  ComeBack(600);
  ASSERT_GE(world->animals.size(), 8u);
  ASSERT_GE(world->listTrash.list.size(), 16u);
  const float left = world->leftWall->transform().position().x, right = world->rightWall->transform().position().x;
  const eng::GameObject* wonTrophy = world->trophies->trophies.front().Get();
  ASSERT_NE(wonTrophy, nullptr);
  EXPECT_LT(wonTrophy->transform().position().x, right) << "the won trophy is in the room";
  for (const TrashData& t : world->listTrash.list) {
    // The bounds are the walls, which stand inside the room's ends, so a piece between wall and
    // end would fail as well.
    EXPECT_GE(t.x, left) << "trash behind the left wall";
    EXPECT_LE(t.x, right) << "trash behind the right wall";
  }
  const eng::Camera* cam = world->gameCamera.Get();
  // Half the view's width on a 16:9 screen. The camera has to stay that far from each end, with a
  // small allowance for rounding.
  const float h = cam->orthographicSize * 16.0f / 9.0f, camX = cam->transform().position().x;
  EXPECT_GE(camX, h - world->roomWidthLeft - 1e-3f);
  EXPECT_LE(camX, world->roomWidthRight - h + 1e-3f) << "the camera never shows past the room's end";
}

TEST_F(RoomRestoreTest, APositionThatDidNotChangeIsNotWrittenAgain) {
  World::SavePosition("Bed3", {2.5f, 0, 1.25f});
  // Saving clears the modified flag, and the ASSERT confirms it, so a later true can come only
  // from the SavePosition calls below.
  SavedData::Save();
  ASSERT_FALSE(SavedData::has_modifications);
  // 2.501 becomes "2.50" and 1.249 becomes "1.25", the texts already stored. The height of 7 plays
  // no part, so a change in y alone does not mark the store.
  World::SavePosition("Bed3", {2.501f, 7, 1.249f});  // the same text to two decimals
  EXPECT_FALSE(SavedData::has_modifications) << "a still object does not make the store rewrite its file";
  World::SavePosition("Bed3", {2.6f, 0, 1.25f});
  EXPECT_TRUE(SavedData::has_modifications);
  EXPECT_EQ(SavedData::GetString("Bed3x", std::nullopt), "2.60");
}

}  // namespace
}  // namespace Pelkin
