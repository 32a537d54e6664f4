// Mind bubbles in the real room: which states hide themselves and which stay, growing in and out,
// the grow-up pulse, where eggs and newborns carry theirs, taps on a newborn's bubble, and how
// icons are fitted into the bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/mind_bubble.h"
#include "src/app/game_driver.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/room_animals.h"

namespace Pelkin {
namespace {

using test::GameHarness;

// Checks the bubbles of grown animals and newborns by calling Show, ShowEmoji or a status change
// and then stepping time. A bubble's type, set by what was shown last, decides how it behaves,
// while its scale and collider follow over the next frames. Most timing tests therefore stop
// shortly before and shortly after a limit. Newborns come from the room's first egg, and their
// tests dismiss the interstitial before going on to hunger or growth.
class MindBubbleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LaunchIntoRoom();
    world = World::instance;
    ASSERT_NE(world, nullptr);
  }
  AnimalBehaviour* Grown(AnimalTypes kind, bool firstTime = false) {
    // The harness asks whether the animal has started before, which is the opposite of
    // `firstTime`, hence the negation.
    return test::AddGrownAnimal(kind, world->gameCamera->transform().position().x, 1.5f, AnimalLifeTypes::Adult,
                                !firstTime);
  }
  // The room's first egg, hatched at once into a greeting newborn (an interstitial follows).
  AnimalBabyBehaviour* Newborn() {
    AnimalBabyBehaviour* b = world->babyAnimals.empty() ? nullptr : world->babyAnimals[0].Get();
    if (!b) return nullptr;
    // Init gets a changed copy of the egg's own data, so all but the life stage stays as it was.
    AnimalData d = b->data;
    d.lifeType = AnimalLifeTypes::Newborn;
    b->Init(d);  // what the egg does when the last counted tap opens it
    return b;
  }

  GameHarness game;
  World* world = nullptr;
};

TEST_F(MindBubbleTest, ShowingAStateSetsHowTheBubbleBehavesAndPoopKeepsIt) {
  AnimalBehaviour* a = Grown(AnimalTypes::puppy);
  ASSERT_NE(a, nullptr);
  MindBubble* b = a->mindBubble.Get();
  ASSERT_NE(b, nullptr);
  struct Case {
    MindBubbleState state;
    MindBubbleType type;
  };
  // The order of the cases matters. Poop changes the icon but not the type, so each Poop case
  // expects the type left by the case before it: Feed, then AdultFeed, then GrowUp.
  for (const Case& c : {Case{MindBubbleState::BabyEat, MindBubbleType::Feed},
                        Case{MindBubbleState::Poop, MindBubbleType::Feed},
                        Case{MindBubbleState::AdultEat, MindBubbleType::AdultFeed},
                        Case{MindBubbleState::Poop, MindBubbleType::AdultFeed},
                        Case{MindBubbleState::Growup, MindBubbleType::GrowUp},
                        Case{MindBubbleState::Poop, MindBubbleType::GrowUp},
                        Case{MindBubbleState::Love, MindBubbleType::Communicate},
                        Case{MindBubbleState::Heart, MindBubbleType::Communicate},
                        Case{MindBubbleState::Happy, MindBubbleType::Communicate}}) {
    b->Show(c.state);
    EXPECT_EQ(b->bubleType, c.type) << static_cast<int>(c.state);
    EXPECT_EQ(b->iconPlaceholder->sprite, b->icons[static_cast<size_t>(c.state)]);
    EXPECT_TRUE(b->IsShowing());
  }
  // Growup is shown first so that the type has to change from GrowUp to Communicate; after the
  // last case above it would already have been Communicate.
  b->Show(MindBubbleState::Growup);
  b->ShowEmoji(MindBubbleEmoji::Rocket, 2);
  EXPECT_EQ(b->bubleType, MindBubbleType::Communicate);
  EXPECT_EQ(b->iconPlaceholder->sprite, b->communicateIcons[static_cast<size_t>(MindBubbleEmoji::Rocket)]);
  EXPECT_FLOAT_EQ(b->customTime, 2);
  EXPECT_FALSE(b->goPostcard->activeSelf()) << "an adult's bubble shows no postcard";
}

