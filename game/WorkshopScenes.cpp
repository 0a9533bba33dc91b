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
#include "game/GameConfig.h"
#include "game/SceneKit.h"
#include "game/Scenes.h"
#include "platform/render/Assets.h"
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
  image.GetComponent<RectTransform>()->Fill();
}

template <class T>
T& Persistent(World& world, const char* name) {
  GameObject& o = world.CreateGameObject(name);
  world.DontDestroyOnLoad(o);
  return o.AddComponent<T>();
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

// ---- splash -----------------------------------------------------------------------------------

void BuildSplash(World& world) {
  AddAdvertising(world);
  PlainCamera(world, {0.78f, 0.52f, 0.36f, 1});
  GameObject& canvas = CreateCanvas(world, "Splash Canvas");
  Background(canvas, "splash_background");
  Title(canvas, "Pottery", 760, 150);
  Text& maker = CreateText(canvas, "Maker", "a Cobalune game", 46);
  maker.color = kCream;
  maker.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 140}, {900, 70});
  world.CreateGameObject("Splash").AddComponent<SplashToMenu>();
}

// ---- main menu --------------------------------------------------------------------------------

void BuildMainMenu(World& world) {
  AddAdvertising(world);
  PlainCamera(world, {0.2f, 0.13f, 0.09f, 1});
  GameObject& canvas = CreateCanvas(world, "Menu Canvas");
  Background(canvas, "menu_background");
  Title(canvas, "Pottery", 230, 140);
  Text& tagline = CreateText(canvas, "Tagline", "Shape it. Fire it. Make it yours.", 48);
  tagline.color = kCream;
  tagline.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -430}, {1000, 70});

  MainMenuController& menu = world.CreateGameObject("Main Menu").AddComponent<MainMenuController>();
  Button& make = IconButton(canvas, "Make Button", "Make a pot", "icon_make", {0.5f, 0}, {0, 760}, {760, 190});
  make.onClick.Add(&menu, &MainMenuController::btnCreate);
  IconButton(canvas, "Collection Button", "Collection", "icon_collection", {0.5f, 0}, {0, 540}, {760, 170})
      .onClick.Add(&menu, &MainMenuController::btnCollection);
  IconButton(canvas, "More Games Button", "More games", "icon_more_games", {0.5f, 0}, {-195, 360}, {370, 140})
      .onClick.Add(&menu, &MainMenuController::btnMoreGames);
  IconButton(canvas, "Rate Button", "Rate", "icon_rate", {0.5f, 0}, {195, 360}, {370, 140})
      .onClick.Add(&menu, &MainMenuController::btnRateUs);

  const Dialogue sell = MakeDialogue(canvas, "Sell Popup", "Your shelf is full!\nSell a pot from your collection to make a new one.",
                                     "Collection", "Later");
  sell.confirm->onClick.Add(&menu, &MainMenuController::btnCollection);
  const Dialogue privacy = MakeDialogue(canvas, "Privacy Panel",
                                        "We show ads and keep anonymous usage data to improve the game.", "Accept",
                                        "Privacy policy");
  privacy.confirm->onClick.Add(&menu, &MainMenuController::accept);
  HideOnClick(*privacy.confirm, *privacy.root);
  privacy.cancel->onClick.Clear();  // this one reads the policy and keeps the panel
  privacy.cancel->onClick.Add(&menu, &MainMenuController::VisitWeb);
  HideOnClick(*privacy.cancel, *privacy.root);

  menu.makeButton = &make.gameObject();
  menu.sellPopup = sell.root;
  menu.privacyPanel = privacy.root;

  // Entering the menu is a placement.
  world.CreateGameObject("Menu Placement").AddComponent<AdsCaller_Qel>().AdsType = Adspref::Menu;
}

}  // namespace Cobalune::Pottery::Scenes
