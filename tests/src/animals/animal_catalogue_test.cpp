// The kinds and their names, the room's catalogue queries and its skeleton pool, on the real room.
#include <gtest/gtest.h>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_combination.h"
#include "src/animals/animal_skin.h"
#include "src/core/world/world.h"
#include "engine/platform/json.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

// Checks a hand-written table of kinds against the name, number and skin lookups, and a
// combination row against its JSON, without starting a game. The remaining tests use a fixture
// that launches the game and enters the room first, then takes the world pointer they work on.
// They add animals to that room and compare what its queries say about eggs, babies and adults.
// Finally they empty and rebuild the room's pool of skeletons, including with a file that cannot
// be read.
struct Kind {
  AnimalTypes type;
  int value;
  const char* name;
};
// The numbers are written out rather than taken from the enum, because rows are stored in JSON as
// integers: a kind that shifted by one would silently change what saved data means.
const Kind kKinds[] = {
    {AnimalTypes::None, 0, "None"},       {AnimalTypes::bunny, 1, "bunny"},   {AnimalTypes::cat, 2, "cat"},
    {AnimalTypes::cheetah, 3, "cheetah"}, {AnimalTypes::cow, 4, "cow"},       {AnimalTypes::deer, 5, "deer"},
    {AnimalTypes::dragon, 6, "dragon"},   {AnimalTypes::elephant, 7, "elephant"}, {AnimalTypes::hamster, 8, "hamster"},
    {AnimalTypes::horse, 9, "horse"},     {AnimalTypes::panda, 10, "panda"},  {AnimalTypes::platypus, 11, "platypus"},
    {AnimalTypes::puppy, 12, "puppy"},    {AnimalTypes::sheep, 13, "sheep"},  {AnimalTypes::unicorn, 14, "unicorn"},
    {AnimalTypes::zebra, 15, "zebra"},    {AnimalTypes::bear, 16, "bear"},    {AnimalTypes::boar, 17, "boar"},
    {AnimalTypes::unicat, 18, "unicat"},
};

TEST(AnimalCatalogueTest, EveryKindHasItsNumberNameAndSkinIndex) {
  // A kind added to the enum without a row here stops the test before the loop, which would
  // otherwise pass without checking it.
  ASSERT_EQ(std::size(kKinds), static_cast<size_t>(kAnimalTypeCount));
  for (const Kind& k : kKinds) {
    EXPECT_EQ(static_cast<int>(k.type), k.value) << k.name;
    EXPECT_EQ(AnimalTypeName(k.type), k.name);
    EXPECT_EQ(AnimalTypeFromName(k.name), k.type) << k.name;
    // None has no skin: its number minus one would be -1, which is out of range.
    if (k.value == 0) continue;
    // The skin index is the kind's number minus one, and names the same skin.
    EXPECT_EQ(AnimalSkinName(k.value - 1), k.name);
    // For the cat, number 2 gives skin index 1, whose name is "cat" and which leads back to
    // AnimalTypes::cat.
    EXPECT_EQ(AnimalTypeOfSkin(static_cast<AnimalSkin>(k.value - 1)), k.type);
  }
  EXPECT_EQ(kAnimalSkinCount, 18);
  // Valid indexes run from 0 to 17, so 18 is the first past the end and -1 the last before the
  // start.
  EXPECT_EQ(AnimalSkinName(18), "");
  EXPECT_EQ(AnimalSkinName(-1), "");
  EXPECT_FALSE(AnimalTypeFromName("Cat").has_value()) << "names are exact, lower case";
  EXPECT_EQ(static_cast<int>(AnimalSkin::unicat), 17);
}

TEST(AnimalCatalogueTest, ACombinationRowReadsAndWritesItsKindsAsIntegers) {
  AnimalCombination row;
  ASSERT_TRUE(eng::FromJson(R"({"name": "cat+cow", "resultType": 18, "type1": 2, "type2": 4})", row));
  EXPECT_EQ(row.name, "cat+cow");
  EXPECT_EQ(row.resultType, AnimalTypes::unicat);
  EXPECT_EQ(row.type1, AnimalTypes::cat);
  EXPECT_EQ(row.type2, AnimalTypes::cow);
  // The text is compared exactly, so the order of the keys and the lack of spaces count as well as
  // the integers.
  EXPECT_EQ(eng::ToJson(row), R"({"name":"cat+cow","resultType":18,"type1":2,"type2":4})");
}

class AnimalCatalogueRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Launch();
    game.RunToMenu();
    game.EnterRoom();
    // The pointer is read only after the room has been entered. A failed assertion here keeps the
    // test body from running, so the tests use world without checking it.
    world = World::instance;
    ASSERT_NE(world, nullptr);
  }
  // An adult component in the room, with its record as the restore would leave it.
  AnimalBehaviour* AddAnimal(AnimalTypes type, AnimalLifeTypes life, int id) {
    eng::GameObject* o = eng::GameObject::Create(std::string(AnimalTypeName(type)), world->gameParent.Get());
    auto* a = o->AddComponent<AnimalBehaviour>();
    a->data.Init(type, life);
    a->data.id = id;
    // The record has its kind, stage and id before the animal joins the room, so the queries can
    // find it without a frame having to pass.
    World::AddNewAnimal(a);
    return a;
  }
  test::GameHarness game;
  World* world = nullptr;
};

