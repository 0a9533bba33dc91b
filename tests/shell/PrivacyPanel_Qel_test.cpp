// The two consent panels on their two keys, and the placeholders that switch themselves off.
#include "shell/PrivacyPanel_Qel.h"

#include <gtest/gtest.h>

#include "platform/storage/Preferences.h"
#include "shell/LoadScreenWithNativeAd_Qel.h"
#include "shell/MainMenuButtons_Qel.h"
#include "shell/MoreGamesForCrossPromo_Qel.h"
#include "tests/shell/ShellTest.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

// Holds both panels in one world: the menu buttons own the first-run panel, while the policy panel
// carries its own component. The pointers are valid only until the next Start, but the stored keys
// carry over to it.
struct ShellConsent : shelltest::ShellFixture {
  GameObject *consent = nullptr, *policy = nullptr;
  MainMenuButtons_Qel* buttons = nullptr;
  PrivacyPanel_Qel* policyPanel = nullptr;

  // One start: the first-run panel hidden until its owner shows it, the policy panel shown
  // until it hides itself.
  void Start() {
    Restart();
    consent = &Panel("consent");
    buttons = &world->CreateGameObject("buttons").AddComponent<MainMenuButtons_Qel>([&](MainMenuButtons_Qel& b) {
      b.GDPRPanel = consent;
      b.ExistPanel = &Panel("exit");
      b.RateUs = &Panel("rate");
    });
    // Made as a plain active object, unlike the hidden panels above, because its component decides
    // on the first frame whether it stays.
    policy = &world->CreateGameObject("policy");
    policyPanel = &policy->AddComponent<PrivacyPanel_Qel>();
    Frames(1);
  }
};

}  // namespace

TEST_F(ShellConsent, TheTwoKeysStayIndependentInEitherOrder) {
  for (const bool policyFirst : {true, false}) {
    SCOPED_TRACE(policyFirst ? "policy accepted first" : "first-run panel closed first");
    // Clears what the other order stored, so that both panels show at the start of each round.
    Preferences::DeleteAll();
    Start();
    ASSERT_TRUE(consent->activeSelf());
    ASSERT_TRUE(policy->activeSelf());
    if (policyFirst) {
      policyPanel->AcceptOurPrivacyPolicy();
      EXPECT_TRUE(policy->activeSelf()) << "accepting does not hide the panel itself";
      EXPECT_TRUE(consent->activeSelf()) << "nor the other panel";
      // HasKey tells a key never written from one stored as 0, which GetInt with a default of 0
      // could not.
      EXPECT_FALSE(Preferences::HasKey("privacy"));
    } else {
      buttons->CloseGDPRPanel();
      EXPECT_TRUE(policy->activeSelf());
      EXPECT_FALSE(Preferences::HasKey("PrivacyPolicy"));
    }
    Start();
    // Only the panel answered before this restart stays hidden: with the policy accepted first,
    // policy is off and consent shows again.
    EXPECT_EQ(policy->activeSelf(), !policyFirst);
    EXPECT_EQ(consent->activeSelf(), policyFirst);
  }
}

TEST_F(ShellConsent, ThePlaceholdersSwitchTheirObjectsOff) {
  GameObject& loading = world->CreateGameObject("loading");
  loading.AddComponent<LoadScreenWithNativeAd_Qel>();
  GameObject& promo = world->CreateGameObject("promo");
  promo.AddComponent<MoreGamesForCrossPromo_Qel>();
  // One frame is enough for both components to switch off the object they sit on; the objects
  // still exist afterwards, so the references can be read.
  Frames(1);
  EXPECT_FALSE(loading.activeSelf());
  EXPECT_FALSE(promo.activeSelf());
}
