// The skin-mixing tool steps through the kinds by skin index.
#include "src/animals/custom_animal.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "src/animals/animal_skin.h"
#include "tests/src/animals/animal_skeleton_fixture.h"

namespace Pelkin {
namespace {

// Presses the mixer's next button once more than there are skins, on the small fixture skeleton,
// and checks the label after each press and the skin itself for cat.
class CustomAnimalTest : public test::AnimalSkeletonFixture {};

TEST_F(CustomAnimalTest, NineteenPressesShowEverySkinThenTheFirstAgain) {
  CustomAnimal* tool = nullptr;
  eng::SkeletonAnimation* base = BootSkeleton("skeletons/animal_kinds.json", [&](eng::GameObject& o) {
    tool = o.AddComponent<CustomAnimal>();
    tool->baseAnimal = o.GetComponent<eng::SkeletonAnimation>();
    tool->baseAnimalText = eng::GameObject::Create("BaseLabel", &o)->AddComponent<eng::Text>();
  });
  ASSERT_NE(tool, nullptr);
  eng::Log::SetEcho(false);  // the fixture has only a few of the skins
  for (int press = 0; press < kAnimalSkinCount + 1; ++press) {
    tool->NextBaseAnimal();
    // Presses 0 to kAnimalSkinCount - 1 show the index of the same number, and the one after wraps
    // to index 0.
    const int shown = press < kAnimalSkinCount ? press : 0;
    EXPECT_EQ(tool->baseAnimalText->text, "Base Animal: " + std::string(AnimalSkinName(shown))) << press;
    if (AnimalSkinName(shown) == "cat") {
      ASSERT_NE(base->skeleton()->skin(), nullptr);
      EXPECT_EQ(base->skeleton()->skin()->name(), "cat");
    }
  }
  eng::Log::SetEcho(true);
  // The number holds the index the next press will show: 0 was shown last, so it is 1.
  EXPECT_EQ(tool->baseAnimalNum, 1);
}

}  // namespace
}  // namespace Pelkin
