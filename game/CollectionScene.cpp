// The collection scene: the saved pots as a row of picture buttons, the one on show turning on
// a pedestal with its shape and surface, and the auction that sells it.
#include "ads/AdsCaller_Qel.h"
#include "collection/CollectionStrip.h"
#include "collection/GameController.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "collection/ScrollItem.h"
#include "game/CollectionExport.h"
#include "game/CrossPromotion.h"
#include "game/DesignCatalogue.h"
#include "game/PotFraming.h"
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

// Enough for every pot a player reaches in practice; the row pages through them.
constexpr int kSlots = 24;
constexpr float kSlotSide = 210, kSlotGap = 22;
constexpr Color kNoticeCard{0.16f, 0.11f, 0.08f, 0.82f};

struct Stage {
  GameObject* camera;
  GameObject* pot;
  GameObject* backdrop;
  GameObject* auctionBackdrop;
  GameObject* pedestal;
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

  GameObject& pedestal = AddPedestal(world, {0, 0, 0});

  auto clay = std::make_shared<Material>("Pottery");
  clay->SetColor("_Diffusecolor", *ParseHtmlColor("#CBCBCB"));
  GameObject& pot = world.CreateGameObject("Pottery");
  pot.AddComponent<MeshFilter>();
  pot.AddComponent<MeshRenderer>().sharedMaterial = clay;
  pot.AddComponent<PotteryGenerator>();
  pot.AddComponent<Demo::RotateAround>()._speed = 30;
  AddInnerWall(pot);
  return {&cameraObject, &pot, &backdrop, &auction, &pedestal};
}

// Where a pot will stand on the empty pedestal (a unit cylinder, scaled): the pedestal from its
// foot, and room above it for a pot about as tall as the pedestal is wide.
PotFraming::Extent WhereAPotWillStand(const GameObject& pedestal) {
  const Vector3 scale = pedestal.transform().localScale();
  const float radius = 0.5f * scale.x, foot = pedestal.transform().position().y - 0.5f * scale.y;
  return {radius, foot, foot + 2.5f * radius};
}

// The row of slots between the arrow buttons: as many whole slots as fit, a page at a time
// (CollectionStrip). The slot of the pot on show wears a gold frame round its picture.
CollectionStrip& BuildList(GameObject& panel) {
  RectTransform& window = CreateElement(panel, "Slots");
  window.Fill(110, 30, 110, 30);
  std::vector<Ref<ScrollItem>> slots;
  for (int i = 0; i < kSlots; ++i) {
    Button& b = CreateButton(window.gameObject(), "Slot " + std::to_string(i), "");
    b.GetComponent<Image>()->color = {1, 0.98f, 0.94f, 1};
    Image& frame = CreateImage(b.gameObject(), "Selected Frame", kGold, RoundedSprite());
    frame.raycastTarget = false;
    frame.GetComponent<RectTransform>()->Fill();
    frame.gameObject().SetActive(false);
    // The slot's own face inside the frame, where the picture goes while it is being read.
    Image& mat = CreateImage(b.gameObject(), "Picture Mat", b.GetComponent<Image>()->color);
    mat.raycastTarget = false;
    mat.GetComponent<RectTransform>()->Fill(14);
    Image& picture = CreateImage(b.gameObject(), "Picture", Color::White());
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    picture.GetComponent<RectTransform>()->Fill(14);
    ScrollItem& item = b.gameObject().AddComponent<ScrollItem>([&](ScrollItem& s) {
      s.image = &picture;
      s.highlight = &frame.gameObject();
    });
    b.gameObject().SetActive(false);
    slots.push_back(&item);
  }
  Button& left = CreateButton(panel, "Previous Button", "<");
  left.GetComponent<RectTransform>()->Place({0, 0.5f}, {16, 0}, {84, 160});
  Button& right = CreateButton(panel, "Next Button", ">");
  right.GetComponent<RectTransform>()->Place({1, 0.5f}, {-16, 0}, {84, 160});
  CollectionStrip& strip = panel.AddComponent<CollectionStrip>([&](CollectionStrip& s) {
    s.slots = slots;
    s.window = &window;
    s.previous = &left;
    s.next = &right;
    s.slotSide = kSlotSide;
    s.slotGap = kSlotGap;
  });
  left.onClick.Add([&strip] { strip.Page(-1); });
  right.onClick.Add([&strip] { strip.Page(1); });
  return strip;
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
  RectTransform* card;
  Text* amount;
  std::vector<Ref<GameObject>> bids;
  std::vector<Ref<Text>> bidAmounts;
  GameObject *bidding, *sold, *back;
};

