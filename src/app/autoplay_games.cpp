// The child in the mini-games: each is played to its win or lose popup (colouring and the postcard
// to their done and send), then home to the room. A game that goes on too long is left with its
// home or back button, as a bored child would.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "src/app/autoplay_child.h"
#include "src/app/game_driver.h"

namespace Pelkin {
namespace {
constexpr double kBoredAfterSeconds = 180;
}

void AutoplayChild::PlayMiniGame() {
  const std::string scene = SceneName();
  if (scene != playingScene_) {
    playingScene_ = scene;
    gameStarted_ = playSeconds_;
    gameCounted_ = false;
  }
  if (FinishResult()) return;
  if (playSeconds_ - gameStarted_ > kBoredAfterSeconds) {
    if (!TapObject("HomeButton") && !TapObject("BackButton")) BackKey();
    Wait(1);
    return;
  }
  if (scene == "Jumper") JumperMove();
  else if (scene == "Drawing") DrawingMove();
  else if (scene == "Basketball") BasketballMove();
  else PostcardMove();
}

bool AutoplayChild::FinishResult() {
  for (const char* popup : {"PopupWin", "PopupLose"}) {
    if (!Shown(popup)) continue;
    if (!gameCounted_) {
      gameCounted_ = true;
      ++gamesPlayed_;
      Did("game");
    }
    Wait(1.5);  // the child looks at the score and the coins
    if (!TapObject(std::string(popup) + "/Panel/HomeButton") && !TapObject(std::string(popup) + "/HomeButton"))
      BackKey();
    Wait(1);
    return true;
  }
  return false;
}

// Looks at the row above and hops to the side that holds a platform it trusts (a sound or icy one
// first, a crumbling one next; never a fake), at random when both or neither do.
void AutoplayChild::JumperMove() {
  eng::GameObject* animal = Shown("JumperAnimal");
  eng::GameObject* tower = Shown("Tower");
  if (!animal || !tower) return Wait(0.5);
  const eng::Vec3 at = animal->transform().position();
  int trust[2] = {0, 0};  // left, right: 0 nothing, 1 crumbling, 2 sound
  for (const auto& c : tower->children()) {
    if (!c->activeInHierarchy() || !c->name.starts_with("Platform")) continue;
    const eng::Vec3 p = c->transform().position();
    const float dy = p.y - at.y, dx = p.x - at.x;
    if (dy < 3 || dy > 9 || std::fabs(std::fabs(dx) - 3) > 1) continue;
    const int side = dx < 0 ? 0 : 1;
    const int t = c->name.ends_with("_fake") ? 0 : c->name.ends_with("_crumbling") ? 1 : 2;
    trust[side] = std::max(trust[side], t);
  }
  // A child misjudges now and then.
  bool left = rng_() % 2 == 0;
  if (trust[0] != trust[1] && rng_() % 12 != 0) left = trust[0] > trust[1];
  if (!TapObject(left ? "LeftButton" : "RightButton")) return Wait(0.5);
  Wait(std::uniform_real_distribution<double>(0.55, 0.8)(rng_));
}

// A picture, some colours poured and a few strokes, then done.
void AutoplayChild::DrawingMove() {
  if (Shown("uiSelection")) {
    if (!TapObject("PictureButton" + std::to_string(rng_() % 4))) Wait(0.5);
    Wait(0.8);
    return;
  }
  eng::GameObject* picture = Shown("uiGame/Picture");
  if (!picture) return Wait(0.5);
  const auto rect = GameDriver::ScreenPointOf(*picture);
  if (!rect) return Wait(0.5);
  std::uniform_real_distribution<float> off(-300, 300);
  TapObject("BucketButton");
  for (int i = 0; i < 6; ++i) {
    TapObject("Palette/Swatch" + std::to_string(rng_() % 16));
    Tap({rect->x + off(rng_), rect->y + off(rng_)});
    Wait(0.4);
  }
  TapObject("BrushButton");
  Drag({rect->x + off(rng_), rect->y + off(rng_)}, {rect->x + off(rng_), rect->y + off(rng_)}, 20);
  Wait(1);
  Did("game");
  if (TapObject("DoneButton")) {
    ++gamesPlayed_;
    gameCounted_ = true;
  }
  Wait(2);
}

// Pulls from the cannon towards the sky, a different aim each time.
void AutoplayChild::BasketballMove() {
  eng::GameObject* cannon = Shown("Cannon");
  auto at = cannon ? GameDriver::ScreenPointOf(*cannon) : std::nullopt;
  if (!at) return Wait(0.5);
  std::uniform_real_distribution<float> x(900, 1800), y(80, 500);
  Drag(*at, {x(rng_), y(rng_)}, 12);
  Wait(std::uniform_real_distribution<double>(2, 3.5)(rng_));
}

// A hat it can pay for, a few stickers, then sent to an animal of the room.
void AutoplayChild::PostcardMove() {
  if (Shown("HatSelection")) {
    // Hat1 is free; the others are tried now and then (a refused one costs nothing).
    const int hat = rng_() % 3 == 0 ? 1 + static_cast<int>(rng_() % 6) : 1;
    if (!TapObject("Hat" + std::to_string(hat))) Wait(0.5);
    Wait(1);
    return;
  }
  if (Shown("SendTo")) {
    std::vector<std::string> can;
    for (const char* kind : {"bunny", "cat", "cheetah", "cow", "deer", "dragon", "elephant", "hamster", "horse",
                             "panda", "platypus", "puppy", "sheep", "unicorn", "zebra", "bear", "boar", "unicat"}) {
      eng::GameObject* b = Shown(std::string("SendTo_") + kind);
      auto* button = b ? b->GetComponent<eng::Button>() : nullptr;
      if (button && button->interactable) can.push_back(b->name);
    }
    if (can.empty()) {
      if (!TapObject("HomeButton")) BackKey();
    } else if (TapObject(can[rng_() % can.size()])) {
      Did("game");
      ++gamesPlayed_;
      gameCounted_ = true;
    }
    Wait(2);
    return;
  }
  if (Shown("Gameplay")) {
    for (int i = 0; i < 3; ++i) {
      TapObject("Sticker" + std::to_string(rng_() % 6));
      Wait(0.5);
    }
    if (!TapObject("SendButton")) Wait(0.5);
    Wait(1);
    return;
  }
  Wait(0.5);
}

}  // namespace Pelkin