TEST_F(MindBubbleTest, AnAdultsHungerBubbleGrowsInAndHidesItselfAfterItsDisplayTime) {
  AnimalBehaviour* a = Grown(AnimalTypes::puppy);
  ASSERT_NE(a, nullptr);
  MindBubble* b = a->mindBubble.Get();
  game.Frames(1);
  EXPECT_FLOAT_EQ(b->scale, 0) << "hidden until shown";
  EXPECT_FALSE(b->myCollider->enabled());
  b->Show(MindBubbleState::AdultEat);
  EXPECT_FLOAT_EQ(b->customTime, b->displayTime) << "0 takes the template's display time";
  game.Seconds(0.8);
  EXPECT_NEAR(b->scale, b->maxScale, 0.02f);
  EXPECT_NEAR(b->transform().localScale().x, b->maxScale, 0.02f);
  EXPECT_TRUE(b->myCollider->enabled()) << "taps reach it while it shows";
  // With the 0.8 s above this ends 0.1 s before the display time, and the next 0.2 s ends 0.1 s
  // after it. The collider goes off as soon as the bubble hides, while the scale needs the
  // following second to shrink.
  game.Seconds(b->displayTime - 0.9);
  EXPECT_TRUE(b->IsShowing());
  game.Seconds(0.2);
  EXPECT_FALSE(b->IsShowing());
  EXPECT_FALSE(b->myCollider->enabled());
  game.Seconds(1);
  EXPECT_LT(b->scale, 0.02f) << "shrinks away";
}

TEST_F(MindBubbleTest, AFirstTimeAdultShowsAHeartForOneAndAHalfSeconds) {
  AnimalBehaviour* a = Grown(AnimalTypes::puppy, /*firstTime=*/true);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->state, AnimalState::ShowAffection);
  MindBubble* b = a->mindBubble.Get();
  EXPECT_TRUE(b->IsShowing());
  EXPECT_EQ(b->shownState, MindBubbleState::Heart);
  // The heart's limit of 1.5 s is checked from both sides, at 1.4 s and at 1.6 s.
  game.Seconds(1.4);
  EXPECT_TRUE(b->IsShowing());
  game.Seconds(0.2);
  EXPECT_FALSE(b->IsShowing());
  EXPECT_EQ(a->state, AnimalState::ShowAffection) << "the greeting itself lasts longer";
}

TEST_F(MindBubbleTest, ANewbornGreetsWithAHeartAndItsHungerBubbleStaysOnTopUntilItIsFed) {
  AnimalBabyBehaviour* nb = Newborn();
  ASSERT_NE(nb, nullptr);
  MindBubble* b = nb->mindBubble.Get();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->IsShowing());
  EXPECT_EQ(b->shownState, MindBubbleState::Heart);
  game.Seconds(1.4);
  EXPECT_TRUE(b->IsShowing());
  game.Seconds(0.2);
  EXPECT_FALSE(b->IsShowing()) << "the hatching heart lasts 1.5 seconds";

  game.DismissInterstitial();
  game.Seconds(nb->affectionTime);
  ASSERT_EQ(nb->status, AnimalBabyStatus::Hungry);
  EXPECT_TRUE(b->IsShowing());
  EXPECT_EQ(b->shownState, MindBubbleState::BabyEat);
  EXPECT_EQ(b->bubleType, MindBubbleType::Feed);
  // Five display times would have hidden a bubble that goes away by itself, such as the adult's
  // hunger bubble.
  game.Seconds(b->displayTime * 5);
  EXPECT_TRUE(b->IsShowing()) << "a newborn's hunger bubble stays";
  // On top of the newborn and in front of it.
  const eng::Vec3 at = b->transform().localPosition();
  EXPECT_FLOAT_EQ(at.x, 0);
  EXPECT_FLOAT_EQ(at.z, -3);
  EXPECT_GT(at.y, 0.8f);
  EXPECT_LT(at.y, 2);

  nb->ChangeStatus(AnimalBabyStatus::Eat);  // what the milk bottle does
  EXPECT_EQ(b->shownState, MindBubbleState::Happy);
  game.Seconds(b->displayTime + 0.1);
  EXPECT_FALSE(b->IsShowing()) << "the happy face goes by itself";
}

