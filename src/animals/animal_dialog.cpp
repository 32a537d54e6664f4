/*
 * Runs a talk between two animals, from sorting them into sides to the state change that sends
 * them on. Init draws the kind of talk and hands out the opening parts; after that, Update first
 * moves the pair apart and then runs down the turn timers. In a short talk both timers run side by
 * side; in a long one only the speaker's does, and the two swap roles when it reaches zero. The
 * side handles have to be set before a turn begins, since the helpers that choose a timer or an
 * animation compare the animal with the left handle.
 */
#include "src/animals/animal_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/direction.h"
#include "src/animals/mind_bubble.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/core/audio/sound_controller.h"

namespace Pelkin {
namespace {
// The partner's animation controller when it can play `ani` (an animal without a skeleton, or an
// animation the list does not configure, plays nothing).
SkeletonAnimationsController* ControllerFor(AnimalBehaviour& a, const SkeletonAni* ani) {
  // A null `ani` is accepted because the facing lookup yields none when the animal has no
  // animation list.
  return ani && !ani->refAni.empty() ? a.animController() : nullptr;
}
void Play(AnimalBehaviour& a, const SkeletonAni* ani, bool loop) {
  if (SkeletonAnimationsController* c = ControllerFor(a, ani)) c->PlayAni(*ani, loop);
}
void Queue(AnimalBehaviour& a, const SkeletonAni* ani, bool loop) {
  if (SkeletonAnimationsController* c = ControllerFor(a, ani)) c->AddToPlaySequence(*ani, loop, 0);
}
void PlayRandom(AnimalBehaviour& a, const std::vector<SkeletonAni>& pool, bool loop) {
  if (SkeletonAnimationsController* c = a.animController()) c->PlayRandomAni(pool, loop);
}
}  // namespace

// --- Start -------------------------------------------------------------------------------------

void AnimalDialog::Init(AnimalBehaviour& a1, AnimalBehaviour& a2, float angle) {
  // Both bounds are refused too, so exactly 30 or 150 degrees starts nothing. The return comes
  // before any field changes: a fresh dialog stays Dismissed and Update skips it.
  if (angle >= minCommunicateAngle && angle <= maxCommunicateAngle) {
    eng::Log::Warning("AnimalDialog: animals meeting at " + std::to_string(angle) +
                      " degrees stand one behind the other; no conversation");
    return;
  }
  animalLeftTimer = eng::Random::Range(communicateMin, communicateMax);
  animalRightTimer = eng::Random::Range(communicateMin, communicateMax);
  dialogType = eng::Random::RangeInt(0, 1) == 0 ? DialogType::Short : DialogType::Long;
  // RangeInt includes both ends, hence the minus one: limits of 2 and 5 give 2, 3 or 4 turns.
  iterations = eng::Random::RangeInt(minIterations, maxIterations - 1);
  iterationCount = 0;
  for (AnimalBehaviour* a : {&a1, &a2})
    if (AnimalAnimationsList* list = a->animList()) a->ResetTrack(list->TrackMovement);

  AnimalBehaviour& left = angle < minCommunicateAngle ? a1 : a2;
  AnimalBehaviour& right = angle < minCommunicateAngle ? a2 : a1;
  // Must precede the opening turns below: with animalLeft still empty, IsLeft would be false for
  // both animals and they would share the right timer and poses.
  animalLeft = &left;
  animalRight = &right;
  InitNewDialogAction(left);
  if (dialogType == DialogType::Long)
    WaitForResponse(right);
  else
    InitNewDialogAction(right);
  // Update treats a partner that is not Talking as gone, so both enter that state before the
  // dialog becomes InProgress.
  left.SetState(AnimalState::Talking);
  right.SetState(AnimalState::Talking);
  state = AnimalDialogState::InProgress;
}

// --- Turns -------------------------------------------------------------------------------------

void AnimalDialog::InitNewDialogAction(AnimalBehaviour& animal) {
  // Only a short talk uses this draw; in a long one the speaker shows an emoji whatever it gives.
  const DialogAction action = eng::Random::RangeInt(0, 1) == 0 ? DialogAction::Animation : DialogAction::Emoji;
  // Drawn before anything is shown, because ShowEmoji passes this time to the bubble as its
  // duration.
  TurnTimer(animal) = eng::Random::Range(communicateMin, communicateMax);
  AnimalAnimationsList* list = animal.animList();
  const bool left = IsLeft(animal);
  if (dialogType == DialogType::Short) {
    // Each turns to the other: the left one faces right.
    const SkeletonAni* facing = list ? list->GetAnimByDirection(left ? Direction::Right : Direction::Left) : nullptr;
    if (action == DialogAction::Emoji) {
      ShowEmoji(animal);
      Play(animal, facing, true);
      if (list) {
        PlayRandom(animal, list->actionCommunicationEmotions, false);
        Queue(animal, &list->Neutral, true);
      }
    } else {
      Play(animal, facing, true);
      if (list) {
        Queue(animal, &list->Idle, true);
        PlayRandom(animal, list->actionCommunicationEmotions, true);
        Queue(animal, &list->Neutral, true);
      }
    }
    return;
  }
  // Long: the speaker always says something.
  ShowEmoji(animal);
  if (list) {
    Play(animal, &list->Talk, true);
    Play(animal, left ? &list->IdleRight : &list->IdleLeft, true);
  }
}

// Also passes the turn on: UpdateLong takes the side opposite waitingSide as the speaker. Turns
// are counted here, so a short talk, which has no listener, leaves iterationCount at 0.
void AnimalDialog::WaitForResponse(AnimalBehaviour& animal) {
  AnimalAnimationsList* list = animal.animList();
  const bool left = IsLeft(animal);
  if (list) {
    Play(animal, left ? &list->IdleRight : &list->IdleLeft, true);
    PlayRandom(animal, left ? list->directionRightResponse : list->directionLeftResponse, true);
  }
  waitingSide = left ? WaitingSide::Left : WaitingSide::Right;
  if (list) PlayRandom(animal, list->actionCommunicationEmotions, true);
  ++iterationCount;
}

// The sound plays even when the animal has no bubble, placed at the animal's x.
void AnimalDialog::ShowEmoji(AnimalBehaviour& animal) {
  const auto emoji = static_cast<MindBubbleEmoji>(eng::Random::RangeInt(0, kMindBubbleEmojiCount - 1));
  if (MindBubble* b = animal.mindBubble.Get()) b->ShowEmoji(emoji, TurnTimer(animal));
  if (SoundController* sc = SoundController::instance)
    sc->PlaySound(Sounds::AnimalConversation, 1, true, animal.transform().position().x);
}

// --- Frames ------------------------------------------------------------------------------------

void AnimalDialog::Update(float dt) {
  if (state != AnimalDialogState::InProgress) return;
  StepApart(dt);
  if (dialogType == DialogType::Long)
    UpdateLong(dt);
  else
    UpdateShort(dt);
}

// Needs both partners present and Talking, so in a short talk the stepping ends as soon as one of
// them walks off.
void AnimalDialog::StepApart(float dt) {
  AnimalBehaviour* left = animalLeft.Get();
  AnimalBehaviour* right = animalRight.Get();
  if (!left || !right || left->state != AnimalState::Talking || right->state != AnimalState::Talking) return;
  const eng::Vec3 l = left->transform().position(), r = right->transform().position();
  // Taking the smaller of deficit and speed keeps the last step from overshooting. Centres 1.15
  // apart lack 0.6; a frame of 0.02 s closes 0.03, which is 0.015 for each animal, and the gap is
  // full after about 0.4 s.
  const float deficit = kTalkingDistance - (r.x - l.x);
  if (deficit <= 0) return;
  // Both bodies are kinematic while they talk: moving the objects moves them.
  const float step = std::min(deficit, kStepApartSpeed * dt) / 2;
  left->transform().SetPosition({l.x - step, l.y, l.z});
  right->transform().SetPosition({r.x + step, r.y, r.z});
}

// Each side leaves on its own, by its timer or by being taken away, and an emptied handle marks it
// as done.
void AnimalDialog::UpdateShort(float dt) {
  for (eng::Ref<AnimalBehaviour>* side : {&animalLeft, &animalRight}) {
    AnimalBehaviour* a = side->Get();
    if (!a) continue;
    // A partner taken away (picked up) has left the conversation. Tested before its turn ends so
    // that one is never dropped out of a finger into Walking.
    if (a->state != AnimalState::Talking) {
      side->Reset();
      continue;
    }
    float& t = side == &animalLeft ? animalLeftTimer : animalRightTimer;
    t -= dt;
    if (t <= 0) {
      a->SetState(AnimalState::Walking);
      side->Reset();
      // The rest waits for the next frame, so the dialog completes at the earliest one frame after
      // a turn has run out.
      return;
    }
  }
  if (!animalLeft.Get() && !animalRight.Get()) End();
}

void AnimalDialog::UpdateLong(float dt) {
  AnimalBehaviour* left = animalLeft.Get();
  AnimalBehaviour* right = animalRight.Get();
  if (!left || !right) return;
  const bool leftTalking = left->state == AnimalState::Talking;
  const bool rightTalking = right->state == AnimalState::Talking;
  // Checked before the timer, so that an animal already in another state is not forced into
  // Walking by the end of a turn.
  if (!rightTalking || !leftTalking) {
    // One was taken away: the other walks on (unless both were, each in a finger).
    AnimalBehaviour* stays = rightTalking ? right : leftTalking ? left : nullptr;
    if (stays) stays->SetState(AnimalState::Walking);
    End();
    return;
  }
  // The speaker's turn runs down; the listener waits.
  const bool leftSpeaks = waitingSide == WaitingSide::Right;
  float& t = leftSpeaks ? animalLeftTimer : animalRightTimer;
  t -= dt;
  if (t > 0) return;
  AnimalBehaviour& speaker = leftSpeaks ? *left : *right;
  AnimalBehaviour& listener = leftSpeaks ? *right : *left;
  // Init's WaitForResponse has already counted the first turn. With iterations at 2, the left one
  // speaks (count 1), the right one answers (count 2), and when that turn runs out 2 < 2 fails and
  // both walk on.
  if (iterationCount < iterations) {
    InitNewDialogAction(listener);
    WaitForResponse(speaker);
    return;
  }
  left->SetState(AnimalState::Walking);
  right->SetState(AnimalState::Walking);
  End();
}

// Partners in any other state keep it; only those still Talking are sent walking.
void AnimalDialog::Stop() {
  if (state != AnimalDialogState::InProgress) return;
  for (const eng::Ref<AnimalBehaviour>& side : {animalLeft, animalRight})
    if (AnimalBehaviour* a = side.Get(); a && a->state == AnimalState::Talking) a->SetState(AnimalState::Walking);
  End();
}

// Does not touch the animals' states, so callers move Talking partners to Walking first, while the
// handles still reach them. Completed then makes Update and Stop return at once.
void AnimalDialog::End() {
  state = AnimalDialogState::Completed;
  animalLeft.Reset();
  animalRight.Reset();
}

// --- Helpers -----------------------------------------------------------------------------------

bool AnimalDialog::IsLeft(const AnimalBehaviour& animal) const { return animalLeft.Get() == &animal; }

// Returns a reference, so a new turn time is written straight into that side's timer. Any animal
// other than the left partner gets the right one's.
float& AnimalDialog::TurnTimer(const AnimalBehaviour& animal) {
  return IsLeft(animal) ? animalLeftTimer : animalRightTimer;
}

}  // namespace Pelkin
