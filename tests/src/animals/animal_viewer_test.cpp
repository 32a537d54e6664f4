// The animal viewer on the real skeleton: every kind's skin and every animation can be shown.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "src/animals/animal_skin.h"
#include "src/animals/animal_viewer.h"
#include "src/animals/custom_animal.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

TEST(AnimalViewerTest, StepsThroughEveryKindAndEveryAnimationOfTheShippedSkeleton) {
  test::GameHarness game;
  game.options.viewer = true;
  game.Launch();
  game.Frames(2);
  auto* viewer = game.Find("AnimalViewer")->GetComponent<AnimalViewer>();
  auto* animated = game.Find("AnimatedAnimal")->GetComponent<eng::SkeletonAnimation>();
  ASSERT_TRUE(animated->valid());
  eng::Log::ClearHistory();

  std::set<std::string> skins;
  for (int i = 0; i < kAnimalSkinCount + 1; ++i) {
    skins.insert(animated->skeleton()->skin() ? animated->skeleton()->skin()->name() : "");
    viewer->NextSkin(1);
    game.Frames(1);
  }
  for (int k = 0; k < kAnimalSkinCount; ++k) EXPECT_TRUE(skins.count(std::string(AnimalSkinName(k)))) << k;

  const size_t animations = animated->skeleton()->data().animations.size();
  EXPECT_GE(animations, 30u);
  for (size_t i = 0; i < animations; ++i) {
    viewer->NextAnimation(1);
    game.Frames(3);
  }
  EXPECT_FALSE(eng::Log::Contains("Skeleton 'skeletons/animal.json'")) << "no unknown skin, slot or animation";

  auto* mix = game.Find("CustomAnimal")->GetComponent<CustomAnimal>();
  for (int i = 0; i < kAnimalSkinCount; ++i) mix->NextBaseAnimal();
  EXPECT_EQ(mix->baseAnimalText->text, "Base Animal: unicat") << "stepping reaches the last kind";
}

}  // namespace
}  // namespace Pelkin
