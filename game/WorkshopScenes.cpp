// The splash, the main menu and (for now) the collection scene's frame, and the advertising
// objects every scene relies on.
#include "ads/AdsCaller_Qel.h"
#include "ads/AssignAdIds_Qel.h"
#include "ads/ChartBoostListeners_Qel.h"
#include "ads/CheckInternetConnectivity_Qel.h"
#include "ads/IntiizeLovin_Qel.h"
#include "ads/IntitializeAdmobAds_Qel.h"
#include "ads/WatchRewardedVideoAd_Qel.h"
#include "collection/GameController.h"
#include "collection/GeneralScript.h"
#include "game/CrossPromotion.h"
#include "game/GameConfig.h"
#include "game/SceneKit.h"
#include "game/Scenes.h"
#include "platform/render/Assets.h"
#include "platform/storage/Preferences.h"
#include "shell/LoadScreenWithNativeAd_Qel.h"
#include "shell/MainMenuButtons_Qel.h"
#include "shell/MoreGamesForCrossPromo_Qel.h"
#include "shell/PopupHandler_Qel.h"
#include "shell/PrivacyPanel_Qel.h"
#include "shell/SoundSettings.h"
#include "workshop/MainMenuController.h"
#include "workshop/SplashToMenu.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;
using namespace plat::ui;

namespace {

Camera& PlainCamera(World& world, const Color& background) {
  GameObject& o = world.CreateGameObject("Main Camera");
  o.SetTag("MainCamera");
  Camera& camera = o.AddComponent<Camera>();
  camera.backgroundColor = background;
  return camera;
}

// A full-screen picture behind a canvas's other elements.
void Background(GameObject& canvas, const char* texture) {
  std::shared_ptr<Texture2D> art = Assets::Texture(texture);
  if (art) art->wrapMode = TextureWrap::Clamp;
  Image& image = CreateImage(canvas, "Background", Color::White(), Sprite{art, {}, {0.5f, 0.5f}, Vector4{0}});
  image.raycastTarget = false;
  image.preserveAspect = image.cropToFill = true;  // its portrait art, cropped on a wide window
  image.GetComponent<RectTransform>()->Fill();
}

template <class T>
T& Persistent(World& world, const char* name) {
  GameObject& o = world.CreateGameObject(name);
  world.DontDestroyOnLoad(o);
  return o.AddComponent<T>();
}

// A two-button dialogue with its buttons' places and colours traded: the confirm button on the
// left in the quiet colour, the cancel button on the right in the button colour.
void ConfirmOnTheLeft(const Dialogue& dialogue) {
  std::swap(dialogue.confirm->GetComponent<RectTransform>()->anchoredPosition,
            dialogue.cancel->GetComponent<RectTransform>()->anchoredPosition);
  std::swap(dialogue.confirm->GetComponent<Image>()->color, dialogue.cancel->GetComponent<Image>()->color);
}

}  // namespace

void AddAdvertising(World& world) {
  if (AssignAdIds_Qel::instance) return;  // made once per run
  Persistent<GeneralScript>(world, "GeneralScript");
  GameObject& ids = world.CreateGameObject("AssignAdIds");
  ids.AddComponent<AssignAdIds_Qel>([](AssignAdIds_Qel& c) { Configure(c); });  // keeps itself across scenes
  Persistent<CheckInternetConnectivity_Qel>(world, "Connectivity");
  Persistent<IntitializeAdmobAds_Qel>(world, "AdMob");
  Persistent<IntiizeLovin_Qel>(world, "AppLovinListener");
  Persistent<ChartBoostListeners_Qel>(world, "Chartboost");
  Persistent<WatchRewardedVideoAd_Qel>(world, "RewardedVideos");
}

void AddSoundSettings(World& world) {
  if (!SoundSettings::instance) Persistent<SoundSettings>(world, "Sound Settings");
}

// ---- splash -----------------------------------------------------------------------------------

constexpr const char* kSplashBackground = "splash_background";

void BuildSplash(World& world) {
  Assets::Preload(kSplashBackground);  // decodes while the scene is built and its shaders compile
  AddAdvertising(world);
  PlainCamera(world, {0.78f, 0.52f, 0.36f, 1});
  GameObject& canvas = CreateCanvas(world, "Splash Canvas");
  Background(canvas, kSplashBackground);
  // The title stands a little above the middle whatever the window's height, the byline on the
  // bottom: they never meet.
  Text& title = Title(canvas, "Pottery", 0, 150);
  title.color = {0.36f, 0.19f, 0.11f, 1};  // dark on the light glow
  title.GetComponent<RectTransform>()->Place({0.5f, 0.55f}, {0, 0}, {1000, 210});
  Text& maker = CreateText(canvas, "Maker", "a Cobalune game", 46);
  maker.color = {0.36f, 0.19f, 0.11f, 1};
  maker.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 140}, {900, 70});
  AddCrossPromotion(world, canvas, CrossPromoPlace::Splash);  // fetches ahead; shows nothing
  world.CreateGameObject("Splash").AddComponent<SplashToMenu>();
}