TEST_F(AnimalCatalogueRoomTest, AnEggCountsAsOwnedButNotActiveAndGrownAnimalsAreFoundById) {
  // A new game starts with a cat egg, id 0.
  ASSERT_EQ(world->babyAnimals.size(), 1u);
  // The egg is in babyAnimals only, so AnimalExists and GetAnimalLifeType must look beyond animals
  // to report it.
  EXPECT_TRUE(world->animals.empty());
  EXPECT_TRUE(world->AnimalExists(AnimalTypes::cat));
  EXPECT_EQ(world->GetAnimalLifeType("cat"), AnimalLifeTypes::Egg);
  EXPECT_FALSE(world->IsSkinActive("cat"));
  EXPECT_EQ(world->FindAnimalByID(0), nullptr) << "eggs are not found by id";
  EXPECT_EQ(world->GetAnimalLifeType("zebra"), AnimalLifeTypes::Null);
  EXPECT_FALSE(world->AnimalExists(AnimalTypes::zebra));
  EXPECT_FALSE(world->IsSkinActive("zebra"));

  AnimalBehaviour* zebra = AddAnimal(AnimalTypes::zebra, AnimalLifeTypes::Adult, 4);
  // The bear joins the same list as the zebra and is found by id too; its stage alone keeps it
  // from being active.
  AnimalBehaviour* bear = AddAnimal(AnimalTypes::bear, AnimalLifeTypes::Baby, 5);
  EXPECT_EQ(world->animals.size(), 2u);
  EXPECT_EQ(world->FindAnimalByID(4), zebra);
  EXPECT_EQ(world->FindAnimalByID(5), bear);
  EXPECT_EQ(world->FindAnimalByID(6), nullptr);
  EXPECT_TRUE(world->IsSkinActive("zebra"));
  EXPECT_EQ(world->GetAnimalLifeType("zebra"), AnimalLifeTypes::Adult);
  EXPECT_TRUE(world->AnimalExists(AnimalTypes::bear));
  EXPECT_FALSE(world->IsSkinActive("bear")) << "a Baby is not active until it grows up";
  EXPECT_EQ(world->GetAnimalLifeType("bear"), AnimalLifeTypes::Baby);

  // While the egg's newborn grows up both carriers exist; the baby component's stage is reported.
  AnimalBehaviour* cat = AddAnimal(AnimalTypes::cat, AnimalLifeTypes::Adult, 0);
  // Id 0 gave null while only the egg carried it; now the adult with the same id is found.
  EXPECT_EQ(world->FindAnimalByID(0), cat);
  EXPECT_EQ(world->GetAnimalLifeType("cat"), AnimalLifeTypes::Egg);
  EXPECT_TRUE(world->IsSkinActive("cat"));

  // An adult that has not built its record yet is skipped.
  AddAnimal(AnimalTypes::None, AnimalLifeTypes::Adult, 9);
  EXPECT_EQ(world->GetAnimalLifeType("None"), AnimalLifeTypes::Null);
}

TEST_F(AnimalCatalogueRoomTest, TheRoomBuildsOneSkeletonPerKindAndHandsThemOutInOrder) {
  ASSERT_EQ(world->skeletons.size(), 18u);
  EXPECT_EQ(world->skeletonDataToLoad, "skeletons/animal.json");
  EXPECT_EQ(world->skeletonIndex, 0);
  for (const auto& s : world->skeletons) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->data().name, "skeletons/animal.json");
    // Addresses are compared, so equal copies of the data would fail.
    EXPECT_EQ(&s->data(), &world->skeletons[0]->data()) << "one shared data";
  }
  EXPECT_NE(world->skeletons[0], world->skeletons[1]) << "separate instances";
  for (int i = 0; i < 18; ++i) EXPECT_EQ(world->NextSkeleton(), world->skeletons[static_cast<size_t>(i)]);
  EXPECT_EQ(world->skeletonIndex, 18);
  // More adults initialised than kinds: a fresh instance rather than a crash.
  std::shared_ptr<eng::Skeleton> extra = world->NextSkeleton();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(&extra->data(), &world->skeletons[0]->data());
  EXPECT_TRUE(eng::Log::Contains("The animal skeleton pool is used up (18 instances); making another"));
}

TEST_F(AnimalCatalogueRoomTest, AMissingOrMalformedSkeletonFileGivesPlaceholdersAndSaysWhich) {
  // The error is expected, so it is kept off the output; it is still recorded, as the count below
  // needs.
  eng::Log::SetEcho(false);
  world->skeletonDataToLoad = "skeletons/no_such_animal.json";
  world->BuildSkeletonPool();
  eng::Log::SetEcho(true);
  ASSERT_EQ(world->skeletons.size(), 18u);
  EXPECT_TRUE(world->skeletons[0]->data().fallback);
  EXPECT_EQ(world->skeletonIndex, 0) << "a rebuilt pool starts again";
  // One message for eighteen skeletons: a bad file is reported once for the pool, not once per
  // instance.
  EXPECT_EQ(eng::Log::Count("Skeleton 'skeletons/no_such_animal.json' cannot be read; drawing a placeholder instead"), 1u);
}

}  // namespace
}  // namespace Pelkin
