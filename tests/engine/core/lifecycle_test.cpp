/*
 * Runs small scenes through the real engine and checks which component hooks fire, in what order
 * and in which frame. Recorder components append to one global list; a test boots a scene, clears
 * the list, acts, steps the engine and compares. Much of it turns on timing: scene switches and
 * destruction wait for the end of a frame, while activation changes call their hooks at once.
 * Engine state is global too, so each fixture test ends with a shutdown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/construction.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"

namespace eng {
namespace {

// Kept outside the components so that entries survive their destruction and the order across
// several objects can be compared.
std::vector<std::string> g_calls;

// Records every hook it receives as "<tag>.<Hook>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  const char* TypeName() const override { return "Recorder"; }
  int configured = 0;
  int seenInAwake = -1;
  // Copies the value at wake time, which tells whether the configuration came before Awake; -1
  // would mean that Awake never ran.
  void Awake() override { seenInAwake = configured; Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationQuit() override { Log("OnApplicationQuit"); }

 private:
  void Log(const char* hook) { g_calls.push_back(tag_ + "." + hook); }
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  void TearDown() override { Engine::Shutdown(); }
  // Leaves the scene awake but not yet started: Awake and OnEnable have run and been cleared from
  // the list, while Start waits for the next step. The builder runs inside Engine::Step, so locals
  // it captures by reference are filled in when Boot returns.
  static void Boot(std::function<void(Scene&)> build) {
    SceneManager::Register({100, "LifecycleTest", std::move(build), {}});
    SceneManager::LoadScene(100);
    Engine::Step(0.0f);  // the scene switch happens at the end of this frame
    g_calls.clear();
  }
  static size_t CountOf(const std::string& call) { return std::count(g_calls.begin(), g_calls.end(), call); }
};

TEST_F(LifecycleTest, SceneObjectsWakeAfterConfigurationAndRunHooksInFrameOrder) {
  Recorder* rec = nullptr;
  // Registered by hand because Boot would clear the Awake and OnEnable calls checked here.
  SceneManager::Register({100, "LifecycleTest", [&](Scene&) {
    rec = GameObject::Create("a")->AddComponent<Recorder>("a");
    rec->configured = 7;  // set after AddComponent, before the scene wakes
  }, {}});
  SceneManager::LoadScene(100);
  Engine::Step(0.0f);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->seenInAwake, 7);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

  g_calls.clear();
  Engine::Step(0.02f);  // exactly one physics step
  // Start comes in the first full frame after waking and ahead of the first FixedUpdate, so no
  // per-frame hook sees an unstarted component.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  g_calls.clear();
  Engine::Step(0.01f);  // no physics step this frame
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndReactivationDoesNotAwakeTwice) {
  GameObject* parent = nullptr;
  Boot([&](Scene&) {
    parent = GameObject::Create("p");
    parent->AddComponent<Recorder>("p");
    GameObject::Create("c", parent)->AddComponent<Recorder>("c");
  });
  parent->SetActive(false);
  // Parents come before children, and the hooks have run by the time SetActive returns, with no
  // step in between.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  g_calls.clear();
  Engine::Step(0.01f);
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
  EXPECT_EQ(CountOf("p.Awake"), 0u);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
  GameObject* o = nullptr;
  Boot([&](Scene&) {
    o = GameObject::Create("hidden");
    o->AddComponent<Recorder>("h");
    // Switched off while the scene is still being built, before anything wakes, so even Awake is
    // held back.
    o->SetActive(false);
  });
  EXPECT_TRUE(g_calls.empty());
  o->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsGoEmpty) {
  GameObject* o = nullptr;
  Boot([&](Scene&) {
    o = GameObject::Create("victim");
    o->AddComponent<Recorder>("v");
    GameObject::Create("child", o)->AddComponent<Recorder>("vc");
  });
  Ref<GameObject> ref(o);
  // Points into the child, to show that destroying the parent empties references to the whole
  // subtree.
  Ref<Recorder> childRec(o->Find("child")->GetComponent<Recorder>());
  GameObject::Destroy(o);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_TRUE(g_calls.empty());
  Engine::Step(0.01f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRec);
  EXPECT_EQ(CountOf("v.Update"), 0u);  // marked objects are skipped for the rest of the frame
  // Destruction disables first, so cleanup written in OnDisable also runs for destroyed objects,
  // and just once.
  EXPECT_EQ(CountOf("v.OnDisable"), 1u);
  EXPECT_EQ(CountOf("v.OnDestroy"), 1u);
  EXPECT_EQ(CountOf("vc.OnDestroy"), 1u);
  EXPECT_EQ(SceneManager::Active()->Find("victim"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndDestroysTheRest) {
  Boot([&](Scene&) {
    GameObject::Create("stays")->AddComponent<Recorder>("s");
    GameObject::Create("goes")->AddComponent<Recorder>("g");
  });
  // Moves the object into the persistent scene, which is where the last check finds it after the
  // load.
  GameObject::DontDestroyOnLoad(SceneManager::Active()->Find("stays"));
  SceneManager::Register({101, "Next", [](Scene&) { GameObject::Create("new")->AddComponent<Recorder>("n"); }, {}});
  SceneManager::LoadScene(101);
  Engine::Step(0.01f);
  EXPECT_EQ(CountOf("g.OnDestroy"), 1u);
  EXPECT_EQ(CountOf("s.OnDestroy"), 0u);
  EXPECT_EQ(CountOf("n.Awake"), 1u);
  EXPECT_EQ(SceneManager::Active()->name(), "Next");
  EXPECT_NE(SceneManager::Persistent().Find("stays"), nullptr);
}

TEST_F(LifecycleTest, BackgroundLoadWaitsForActivation) {
  Boot([](Scene&) {});
  std::vector<std::string> preloaded;
  // The callback holds a reference to the local list, so it must be removed before the test
  // returns, as the last line does.
  SceneManager::SetPreloader([&](const std::string& a) { preloaded.push_back(a); });
  SceneManager::Register({102, "Big", [](Scene&) { GameObject::Create("big"); },
                          {"a", "b", "c", "d", "e", "f", "g", "h", "i"}});
  auto op = SceneManager::LoadSceneAsync(102);
  // Has to be set before the first step, or the scene could activate as soon as its assets are in.
  op->allowSceneActivation = false;
  float last = -1;
  // Ten frames are enough for the nine assets. Progress may pause but must not go back.
  for (int i = 0; i < 10; ++i) {
    Engine::Step(0.01f);
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_EQ(preloaded.size(), 9u);
  // Loading stops at 0.9; the rest is kept for the activation itself, so 0.9 means ready and
  // waiting.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::Active()->name(), "LifecycleTest");
  op->allowSceneActivation = true;
  Engine::Step(0.01f);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::Active()->name(), "Big");
  SceneManager::SetPreloader(nullptr);
}

TEST_F(LifecycleTest, TemplatesAreConfiguredAndPlacedBeforeTheyWake) {
  Boot([](Scene&) {});
  Templates::Register("thing", [](GameObject* parent) {
    GameObject* o = GameObject::Create("thing", parent);
    o->AddComponent<Recorder>("t")->configured = 3;
    return o;
  });
  GameObject* made = Templates::Create("thing", {1, 2, 3});
  ASSERT_NE(made, nullptr);
  // No step has run since Create, so the object has already woken on return, after the template
  // set configured to 3.
  EXPECT_EQ(made->GetComponent<Recorder>()->seenInAwake, 3);
  EXPECT_EQ(made->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(Templates::Create("missing", {}), nullptr);
}

TEST_F(LifecycleTest, RoutinesStepOncePerFrameAndStopWithTheComponent) {
  Recorder* rec = nullptr;
  Boot([&](Scene&) { rec = GameObject::Create("r")->AddComponent<Recorder>("r"); });
  int steps = 0;
  // A routine returns true to be called again. Here the calls give 1 < 3, 2 < 3 and then 3 < 3,
  // which is false, so the last two of the five frames do not call it.
  rec->StartRoutine([&] { return ++steps < 3; });
  for (int i = 0; i < 5; ++i) Engine::Step(0.01f);
  EXPECT_EQ(steps, 3);
  int other = 0;
  rec->StartRoutine([&] { ++other; return true; });
  Engine::Step(0.01f);
  rec->SetEnabled(false);
  Engine::Step(0.01f);
  // It stepped in the frame before the component was disabled and not in the one after.
  EXPECT_EQ(other, 1);
}

TEST_F(LifecycleTest, QuitHookReachesSurvivorsAndSceneObjectsOnce) {
  Boot([](Scene&) {
    GameObject::DontDestroyOnLoad(GameObject::Create("root"));
  });
  SceneManager::Persistent().Find("root")->AddComponent<Recorder>("root");
  GameObject::Create("local")->AddComponent<Recorder>("local");
  g_calls.clear();
  Engine::NotifyQuit();
  // The second call must add nothing, so quitting can be announced from more than one place.
  Engine::NotifyQuit();
  EXPECT_EQ(CountOf("root.OnApplicationQuit"), 1u);
  EXPECT_EQ(CountOf("local.OnApplicationQuit"), 1u);
}

// Started, with no per-frame hook and no routine yet: the frame walks leave it out.
class Still : public Component {
 public:
  const char* TypeName() const override { return "Still"; }
  void Start() override { g_calls.push_back("still.Start"); }
  void OnApplicationQuit() override { g_calls.push_back("still.OnApplicationQuit"); }
};

// Calls `then` from its Update once it is set.
class Caller : public Component {
 public:
  const char* TypeName() const override { return "Caller"; }
  std::function<void()> then;
  void Update() override {
    // The callback is taken out before it is called, so it runs once and may set a new one without
    // losing it.
    if (auto f = std::exchange(then, nullptr)) f();
  }
};

// A shelf of quiet components is skipped by the frame's walks; each way something in it can need
// the frame again must still reach it in time.
TEST_F(LifecycleTest, QuietComponentsAreLeftAloneUntilTheyNeedTheFrameAgain) {
  GameObject* shelf = nullptr;
  Caller* caller = nullptr;
  Boot([&](Scene&) {
    shelf = GameObject::Create("shelf");
    for (int i = 0; i < 20; ++i) GameObject::Create("item", shelf)->AddComponent<Still>();
    caller = GameObject::Create("caller")->AddComponent<Caller>();
  });
  // Placed two levels down, so waking it later has to reach through a quiet item as well as the
  // shelf.
  GameObject* hidden = GameObject::Create("hidden", shelf->children()[3].get());
  hidden->AddComponent<Recorder>("hidden");
  hidden->SetActive(false);
  // Gives every item time to run Start and go quiet before the checks begin.
  for (int i = 0; i < 3; ++i) Engine::Step(0.01f);
  GameObject::Destroy(GameObject::Create("churn"));  // a walk once the shelf has gone quiet
  Engine::Step(0.01f);
  g_calls.clear();

  // A first routine started from another component's Update steps in that frame, as for any.
  Component* item = shelf->children()[5]->GetComponent<Still>();
  int steps = 0;
  // Runs inside the caller's Update during the next step, when that frame's walk is already under
  // way.
  caller->then = [&] { item->StartRoutine([&] { return ++steps < 10; }); };
  Engine::Step(0.01f);
  EXPECT_EQ(steps, 1);
  Engine::Step(0.01f);
  EXPECT_EQ(steps, 2);

  // A component added deep in the shelf starts and updates.
  shelf->children()[7]->AddComponent<Recorder>("added");
  Engine::Step(0.01f);
  EXPECT_EQ(CountOf("added.Start"), 1u);
  // Start and the first Update come in the same frame, so a late addition loses no time.
  EXPECT_EQ(CountOf("added.Update"), 1u);

  // An object switched on inside the shelf updates again.
  hidden->SetActive(true);
  Engine::Step(0.01f);
  EXPECT_EQ(CountOf("hidden.Update"), 1u);

  // Whole-scene calls still reach every quiet component.
  g_calls.clear();
  Engine::NotifyQuit();
  // One call for each of the 20 items, though none of them has a per-frame hook.
  EXPECT_EQ(CountOf("still.OnApplicationQuit"), 20u);
}

TEST(TransformTest, WorldAndLocalConvertThroughParents) {
  // This test has no fixture, so it clears the engine itself, here and at the end.
  Engine::Shutdown();
  GameObject* parent = GameObject::Create("p");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  parent->transform().SetLocalAngleZ(90);
  GameObject* child = GameObject::Create("c", parent);
  child->transform().SetLocalPosition({1, 0, 0});
  Vec3 w = child->transform().position();
  // Scale, then rotation, then position: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2) and
  // moves by 10 to (10, 2).
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  // The way back undoes those steps in reverse: (7, 3) less (10, 0) is (-3, 3), turned back it is
  // (3, 3), and halved it gives a local position of (1.5, 1.5).
  child->transform().SetPosition({7, 3, 5});
  Vec3 back = child->transform().position();
  EXPECT_NEAR(back.x, 7, 1e-4);
  EXPECT_NEAR(back.y, 3, 1e-4);
  EXPECT_NEAR(back.z, 5, 1e-4);
  child->SetParent(nullptr);
  // Leaving the parent keeps the world position, so the local x becomes 7 instead of staying at
  // 1.5.
  EXPECT_NEAR(child->transform().localPosition().x, 7, 1e-4);
  Engine::Shutdown();
}

}  // namespace
}  // namespace eng
