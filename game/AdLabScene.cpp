// The ad lab: every advertising flow on one screen. Buttons fire the four placements (and a
// splash caller), the direct interstitial, rewarded videos for coins with and without the
// confirmation popup, three locked items of each unlock kind, and the banner operations; the
// coin balance and the tail of the debug log show what happened. Switches turn the remote
// "showAds" on and off and cut the network.
#include <deque>

#include "ads/AdsCaller_Qel.h"
#include "ads/AssignAdIds_Qel.h"
#include "ads/ChartBoostListeners_Qel.h"
#include "ads/CheckInternetConnectivity_Qel.h"
#include "ads/DestroyableRewardedAdCaller_Qel.h"
#include "ads/IntiizeLovin_Qel.h"
#include "ads/IntitializeAdmobAds_Qel.h"
#include "ads/RewardVideoAdCaller_Qel.h"
#include "ads/RewardedVideoConfirmationPopup_Qel.h"
#include "ads/WatchRewardedVideoAd_Qel.h"
#include "collection/GeneralScript.h"
#include "game/GameConfig.h"
#include "game/SceneKit.h"
#include "game/Scenes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Wiring.h"
#include "platform/net/Reachability.h"
#include "platform/render/Assets.h"
#include "platform/services/RemoteSettings.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Builders.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;
using namespace plat::ui;

namespace {

constexpr int kLogLines = 9;
constexpr Vector2 kControls{1080, 1330};  // every control but the log, laid out from the top
constexpr float kControlsShare = 0.56f;   // of a landscape screen's width, the rest the log's

// The coin balance and the last lines of the debug log, refreshed every frame.
class AdLabStatus : public Component, public Wired {
 public:
  Ref<Text> coins;
  Ref<Text> log;

  void ListWiring(Wiring& w) const override { w.Need({{"coins", coins}, {"log", log}}); }

 protected:
  void Awake() override {
    listener_ = Debug::AddLogListener([this](LogType, std::string_view line) {
      lines_.emplace_back(line.substr(0, 90));
      if (lines_.size() > kLogLines) lines_.pop_front();
      dirty_ = true;
    });
  }
  void OnDestroy() override { Debug::RemoveLogListener(listener_); }
  void Update() override {
    coins->SetText("Coins: " + std::to_string(Preferences::GetInt("Coins", 0)));
    if (!dirty_) return;
    std::string text;
    for (const std::string& line : lines_) text += line + "\n";
    log->SetText(text);
    dirty_ = false;
  }

