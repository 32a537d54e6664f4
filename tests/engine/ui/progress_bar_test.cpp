/*
 * Checks that ProgressBar clamps the value given to SetValue to 0..1, shows it as the fill image's
 * amount and a rounded percentage, and reports it through two signals. The fixture builds a bar
 * out of UI elements and records the signals in `changes` and `done`, which the tests compare with
 * the calls they made.
 */
#include "engine/ui/progress_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace eng {
namespace {

class ProgressBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = ui::CreateCanvas("Canvas", 0);
    Image* back = ui::CreateImage(canvas, "Bar", "", {0.5f, 0.5f}, {0, 0}, {600, 60});
    Image* fill = ui::CreateImage(&back->gameObject(), "Fill", "", {0.5f, 0.5f}, {0, 0}, {600, 60});
    Text* label = ui::CreateText(&back->gameObject(), "Percent", "", {}, {0.5f, 0.5f}, {0, 0}, {600, 60});
    bar = back->gameObject().AddComponent<ProgressBar>();
    bar->fill = fill;
    bar->label = label;
    // The label reads "0%" before any SetValue because of this call. The listeners are attached
    // after it, so both records start empty.
    bar->Refresh();
    bar->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    bar->onDone.AddListener([this] { ++done; });
  }
  void TearDown() override { Engine::Shutdown(); }
  ProgressBar* bar = nullptr;
  std::vector<float> changes;
  int done = 0;
};

TEST_F(ProgressBarTest, ShowsTheValueAsFillAndRoundedPercent) {
  EXPECT_EQ("0%", bar->label->text);
  struct Case {
    float set, value;
    const char* text;
  };
  // Percentages round to the nearest whole number: 42.4 gives 42% and 42.6 gives 43%. The negative
  // input is clamped to 0.
  const Case cases[] = {{0.424f, 0.424f, "42%"}, {0.426f, 0.426f, "43%"}, {0.999f, 0.999f, "100%"},
                        {-0.5f, 0, "0%"},        {0.07f, 0.07f, "7%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    bar->SetValue(c.set);
    EXPECT_FLOAT_EQ(c.value, bar->value());
    EXPECT_FLOAT_EQ(c.value, bar->fill->fillAmount);
    EXPECT_EQ(Image::FillMethod::Horizontal, bar->fill->fillMethod);
    EXPECT_EQ(c.text, bar->label->text);
  }
  EXPECT_EQ(0, done) << "99.9% shows as 100% but is not done";
}

TEST_F(ProgressBarTest, DoneIsRaisedOnceWhenTheValueFirstReachesOne) {
  bar->SetValue(0.5f);
  bar->SetValue(3);  // clamped to 1
  EXPECT_EQ(1, done);
  EXPECT_TRUE(bar->done());
  EXPECT_EQ("100%", bar->label->text);
  // The value is already 1, so this call adds nothing to `changes`. Going back from 0.2 to 1 is a
  // change again, yet `done` stays at 1.
  bar->SetValue(1);
  bar->SetValue(0.2f);
  bar->SetValue(1);
  EXPECT_EQ(1, done);
  EXPECT_EQ((std::vector<float>{0.5f, 1, 0.2f, 1}), changes) << "raised only on a change, with the clamped value";
}

}  // namespace
}  // namespace eng
