// A broken animal skeleton file: the animal is still drawn (as a placeholder), the log names the
// file, and the animation layer keeps working on it.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/animals/skeleton_animations_controller.h"
#include "tests/src/animals/animal_skeleton_fixture.h"

namespace Pelkin {
namespace {

class AnimalSkeletonFallbackTest : public test::AnimalSkeletonFixture {};

TEST_F(AnimalSkeletonFallbackTest, AMissingOrMalformedFileIsDrawnAsAPlaceholderAndNamed) {
  struct Case {
    const char* file;
    const char* log;
  };
  const Case cases[] = {
      {"skeletons/animal_missing.json", "Skeleton 'skeletons/animal_missing.json' cannot be read"},
      {"skeletons/animal_truncated.json", "Skeleton 'skeletons/animal_truncated.json' is malformed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    eng::Log::SetEcho(false);
    eng::SkeletonAnimation* skel = BootSkeleton(c.file);
    ASSERT_TRUE(skel && skel->valid());
    EXPECT_TRUE(skel->skeleton()->data().fallback);
    size_t lines = 0;
    for (const std::string& line : eng::Log::History())
      if (line.find(c.log) != std::string::npos && line.find("drawing a placeholder instead") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);

    SkeletonAnimationsController ctl(skel);
    EXPECT_EQ(ctl.PlayAni({"WalkLeft", 0}, true), nullptr);
    ctl.ResetTrack(*ctl.GetTrack(0));
    eng::Log::SetEcho(true);

    // The placeholder: a magenta outline a unit wide standing on the object's origin.
    eng::Engine::Step(1 / 60.f);
    Render();
    int magenta = 0;
    for (int y = 400; y < 560; ++y)
      for (int x = 880; x < 1040; ++x)
        if (At(static_cast<float>(x), static_cast<float>(y)).Near({255, 0, 255, 255}, 40)) ++magenta;
    EXPECT_GT(magenta, 20) << "the placeholder is drawn";
  }
}

}  // namespace
}  // namespace Pelkin
