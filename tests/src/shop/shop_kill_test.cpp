// The game killed at random moments while a child buys in the shop: whatever moment the kill hits,
// the store on disk holds each purchase whole or not at all (an egg: coins taken, egg stored, offer
// owned; a bed or toy: coins taken, owned, its place stored).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/engine/platform/temp_folder.h"

extern char** environ;

namespace {

constexpr int kStartCoins = 1000;
struct Offer {
  const char* name;
  const char* kind;
  int price;  // assets/shop/catalogue.json
};
constexpr Offer kOffers[] = {{"Puppy", "puppy", 30}, {"Cow", "cow", 180}, {"Elephant", "elephant", 220}};

// Into the room (the consent ticked) and the shop opened: how both runs begin.
constexpr const char* kIntoTheShop = R"(seconds 5.5
tap @PlayButton
seconds 0.3
tap @PartnerDialog
seconds 0.5
tap @ToggleAbout
frames 2
tap @PlayButton
seconds 2.6
tap @ShopButton
seconds 0.5
)";

// Into the room, then the three offers bought one after another through the shop button.
const std::string kScript = std::string(kIntoTheShop) + R"(tap @BuyPuppy
seconds 0.3
tap @ShopButton
seconds 0.5
tap @BuyCow
seconds 0.3
tap @ShopButton
seconds 0.5
tap @BuyElephant
seconds 1.5
quit
)";

void WriteStore(const std::string& dir) {
  std::ofstream(dir + "/saved_data.json", std::ios::trunc)
      << R"({"pairs":[{"k":"player_id","v":"abcdefgh12345678"},{"k":"session_num","v":"1"},)"
      << R"({"k":"total_play_time","v":"0"},{"k":"Coins","v":")" << kStartCoins << R"("},)"
      << R"({"k":"cat","v":"3"},{"k":"catNumber","v":"0"},{"k":"AnimalId","v":"1"}]})";
}

pid_t StartGame(const std::string& dir, const std::string& script, int seed) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string seedText = std::to_string(seed);
  const char* argv[] = {PELKIN_GAME_BINARY, "--headless",  "--data-dir", dir.c_str(), "--seed", seedText.c_str(),
                        "--now", "2026-12-23T09:00:00Z", "--utc-offset", "0", "--script", script.c_str(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, PELKIN_GAME_BINARY, &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

std::map<std::string, std::string> ReadStore(const std::string& dir) {
  std::ifstream in(dir + "/saved_data.json");
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  std::map<std::string, std::string> out;
  EXPECT_FALSE(doc.is_discarded()) << "the store is always a whole file";
  if (doc.is_discarded() || !doc.contains("pairs")) return out;
  for (const auto& p : doc["pairs"]) out[p.value("k", "")] = p.value("v", "");
  return out;
}

// Checks that each purchase is whole; returns how many were made.
int CheckPurchases(const std::map<std::string, std::string>& store) {
  auto get = [&store](const std::string& k) {
    auto it = store.find(k);
    return it == store.end() ? std::string() : it->second;
  };
  int spent = 0, bought = 0;
  for (const Offer& o : kOffers) {
    const bool owned = get(std::string("Shop") + o.name) == "1";
    const bool egg = get(o.kind) == "0";
    EXPECT_EQ(owned, egg) << o.name << ": owned and its egg go together";
    EXPECT_EQ(owned, !get(std::string(o.kind) + "Number").empty()) << o.name;
    if (owned) {
      spent += o.price;
      ++bought;
    }
  }
  EXPECT_EQ(get("Coins"), std::to_string(kStartCoins - spent)) << bought << " bought";
  return bought;
}

// Runs `script` once to its end (it must make `all` purchases), then kRuns times killed at a random
// moment of its second half; `check` tells how many purchases a store holds, each checked whole.
void KillRuns(const std::string& scriptText, int all, const std::function<int(const std::map<std::string, std::string>&)>& check) {
  TempFolder dir;
  const std::string script = dir.path() + "/buy.script";
  const std::string data = dir.path() + "/data";
  std::ofstream(script) << scriptText;

  // A run to the end buys them all and tells how long a run lasts.
  std::filesystem::create_directories(data);
  WriteStore(data);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = StartGame(data, script, 1);
  ASSERT_GT(pid, 0) << PELKIN_GAME_BINARY;
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const auto runTime = std::chrono::steady_clock::now() - t0;
  ASSERT_EQ(check(ReadStore(data)), all);

  std::mt19937 rng(20261225);
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(runTime).count();
  std::map<int, int> seen;  // purchases on disk -> runs
  constexpr int kRuns = 12;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    WriteStore(data);
    pid = StartGame(data, script, 1);
    ASSERT_GT(pid, 0);
    // Kills spread over the second half of a run, where the purchases are.
    std::this_thread::sleep_for(std::chrono::microseconds(us / 2 + static_cast<int64_t>(rng() % (us / 2 + 1))));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ++seen[check(ReadStore(data))];
  }
  std::string spread;
  for (auto [n, runs] : seen) spread += " " + std::to_string(n) + " bought: " + std::to_string(runs) + " runs;";
  std::printf("[ info ] after a kill:%s\n", spread.c_str());
}

TEST(ShopKillTest, APurchaseIsWholeOnDiskWhateverMomentTheGameIsKilled) { KillRuns(kScript, 3, CheckPurchases); }

// A bed, then a toy, each from its section and placed (decoration mode left) before the next.
const std::string kFurnitureScript = std::string(kIntoTheShop) + R"(tap @ShopTabBeds
frames 2
tap @BuyBed1
seconds 0.3
tap @uiDecorate/DecorateButton
seconds 1.5
tap @ShopButton
seconds 0.5
tap @ShopTabToys
frames 2
tap @BuySlide
seconds 0.3
tap @uiDecorate/DecorateButton
seconds 1.5
quit
)";

// The catalogue's price of the bed or toy named `name` ("Bed1", "Slide").
int FurniturePrice(const std::string& name) {
  std::ifstream in(PELKIN_SOURCE_ASSETS "/shop/catalogue.json");
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  for (const auto& b : doc["beds"])
    if ("Bed" + std::to_string(b["bed"].get<int>()) == name) return b["price"].get<int>();
  for (const auto& t : doc["toys"])
    if (t["toy"].get<std::string>() == name) return t["price"].get<int>();
  ADD_FAILURE() << name << " is not in the catalogue";
  return 0;
}

int CheckFurniture(const std::map<std::string, std::string>& store) {
  auto get = [&store](const std::string& k) {
    auto it = store.find(k);
    return it == store.end() ? std::string() : it->second;
  };
  int spent = 0, bought = 0;
  for (const std::string name : {"Bed1", "Slide"}) {
    const bool owned = get(name) == "1";
    EXPECT_EQ(owned, !get(name + "x").empty() && !get(name + "z").empty()) << name << ": owned and its place go together";
    if (owned) {
      spent += FurniturePrice(name);
      ++bought;
    }
  }
  EXPECT_EQ(get("Coins"), std::to_string(kStartCoins - spent)) << bought << " bought";
  return bought;
}

TEST(ShopKillTest, ABedOrToyPurchaseIsWholeOnDiskWhateverMomentTheGameIsKilled) {
  KillRuns(kFurnitureScript, 2, CheckFurniture);
}

}  // namespace
