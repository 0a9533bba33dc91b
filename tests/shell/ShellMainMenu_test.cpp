// The shell as the player meets it in the main menu: consent one panel at a time, the rate
// prompt on the third visit, the back key's panels, leaving the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AssignAdIds_Qel.h"
#include "game/Scenes.h"
#include "platform/app/App.h"
#include "platform/input/Input.h"
#include "platform/services/OpenUrl.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Builders.h"
#include "shell/PopupHandler_Qel.h"
#include "tests/ads/AdsTest.h"

using namespace plat;
using namespace Cobalune::Pottery;
using ::testing::ElementsAre;

namespace {

// Drives the menu scene through Visit, Press and Back. Each of them steps frames before returning,
// so a test can check Panels() straight afterwards.
struct ShellMainMenu : adstest::AdsFixture {
  void SetUp() override {
    AdsFixture::SetUp();
    Input::State().screen = {540, 960};
    // Recorded addresses and the quit request are static and outlive the world, so they are
    // cleared before and after each test.
    Url::ClearRecorded();
    App::ClearQuit();
    world.RegisterScene(Scenes::kMainMenu, Scenes::BuildMainMenu);
  }
  void TearDown() override {
    App::ClearQuit();
    Url::ClearRecorded();
    AdsFixture::TearDown();
  }
  // A visit to the menu (the advertising objects stay, as they do across scenes).
  void Visit() {
    ASSERT_TRUE(world.LoadSceneNow(Scenes::kMainMenu));
    Frames(1);
    // Set after the load because the instance must exist by then, and set again on every visit.
    // The tests expect exactly these addresses when a policy or more-games button is pressed.
    AssignAdIds_Qel& ids = *AssignAdIds_Qel::instance;
    ids.moreGames = "https://example.com/more";
    ids.privacypolicy = "https://example.com/privacy";
  }
  // Relies on Find() passing over inactive objects: the rate and exit panels are built with the
  // menu and merely hidden.
  bool Shown(std::string_view name) const { return world.Find(name) != nullptr; }
  void Press(std::string_view name) {
    GameObject* object = world.Find(name);
    // A failed ASSERT ends only Press(); the test itself carries on, so the first failure reported
    // is the one to read.
    ASSERT_NE(object, nullptr) << name << " is not on screen";
    ui::Click(*object->GetComponent<ui::Button>());
    Frames(1);
  }
  void Back() {
    // The key goes down in one frame and up in the next, so a following Back() counts as a new
    // press.
    Input::State().SetKey(KeyCode::Escape, true);
    Frames(1);
    Input::State().SetKey(KeyCode::Escape, false);
    Frames(1);
  }
  // Which of the menu's panels are up, in one line for the failure message.
  std::string Panels() const {
    std::string up;
    // The order is this list's, not the order of opening. Naming panels that a test does not
    // expect lets an unwanted one break the comparison.
    for (const char* name : {"Privacy Panel", "Privacy Policy Panel", "Rate Prompt", "Rate Panel", "Exit Panel", "Sell Popup"}) {
      if (Shown(name)) up += std::string(up.empty() ? "" : ", ") + name;
    }
    return up;
  }
};

}  // namespace

TEST_F(ShellMainMenu, FirstRunConsentComesOnePanelAtATimeAndTheBackKeyThenNeedsTwoPresses) {
  Visit();
  EXPECT_EQ(Panels(), "Privacy Panel");
  Press("Privacy Panel Confirm");
  EXPECT_EQ(Preferences::GetInt("privacy", 0), 1);
  // The first confirm must store only its own key; the second consent is still to be asked for.
  EXPECT_FALSE(Preferences::HasKey("PrivacyPolicy"));
  EXPECT_EQ(Panels(), "Privacy Policy Panel") << "the second consent panel comes after the first";

  Back();
  EXPECT_EQ(Panels(), "Privacy Policy Panel") << "the first press after the consent panel only clears the flag";
  Back();
  EXPECT_EQ(Panels(), "Privacy Policy Panel, Rate Panel");
  Press("Rate Panel Close");
  EXPECT_EQ(Panels(), "Privacy Policy Panel");

  // Cancel opens the policy here without giving consent, unlike Cancel on the first panel, which
  // the next test shows storing it.
  Press("Privacy Policy Panel Cancel");
  EXPECT_EQ(Panels(), "Privacy Policy Panel") << "reading the policy keeps the panel";
  EXPECT_THAT(Url::Recorded(), ElementsAre("https://example.com/privacy"));
  Press("Privacy Policy Panel Confirm");
  EXPECT_EQ(Preferences::GetInt("PrivacyPolicy", 0), 1);
  EXPECT_EQ(Panels(), "");

  Visit();
  EXPECT_EQ(Panels(), "") << "both consents given";
  Back();
  EXPECT_EQ(Panels(), "Rate Panel") << "no consent panel this time: the first press opens";
}