 private:
  int listener_ = 0;
  std::deque<std::string> lines_;
  bool dirty_ = true;
};

// A section heading, from the top of the canvas.
void Heading(GameObject& canvas, const char* text, float top) {
  Text& t = CreateText(canvas, text, text, 46, TextAnchor::MiddleLeft);
  t.fontStyle = Font::Style::Bold;
  t.color = {1, 0.95f, 0.86f, 1};
  RectTransform& rt = *t.GetComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
  rt.anchoredPosition = {50, -top};
  rt.sizeDelta = {980, 60};
}

// A button in a grid of `columns`, row `row` below `top`.
Button& GridButton(GameObject& canvas, const std::string& label, int index, int columns, float top) {
  constexpr float kWidth = 980, kGap = 20, kHeight = 110;
  const float width = (kWidth - kGap * float(columns - 1)) / float(columns);
  Button& b = CreateButton(canvas, label + " Button", label);
  RectTransform& rt = *b.GetComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
  const int row = index / columns;
  rt.anchoredPosition = {50 + float(index % columns) * (width + kGap), -(top + float(row) * (kHeight + kGap))};
  rt.sizeDelta = {width, kHeight};
  b.gameObject().GetComponentInChildren<Text>()->fontSize = 38;
  return b;
}

// Enabling the caller's object is what fires a placement.
void Fire(GameObject& caller) {
  caller.SetActive(false);
  caller.SetActive(true);
}

GameObject& PlacementCaller(World& world, const char* name, Adspref type, bool splash) {
  GameObject& o = world.CreateGameObject(name);
  o.SetActive(false);
  o.AddComponent<AdsCaller_Qel>([&](AdsCaller_Qel& c) {
    c.AdsType = type;
    c.isSplash = splash;
  });
  return o;
}

void AddAdvertisingObjects(World& world, AdsCaller_Qel& directCaller) {
  world.CreateGameObject("GeneralScript").AddComponent<GeneralScript>();
  world.CreateGameObject("AssignAdIds").AddComponent<AssignAdIds_Qel>([&](AssignAdIds_Qel& ids) {
    Configure(ids);
    ids.adCaller = &directCaller;
  });
  world.CreateGameObject("Connectivity").AddComponent<CheckInternetConnectivity_Qel>();
  world.CreateGameObject("AdMob").AddComponent<IntitializeAdmobAds_Qel>();
  world.CreateGameObject("AppLovinListener").AddComponent<IntiizeLovin_Qel>();
  world.CreateGameObject("Chartboost").AddComponent<ChartBoostListeners_Qel>();
  world.CreateGameObject("RewardedVideos").AddComponent<WatchRewardedVideoAd_Qel>();
}

void AddPlacements(World& world, GameObject& canvas) {
  Heading(canvas, "Interstitials", 250);
  struct Placement {
    const char* label;
    Adspref type;
    bool splash;
  };
  const Placement placements[] = {{"Menu", Adspref::Menu, false},
                                  {"Selection", Adspref::Selection, false},
                                  {"Game end", Adspref::GameEnd, false},
                                  {"Pause", Adspref::GamePause, false},
                                  {"Splash", Adspref::Menu, true}};
  int i = 0;
  AdsCaller_Qel* direct = nullptr;
  for (const Placement& p : placements) {
    GameObject& caller = PlacementCaller(world, (std::string(p.label) + " Placement").c_str(), p.type, p.splash);
    if (!direct) direct = caller.GetComponent<AdsCaller_Qel>();
    const Ref<GameObject> target(&caller);
    GridButton(canvas, p.label, i++, 3, 320).onClick.Add([target] {
      if (target) Fire(*target);
    });
  }
  AddAdvertisingObjects(world, *direct);
  GridButton(canvas, "CallInterstitialAd", i++, 3, 320).onClick.Add([] {
    if (AssignAdIds_Qel::instance) AssignAdIds_Qel::instance->CallInterstitialAd();
  });
}

GameObject& ConfirmationPopup(GameObject& canvas) {
  Image& dim = CreateImage(canvas, "Confirmation Popup", {0, 0, 0, 0.55f});
  dim.GetComponent<RectTransform>()->Fill();
  Image& box = CreatePanel(SafeArea(dim.gameObject(), "Room", BannerSafeArea::Part::Middle, 540), "Box");
  box.color.a = 1;
  box.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {860, 460});
  Text& question = CreateText(box.gameObject(), "Question", "Watch a short video for 100 coins?", 46);
  question.GetComponent<RectTransform>()->Fill(60, 200, 60, 60);
  RewardedVideoConfirmationPopup_Qel& popup = dim.gameObject().AddComponent<RewardedVideoConfirmationPopup_Qel>();
  Button& watch = CreateButton(box.gameObject(), "Watch Button", "Watch");
  watch.GetComponent<RectTransform>()->Place({0.5f, 0}, {-190, 50}, {340, 120});
  watch.onClick.Add([&popup] { popup.ShowRewardedAd(); });
  Button& later = CreateButton(box.gameObject(), "Later Button", "Not now");
  later.GetComponent<RectTransform>()->Place({0.5f, 0}, {190, 50}, {340, 120});
  const Ref<GameObject> self(&dim.gameObject());
  later.onClick.Add([self] {
    if (self) self->SetActive(false);
  });
  return dim.gameObject();
}