// A bid's marker: its place in the auction over the amount bid, hidden until the bid comes.
GameObject& BidChip(GameObject& card, int index, std::vector<Ref<Text>>& amounts) {
  static const char* const kCaptions[] = {"1st bid", "2nd bid", "3rd bid"};
  Image& chip = CreateImage(card, "Bid " + std::to_string(index + 1), {0.8f, 0.45f, 0.25f, 1}, RoundedSprite());
  chip.GetComponent<RectTransform>()->Place({0.5f, 0}, {float(index - 1) * 290, 20}, {260, 130});
  Text& caption = CreateText(chip.gameObject(), "Label", kCaptions[index], 34);
  caption.color = kCream;
  caption.GetComponent<RectTransform>()->Fill(10, 80, 10, 6);
  Text& amount = CreateText(chip.gameObject(), "Bid Amount", "", 60);
  amount.fontStyle = Font::Style::Bold;
  amount.color = Color::White();
  amount.GetComponent<RectTransform>()->Fill(10, 6, 10, 50);
  chip.gameObject().SetActive(false);
  amounts.push_back(&amount);
  return chip.gameObject();
}

// The card stands low, under the pedestal's top, so the pot being sold stays in view above it.
Auction BuildAuction(GameObject& canvas) {
  RectTransform& panel = CreateElement(canvas, "Biding Panel");
  panel.Fill();
  Image& card = CreatePanel(panel.gameObject(), "Card");
  card.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 284}, {960, 400});
  Text& bidding = Title(card.gameObject(), "Bidding...", 14, 62);
  bidding.color = {0.4f, 0.26f, 0.16f, 1};
  bidding.GetComponent<RectTransform>()->sizeDelta.x = 560;
  Text& amount = CreateText(card.gameObject(), "Amount", "0", 120);
  amount.fontStyle = Font::Style::Bold;
  amount.color = {0.72f, 0.5f, 0.1f, 1};
  amount.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -104}, {440, 140});
  Auction auction{&panel.gameObject(), card.GetComponent<RectTransform>(), &amount, {}, {}, &bidding.gameObject(), nullptr, nullptr};
  for (int i = 0; i < 3; ++i) auction.bids.push_back(&BidChip(card.gameObject(), i, auction.bidAmounts));
  Image& soldStamp = CreateImage(card.gameObject(), "Sold", Color::White(),
                                 Sprite{Assets::Texture("sold_stamp"), {}, {0.5f, 0.5f}, Vector4{0}});
  soldStamp.preserveAspect = true;
  soldStamp.raycastTarget = false;
  soldStamp.GetComponent<RectTransform>()->Place({1, 1}, {-14, -14}, {220, 220});
  soldStamp.gameObject().SetActive(false);
  auction.sold = &soldStamp.gameObject();
  Button& back = IconButton(panel.gameObject(), "Back Button", "Back", "icon_back", {0.5f, 0}, {0, 110}, {520, 160});
  back.gameObject().SetActive(false);
  auction.back = &back.gameObject();
  panel.gameObject().SetActive(false);
  return auction;
}

// What moves between portrait and landscape: in portrait the controls stand under the pot and
// the title over it; in landscape they take a column on the right, the pot the room left of it.
struct CollectionLayout {
  RectTransform *title, *list, *sell, *share, *exportButton, *empty, *card, *back;
  RectTransform* side;  // covers the column in landscape, for the pot's framing
};

constexpr Vector2 kCardSize{960, 400}, kListSize{1140, 280};

void ArrangeCollection(const CollectionLayout& l, const Vector2& size) {
  const bool landscape = IsLandscape();
  const float width = std::min(kListSize.x, size.x - 40);
  const float left = landscape ? size.x - width - 30 : (size.x - width) / 2, middle = left + width / 2;
  const auto at = [&](RectTransform& rt, float y, const Vector2& box) {
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {middle - box.x / 2 +
                               (&rt == l.sell           ? -kBottomButtonStep
                                : &rt == l.exportButton ? kBottomButtonStep
                                                        : 0.0f),
                           y};
    rt.sizeDelta = box;
  };
  at(*l.list, 250, {width, kListSize.y});
  at(*l.sell, 60, l.sell->sizeDelta);
  at(*l.share, 60, l.share->sizeDelta);
  at(*l.exportButton, 60, l.exportButton->sizeDelta);
  at(*l.back, 120, l.back->sizeDelta);
  l.title->anchorMin = l.title->anchorMax = l.title->pivot = {0, 1};
  l.title->anchoredPosition = {middle - l.title->sizeDelta.x / 2, -170};
  // The notice in the middle of what is left above the list; the card above the back button, low
  // in portrait so the pot being sold stays in view over it, under the title in landscape.
  const float above = 250 + kListSize.y, top = size.y - 300;
  at(*l.empty, landscape ? (above + top - l.empty->sizeDelta.y) / 2 : above + 120, l.empty->sizeDelta);
  const float underTitle = l.title->anchoredPosition.y + size.y - l.title->sizeDelta.y - 20;
  const Rect cardRoom = landscape ? Rect{left, 300, width, underTitle - 300} : Rect{0, 284, size.x, kCardSize.y};
  FitBox(*l.card, kCardSize, cardRoom, {0.5f, 0.5f});
  l.side->gameObject().SetActive(landscape);
  l.side->anchorMin = l.side->anchorMax = l.side->pivot = {0, 0};
  l.side->anchoredPosition = {left, 0};
  l.side->sizeDelta = {width, size.y};
}