TEST_F(ShellMainMenu, ReadingThePolicyFromTheFirstRunPanelCountsAsConsent) {
  // Presetting the second consent keeps its panel from following, so an empty screen after Cancel
  // shows the first panel really closed.
  Preferences::SetInt("PrivacyPolicy", 1);
  Visit();
  EXPECT_EQ(Panels(), "Privacy Panel");
  Press("Privacy Panel Cancel");
  EXPECT_EQ(Preferences::GetInt("privacy", 0), 1);
  EXPECT_EQ(Panels(), "") << "the policy panel was accepted on an earlier run";
  EXPECT_THAT(Url::Recorded(), ElementsAre("https://example.com/privacy"));
}

TEST_F(ShellMainMenu, ThePromptComesOnTheThirdVisitAndRatingTurnsTheBackKeyToLeaving) {
  Preferences::SetInt("privacy", 1);
  Preferences::SetInt("PrivacyPolicy", 1);
  for (int visit = 1; visit <= 3; ++visit) {
    SCOPED_TRACE(visit);
    Visit();
    EXPECT_EQ(Panels(), visit == 3 ? "Rate Prompt" : "");
  }
  Press("Rate Prompt Confirm");
  EXPECT_EQ(Panels(), "");
  EXPECT_EQ(Preferences::GetInt("AppRate", 0), 1);
  EXPECT_THAT(Url::Recorded(), ElementsAre(PopupHandler_Qel::StoreDetailsAddress()));

  for (int visit = 4; visit <= 6; ++visit) {
    SCOPED_TRACE(visit);
    Visit();
    EXPECT_EQ(Panels(), "");
  }
  // Six visits leave the count at 4, so it is not a plain tally of visits; a change to when it is
  // raised shows up here.
  EXPECT_EQ(Preferences::GetInt("ratePopupCount", 0), 4);

  // With AppRate stored, the back key opens the exit panel in place of the rate panel.
  Back();
  EXPECT_EQ(Panels(), "Exit Panel");
  Press("Exit Panel Cancel");
  EXPECT_EQ(Panels(), "");
  Back();
  Press("Exit Panel More Games");
  // Only the last address is compared, because the store page opened by the rating is already
  // recorded before it.
  EXPECT_EQ(Url::Recorded().back(), "https://example.com/more");
  EXPECT_FALSE(App::QuitRequested());
  Press("Exit Panel Confirm");
  EXPECT_TRUE(App::QuitRequested());
}

TEST_F(ShellMainMenu, TheBackKeysRatePanelRatesOrLeaves) {
  Preferences::SetInt("privacy", 1);
  Preferences::SetInt("PrivacyPolicy", 1);
  Visit();
  Back();
  EXPECT_EQ(Panels(), "Rate Panel");
  // On this panel the Cancel button is the one labelled "Exit", so pressing it asks to quit.
  Press("Rate Panel Cancel");
  EXPECT_TRUE(App::QuitRequested()) << "the rate panel's Exit leaves the game";
  // The quit is only recorded, so the game runs on with the panel still up; clearing it lets the
  // same panel be used for the Confirm path.
  App::ClearQuit();

  Press("Rate Panel Confirm");
  EXPECT_EQ(Panels(), "");
  EXPECT_EQ(Preferences::GetInt("AppRate", 0), 1) << "rating here stops the prompt too";
  EXPECT_THAT(Url::Recorded(), ElementsAre(PopupHandler_Qel::StoreDetailsAddress()));
  Back();
  EXPECT_EQ(Panels(), "Exit Panel");
}

// The back key's two panels once put "Exit" on opposite sides; it keeps one side, and one look.
TEST_F(ShellMainMenu, ExitSitsOnTheSameSideInBothBackKeyPanels) {
  Preferences::SetInt("privacy", 1);
  Preferences::SetInt("PrivacyPolicy", 1);
  Visit();
  // Exit is the Cancel button on one panel and the Confirm button on the other, so each row says
  // which object plays which part.
  struct Panel {
    const char* root;
    const char* exit;
    const char* other;
  };
  // Walks the whole object list because Find() would miss the hidden panels; an unknown name
  // throws instead of yielding a null reference.
  const auto find = [&](const char* name) -> GameObject& {  // shown or not: both are built with the menu
    for (const auto& object : world.objects()) {
      if (object->name() == name) return *object;
    }
    throw std::runtime_error(name);
  };
  std::vector<Color> exitColors;
  for (const Panel panel : {Panel{"Rate Panel", "Rate Panel Cancel", "Rate Panel Confirm"},
                            Panel{"Exit Panel", "Exit Panel Confirm", "Exit Panel Cancel"}}) {
    SCOPED_TRACE(panel.root);
    // One panel is shown at a time, with a frame stepped before its buttons are measured.
    find(panel.root).SetActive(true);
    Frames(1);
    GameObject& exitButton = find(panel.exit);
    GameObject& otherButton = find(panel.other);
    EXPECT_EQ(exitButton.GetComponentInChildren<ui::Text>()->text(), "Exit");
    // Compares the right edge of Exit with the left edge of the other button, so overlapping
    // buttons fail as well.
    EXPECT_LT(ui::ScreenFrameOf(exitButton).rect.xMax(), ui::ScreenFrameOf(otherButton).rect.x) << "Exit on the left";
    exitColors.push_back(exitButton.GetComponent<ui::Image>()->color);
    find(panel.root).SetActive(false);
  }
  EXPECT_EQ(exitColors[0], exitColors[1]);
}