void AddRewardedOffers(GameObject& canvas, GameObject& popup) {
  Heading(canvas, "Rewarded videos", 600);
  for (int i = 0; i < 2; ++i) {
    Button& offer = GridButton(canvas, i == 0 ? "100 coins for a video" : "Coins, confirm first", i, 2, 670);
    RewardVideoAdCaller_Qel& caller = offer.gameObject().AddComponent<RewardVideoAdCaller_Qel>([&](RewardVideoAdCaller_Qel& c) {
      c.showPopup = i == 1;
      c.confirmationPopup = &popup;
      c.RewardInteger = 0;
    });
    offer.onClick.Add([&caller] { caller.CallRewardedVideo(); });
  }
}

void AddLockedItems(GameObject& canvas, GameObject& popup) {
  Heading(canvas, "Locked items", 820);
  struct Item {
    const char* label;
    const char* lockName;  // also the key of its stored progress
    RewardedVideoType type;
    int videos;
  };
  const Item items[] = {{"For now", "AdLab Temp Lock", RewardedVideoType::TempUnlock, 1},
                        {"For good", "AdLab Permanent Lock", RewardedVideoType::PremanentUnlock, 1},
                        {"After 3 videos", "AdLab Count Lock", RewardedVideoType::VideoCountUnlock, 3}};
  int i = 0;
  for (const Item& item : items) {
    Button& open = GridButton(canvas, item.label, i++, 3, 890);
    open.GetComponent<RectTransform>()->sizeDelta.y = 230;
    const std::string label = item.label;
    open.onClick.Add([label] { Debug::Log("The item \"" + label + "\" is open and works"); });
    // The lock covers the item; its own button asks for a video.
    Image& lock = CreateImage(open.gameObject(), item.lockName, {0.16f, 0.11f, 0.08f, 0.88f}, RoundedSprite());
    lock.GetComponent<RectTransform>()->Fill();
    // The item's name stands at its top, drawn over the lock (the last child is drawn last),
    // above the progress and the lock's button.
    Text& name = *open.gameObject().GetComponentInChildren<Text>();
    name.transform().SetParent(&open.transform());
    name.fontStyle = Font::Style::Bold;
    name.color = {1, 0.95f, 0.86f, 1};
    name.raycastTarget = false;  // presses on it reach the lock
    name.GetComponent<RectTransform>()->Fill(10, 152, 10, 12);
    Text& progress = CreateText(lock.gameObject(), "Progress", "", 32);
    progress.color = {1, 0.95f, 0.86f, 1};
    progress.GetComponent<RectTransform>()->Fill(10, 104, 10, 78);
    Button& watch = CreateButton(lock.gameObject(), "Watch Button", "Watch video");
    watch.GetComponent<RectTransform>()->Fill(14, 14, 14, 136);
    watch.gameObject().GetComponentInChildren<Text>()->fontSize = 32;
    DestroyableRewardedAdCaller_Qel& caller = lock.gameObject().AddComponent<DestroyableRewardedAdCaller_Qel>(
        [&](DestroyableRewardedAdCaller_Qel& c) {
          c.rewardedVideoType = item.type;
          c.unLockOnVideoCount = item.videos;
          c.textToShowCount = &progress;
          c.confirmationPopup = &popup;
        });
    watch.onClick.Add([&caller] { caller.CallRewardedVideo(); });
  }
}

void AddBannerButtons(GameObject& canvas) {
  Heading(canvas, "Banner", 1150);
  const char* labels[] = {"Show", "Hide", "Destroy", "Request"};
  void (AssignAdIds_Qel::*operations[])() = {&AssignAdIds_Qel::ShowBanner, &AssignAdIds_Qel::HideBanner,
                                             &AssignAdIds_Qel::DestoryBanner, &AssignAdIds_Qel::RequestBanner};
  for (int i = 0; i < 4; ++i) {
    const auto op = operations[i];
    GridButton(canvas, labels[i], i, 4, 1220).onClick.Add([op] {
      if (AssignAdIds_Qel::instance) (AssignAdIds_Qel::instance.get()->*op)();
    });
  }
}

