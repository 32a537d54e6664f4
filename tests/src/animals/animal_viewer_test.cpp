// The animal viewer on the real skeleton: every kind's skin and every animation can be shown.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/text.h"
#include "src/animals/animal_skin.h"
#include "src/animals/animal_viewer.h"
#include "src/animals/custom_animal.h"
#include "src/animals/mind_bubble.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

// Launches the game in viewer mode and walks through what the viewer can show. The first test
// steps through skins and animations, collects the skin names and then searches the log for
// complaints about the skeleton; it also steps the skin mixer to its last kind. The second opens
// the bubble board, compares every bubble with its label and picture, and closes the board again.
TEST(AnimalViewerTest, StepsThroughEveryKindAndEveryAnimationOfTheShippedSkeleton) {
  test::GameHarness game;
  // The option is read by the launch, so it must be set before it.
  game.options.viewer = true;
  game.Launch();
  game.Frames(2);
  auto* viewer = game.Find("AnimalViewer")->GetComponent<AnimalViewer>();
  auto* animated = game.Find("AnimatedAnimal")->GetComponent<eng::SkeletonAnimation>();
  ASSERT_TRUE(animated->valid());
  eng::Log::ClearHistory();

  std::set<std::string> skins;
  // The skin is recorded before each step, so the extra round picks up what the last of the
  // kAnimalSkinCount steps brought. The skin shown at the start takes one round of its own.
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
  // The history was cleared after launching, so only messages from the stepping above count.
  EXPECT_FALSE(eng::Log::Contains("Skeleton 'skeletons/animal.json'")) << "no unknown skin, slot or animation";

  auto* mix = game.Find("CustomAnimal")->GetComponent<CustomAnimal>();
  // The first press shows index 0, so kAnimalSkinCount presses end on the last index without
  // wrapping round.
  for (int i = 0; i < kAnimalSkinCount; ++i) mix->NextBaseAnimal();
  EXPECT_EQ(mix->baseAnimalText->text, "Base Animal: unicat") << "stepping reaches the last kind";
}

TEST(AnimalViewerTest, TheBubbleBoardShowsEveryStateIconAndEveryEmojiNamedByItsFile) {
  test::GameHarness game;
  game.options.viewer = true;
  game.Launch();
  game.Frames(2);
  auto* viewer = game.Find("AnimalViewer")->GetComponent<AnimalViewer>();
  ASSERT_EQ(viewer->stateBubbles.size(), static_cast<size_t>(kMindBubbleStateCount));
  ASSERT_EQ(viewer->emojiBubbles.size(), static_cast<size_t>(kMindBubbleEmojiCount));
  ASSERT_EQ(viewer->bubbleLabels.size(), viewer->stateBubbles.size() + viewer->emojiBubbles.size());
  EXPECT_FALSE(viewer->showingBubbles);

  game.Tap("Bubbles");
  game.Seconds(5);  // longer than any bubble's own display time
  EXPECT_TRUE(viewer->showingBubbles);
  EXPECT_FALSE(viewer->animalControls->activeSelf()) << "the animals' controls make room";
  const eng::Camera* cam = viewer->camera.Get();
  std::set<std::string> shown;
  // One index runs on through both lists, because the labels are stored in the same order: first
  // the states, then the emojis.
  size_t i = 0;
  for (const auto* list : {&viewer->stateBubbles, &viewer->emojiBubbles}) {
    for (const eng::Ref<MindBubble>& r : *list) {
      const MindBubble* b = r.Get();
      ASSERT_NE(b, nullptr);
      EXPECT_TRUE(b->IsShowing()) << i;
      const std::string& sprite = b->iconPlaceholder->sprite;
      EXPECT_GT(eng::Draw::NativeSize(sprite).x, 0) << sprite;
      shown.insert(sprite);
      // Named by its file, e.g. "emoji_apple" for art/bubbles/emoji_apple.svg.
      EXPECT_EQ("art/bubbles/" + viewer->bubbleLabels[i]->text + ".svg", sprite);
      const eng::Vec2 s = cam->WorldToScreen(b->transform().position());
      EXPECT_TRUE(s.x > 0 && s.x < 1920 && s.y > 0 && s.y < 1080) << sprite << " is in view";
      ++i;
    }
  }
  // A set drops duplicates, so its size equals the number of bubbles only if no two share a
  // sprite.
  EXPECT_EQ(shown.size(), i) << "each bubble shows a different picture";

  // The same button closes the board, and its label must then be back to the text it is found by.
  game.Tap("Bubbles");
  game.Frames(1);
  EXPECT_FALSE(viewer->showingBubbles);
  EXPECT_TRUE(viewer->animalControls->activeSelf());
  EXPECT_EQ(viewer->bubblesButtonLabel->text, "Bubbles");
}

}  // namespace
}  // namespace Pelkin
