// The collection scene: the saved pots as a row of picture buttons, the one on show turning on
// a pedestal with its shape and surface, and the auction that sells it.
#include "ads/AdsCaller_Qel.h"
#include "collection/GameController.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "collection/ScrollItem.h"
#include "game/CollectionExport.h"
#include "game/CrossPromotion.h"
#include "game/DesignCatalogue.h"
#include "game/SceneKit.h"
#include "game/Scenes.h"
#include "game/TurntableSet.h"
#include "platform/render/Assets.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "pottery/PotteryGenerator.h"
#include "pottery/SavesManager.h"
#include "workshop/PotteryTextureController.h"
#include "workshop/RotateAround.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;
using namespace plat::ui;

namespace {

// Enough for every pot a player reaches in practice; the row pages through them four at a time.
constexpr int kSlots = 24;
constexpr int kSlotsShown = 4;
constexpr float kSlotSide = 210, kSlotGap = 22;
constexpr Color kNoticeCard{0.16f, 0.11f, 0.08f, 0.82f};

struct Stage {
  GameObject* pot;
  GameObject* backdrop;
  GameObject* auctionBackdrop;
};

Stage BuildStage(World& world) {
  GameObject& cameraObject = world.CreateGameObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 2.1f, -5.6f});
  cameraObject.transform().LookAt({0, 0.9f, 0});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.backgroundColor = {0.2f, 0.14f, 0.1f, 1};
  AddShowingLight(world);

  GameObject& backdrop = Backdrop(world, "Showing Backdrop", "showing_backdrop");
  GameObject& auction = Backdrop(world, "Auction Backdrop", "menu_background");
  auction.SetActive(false);

  AddPedestal(world, {0, 0, 0});

  auto clay = std::make_shared<Material>("Pottery");
  clay->SetColor("_Diffusecolor", *ParseHtmlColor("#CBCBCB"));
  GameObject& pot = world.CreateGameObject("Pottery");
  pot.AddComponent<MeshFilter>();
  pot.AddComponent<MeshRenderer>().sharedMaterial = clay;
  pot.AddComponent<PotteryGenerator>();
  pot.AddComponent<Demo::RotateAround>()._speed = 30;
  return {&pot, &backdrop, &auction};
}

// The row of slots: the content moves a page at a time between the arrow buttons.
std::vector<Ref<ScrollItem>> BuildList(GameObject& panel) {
  RectTransform& window = CreateElement(panel, "Slots");
  window.Fill(110, 30, 110, 30);
  RectTransform& content = CreateElement(window.gameObject(), "Slot Row");
  content.anchorMin = content.anchorMax = content.pivot = {0, 0.5f};
  content.sizeDelta = {kSlots * (kSlotSide + kSlotGap), kSlotSide};
  std::vector<Ref<ScrollItem>> slots;
  for (int i = 0; i < kSlots; ++i) {
    Button& b = CreateButton(content.gameObject(), "Slot " + std::to_string(i), "");
    RectTransform& rt = *b.GetComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0.5f};
    rt.anchoredPosition = {float(i) * (kSlotSide + kSlotGap), 0};
    rt.sizeDelta = {kSlotSide, kSlotSide};
    b.GetComponent<Image>()->color = {1, 0.98f, 0.94f, 1};
    Image& picture = CreateImage(b.gameObject(), "Picture", Color::White());
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    picture.GetComponent<RectTransform>()->Fill(10);
    ScrollItem& item = b.gameObject().AddComponent<ScrollItem>([&](ScrollItem& s) { s.image = &picture; });
    b.gameObject().SetActive(false);
    slots.push_back(&item);
  }
  const Ref<RectTransform> row(&content);
  const auto page = [row](int direction) {
    if (!row) return;
    const float step = kSlotsShown * (kSlotSide + kSlotGap);
    const float most = -(kSlots - kSlotsShown) * (kSlotSide + kSlotGap);
    row->anchoredPosition.x = std::clamp(row->anchoredPosition.x - float(direction) * step, most, 0.0f);
  };
  Button& left = CreateButton(panel, "Previous Button", "<");
  left.GetComponent<RectTransform>()->Place({0, 0.5f}, {16, 0}, {84, 160});
  left.onClick.Add([page] { page(-1); });
  Button& right = CreateButton(panel, "Next Button", ">");
  right.GetComponent<RectTransform>()->Place({1, 0.5f}, {-16, 0}, {84, 160});
  right.onClick.Add([page] { page(1); });
  return slots;
}