// ---- main menu --------------------------------------------------------------------------------

// The heading (title, tagline, promotion) and the buttons, each laid out in a box of its own.
constexpr Vector2 kMenuHeading{1080, 880};
constexpr Vector2 kMenuButtons{1080, 960};

void BuildMainMenu(World& world) {
  AddAdvertising(world);
  PlainCamera(world, {0.2f, 0.13f, 0.09f, 1});
  GameObject& canvas = CreateCanvas(world, "Menu Canvas");
  Background(canvas, "menu_background");
  // The title and the promotion hang from the top, the buttons stand on the bottom; both keep
  // clear of the banner.
  // In landscape the heading takes the left half and the buttons the right, each standing
  // from the top to the bottom.
  GameObject& upper = SafeArea(canvas, "Menu Top", BannerSafeArea::Part::Upper, kMenuHeading.y, 0);
  GameObject& lower = SafeArea(canvas, "Menu Bottom", BannerSafeArea::Part::Lower, kMenuButtons.y, 0);
  RectTransform& heading = CreateElement(upper, "Menu Heading");
  RectTransform& buttonBox = CreateElement(lower, "Menu Buttons");
  Arrange(upper, [&heading](const Vector2& size) {
    if (IsLandscape()) FitBox(heading, kMenuHeading, {0, 0, size.x * 0.5f, size.y}, {0.5f, 0.75f});
    else FitBox(heading, kMenuHeading, {0, 0, size.x, size.y}, {0.5f, 1});
  });
  Arrange(lower, [&buttonBox](const Vector2& size) {
    if (IsLandscape()) FitBox(buttonBox, kMenuButtons, {size.x * 0.5f, 0, size.x * 0.5f, size.y}, {0.5f, 0.3f});
    else FitBox(buttonBox, kMenuButtons, {0, 0, size.x, size.y}, {0.5f, 0});
  });
  GameObject& top = heading.gameObject();
  GameObject& bottom = buttonBox.gameObject();
  Title(top, "Pottery", 230, 140);
  Text& tagline = CreateText(top, "Tagline", "Shape it. Fire it. Make it yours.", 48);
  tagline.color = kCream;
  tagline.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -430}, {1000, 70});

  MainMenuController& menu = world.CreateGameObject("Main Menu").AddComponent<MainMenuController>();
  Button& make = IconButton(bottom, "Make Button", "Make a pot", "icon_make", {0.5f, 0}, {0, 760}, {760, 190});
  make.onClick.Add(&menu, &MainMenuController::btnCreate);
  IconButton(bottom, "Collection Button", "Collection", "icon_collection", {0.5f, 0}, {195, 540}, {370, 170})
      .onClick.Add(&menu, &MainMenuController::btnCollection);
  IconButton(bottom, "Orders Button", "Orders", "icon_rate", {0.5f, 0}, {-195, 540}, {370, 170}).onClick.Add([&world] {
    world.LoadScene(kOrderBoard);
  });
  IconButton(bottom, "More Games Button", "More games", "icon_more_games", {0.5f, 0}, {-195, 360}, {370, 140})
      .onClick.Add(&menu, &MainMenuController::btnMoreGames);
  IconButton(bottom, "Rate Button", "Rate", "icon_rate", {0.5f, 0}, {195, 360}, {370, 140})
      .onClick.Add(&menu, &MainMenuController::btnRateUs);
  AddMusic(world);

  // The shell's buttons: the back key's rate and exit panels, the links, the consent panel.
  MainMenuButtons_Qel& buttons = world.CreateGameObject("Menu Buttons").AddComponent<MainMenuButtons_Qel>();
  Button& policyLink = CreateButton(bottom, "Privacy Policy Button", "Privacy policy");
  policyLink.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 170}, {460, 100});
  policyLink.onClick.Add(&buttons, &MainMenuButtons_Qel::PrivacyPolicyLink);

  AddCrossPromotion(world, top, CrossPromoPlace::MainMenu);
  AddSettings(upper, canvas);  // the button clear of the banner, the panel over the menu, under the dialogues
  const Dialogue sell = MakeDialogue(canvas, "Sell Popup", "Your shelf is full!\nSell a pot from your collection to make a new one.",
                                     "Collection", "Later");
  sell.confirm->onClick.Add(&menu, &MainMenuController::btnCollection);

  // Every third start until the player rates.
  const Dialogue prompt = MakeDialogue(canvas, "Rate Prompt", "Enjoying Pottery?\nPlease take a moment to rate it.", "Rate", "Later");
  world.CreateGameObject("Rate Prompt Handler").AddComponent<PopupHandler_Qel>([&](PopupHandler_Qel& p) {
    p.rateUsPopUp = prompt.root;
    prompt.confirm->onClick.Add(&p, &PopupHandler_Qel::RateUs);
  });
  HideOnClick(*prompt.confirm, *prompt.root);

  // Two consent panels on two keys, one at a time: the first-run panel ("privacy", shared by
  // the menu's controller and the shell's buttons) first, then the privacy-policy panel
  // ("PrivacyPolicy") until that one is accepted.
  const Dialogue policy = MakeDialogue(canvas, "Privacy Policy Panel", "Please read our privacy policy and accept it to go on.",
                                       "Accept", "Read it");
  PrivacyPanel_Qel& policyPanel = policy.root->AddComponent<PrivacyPanel_Qel>();
  policy.confirm->onClick.Add(&policyPanel, &PrivacyPanel_Qel::AcceptOurPrivacyPolicy);
  HideOnClick(*policy.confirm, *policy.root);
  policy.cancel->onClick.Clear();  // reading the policy keeps the panel up
  policy.cancel->onClick.Add(&policyPanel, &PrivacyPanel_Qel::VisitWebsite);
  policy.root->SetActive(Preferences::GetInt("privacy", 0) != 0);  // else it waits for the first-run panel

  const Dialogue privacy = MakeDialogue(canvas, "Privacy Panel", "We show ads and keep anonymous usage data to improve the game.",
                                        "Accept", "Privacy policy");
  const Ref<GameObject> policyRoot(policy.root);
  const auto policyNext = [policyRoot] {
    if (policyRoot && Preferences::GetInt("PrivacyPolicy", 0) != 1) policyRoot->SetActive(true);
  };
  privacy.confirm->onClick.Add(&menu, &MainMenuController::accept);
  privacy.confirm->onClick.Add(&buttons, &MainMenuButtons_Qel::CloseGDPRPanel);
  privacy.confirm->onClick.Add(policyNext);
  privacy.cancel->onClick.Clear();  // reading the policy counts as consent too
  privacy.cancel->onClick.Add(&menu, &MainMenuController::VisitWeb);
  privacy.cancel->onClick.Add(&buttons, &MainMenuButtons_Qel::CloseGDPRPanel);
  privacy.cancel->onClick.Add(policyNext);

  // The back key's panels, over everything else, each with a third button above the two.
  const auto thirdButton = [](const Dialogue& dialogue, const std::string& name, const std::string& label) -> Button& {
    GameObject& box = dialogue.message->transform().parent()->gameObject();
    box.GetComponent<RectTransform>()->sizeDelta.y += 150;
    dialogue.area->contentHeight += 150;
    dialogue.message->GetComponent<RectTransform>()->Fill(60, 340, 60, 50);
    Button& button = CreateButton(box, name, label);
    button.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 195}, {740, 120});
    return button;
  };
  const Dialogue rate = MakeDialogue(canvas, "Rate Panel", "Enjoying Pottery?\nRate it before you go, or leave the game.", "Rate",
                                     "Exit");
  rate.confirm->onClick.Add([] { Preferences::SetInt("AppRate", 1); });  // rated: the prompt stops
  rate.confirm->onClick.Add(&buttons, &MainMenuButtons_Qel::RateUsLink);
  rate.confirm->onClick.Add(&buttons, &MainMenuButtons_Qel::ClosePanel);
  rate.cancel->onClick.Clear();
  rate.cancel->onClick.Add(&buttons, &MainMenuButtons_Qel::ExitApplication);
  Button& notNow = thirdButton(rate, "Rate Panel Close", "Not now");
  notNow.onClick.Add(&buttons, &MainMenuButtons_Qel::ClosePanel);
  if (auto* background = notNow.GetComponent<Image>()) background->color = {0.55f, 0.45f, 0.38f, 1};  // a quiet way out

  const Dialogue exit = MakeDialogue(canvas, "Exit Panel", "Leave the game?", "Exit", "Stay");
  ConfirmOnTheLeft(exit);  // Exit on the left in the quiet colour, as in the rate panel
  exit.confirm->onClick.Add(&buttons, &MainMenuButtons_Qel::ExitApplication);
  exit.cancel->onClick.Clear();
  exit.cancel->onClick.Add(&buttons, &MainMenuButtons_Qel::ClosePanel);
  thirdButton(exit, "Exit Panel More Games", "More games").onClick.Add(&buttons, &MainMenuButtons_Qel::MoreGames);

  buttons.ExistPanel = exit.root;
  buttons.RateUs = rate.root;
  buttons.GDPRPanel = privacy.root;
  menu.makeButton = &make.gameObject();
  menu.sellPopup = sell.root;
  menu.privacyPanel = privacy.root;

  // Places kept for the cross-promotion views to come; they switch themselves off.
  CreateElement(canvas, "Load Screen With Native Ad").gameObject().AddComponent<LoadScreenWithNativeAd_Qel>();
  CreateElement(canvas, "More Games For Cross Promo").gameObject().AddComponent<MoreGamesForCrossPromo_Qel>();

  // Entering the menu is a placement.
  world.CreateGameObject("Menu Placement").AddComponent<AdsCaller_Qel>().AdsType = Adspref::Menu;
}

}  // namespace Cobalune::Pottery::Scenes
