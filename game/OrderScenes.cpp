// The Orders mode: the order board scene, the order's guide and delivery in the making scene,
// and the scenario's `order N` step with the order's part of the dump.
#include <algorithm>
#include <cmath>

#include "game/DesignCatalogue.h"
#include "game/SceneKit.h"
#include "game/Scenes.h"
#include "platform/app/Scenario.h"
#include "platform/render/Assets.h"
#include "platform/render/Font.h"
#include "platform/storage/Preferences.h"
#include "workshop/OrderBoard.h"
#include "workshop/OrderDelivery.h"
#include "workshop/OrderGuide.h"
#include "workshop/OrderProgress.h"
#include "workshop/OrderSession.h"
#include "workshop/OrderSilhouette.h"
#include "workshop/PotteryTextureController.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;
using namespace plat::ui;

namespace {

// How an order's card looks, open or not yet: dark brown under light text, the target's
// silhouette in clay. The order's meter in the making scene wears the open card's look.
struct CardLook {
  Color card;
  Color silhouette;
  Color heading;  // the order's number and its reward
  Color text;     // the request, or what opens the order
};
constexpr CardLook kOpenCard{{0.29f, 0.19f, 0.13f, 0.92f}, {0.93f, 0.80f, 0.62f, 1}, kGold, kCream};
constexpr Color kDim{0.6f, 0.55f, 0.5f, 1};
constexpr CardLook kLockedCard{{0.17f, 0.12f, 0.09f, 0.88f}, {0.42f, 0.35f, 0.29f, 1}, kDim, kDim};
// Three of these steps make 144 units, the width that Card keeps free at the right of the number.
// A star drawn 42 wide leaves 6 units of its step as the gap.
constexpr float kStarStep = 48;   // a card's stars, side by side
constexpr float kBoardTop = 330;  // the title and the round buttons above the cards

// Earned and missing stars share one sprite and differ only in tint. The anchor is the parent's
// top left corner, so a position further down has a more negative y.
Image& Star(GameObject& parent, const std::string& name, const Vector2& topLeft, float side, bool earned) {
  Image& star = CreateImage(parent, name, earned ? OrderDelivery::kStarEarned : OrderDelivery::kStarMissing, IconSprite("icon_rate"));
  star.raycastTarget = false;
  star.preserveAspect = true;
  star.GetComponent<RectTransform>()->Place({0, 1}, topLeft, {side, side});
  return star;
}

Text& CardText(GameObject& parent, const std::string& name, const std::string& text, float size, TextAnchor alignment,
               const Color& color) {
  Text& t = CreateText(parent, name, text, size, alignment);
  t.color = color;
  t.raycastTarget = false;
  return t;
}

// One order's card: the target's silhouette beside a column of the number and the stars earned,
// the request and the reward. An order not open yet is dimmed, with a lock in the stars' place
// and what opens it in the request's.
RectTransform& Card(GameObject& cards, const Order& order, size_t index, bool open, OrderBoard& board) {
  // Everything on the card is laid out from the constants below. Fill takes its insets as left,
  // bottom, right, top, so a band at a given height needs the card's size in one of them. Changing
  // a row constant moves the texts and the stars or lock together.
  const CardLook& look = open ? kOpenCard : kLockedCard;
  Button& card = CreateButton(cards, "Order Card " + std::to_string(index + 1), "");
  card.GetComponent<Image>()->color = look.card;
  // The button hands the board the zero-based catalogue index, while the texts on the card show
  // index + 1.
  card.onClick.Add([&board, index] { board.Open(index); });
  card.SetInteractable(open);
  card.colors.disabled = Color::White();  // a locked card wears its own dim colours, not a see-through tint
  const Vector2 size = OrderBoard::kCardSize;
  constexpr float kText = 184, kPad = 20, kTop = 16, kRow = 46, kStar = 42, kFoot = 18, kRewardRow = 56;
  Image& picture = CreateImage(
      card.gameObject(), "Target", Color::White(),
      Sprite{OrderSilhouette::Draw(128, 192, {order.rings, order.height}, look.silhouette), {}, {0.5f, 0.5f}, Vector4{0}});
  picture.raycastTarget = false;
  picture.preserveAspect = true;
  // The right inset is counted from the card's far edge: size.x - 180 ends the picture at x = 180,
  // 4 units before the text column at 184.
  picture.GetComponent<RectTransform>()->Fill(kPad, kPad, size.x - kText + 4, kPad);
  Text& number = CardText(card.gameObject(), "Number", "Order " + std::to_string(index + 1), 30, TextAnchor::MiddleLeft, look.heading);
  number.GetComponent<RectTransform>()->Fill(kText, size.y - kTop - kRow, kPad + 3 * kStarStep, kTop);
  // The one-based number of the order before this one equals this card's zero-based index: the
  // card at index 3 is headed "Order 4" and asks for a star in order 3. The wording therefore
  // suits a locked card at index 1 or later.
  const std::string asked = open ? order.request : "Earn a star in order " + std::to_string(index) + " first";
  Text& request = CardText(card.gameObject(), open ? "Request" : "Why", asked, 34, TextAnchor::UpperLeft, look.text);
  // The request gets what the other rows leave: it starts 68 units down (16 + 46 + 6) and stops 74
  // above the card's bottom (18 + 56), where the reward's row begins.
  request.GetComponent<RectTransform>()->Fill(kText, kFoot + kRewardRow, kPad, kTop + kRow + 6);
  Text& reward = CardText(card.gameObject(), "Reward", std::to_string(order.reward) + " coins", 34, TextAnchor::MiddleLeft,
                          look.heading);
  reward.fontStyle = Font::Style::Bold;
  reward.GetComponent<RectTransform>()->Fill(kText, kFoot, kPad, size.y - kFoot - kRewardRow);
  // The middle of the top row, 16 + 23 = 39 units down. The lock (46 high) and the stars (42 high)
  // are both centred on it, so their tops lie at 16 and 18.
  const float rowMiddle = kTop + kRow / 2;
  if (!open) {
    // Without the badge texture the card simply has no lock; its dim colours and the text naming
    // the earlier order still show that it is closed.
    if (auto badge = Assets::Texture("lock_badge")) {
      Image& lock = CreateImage(card.gameObject(), "Lock", Color::White(), Sprite{badge, {}, {0.5f, 0.5f}, Vector4{0}});
      lock.raycastTarget = false;
      lock.preserveAspect = true;
      lock.GetComponent<RectTransform>()->Place({1, 1}, {-kPad, -(rowMiddle - kRow / 2)}, {kRow, kRow});
    }
    return *card.GetComponent<RectTransform>();
  }
  const int stars = OrderProgress::Of(order).stars;
  for (int k = 0; k < 3; ++k) {
    // Stars are placed back from the right edge, each centred in its 48 unit step by a 3 unit
    // margin. For k = 0, 1, 2 the left edges are size.x - 161, - 113 and - 65, so the last star
    // ends 23 units before the card's edge.
    const float left = size.x - kPad - float(3 - k) * kStarStep + (kStarStep - kStar) / 2;
    Star(card.gameObject(), "Star " + std::to_string(k + 1), {left, -(rowMiddle - kStar / 2)}, kStar, k < stars);
  }
  return *card.GetComponent<RectTransform>();
}

// Builds the row of page controls and hands each part to the board. The page text is left blank
// here, as are the buttons' states: the page shown is the board's business, not this function's.
void Pager(GameObject& cards, OrderBoard& board) {
  RectTransform& pager = CreateElement(cards, "Pager");
  Button& previous = CreateButton(pager.gameObject(), "Previous Page", "<");
  previous.GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {160, 100});
  previous.onClick.Add(&board, &OrderBoard::PreviousPage);
  Button& next = CreateButton(pager.gameObject(), "Next Page", ">");
  next.GetComponent<RectTransform>()->Place({1, 0.5f}, {0, 0}, {160, 100});
  next.onClick.Add(&board, &OrderBoard::NextPage);
  Text& page = CreateText(pager.gameObject(), "Page", "", 40);
  page.color = kCream;
  // Insets of 180 keep the text 20 units away from the 160 wide buttons at both ends.
  page.GetComponent<RectTransform>()->Fill(180, 0, 180, 0);
  board.pager = &pager.gameObject();
  board.previousButton = &previous;
  board.nextButton = &next;
  board.pageText = &page;
}