GameObject& CoinBurst(World& world) {
  GameObject& o = world.CreateGameObject("Coins Effect");
  o.transform().SetPosition({0, 1.4f, -1});
  ParticleSystem& coins = o.AddComponent<ParticleSystem>(
      [](ParticleSystem& p) { p.material = ParticleSystem::MakeMaterial(Assets::Texture("coin"), BlendMode::Transparent); });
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
    c.SetPotteryData(Designs().ToContainers());
  });

  GameObject& canvas = CreateCanvas(world, "Collection Canvas");
  // Under the buttons and the balance, dark on the light glow.
  Text& title = Title(canvas, "Collection", 170, 76);
  title.color = {0.36f, 0.19f, 0.11f, 1};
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
  CollectionStrip& strip = BuildList(listPanel.gameObject());
  Button& sell = IconButton(main.gameObject(), "Sell Button", "Sell", "icon_sell", {0.5f, 0}, {-kBottomButtonStep, 60},
                            {kBottomButtonWidth, kBottomButtonHeight});
  Button& share = IconButton(main.gameObject(), "Share Button", "Share", "icon_share", {0.5f, 0}, {0, 60},
                             {kBottomButtonWidth, kBottomButtonHeight});
  GameObject& empty = EmptyNotice(main.gameObject());
  Text& watermark = CreateText(canvas, "Share Caption", "Made with Pottery", 56);
  watermark.color = kCream;
  watermark.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 120}, {900, 90});
  watermark.gameObject().SetActive(false);
  AddCrossPromotion(world, canvas, CrossPromoPlace::Collection);
  const Auction auction = BuildAuction(canvas);
  Button& exportButton = AddExport(world, canvas, main.gameObject(), *stage.pot);
  RectTransform& side = CreateElement(canvas, "Controls Column");
  const CollectionLayout layout{title.GetComponent<RectTransform>(),
                                &listRt,
                                sell.GetComponent<RectTransform>(),
                                share.GetComponent<RectTransform>(),
                                exportButton.GetComponent<RectTransform>(),
                                empty.GetComponent<RectTransform>(),
                                auction.card,
                                auction.back->GetComponent<RectTransform>(),
                                &side};
  Arrange(canvas, [layout](const Vector2& size) { ArrangeCollection(layout, size); });
  // The pot on show fills the room the controls leave.
  stage.camera->AddComponent<PotFraming>([&](PotFraming& f) {
    f.pot = stage.pot->GetComponent<MeshFilter>();
    f.canvas = canvas.GetComponent<Canvas>();
    f.around = {&title.gameObject(),
                &listPanel.gameObject(),
                &sell.gameObject(),
                &share.gameObject(),
                &exportButton.gameObject(),
                &home.gameObject(),
                &create.gameObject(),
                coins.transform().parent()->gameObject(),
                &empty,
                &auction.card->gameObject(),
                auction.back,
                &side.gameObject()};
    f.whenEmpty = WhereAPotWillStand(*stage.pedestal);  // with no pot yet
  });

  GameController& controller = world.CreateGameObject("Game Controller").AddComponent<GameController>([&](GameController& c) {
    c.isLoadingPots = true;
    c.scrollItems = strip.slots;
    c.strip = &strip;
    c.pottery = stage.pot;
    c.noItemTxt = &empty;
    c.sellButton = &sell.gameObject();
    c.textTotalCoins = &coins;
    c.amountTxt = auction.amount;
    c.bidImages = auction.bids;
    c.bidTexts = auction.bidAmounts;
    c.BidingTxtObj = auction.bidding;
    c.SoldTxtObj = auction.sold;
    c.BidingPanel = auction.panel;
    c.backButton = auction.back;
    // The pot stays on the pedestal while it is bid for (no object to hide as potteryObj);
    // the controller takes it away once it is sold.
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
