/*
 * Checks that a Toggle flips on a tap, shows its check mark only while on, and tells its listeners
 * about changes. The fixture builds a scene with an event system and one toggle, and `heard`
 * collects the notified values in order. Taps travel through the input queue and engine frames,
 * while the setter tests call the toggle directly.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_factory.h"

namespace eng {
namespace {

class ToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without this step the touches queued by Tap would never be taken up by the engine's frames.
    Engine::SetInputStep([] { Input::Update(); });
    SceneManager::Register({9102, "Test", [this](Scene&) {
                              GameObject::Create("EventSystem")->AddComponent<EventSystem>();
                              GameObject* canvas = ui::CreateCanvas("Canvas", 0);
                              toggle = ui::CreateToggle(canvas, "Music", "", "", {0.5f, 0.5f}, {0, 0}, {100, 100});
                              toggle->onValueChanged.AddListener([this](bool on) { heard.push_back(on); });
                            }, {}});
    SceneManager::LoadScene(9102);
    Engine::Step(1 / 60.f);
  }
  void TearDown() override {
    // The input state and the input step outlast the engine, so both are cleared for the next
    // test.
    Engine::Shutdown();
    Input::Reset();
    Engine::SetInputStep(nullptr);
  }
  // Presses and lifts at the middle of the 1920 x 1080 canvas, where the toggle stands, with a
  // frame after each so that they arrive separately.
  static void Tap() {
    Input::QueueDown(0, {960, 540});
    Engine::Step(1 / 60.f);
    Input::QueueUp(0, {960, 540});
    Engine::Step(1 / 60.f);
  }
  Toggle* toggle = nullptr;
  std::vector<bool> heard;
};

TEST_F(ToggleTest, ATapFlipsItAndNotifiesTheNewValue) {
  ASSERT_FALSE(toggle->isOn());
  EXPECT_FALSE(toggle->graphic->enabled()) << "the check mark shows only while on";
  Tap();
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(toggle->graphic->enabled());
  Tap();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ((std::vector<bool>{true, false}), heard);

  // A toggle that is not interactable ignores the tap: its state stays off and `heard` keeps its
  // two entries.
  toggle->interactable = false;
  Tap();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(2u, heard.size());
}

TEST_F(ToggleTest, SettingNotifiesOnlyOnChangeAndWithoutNotifyNever) {
  toggle->SetIsOn(false);
  EXPECT_TRUE(heard.empty());
  toggle->SetIsOn(true);
  EXPECT_EQ((std::vector<bool>{true}), heard);
  // Only the notification is left out; the state and the check mark still change.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(toggle->graphic->enabled());
  EXPECT_EQ(1u, heard.size());
}

}  // namespace
}  // namespace eng