// Whether the pot shows a design of the catalogue, and of which family: the design on the
// pot's material is what counts, whatever was clicked.
int32_t FamilyOnPot(const MeshRenderer& renderer) {
  const Material* material = renderer.sharedMaterial.get();
  const std::shared_ptr<Texture2D> main = material ? material->GetTexture("_MainTex") : nullptr;
  if (!main) return -1;
  // The result is an index into this list, so it is only meaningful against the same catalogue
  // order. Designs are matched by texture name, and the first family holding the name wins if two
  // share it.
  const std::vector<DesignFamily>& families = Designs().families;
  for (size_t f = 0; f < families.size(); ++f) {
    for (const DesignEntry& d : families[f].designs) {
      if (d.texture == main->name()) return int32_t(f);
    }
  }
  return -1;
}

// The order's ticket at the top: "Match N%" over the meter's bar, the request under them in as
// many lines as it needs (three at most), narrow enough to stand between the round buttons and
// the balance.
constexpr float kMeterTop = 30, kMeterWidth = 400, kMeterHead = 98, kRequestLine = 38;

// Counts the lines the text wraps to at this width, kept within 1 to 3: an empty request still
// gets one line, and a longer one gets the room of three. With no font to measure by, the tallest
// case is assumed.
int LinesOf(Text& text, float width) {
  Font* font = Font::Default();
  return font ? std::clamp(int(text.Lines(*font, text.fontSize, width).size()), 1, 3) : 3;
}

