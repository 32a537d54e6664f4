// The privacy policy shows the text of the account that publishes this build.
#include "src/ui/popups/privacy_policy_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "src/core/world/world.h"
#include "src/services/config/app_config.h"
#include "src/ui/popups/popup_controller.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

using test::GameHarness;

// Two layers are checked: the popup as the menu opens it, then a bare controller given two
// stand-alone content objects, so that accounts other than the running one can be tried.
TEST(PrivacyPolicyControllerTest, ThePublishingAccountsTextIsTheOneShown) {
  GameHarness game;
  game.Launch();
  game.RunToMenu();
  World::instance->PrivacyPolicy();
  game.Frames(1);
  eng::GameObject* popup = &World::instance->privacyPolicy->gameObject();
  ASSERT_NE(popup->GetComponent<PrivacyPolicyController>(), nullptr);
  EXPECT_TRUE(game.Find("PopupPrivacyPolicy/Panel/Body")->activeInHierarchy()) << "this build is Pelkin's";
  EXPECT_FALSE(game.Find("PopupPrivacyPolicy/Panel/BodyBrinmoquill")->activeSelf());

  struct Case {
    int account;
    bool pelkinShown, sisterShown;
  };
  // Account 7 matches neither known account. Both objects are created active, so both still being
  // active afterwards shows that the controller left them alone.
  for (const Case c : {Case{AppConfig::ACCOUNT_BRINMOQUILL, false, true}, Case{7, true, true}}) {
    SCOPED_TRACE(c.account);
    eng::GameObject* root = eng::GameObject::Create("Policy");
    eng::GameObject* a = eng::GameObject::Create("A", root);
    eng::GameObject* b = eng::GameObject::Create("B", root);
    auto* controller = root->AddComponent<PrivacyPolicyController>();
    controller->contentPelkin = a;
    controller->contentBrinmoquill = b;
    // The content fields and the account must be in place before the frame runs, because the
    // controller makes its choice from them during that frame.
    AppConfig::account = c.account;
    game.Frames(1);
    EXPECT_EQ(a->activeSelf(), c.pelkinShown);
    EXPECT_EQ(b->activeSelf(), c.sisterShown) << "an unknown account changes nothing";
    eng::GameObject::Destroy(root);
  }
  // The account is static and the loop leaves it at 7, so it is put back for tests that run later
  // in the same process.
  AppConfig::account = AppConfig::ACCOUNT_PELKIN;
}

}  // namespace
}  // namespace Pelkin