void AddSwitches(GameObject& canvas) {
  Button& ads = GridButton(canvas, "showAds: on", 0, 2, 120);
  Text* adsLabel = ads.gameObject().GetComponentInChildren<Text>();
  ads.onClick.Add([adsLabel] {
    const bool on = !RemoteSettings::GetBool("showAds", false);
    RemoteSettings::Start((Assets::Directory() / "config" / (on ? "adlab_ads_on.json" : "adlab_ads_off.json")).string());
    adsLabel->SetText(on ? "showAds: on" : "showAds: off");
  });
  Button& net = GridButton(canvas, "Network: up", 1, 2, 120);
  Text* netLabel = net.gameObject().GetComponentInChildren<Text>();
  net.onClick.Add([netLabel] {
    const bool cut = netLabel->text() == "Network: up";
    Reachability::SetOverride(cut ? std::optional<bool>(false) : std::nullopt);
    netLabel->SetText(cut ? "Network: cut" : "Network: up");
  });
}

void AddStatus(World& world, GameObject& top, GameObject& bottom) {
  Text& coins = CreateText(top, "Coins", "Coins: 0", 48, TextAnchor::MiddleRight);
  coins.color = {1, 0.85f, 0.4f, 1};
  coins.GetComponent<RectTransform>()->Place({1, 1}, {-50, -40}, {440, 70});  // clear of the title
  Image& logPanel = CreatePanel(bottom, "Log Panel");
  RectTransform& rt = *logPanel.GetComponent<RectTransform>();
  Arrange(bottom, [&rt](const Vector2&) {
    if (IsLandscape()) {
      rt.anchorMin = {kControlsShare, 0};
      rt.anchorMax = {1, 1};
      rt.pivot = {0.5f, 0.5f};
      rt.anchoredPosition = {-15, 0};
      rt.sizeDelta = {-30, -80};
      return;
    }
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 0};
    rt.pivot = {0.5f, 0};
    rt.anchoredPosition = {0, 40};
    rt.sizeDelta = {-60, 440};
  });
  Text& log = CreateText(logPanel.gameObject(), "Log", "", 28, TextAnchor::UpperLeft);
  log.GetComponent<RectTransform>()->Fill(24);
  world.CreateGameObject("Status").AddComponent<AdLabStatus>([&](AdLabStatus& s) {
    s.coins = &coins;
    s.log = &log;
  });
}

}  // namespace

void BuildAdLab(World& world) {
  GameObject& cameraObject = world.CreateGameObject("Main Camera");
  cameraObject.AddComponent<Camera>().backgroundColor = {0.22f, 0.15f, 0.11f, 1};
  RemoteSettings::Start((Assets::Directory() / "config" / "adlab_ads_on.json").string());

  // Every control hangs from the top; the log stands on the bottom; both keep clear of the banner.
  GameObject& canvas = CreateCanvas(world, "Ad Lab Canvas");
  // In landscape the controls take the left part, the log a column on the right.
  GameObject& topArea = SafeArea(canvas, "Ad Lab Controls", BannerSafeArea::Part::Upper, kControls.y, 0);
  GameObject& bottom = SafeArea(canvas, "Ad Lab Log", BannerSafeArea::Part::Lower, 500, 0);
  RectTransform& controls = CreateElement(topArea, "Controls");
  Arrange(topArea, [&controls](const Vector2& size) {
    const float width = IsLandscape() ? size.x * kControlsShare : size.x;
    FitBox(controls, kControls, {0, 0, width, size.y}, {0.5f, 1});
  });
  GameObject& top = controls.gameObject();
  Text& title = CreateText(top, "Title", "Ad lab", 64, TextAnchor::MiddleLeft);
  title.fontStyle = Font::Style::Bold;
  title.color = {1, 0.95f, 0.86f, 1};
  title.GetComponent<RectTransform>()->Place({0, 1}, {50, -40}, {500, 80});
  AddStatus(world, top, bottom);
  AddSwitches(top);
  AddPlacements(world, top);
  // Over everything else: its own canvas, drawn later.
  GameObject& popup = ConfirmationPopup(CreateCanvas(world, "Popup Canvas", 10));
  AddRewardedOffers(top, popup);
  AddLockedItems(top, popup);
  AddBannerButtons(top);
}

}  // namespace Cobalune::Pottery::Scenes