// Reads the request from the guide, so the guide's order must be set before this is called. It
// gives the guide the label and the fill, and returns the panel so that the caller can place the
// deliver button under it.
RectTransform& Meter(GameObject& upper, OrderGuide& guide) {
  Image& meter = CreatePanel(upper, "Order Meter");
  meter.raycastTarget = false;
  meter.color = kOpenCard.card;
  Text& request = CardText(meter.gameObject(), "Order Request", guide.order.request, 30, TextAnchor::UpperCenter, kOpenCard.text);
  // The width measured is the panel's 400 less the request's two side insets of 20; change them
  // together or the count will not match the wrapping. One line gives 98 + 38 + 12 = 148 units,
  // three give 224.
  const float height = kMeterHead + float(LinesOf(request, kMeterWidth - 40)) * kRequestLine + 12;
  meter.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -kMeterTop}, {kMeterWidth, height});
  request.GetComponent<RectTransform>()->Fill(20, 8, 20, kMeterHead);
  Text& label = CreateText(meter.gameObject(), "Match", "Match 0%", 44);
  label.fontStyle = Font::Style::Bold;
  label.color = kOpenCard.text;
  label.raycastTarget = false;
  label.GetComponent<RectTransform>()->Fill(20, height - 60, 20, 8);
  Image& bar = CreateImage(meter.gameObject(), "Meter Bar", {0.15f, 0.1f, 0.07f, 1}, RoundedSprite());
  bar.raycastTarget = false;
  // The bar lies between 64 and 86 units from the panel's top, whatever the panel's height: under
  // the label, which ends at 60, and above the request, which starts at 98.
  bar.GetComponent<RectTransform>()->Fill(24, height - 86, 24, 64);
  Image& fill = CreateImage(bar.gameObject(), "Meter Fill", kGold, RoundedSprite());
  fill.raycastTarget = false;
  RectTransform& fillRt = *fill.GetComponent<RectTransform>();
  // Both anchors sit on the bar's left edge and span its height, and the pivot is on the left too.
  // The fill thus starts with no width, and any width it is given extends to the right.
  fillRt.anchorMin = {0, 0};
  fillRt.anchorMax = {0, 1};
  fillRt.pivot = {0, 0.5f};
  fillRt.anchoredPosition = {0, 0};
  fillRt.sizeDelta = {0, 0};
  guide.meterText = &label;
  guide.meterFill = &fillRt;
  return *meter.GetComponent<RectTransform>();
}