TEST_F(MindBubbleTest, AReadyNewbornsBubblePulsesBetweenSizesAndATapOnItGrowsTheNewbornUp) {
  AnimalBabyBehaviour* nb = Newborn();
  ASSERT_NE(nb, nullptr);
  game.DismissInterstitial();
  game.Seconds(nb->affectionTime + 0.1);
  nb->NewbornCanGrow();
  MindBubble* b = nb->mindBubble.Get();
  EXPECT_TRUE(b->CanGrowUp());
  // The bubble first has to grow in. Without this second the small sizes on the way up would end
  // up in `lo` and break the lower bound.
  game.Seconds(1);
  // The start values lie outside any expected size, so the first frame replaces both.
  float lo = 10, hi = 0;
  for (int f = 0; f < 180; ++f) {
    game.Frames(1);
    lo = std::min(lo, b->scale);
    hi = std::max(hi, b->scale);
  }
  EXPECT_GE(lo, 1.75f);
  EXPECT_LE(hi, 2.25f);
  EXPECT_GT(hi - lo, 0.4f) << "it pulses, it does not sit still";
  b->Show(MindBubbleState::Poop);
  EXPECT_TRUE(b->CanGrowUp()) << "poop leaves the type";

  // With no grown animals at the start, the single one found after the tap must be the newborn
  // that grew up.
  ASSERT_TRUE(world->animals.empty());
  auto screen =
      GameDriver::WorldToScreen(b->transform().LocalToWorld({b->myCollider->offset().x, b->myCollider->offset().y, 0}));
  ASSERT_TRUE(screen.has_value());
  auto below = GameDriver::WorldToScreen(nb->transform().position());
  ASSERT_TRUE(below.has_value());
  // Screen y grows downwards, so a smaller y is higher up. The distance of 150 pixels makes sure
  // the tap is answered through the bubble and not by hitting the newborn's body.
  ASSERT_LT(screen->y, below->y - 150) << "the tap lands well above the newborn itself";
  game.TapAt(*screen);
  game.Frames(1);
  EXPECT_EQ(world->animals.size(), 1u) << "the tap on the bubble reached the newborn";
}

TEST_F(MindBubbleTest, AnIconIsFittedByItsLongerSideIntoTheBubble) {
  AnimalBehaviour* a = Grown(AnimalTypes::puppy);
  ASSERT_NE(a, nullptr);
  MindBubble* b = a->mindBubble.Get();
  eng::SpriteRenderer* icon = b->iconPlaceholder.Get();
  b->SetImage("../tests/fixtures/bubbles/icon_180x90.svg");
  // The longer side decides: 180 x 0.5 = 90, the size of the box, and the shorter side becomes 45
  // with the same factor, so the picture keeps its proportions.
  EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0.5f) << "180 x 90 is drawn at half size";
  EXPECT_FLOAT_EQ(icon->transform().localScale().y, 0.5f);

  // Every shipped icon exists and fills the box with its longer side.
  std::vector<std::string> all = b->icons;
  all.insert(all.end(), b->communicateIcons.begin(), b->communicateIcons.end());
  EXPECT_EQ(all.size(), static_cast<size_t>(kMindBubbleStateCount + kMindBubbleEmojiCount));
  for (const std::string& sprite : all) {
    b->SetImage(sprite);
    const eng::Vec2 n = eng::Draw::NativeSize(sprite);
    // A side of 0 would make the fitting check below meaningless, so the test stops at such a
    // sprite and names it.
    ASSERT_GT(n.x * n.y, 0) << sprite;
    EXPECT_NEAR(std::max(n.x, n.y) * icon->transform().localScale().x, MindBubble::kIconBox, 1e-3f) << sprite;
  }
}

}  // namespace
}  // namespace Pelkin
