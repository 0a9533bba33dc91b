// The back key, the first-run consent panel, leaving the game and the links.
#include "shell/MainMenuButtons_Qel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AssignAdIds_Qel.h"
#include "platform/engine/Wiring.h"
#include "platform/storage/Preferences.h"
#include "shell/PopupHandler_Qel.h"
#include "shell/PrivacyPanel_Qel.h"
#include "tests/shell/ShellTest.h"

using namespace plat;
using namespace Cobalune::Pottery;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The panel and button pointers belong to the world built by the latest Start, so read them again
// after each call. Stored preferences outlive a Start, which is how a test plays several launches
// in a row.
struct ShellMenuButtons : shelltest::ShellFixture {
  GameObject *exit = nullptr, *rate = nullptr, *consent = nullptr;
  MainMenuButtons_Qel* buttons = nullptr;

  // One start of the menu: a fresh world, the three panels hidden, the buttons' first frame.
  void Start() {
    Restart();
    exit = &Panel("exit");
    rate = &Panel("rate");
    consent = &Panel("consent");
    buttons = &world->CreateGameObject("buttons").AddComponent<MainMenuButtons_Qel>([&](MainMenuButtons_Qel& b) {
      b.ExistPanel = exit;
      b.RateUs = rate;
      b.GDPRPanel = consent;
    });
    Frames(1);
  }
};

}  // namespace

TEST_F(ShellMenuButtons, BackOpensOnReleaseAndBackAgainCloses) {
  struct Case {
    int rateus, appRate;
    bool exitPanel;  // else the rate panel
  };
  // The exit panel opens when either key is 1, otherwise the rate panel does. AppRate 2 with
  // rateus 0 still gives the rate panel, so the value must equal 1, not merely be non-zero.
  const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {0, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rateus " << c.rateus << ", AppRate " << c.appRate);
    Preferences::DeleteAll();
    // With "privacy" at 0 the consent panel would open on the first frame and set ispanel, and the
    // back key would then clear that flag instead of opening a panel.
    Preferences::SetInt("privacy", 1);
    Preferences::SetInt("rateus", c.rateus);
    Preferences::SetInt("AppRate", c.appRate);
    Start();
    GameObject& opened = c.exitPanel ? *exit : *rate;
    GameObject& other = c.exitPanel ? *rate : *exit;
    ASSERT_FALSE(buttons->ispanel);
    // Press and release each need their own frame: the panel must still be hidden after the first
    // and open after the second.
    Input::State().SetKey(KeyCode::Escape, true);
    Frames(1);
    EXPECT_FALSE(opened.activeSelf()) << "the press alone does nothing";
    Input::State().SetKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_TRUE(opened.activeSelf());
    EXPECT_FALSE(other.activeSelf());
    EXPECT_TRUE(buttons->ispanel);
    Back();
    EXPECT_FALSE(opened.activeSelf());
    EXPECT_FALSE(buttons->ispanel);
  }
}

TEST_F(ShellMenuButtons, AfterTheConsentPanelClosesTheFirstBackOnlyClearsTheFlag) {
  Start();
  EXPECT_TRUE(consent->activeSelf()) << "\"privacy\" is 0";
  EXPECT_TRUE(buttons->ispanel);
  buttons->CloseGDPRPanel();
  EXPECT_FALSE(consent->activeSelf());
  EXPECT_EQ(Preferences::GetInt("privacy", 0), 1);
  EXPECT_TRUE(buttons->ispanel) << "closing the consent panel leaves the flag";

  // The flag is still set although no panel is visible, so this press takes the closing path, and
  // it takes a second one to open the rate panel.
  Back();
  EXPECT_FALSE(rate->activeSelf()) << "the first press only clears the flag";
  EXPECT_FALSE(buttons->ispanel);
  Back();
  EXPECT_TRUE(rate->activeSelf());
  EXPECT_TRUE(buttons->ispanel);

  // "privacy" is now stored as 1, so a new start never raises the flag and a single press is
  // enough.
  for (int start = 2; start <= 3; ++start) {
    SCOPED_TRACE(start);
    Start();
    EXPECT_FALSE(consent->activeSelf()) << "consent given stays given";
    EXPECT_FALSE(buttons->ispanel);
    Back();
    EXPECT_TRUE(rate->activeSelf()) << "the first press opens";
  }
}

TEST_F(ShellMenuButtons, PanelsTheSceneLeftOutAreNamedWhenTheSceneIsBuilt) {
  // Restart is used instead of Start because Start fills in all three panels. No frame is run: the
  // missing ones must be reported from the wiring alone, in the order matched below.
  Restart();
  world->CreateGameObject("buttons").AddComponent<MainMenuButtons_Qel>([&](MainMenuButtons_Qel& b) { b.RateUs = &Panel("rate"); });
  EXPECT_THAT(MissingPieces(*world),
              ElementsAre("MainMenuButtons_Qel on 'buttons': ExistPanel", "MainMenuButtons_Qel on 'buttons': GDPRPanel"));
}

TEST_F(ShellMenuButtons, ExitQuitsAndTheLinksOpenTheConfiguredAddresses) {
  Start();
  buttons->MoreGames();  // no advertising configuration yet: nothing to open
  buttons->PrivacyPolicyLink();
  EXPECT_THAT(Opened(), IsEmpty());

  // The addresses arrive after the buttons have already run a frame, so the same buttons object
  // must find them at the click rather than remember that there were none.
  world->CreateGameObject("ids").AddComponent<AssignAdIds_Qel>([](AssignAdIds_Qel& ids) {
    ids.moreGames = "https://example.com/more";
    ids.privacypolicy = "https://example.com/privacy";
  });
  PrivacyPanel_Qel& policy = world->CreateGameObject("policy").AddComponent<PrivacyPanel_Qel>();
  Frames(1);
  buttons->MoreGames();
  buttons->RateUsLink();
  buttons->PrivacyPolicyLink();
  policy.VisitWebsite();
  // The privacy address comes twice, once from the menu's link and once from the policy panel's
  // own, and the order is that of the calls.
  EXPECT_THAT(Opened(), ElementsAre("https://example.com/more", PopupHandler_Qel::StoreDetailsAddress(), "https://example.com/privacy",
                                    "https://example.com/privacy"));
  EXPECT_EQ(Preferences::GetInt("AppRate", 0), 0) << "the store link alone records no rating";
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicy", 0), 0) << "reading is not accepting";

  EXPECT_FALSE(App::QuitRequested());
  buttons->ExitApplication();
  EXPECT_TRUE(App::QuitRequested());
}