// Stretches the standard two-button dialogue to hold a picture and three stars, and hands those
// parts to the delivery. The stars start as missing ones. Only the cancel button is wired here;
// AddOrderMode wires the confirm button.
Dialogue ResultCard(GameObject& dialogues, OrderDelivery& delivery) {
  constexpr float kTaller = 340;
  const Dialogue card = MakeDialogue(dialogues, "Order Result", "", "Save it", "Orders");
  // The box is reached as the message's parent, so this depends on MakeDialogue putting the
  // message directly inside it. The box and the area's content height then grow by the same
  // amount.
  RectTransform& box = *card.message->transform().parent()->gameObject().GetComponent<RectTransform>();
  box.sizeDelta.y += kTaller;
  card.area->contentHeight += kTaller;
  Image& picture = CreateImage(box.gameObject(), "Result Picture", Color::White());
  picture.raycastTarget = false;
  picture.preserveAspect = true;
  picture.GetComponent<RectTransform>()->Place({0, 1}, {60, -60}, {300, 500});
  for (int k = 0; k < 3; ++k)
    delivery.resultStars.push_back(
        &Star(box.gameObject(), "Result Star " + std::to_string(k + 1), {410 + float(k) * 140, -70}, 120, false));
  // The message goes right of the picture, which ends at 360, and below the stars, which end 190
  // units down. The 210 units under it are left to the bottom of the box.
  card.message->GetComponent<RectTransform>()->Fill(400, 210, 40, 220);
  delivery.resultCard = card.root;
  delivery.resultText = card.message;
  delivery.resultPicture = &picture;
  card.cancel->onClick.Add([&world = dialogues.world()] { world.LoadScene(kOrderBoard); });
  return card;
}

}  // namespace

// The board component is created before the cards and the pager because their click handlers refer
// to it, and the layout is hooked up last, once it has all of its parts.
void BuildOrderBoard(World& world) {
  AddAdvertising(world);
  GameObject& camera = world.CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>().backgroundColor = {0.2f, 0.13f, 0.09f, 1};
  GameObject& canvas = CreateCanvas(world, "Orders Canvas");
  std::shared_ptr<Texture2D> art = Assets::Texture("menu_background");
  if (art) art->wrapMode = TextureWrap::Clamp;
  Image& background = CreateImage(canvas, "Background", Color::White(), Sprite{art, {}, {0.5f, 0.5f}, Vector4{0}});
  background.raycastTarget = false;
  background.preserveAspect = background.cropToFill = true;
  background.GetComponent<RectTransform>()->Fill();

  GameObject& area = SafeArea(canvas, "Orders Area", BannerSafeArea::Part::Middle, 0);
  Title(area, "Orders", 40, 96);
  Button& home = RoundButton(area, "Home Button", "icon_home", {0, 1}, {30, -30}, 120);
  home.onClick.Add([&world] { world.LoadScene(kMainMenu); });
  // The balance is read once, while the scene is being built; a player with no stored balance sees
  // 0.
  CoinBadge(area, "Coins").SetText(std::to_string(Preferences::GetInt("Coins", 0)));
  Text& hint = CreateText(area, "Orders Hint", "Make the pot a customer asks for. Stars earn coins.", 40);
  hint.color = kCream;
  hint.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -190}, {1000, 110});

  RectTransform& cards = CreateElement(area, "Order Cards");
  cards.Fill(0, 0, 0, kBoardTop);
  OrderBoard& board = cards.gameObject().AddComponent<OrderBoard>();
  const OrderCatalogue& catalogue = Orders();
  for (size_t i = 0; i < catalogue.orders.size(); ++i) {
    // Cards are pushed in catalogue order, so a card's place in the board's list equals its
    // order's index. Whether a card is open is settled here and is not looked at again by this
    // code until the scene is built anew.
    board.cards.push_back(&Card(cards.gameObject(), catalogue.orders[i], i, OrderProgress::IsOpen(catalogue, i), board));
  }
  Pager(cards.gameObject(), board);
  if (catalogue.orders.empty()) {
    Text& none = CreateText(cards.gameObject(), "No Orders", "No orders are available", 52);
    none.color = kCream;
    none.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1000, 120});
  }
  Arrange(cards.gameObject(), [&board](const Vector2& size) { board.Arrange(size); });
  AddMusic(world);
}

