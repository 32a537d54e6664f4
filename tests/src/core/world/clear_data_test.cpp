// Erasing the saved game takes the child's pictures and hats with it, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

// Launches the game to its menu, fills its data folder with small files under picture, hat and
// other names, clears the game's data and checks which files remain and that the stored coins read
// as zero.
TEST(ClearDataTest, ErasingTheGameDeletesEveryPictureAndHatButNoOtherFile) {
  test::GameHarness game;
  game.Launch();
  game.RunToMenu();
  SavedData::SetInt("Coins", 40);
  const std::string dir = game.dataDir();
  const char* const gone[] = {"Picture0.png", "Picture3.png", "Hatcat.png", "Hatunicat.png", "Hatbunny.png"};
  // Hatnobody.png is built like a hat file, so clearing by the Hat prefix alone would fail here.
  const char* const kept[] = {"Hatnobody.png", "Notes.txt"};
  for (const char* name : gone) std::ofstream(dir + "/" + name) << "x";
  for (const char* name : kept) std::ofstream(dir + "/" + name) << "x";
  World::instance->ClearData();
  for (const char* name : gone) EXPECT_FALSE(std::filesystem::exists(dir + "/" + name)) << name;
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(dir + "/" + name)) << name;
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 0);
}

}  // namespace
}  // namespace Pelkin