// Cream on a dark card, so it reads on the light glow of the backdrop; hidden until the
// collection turns out empty.
GameObject& EmptyNotice(GameObject& parent) {
  Image& card = CreateImage(parent, "No Items", kNoticeCard, RoundedSprite());
  card.raycastTarget = false;
  card.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 150}, {900, 260});
  Text& text = CreateText(card.gameObject(), "No Items Text", "No pots yet.\nMake one in the workshop!", 56);
  text.color = kCream;
  text.GetComponent<RectTransform>()->Fill(30);
  card.gameObject().SetActive(false);
  return card.gameObject();
}

struct Auction {
  GameObject* panel;
  Text* amount;
  std::vector<Ref<GameObject>> bids;
  GameObject *bidding, *sold, *back;
};

Auction BuildAuction(World& world, GameObject& canvas) {
  RectTransform& panel = CreateElement(canvas, "Biding Panel");
  panel.Fill();
  Image& card = CreatePanel(panel.gameObject(), "Card");
  card.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 120}, {900, 900});
  Text& bidding = Title(card.gameObject(), "Bidding...", 70, 80);
  bidding.color = {0.4f, 0.26f, 0.16f, 1};
  Text& amount = CreateText(card.gameObject(), "Amount", "0", 200);
  amount.fontStyle = Font::Style::Bold;
  amount.color = {0.72f, 0.5f, 0.1f, 1};
  amount.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 40}, {800, 260});
  std::vector<Ref<GameObject>> bids;
  const char* labels[] = {"1st bid", "2nd bid", "3rd bid"};
  for (int i = 0; i < 3; ++i) {
    Image& marker = CreateImage(card.gameObject(), std::string("Bid ") + std::to_string(i + 1), {0.8f, 0.45f, 0.25f, 1}, RoundedSprite());
    marker.GetComponent<RectTransform>()->Place({0.5f, 0}, {float(i - 1) * 270, 200}, {240, 100});
    Text& label = CreateText(marker.gameObject(), "Label", labels[i], 40);
    label.color = Color::White();
    label.GetComponent<RectTransform>()->Fill();
    marker.gameObject().SetActive(false);
    bids.push_back(&marker.gameObject());
  }
  Image& soldStamp = CreateImage(card.gameObject(), "Sold", Color::White(), Sprite{Assets::Texture("sold_stamp"), {}, {0.5f, 0.5f}, Vector4{0}});
  soldStamp.preserveAspect = true;
  soldStamp.raycastTarget = false;
  soldStamp.GetComponent<RectTransform>()->Place({1, 1}, {-20, -20}, {320, 320});
  soldStamp.gameObject().SetActive(false);
  Button& back = IconButton(panel.gameObject(), "Back Button", "Back", "icon_back", {0.5f, 0}, {0, 120}, {520, 160});
  back.gameObject().SetActive(false);
  (void)world;
  panel.gameObject().SetActive(false);
  return {&panel.gameObject(), &amount, bids, &bidding.gameObject(), &soldStamp.gameObject(), &back.gameObject()};
}

GameObject& CoinBurst(World& world) {
  GameObject& o = world.CreateGameObject("Coins Effect");
  o.transform().SetPosition({0, 1.4f, -1});
  ParticleSystem& coins = o.AddComponent<ParticleSystem>([](ParticleSystem& p) {
    p.material = ParticleSystem::MakeMaterial(Assets::Texture("coin"), BlendMode::Transparent);
  });
  coins.burst = 40;
  coins.emissionRate = 8;
  coins.maxParticles = 80;
  coins.lifetimeMin = 1.2f, coins.lifetimeMax = 2;
  coins.startSpeedMin = 2, coins.startSpeedMax = 3.5f;
  coins.coneAngle = 40;
  coins.gravity = -6;
  coins.startSizeMin = 0.18f, coins.startSizeMax = 0.28f;
  o.SetActive(false);
  return o;
}

}  // namespace