// Adds the guide, the ghost, the meter and the delivery to the making scene, in an order that
// matters: the ghost before the guide that holds its mesh filter, the guide before the meter that
// shows its request, and the meter before the button placed under it.
void AddOrderMode(World& world, const OrderModeParts& parts) {
  const std::optional<size_t> chosen = OrderSession::Take();
  // With no chosen order, or an index past the catalogue's end, nothing is added and the scene
  // stays as it was.
  if (!chosen || *chosen >= Orders().orders.size()) return;
  const Order& order = Orders().orders[*chosen];

  auto ghostLook = std::make_shared<Material>("Unlit");
  ghostLook->SetTexture("_MainTex", Texture2D::Solid(Color::White(), "order_ghost"));
  // Only the ghost's far wall is drawn (its near wall is turned away): it stands behind the clay,
  // which is never veiled, and reads as strongly as both walls did at a lighter colour; the
  // software rasteriser shades half the pixels.
  ghostLook->SetColor("_Color", {1.0f, 0.93f, 0.75f, 0.42f});
  ghostLook->blend = BlendMode::Transparent;
  // As a child of the pot, the ghost follows the pot's transform. Its mesh filter is empty here
  // and is handed to the guide below.
  GameObject& ghost = world.CreateGameObject("Order Ghost", &parts.wheel.pot->transform());
  ghost.AddComponent<MeshFilter>();
  ghost.AddComponent<MeshRenderer>().sharedMaterial = ghostLook;

  OrderGuide& guide = world.CreateGameObject("Order Guide").AddComponent<OrderGuide>([&](OrderGuide& g) {
    g.order = order;
    g.pottery = parts.wheel.pot;
    g.ghost = ghost.GetComponent<MeshFilter>();
    g.whileShown = parts.shapingUi;
  });
  RectTransform& meter = Meter(*parts.upper, guide);

  // The button's top follows the meter's height: a two-line request makes the meter 186 high, so
  // the button starts 30 + 186 + 20 = 236 units down.
  Button& deliver = IconButton(*parts.upper, "Deliver Button", "Deliver", "icon_rate", {0.5f, 1},
                               {0, -(kMeterTop + meter.sizeDelta.y + 20)}, {kMeterWidth, 130});
  // The delivery shares the guide's object, which is how the dump section finds both through the
  // one name "Order Guide".
  OrderDelivery& delivery = guide.gameObject().AddComponent<OrderDelivery>([&](OrderDelivery& d) {
    d.order = order;
    d.pottery = parts.wheel.pot;
    d.deliverButton = &deliver.gameObject();
    d.whileShown = parts.decorationPanel;
    const Ref<MeshRenderer> renderer(parts.wheel.renderer);
    // The finish is read when the delivery calls this, not now, so it reflects the pot at that
    // moment. With no texture controller the pot counts as polished; with no renderer left it
    // counts as having no design family (-1).
    d.readFinish = [renderer] {
      const PotteryTextureController* textures = PotteryTextureController::_instance.get();
      return OrderScore::Finish{!textures || textures->polished, renderer ? FamilyOnPot(*renderer) : -1};
    };
  });
  deliver.gameObject().SetActive(false);
  deliver.onClick.Add(&delivery, &OrderDelivery::Deliver);
  const Dialogue card = ResultCard(*parts.dialogues, delivery);
  // Saving is optional: without a save callback the confirm button just closes the card.
  if (parts.save) card.confirm->onClick.Add(parts.save);
  HideOnClick(*card.confirm, *card.root);
  if (parts.keepClear) {
    parts.keepClear(meter.gameObject());
    parts.keepClear(deliver.gameObject());
  }
}

