/*
 * Steps skins on the source skeletons and builds a mixed skin for the preview. NextBaseAnimal also
 * dresses donorA, whose skin Combine then uses as the container for the mix. Combine reads the
 * toggles, picks an attachment for each filled preview slot, and finally puts the finished skin on
 * the preview.
 */
#include "src/animals/custom_animal.h"

#include <algorithm>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/animals/animal_skin.h"

namespace Pelkin {
namespace {

// Gives null for an unset reference as well as for an invalid skeleton, so callers need a single
// check.
eng::Skeleton* SkeletonOf(const eng::Ref<eng::SkeletonAnimation>& r) {
  eng::SkeletonAnimation* s = r.Get();
  return s && s->valid() ? s->skeleton() : nullptr;
}

// Shows the skin, resets to the setup pose and applies the animation state.
void ShowSkin(eng::SkeletonAnimation* s, std::string_view skin, bool setupPose) {
  if (!s || !s->valid()) return;
  s->skeleton()->SetSkin(skin);
  if (setupPose) s->skeleton()->SetSlotsToSetupPose();
  // Applying the state at once shows the current animation pose with the new skin, without waiting
  // for another update.
  s->state()->Apply(*s->skeleton());
}

void SetLabel(const eng::Ref<eng::Text>& label, std::string text) {
  if (eng::Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace

void CustomAnimal::DescribeFields(eng::FieldSink& out) const {
  out.Add("baseAnimalNum", baseAnimalNum);
  out.Add("combineAnimalNum", combineAnimalNum);
}

// The counters wrap after the last kind, so stepping shows every skin.
void CustomAnimal::NextBaseAnimal() {
  // The counter holds the kind to show next, not the one showing: the first call shows 0 (bunny)
  // and leaves 1. After unicat it is 18, which becomes 0 here.
  if (baseAnimalNum >= kAnimalSkinCount) baseAnimalNum = 0;
  std::string_view name = AnimalSkinName(baseAnimalNum);
  if (eng::Skeleton* d = SkeletonOf(donorA)) d->SetSkin(name);
  ShowSkin(baseAnimal.Get(), name, true);
  SetLabel(baseAnimalText, "Base Animal: " + std::string(name));
  ++baseAnimalNum;
}

void CustomAnimal::NextCombineAnimal() {
  if (combineAnimalNum >= kAnimalSkinCount) combineAnimalNum = 0;
  std::string_view name = AnimalSkinName(combineAnimalNum);
  if (eng::Skeleton* d = SkeletonOf(donorB)) d->SetSkin(name);
  ShowSkin(combineAnimal.Get(), name, true);
  SetLabel(combineAnimalText, "Base Animal: " + std::string(name));
  ++combineAnimalNum;
}

void CustomAnimal::ChangeBaseAnimal() {
  std::string_view name = AnimalSkinName(eng::Random::RangeInt(0, 17));
  ShowSkin(combineAnimal.Get(), name, false);
  SetLabel(baseAnimalText, "Change Base To: " + std::string(name));
}

void CustomAnimal::Combine() {
  eng::Skeleton* preview = SkeletonOf(skeletonAnimation);
  eng::Skeleton* donor = SkeletonOf(donorA);
  eng::Skeleton* base = SkeletonOf(baseAnimal);
  eng::Skeleton* combine = SkeletonOf(combineAnimal);
  // The donor's skin is what gets filled, so without one there is nothing to build into. Missing
  // base or combine skeletons only remove a source.
  if (!preview || !donor || !donor->skin()) return;
  std::vector<std::string> chosen;
  for (const auto& ref : slotFilterToggle)
    if (eng::Toggle* t = ref.Get(); t && t->isOn()) chosen.push_back(t->gameObject().name);

  eng::Skin& generated = *donor->skin();  // modified in place
  const auto& slots = preview->slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    // Slots that are empty on the preview at this moment are passed over, so they get no new
    // entry.
    if (!slots[i].attachment) continue;
    const std::string& slotName = slots[i].data->name;
    const int index = static_cast<int>(i);
    const eng::Attachment* a = nullptr;
    if (std::find(chosen.begin(), chosen.end(), slotName) != chosen.end() && combine) {
      // Each skeleton is searched by slot name for its own index, while the result is stored under
      // the preview's index, since the preview will wear it.
      int ci = combine->FindSlotIndex(slotName);
      if (ci >= 0) a = combine->GetAttachment(ci, slotName);
    }
    // Serves slots whose toggle is off, and also chosen slots for which the combine animal has no
    // attachment. If neither animal has one, the donor skin's own entry stays.
    if (!a && base) {
      int bi = base->FindSlotIndex(slotName);
      if (bi >= 0) a = base->GetAttachment(bi, slotName);
    }
    if (a) {
      eng::Attachment copy = *a;  // the skin may reallocate what `a` points into
      generated.AddAttachment(index, slotName, copy);
    }
  }
  preview->SetSkin(generated);
  // The setup pose comes after the skin so that the slots start from the mix, and the animation is
  // then applied on top of it.
  preview->SetToSetupPose();
  if (eng::SkeletonAnimation* s = skeletonAnimation.Get()) s->state()->Apply(*preview);
}

void CustomAnimal::Reset() { ShowSkin(skeletonAnimation.Get(), "bear", false); }

}  // namespace Pelkin
