/*
 * Connects an animal's named animation members to the shared table and to a controller for its
 * skeleton. Awake fills in animation refs that are still empty; Init then builds the controller,
 * registers each ref on the track the table gives, and copies the results into pools for emotions
 * and directions. The direction getters draw a random entry from those pools. One binding list
 * drives all these steps, so a name absent from it is neither registered nor pooled.
 */
#include "src/animals/animal_animations_list.h"

#include <iterator>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "src/animals/animal_animations_table.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animation_track.h"

namespace Pelkin {
namespace {

using List = AnimalAnimationsList;
// Ties a table name to two members of the list, the ref string and the animation made from it,
// through member pointers, so loops can treat the members alike.
struct Binding {
  const char* name;
  std::string List::*ref;
  SkeletonAni List::*ani;
};
// Builds all three parts from one word: Idle becomes "Idle", IdleRef and Idle. A member's spelling
// must therefore match the table's key exactly.
#define PELKIN_ANI(n) {#n, &List::n##Ref, &List::n}
constexpr Binding kBindings[] = {
    PELKIN_ANI(FawnLeft),  PELKIN_ANI(FawnRight),  PELKIN_ANI(HeadShake), PELKIN_ANI(HeadShakeLeft),
    PELKIN_ANI(HeadShakeRight), PELKIN_ANI(Idle),  PELKIN_ANI(IdleLeft),  PELKIN_ANI(IdleRight),
    PELKIN_ANI(InTheAir),  PELKIN_ANI(Lay),        PELKIN_ANI(LookAround), PELKIN_ANI(Nod),
    PELKIN_ANI(NodLeft),   PELKIN_ANI(NodRight),   PELKIN_ANI(Squat),     PELKIN_ANI(Walk),
    PELKIN_ANI(WalkLeft),  PELKIN_ANI(WalkRight),  PELKIN_ANI(Wave),      PELKIN_ANI(WaveLeft),
    PELKIN_ANI(WaveRight), PELKIN_ANI(GalopRun),   PELKIN_ANI(RunRight),  PELKIN_ANI(Chew),
    PELKIN_ANI(EyesClose), PELKIN_ANI(Happy),      PELKIN_ANI(InLove),    PELKIN_ANI(Neutral),
    PELKIN_ANI(Sad),       PELKIN_ANI(Surprise),   PELKIN_ANI(Talk),      PELKIN_ANI(ToungeOut),
    PELKIN_ANI(TongueEyes), PELKIN_ANI(EatStart),  PELKIN_ANI(Eat),       PELKIN_ANI(EatEnd),
};
#undef PELKIN_ANI

// The result points into the pool itself, so it must not be kept across another Init, which clears
// and refills the pools. Null means the pool is empty.
const SkeletonAni* Pick(const std::vector<SkeletonAni>& pool) {
  if (pool.empty()) return nullptr;
  return &pool[static_cast<size_t>(eng::Random::RangeInt(0, static_cast<int>(pool.size()) - 1))];
}

}  // namespace

void AnimalAnimationsList::DescribeFields(eng::FieldSink& out) const {
  out.Add("initialised", actions != nullptr);
}

// Only empty refs are taken from the table; one already set on this animal wins.
void AnimalAnimationsList::Awake() {
  const AnimalAnimationsTable& table = Table();
  for (const Binding& b : kBindings)
    if (std::string& ref = this->*b.ref; ref.empty())
      if (const auto* e = table.Find(b.name)) ref = e->ref;
}

// An explicitly assigned skeleton comes first, then the one the animal behaviour names, and last a
// search through the children.
eng::SkeletonAnimation* AnimalAnimationsList::FindSkeleton() const {
  if (auto* s = skeleton.Get()) return s;
  if (auto* animal = gameObject().GetComponent<AnimalBehaviour>())
    if (auto* s = animal->skeletonAnimation.Get()) return s;
  return gameObject().GetComponentInChildren<eng::SkeletonAnimation>(true);
}

// Each call builds a new controller and rebinds everything to it, so the tracks and animations of
// an earlier call must not be used afterwards. The returned pointer stays owned by actions.
SkeletonAnimationsController* AnimalAnimationsList::Init() {
  actions = std::make_unique<SkeletonAnimationsController>(FindSkeleton());
  SkeletonAnimationsController& c = *actions;
  const AnimalAnimationsTable& table = Table();

  std::string missing;
  for (const Binding& b : kBindings) {
    const auto* e = table.Find(b.name);
    // The table entry is needed even when the ref was set by hand, because the track comes from
    // it. Resetting the member drops what an earlier Init left there.
    if (!e || (this->*b.ref).empty()) {
      this->*b.ani = SkeletonAni{};
      missing += missing.empty() ? b.name : std::string(", ") + b.name;
      continue;
    }
    this->*b.ani = c.AddRef(this->*b.ref, e->track);
  }
  static bool missingLogged = false;  // every animal shares the table: say it once
  if (!missing.empty() && !missingLogged) {
    missingLogged = true;
    eng::Log::Error(std::string("Animal animations '") + AnimalAnimationsTable::kAsset + "' give no animation for " +
                    missing + "; those do not play");
  }

  // Copies the bound animations, so it must run after the binding loop. Names that match no
  // binding, or whose ref is empty, are left out. Repeats are kept: Nod, Nod, Wave fills two of
  // three places with Nod.
  auto fill = [this](std::vector<SkeletonAni>& pool, const std::vector<std::string>& names) {
    pool.clear();
    for (const std::string& n : names)
      for (const Binding& b : kBindings)
        if (n == b.name && !(this->*b.ani).refAni.empty()) pool.push_back(this->*b.ani);
  };
  const auto& p = table.pools;
  fill(actionClickEmotions, p.actionClickEmotions);
  fill(actionOnCollisionEmotions, p.actionOnCollisionEmotions);
  fill(actionCommunicationEmotions, p.actionCommunicationEmotions);
  fill(directionRightAnim, p.directionRightAnim);
  fill(directionLeftAnim, p.directionLeftAnim);
  fill(directionRightResponse, p.directionRightResponse);
  fill(directionLeftResponse, p.directionLeftResponse);

  TrackMovement = c.GetTrack(static_cast<int>(AnimationTrack::Movement));
  TrackEmotion = c.GetTrack(static_cast<int>(AnimationTrack::Emotion));
  TrackEat = c.GetTrack(static_cast<int>(AnimationTrack::Eat));
  c.HoldFacing(static_cast<int>(AnimationTrack::Movement), kFacingTrack, "FaceLeft");
  return actions.get();
}

// Callers must handle null, which is returned when the pool for that side is empty.
const SkeletonAni* AnimalAnimationsList::GetAnimByDirection(Direction dir) const {
  switch (dir) {
    case Direction::Right: return Pick(directionRightAnim);
    case Direction::Left: return Pick(directionLeftAnim);
  }
  return nullptr;
}

const SkeletonAni* AnimalAnimationsList::GetResponseAnimByDirection(Direction dir) const {
  switch (dir) {
    case Direction::Right: return Pick(directionRightResponse);
    case Direction::Left: return Pick(directionLeftResponse);
  }
  return nullptr;
}

}  // namespace Pelkin
