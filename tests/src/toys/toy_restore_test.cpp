// Owned toys come back from their store keys at their places after a relaunch; a place that
// cannot be read puts the toy at its default (logged), a toy without a template is skipped
// (logged) and the rest of the room still loads; the room widens to hold a toy far out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/saveable.h"
#include "src/toys/toy_base.h"
#include "src/toys/toy_seesaw.h"
#include "tests/src/toys/toy_test_room.h"

namespace Pelkin {
namespace {

// Writes store keys by hand, quits the running game and enters the room again, so the toys under
// test come from the room's own restore and not from the fixture's Toy helper. Both tests then
// look the toys up by template name and compare place, log lines and room width. The order
// matters: keys go in before the quit, and the log is cleared between quit and re-entry, so a
// matching line can only stem from the second load.
class ToyRestoreTest : public test::ToyTestRoom {
 protected:
  // Returns the first live match in the room's toy list, or null if there is none; callers assert
  // on that before they use the object.
  eng::GameObject* Restored(const std::string& templateName) {
    for (const auto& t : world->toys)
      if (eng::GameObject* o = t.Get(); o && o->name == templateName) return o;
    return nullptr;
  }
};

TEST_F(ToyRestoreTest, OwnedToysComeBackWhereTheyStoodAndBadKeysNeitherStopNorLoseTheRest) {
  struct Stored {
    const char* name;
    const char* x;
    const char* z;
  };
  // Skate's x is no number at all, while Seesaw's "1e30" parses as a float but is still expected
  // to count as unreadable; the other four places must survive unchanged.
  const Stored stored[] = {
      {"Trampoline", "3.50", "1.25"}, {"RockingHorse", "-4.00", "2.00"}, {"Skate", "not a number", "1.00"},
      {"Seesaw", "1e30", "0.50"},     {"Treadmill", "24.40", "0.75"},     {"Cannon", "1.00", "1.00"},
  };
  for (const Stored& s : stored) {
    SavedData::SetInt(s.name, 1);
    // The place is stored as two strings under the toy's name plus an axis letter, so Skate uses
    // "Skatex" and "Skatez".
    SavedData::SetString(std::string(s.name) + "x", s.x);
    SavedData::SetString(std::string(s.name) + "z", s.z);
  }
  SavedData::SetInt("Slide", 1);  // owned, its place never stored
  game.Quit();
  eng::Log::ClearHistory();
  EnterRoom();

  struct Expect {
    const char* templateName;
    float x, z;
  };
  const Expect expected[] = {{"ToyTrampoline", 3.5f, 1.25f}, {"ToyRockingHorse", -4, 2},
                             {"ToySkate", World::kDefaultToyPosition.x, World::kDefaultToyPosition.z},
                             {"ToySeesaw", World::kDefaultToyPosition.x, World::kDefaultToyPosition.z},
                             {"ToyTreadmill", 24.4f, 0.75f}, {"ToyCannon", 1, 1},
                             {"ToySlide", World::kDefaultToyPosition.x, World::kDefaultToyPosition.z}};
  for (const Expect& e : expected) {
    eng::GameObject* o = Restored(e.templateName);
    ASSERT_NE(o, nullptr) << e.templateName;
    EXPECT_NEAR(o->transform().position().x, e.x, 0.01f) << e.templateName;
    EXPECT_NEAR(o->transform().position().z, e.z, 0.01f) << e.templateName;
    // Only x and z are stored, so the height has to be worked out again from z.
    EXPECT_NEAR(o->transform().position().y, world->GetYFromZ(e.z), 0.01f) << e.templateName;
    ASSERT_NE(o->GetComponent<Saveable>(), nullptr);
  }
  EXPECT_TRUE(eng::Log::Contains("Restore: toy 'Skate' has no readable position (\"not a number\", \"1.00\"); placed at its default"));
  EXPECT_TRUE(eng::Log::Contains("Restore: toy 'Seesaw' has no readable position"));
  EXPECT_NEAR(World::GetPosition("Skate").x, World::kDefaultToyPosition.x, 1e-3f) << "the default is stored";
  // 24.4 is cut to 24, and 24 + 4 gives 28.
  EXPECT_FLOAT_EQ(world->roomWidthRight, 28) << "the room reaches 4 beyond the far toy (24.4 truncated)";
  EXPECT_NE(Restored("ToySeesaw")->GetComponent<ToySeesaw>(), nullptr);

  // Every restored riding toy is ready to take an animal.
  for (const Expect& e : expected) {
    // The search covers children too, and every ToyBase found under the toy must be empty.
    std::vector<ToyBase*> riders;
    Restored(e.templateName)->GetComponentsInChildren<ToyBase>(riders);
    EXPECT_FALSE(riders.empty()) << e.templateName;
    for (ToyBase* t : riders) EXPECT_EQ(t->state, ToyState::Empty) << e.templateName;
  }
}

TEST_F(ToyRestoreTest, AToyStoredOffTheFloorOrFarOutsideTheRoomStandsAtItsDefaultAndTheRoomStaysItsSize) {
  struct Case {
    const char* name;
    const char* templateName;
    const char* x;
    const char* z;
    bool kept;
  };
  // Each rejected row has just one coordinate out of range: x for Trampoline and Plane, z for
  // Skate and Seesaw.
  const Case cases[] = {
      {"Trampoline", "ToyTrampoline", "400", "1.00", false}, {"Plane", "ToyPlane", "-450", "1.00", false},
      {"Skate", "ToySkate", "2.00", "-6", false},           {"Seesaw", "ToySeesaw", "3.00", "9", false},
      {"Treadmill", "ToyTreadmill", "-24.40", "2.50", true}, {"Cannon", "ToyCannon", "6.00", "0.40", true},
  };
  for (const Case& c : cases) {
    SavedData::SetInt(c.name, 1);
    SavedData::SetString(std::string(c.name) + "x", c.x);
    SavedData::SetString(std::string(c.name) + "z", c.z);
  }
  game.Quit();
  eng::Log::ClearHistory();
  EnterRoom();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* o = Restored(c.templateName);
    ASSERT_NE(o, nullptr);
    const eng::Vec3 p = o->transform().position();
    // Stops before the rest of the message, so the check doesn't depend on the coordinates logged.
    const std::string line = std::string("Restore: toy '") + c.name + "' stands outside the room";
    if (c.kept) {
      EXPECT_NEAR(p.x, std::stof(c.x), 0.01f);
      EXPECT_NEAR(p.z, std::stof(c.z), 0.01f);
      EXPECT_FALSE(eng::Log::Contains(line));
    } else {
      // Both coordinates fall back together: Skate's x of 2.00 is given up because its z is -6.
      EXPECT_NEAR(p.x, World::kDefaultToyPosition.x, 0.01f);
      EXPECT_NEAR(p.z, World::kDefaultToyPosition.z, 0.01f);
      EXPECT_TRUE(eng::Log::Contains(line));
    }
    EXPECT_NEAR(p.y, world->GetYFromZ(p.z), 0.01f) << "on the floor";
  }
  // Widened to the treadmill (and the fixture's egg set aside), never towards 400 or 450.
  EXPECT_GE(world->roomWidthLeft, 28);
  // The same margin of 4 applies to the furthest place a toy may keep.
  EXPECT_LE(world->roomWidthLeft, World::kMaxToyX + 4);
  EXPECT_LE(world->roomWidthRight, World::kMaxToyX + 4);
}

}  // namespace
}  // namespace Pelkin
