/*
 * Dresses a row's three figures from their kinds: Init pairs each graphic with its kind, and Dress
 * picks skin and tint. The tint is worked out only there, so a kind that grows up later shows in
 * full after another Init.
 */
#include "src/machine/display_matching_scheme_list_item.h"

#include "engine/core/field_sink.h"
#include "engine/ui/skeleton_graphic.h"
#include "src/core/world/world.h"

namespace Pelkin {
namespace {

void Dress(eng::SkeletonGraphic* g, AnimalTypes kind) {
  if (!g) return;
  g->Initialize();
  const std::string_view skin = AnimalTypeName(kind);
  if (eng::Skeleton* s = g->skeleton()) {
    s->SetSkin(skin);
    s->SetSlotsToSetupPose();
  }
  // Without a world no kind counts as grown, so the figure is drawn at alpha 0.5.
  const bool grown = World::instance && World::instance->IsSkinActive(skin);
  g->color = grown ? eng::Color::White() : eng::Color(1, 1, 1, DisplayMatchingSchemeListItem::kFadedAlpha);
}

}  // namespace

void DisplayMatchingSchemeListItem::DescribeFields(eng::FieldSink& out) const {
  out.Add("type1", std::string_view(AnimalTypeName(type1)));
  out.Add("type2", std::string_view(AnimalTypeName(type2)));
  out.Add("result", std::string_view(AnimalTypeName(result)));
}

void DisplayMatchingSchemeListItem::Init() {
  Dress(skeletonObject1.Get(), type1);
  Dress(skeletonObject2.Get(), type2);
  Dress(skeletonResult.Get(), result);
}

}  // namespace Pelkin
