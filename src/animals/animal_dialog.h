#pragma once
// A conversation between two adult animals that bumped into each other side by side. They turn to
// each other, gesture, show emoji in their mind bubbles and make conversation sounds, then walk
// on. Short: both talk at once, each for one turn of its own length, and each walks on when its
// turn ends. Long: they take turns, one speaking while the other listens, `iterations` turns in all.
//
// Made and owned by the animal that starts it (AnimalBehaviour::dialog), which advances it every
// frame before its own frame step. Both partners are held by weak handles and are in state Talking
// while they take part; a partner that leaves Talking (a finger picked it up) leaves the
// conversation.
#include "engine/core/object.h"
#include "src/animals/animal_dialog_state.h"
#include "src/animals/dialog_action.h"
#include "src/animals/dialog_type.h"
#include "src/animals/waiting_side.h"

namespace Pelkin {

class AnimalBehaviour;

class AnimalDialog {
 public:
  AnimalDialogState state = AnimalDialogState::Dismissed;
  eng::Ref<AnimalBehaviour> animalLeft, animalRight;  // the partners by screen side; empty once gone
  DialogType dialogType = DialogType::Short;
  WaitingSide waitingSide = WaitingSide::Left;

  float animalLeftTimer = 1, animalRightTimer = 1;  // seconds left of each partner's current turn
  float communicateMin = 2.5f, communicateMax = 5;  // range of a turn, seconds
  float minCommunicateAngle = 30, maxCommunicateAngle = 150;  // degrees, see Init
  int minIterations = 2, maxIterations = 5;  // turns of a long conversation: from min to below max
  int iterations = 1;                        // turns this long conversation has
  int iterationCount = 0;                    // turns begun so far

  // Starts the conversation. `angle` is the angle in degrees (0 to 180) between the +x axis and
  // the line from a1 to a2: below minCommunicateAngle a1 stands on the left, above
  // maxCommunicateAngle on the right. Other angles are not a side-by-side meeting; the call then
  // logs and does nothing.
  void Init(AnimalBehaviour& a1, AnimalBehaviour& a2, float angle);
  // The partner takes its turn: a fresh turn time, a gesture towards the other, perhaps an emoji.
  void InitNewDialogAction(AnimalBehaviour& animal);
  // The partner listens to the other one, nodding or shaking its head; one more turn has begun.
  void WaitForResponse(AnimalBehaviour& animal);
  // One frame of `dt` seconds. Does nothing unless InProgress.
  void Update(float dt);
  // Ends an unfinished conversation early: partners still Talking walk on. The owner calls it
  // before it replaces this conversation by a new one.
  void Stop();

 private:
  // Partners meet when their bodies touch, but their pictures are wider than their bodies: while
  // both talk they step back until their centres are this far apart, so each face shows.
  static constexpr float kTalkingDistance = 1.75f;  // world units along x
  static constexpr float kStepApartSpeed = 1.5f;    // world units a second, both together
  void StepApart(float dt);
  void UpdateShort(float dt);
  void UpdateLong(float dt);
  void End();
  void ShowEmoji(AnimalBehaviour& animal);
  bool IsLeft(const AnimalBehaviour& animal) const;
  float& TurnTimer(const AnimalBehaviour& animal);
};

}  // namespace Pelkin