void BuildCollection(World& world) {
  PreloadDesigns();  // the styles a pot may wear decode while the rest is built
  AddAdvertising(world);
  AddMusic(world);
  const Stage stage = BuildStage(world);
  world.CreateGameObject("Saves Manager").AddComponent<Demo::SavesManager>([&](Demo::SavesManager& s) {
    s._generator = stage.pot->GetComponent<PotteryGenerator>();
  });
  world.CreateGameObject("Screen Capture").AddComponent<ScreenCaptureAndLoad>();
  world.CreateGameObject("Design Catalogue").AddComponent<PotteryTextureController>([](PotteryTextureController& c) {
    c.potteryData = Designs().ToContainers();
  });

  GameObject& canvas = CreateCanvas(world, "Collection Canvas");
  // Under the buttons and the balance, dark on the light glow.
  Title(canvas, "Collection", 170, 76).color = {0.36f, 0.19f, 0.11f, 1};
  Text& coins = CoinBadge(canvas, "Coins");
  RectTransform& main = CreateElement(canvas, "Main Panel");
  main.Fill();
  Button& home = RoundButton(main.gameObject(), "Home Button", "icon_home", {0, 1}, {30, -30}, 130);
  Button& create = RoundButton(main.gameObject(), "Create Button", "icon_make", {0, 1}, {180, -30}, 130);
  Image& listPanel = CreatePanel(main.gameObject(), "List Panel");
  RectTransform& listRt = *listPanel.GetComponent<RectTransform>();
  listRt.anchorMin = {0, 0};
  listRt.anchorMax = {1, 0};
  listRt.pivot = {0.5f, 0};
  listRt.anchoredPosition = {0, 250};
  listRt.sizeDelta = {-40, 280};
  const std::vector<Ref<ScrollItem>> slots = BuildList(listPanel.gameObject());
  Button& sell = IconButton(main.gameObject(), "Sell Button", "Sell", "icon_sell", {0.5f, 0}, {-kBottomButtonStep, 60},
                            {kBottomButtonWidth, kBottomButtonHeight});
  Button& share = IconButton(main.gameObject(), "Share Button", "Share", "icon_share", {0.5f, 0}, {0, 60}, {kBottomButtonWidth, kBottomButtonHeight});
  GameObject& empty = EmptyNotice(main.gameObject());
  Text& watermark = CreateText(canvas, "Share Caption", "Made with Pottery", 56);
  watermark.color = kCream;
  watermark.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 120}, {900, 90});
  watermark.gameObject().SetActive(false);
  AddCrossPromotion(world, canvas, CrossPromoPlace::Collection);
  const Auction auction = BuildAuction(world, canvas);
  AddExport(world, canvas, main.gameObject(), *stage.pot);

  GameController& controller = world.CreateGameObject("Game Controller").AddComponent<GameController>([&](GameController& c) {
    c.isLoadingPots = true;
    c.scrollItems = slots;
    c.pottery = stage.pot;
    c.noItemTxt = &empty;
    c.sellButton = &sell.gameObject();
    c.textTotalCoins = &coins;
    c.amountTxt = auction.amount;
    c.bidImages = auction.bids;
    c.BidingTxtObj = auction.bidding;
    c.SoldTxtObj = auction.sold;
    c.BidingPanel = auction.panel;
    c.backButton = auction.back;
    c.potteryObj = stage.pot;
    c.mainPanel = &main.gameObject();
    c.mainSprite = stage.backdrop;
    c.sellSprite = stage.auctionBackdrop;
    c.coinsEffect = &CoinBurst(world);
    c.panelTextures = &main.gameObject();
    c.ObjectToShow = &watermark.gameObject();
  });
  home.onClick.Add(&controller, &GameController::btnHome);
  create.onClick.Add(&controller, &GameController::btnCreate);
  sell.onClick.Add(&controller, &GameController::biding);
  share.onClick.Add(&controller, &GameController::share);
  auction.back->GetComponent<Button>()->onClick.Add(&controller, &GameController::btnBack);
  world.CreateGameObject("Selection Placement").AddComponent<AdsCaller_Qel>().AdsType = Adspref::Selection;
}

}  // namespace Cobalune::Pottery::Scenes