// The step has two parts: the first checks the argument's form alone, the second acts on the world
// and the catalogue. In both, an empty string means success and any other text is the error.
void RegisterOrderSteps() {
  Scenario::RegisterStep(
      "order", "order N", 1, 1,
      [](const std::vector<std::string>& args) -> std::string {
        const std::string& n = args[0];
        // The empty case needs its own test, since all_of is true for no characters. Six digits at
        // most keep std::stoi within an int's range, and the digit test keeps it from throwing.
        // "007" passes as 7, while "0" is refused by the next line.
        const bool whole = !n.empty() && n.size() <= 6 && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
        return whole && std::stoi(n) >= 1 ? "" : "N must be an order's number, 1 or more, not \"" + n + "\"";
      },
      [](World& world, const std::vector<std::string>& args) -> std::string {
        const size_t index = size_t(std::stoi(args[0])) - 1;
        if (index >= Orders().orders.size()) return "there are " + std::to_string(Orders().orders.size()) + " orders";
        // The choice must be made before the scene loads, because AddOrderMode picks it up through
        // OrderSession::Take.
        if (!OrderSession::Choose(index)) return "order " + args[0] + " is not open yet";
        return world.LoadSceneNow(kMaking) ? "" : "the making scene cannot be loaded";
      });
  // What the section holds depends on the scene. Without a guide, id and liveScore are null and
  // the pot and delivery keys are left out altogether, so a reader must allow for both forms. The
  // progress list is written in any scene.
  Scenario::RegisterDumpSection("order", [](const World& world) {
    json::Document out = json::Document::object();
    const GameObject* guideObject = world.Find("Order Guide");
    const OrderGuide* guide = guideObject ? guideObject->GetComponent<OrderGuide>() : nullptr;
    out["id"] = guide ? json::Document(guide->order.id) : json::Document(nullptr);
    out["liveScore"] = guide ? json::FloatValue(guide->liveScore()) : json::Document(nullptr);
    // The radii need a guide, a pot and a radius list, and any of the three may be absent.
    if (guide && guide->pottery && guide->pottery->meshData.Radius()) {
      json::Document radii = json::Document::array();
      for (float r : *guide->pottery->meshData.Radius()) radii.push_back(json::FloatValue(r));
      out["potRadii"] = std::move(radii);
      out["potSpacing"] = json::FloatValue(guide->pottery->meshData.Height());
    }
    if (const OrderDelivery* delivery = guideObject ? guideObject->GetComponent<OrderDelivery>() : nullptr) {
      out["score"] = json::FloatValue(delivery->Score());
      out["delivered"] = delivery->delivered();
      out["coinsPaid"] = delivery->last().coinsPaid;
    }
    json::Document progress = json::Document::array();
    const OrderCatalogue& catalogue = Orders();
    // One entry for each order of the catalogue, in catalogue order, so entry 0 is the one the
    // step calls `order 1`.
    for (size_t i = 0; i < catalogue.orders.size(); ++i) {
      const OrderProgress::Standing s = OrderProgress::Of(catalogue.orders[i]);
      json::Document entry = json::Document::object();
      entry["id"] = catalogue.orders[i].id;
      entry["best"] = json::FloatValue(s.best);
      entry["stars"] = s.stars;
      entry["open"] = OrderProgress::IsOpen(catalogue, i);
      progress.push_back(std::move(entry));
    }
    out["progress"] = std::move(progress);
    return out;
  });
}

}  // namespace Cobalune::Pottery::Scenes
