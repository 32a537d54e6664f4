#include "src/core/audio/sound_controller.h"

namespace Pelkin {
namespace {
std::vector<Sounds>& Played() {
  static std::vector<Sounds> played;
  return played;
}
}  // namespace

void SoundController::Awake() { instance = this; }
void SoundController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundController::PlaySound(Sounds sound, float, bool, float, float) {
  auto& played = Played();
  if (played.size() > 1000) played.erase(played.begin(), played.begin() + 500);
  played.push_back(sound);
}

const std::vector<Sounds>& SoundController::History() { return Played(); }
void SoundController::ClearHistory() { Played().clear(); }

}  // namespace Pelkin
