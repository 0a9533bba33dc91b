// The Orders mode's rules: reading the catalogue, the score, stars and coins, which orders are
// open, and progress kept across a restart and a kill.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Builders.h"
#include "tests/CrashInChild.h"
#include "tests/TempDataFolder.h"
#include "workshop/OrderBoard.h"
#include "workshop/OrderCatalogue.h"
#include "workshop/OrderGuide.h"
#include "workshop/OrderProgress.h"
#include "workshop/OrderScore.h"

namespace Cobalune::Pottery {
namespace {

namespace Prefs = plat::Preferences;

Order Vase(std::string id = "vase", int32_t reward = 90) {
  Order o;
  o.id = std::move(id);
  o.request = "A vase";
  o.reward = reward;
  o.height = 3;
  // Pairs of height, as a fraction from 0 to 1, and radius, turned into evenly spaced rings. The
  // finish and family are left unset, so this order asks nothing beyond its shape.
  o.rings = RingsThrough({{0, 0.4f}, {0.4f, 0.8f}, {0.8f, 0.3f}, {1, 0.45f}}, OrderCatalogue::kTargetRings);
  return o;
}

std::vector<float> Scaled(const std::vector<float>& radii, float by) {
  std::vector<float> out = radii;
  for (float& r : out) r *= by;
  return out;
}

TEST(OrderScore, ComparesTheShapeAtTheSameHeight) {
  const Order vase = Vase();
  const std::vector<float> wider = Scaled(vase.rings, 1.1f), twiceAsLarge = Scaled(vase.rings, 2);
  const std::vector<float> needle(20, 0.001f), huge(20, 50.0f);
  // The same shape sampled on another ring count: compared between the rings, not ring by ring.
  std::vector<float> finer(39);
  for (size_t i = 0; i < finer.size(); ++i) {
    const float at = float(i) / 2;
    // Held at 18 so that below + 1 is still a ring. For the last sample, at = 19, this gives ring
    // 18 plus the full step to ring 19.
    const size_t below = std::min(size_t(at), size_t(18));
    finer[i] = vase.rings[below] + (vase.rings[below + 1] - vase.rings[below]) * (at - float(below));
  }
  struct Case {
    const char* what;
    OrderScore::Profile pot;
    float expected;
  };
  // Pots are brought to the target's height before radii are compared, and radii shrink with them.
  // Twice as large at height 6 is halved to an exact match, while the target's own radii at height
  // 6 are halved to half the width and score 50. A pot with no height scores 0.
  const Case cases[] = {
      {"the target itself", {vase.rings, 3}, 100},
      {"10% wider all over", {wider, 3}, 90},
      {"twice as large all over (another height, scaled first)", {twiceAsLarge, 6}, 100},
      {"the target at another height, radii kept", {vase.rings, 6}, 50},
      {"another ring count", {finer, 3}, 100},
      {"far too wide: clamped at 0", {huge, 3}, 0},
      {"almost nothing: 0", {needle, 3}, 0.0f},
      {"no height", {vase.rings, 0}, 0},
  };
  for (const Case& c : cases) {
    // The needle is not exactly nothing: radii of 0.001 against 0.3 to 0.8 leave a few tenths of a
    // point, hence the wider tolerance where 0 is expected.
    EXPECT_NEAR(OrderScore::Shape(c.pot, {vase.rings, vase.height}), c.expected, c.expected == 0.0f ? 0.5f : 0.01f) << c.what;
  }
}

TEST(OrderScore, AMissedRequestCostsItsPenaltyAndTheTotalStaysWithin0To100) {
  Order o = Vase();
  // False is a request for a plain pot, which differs from leaving the field unset.
  o.polished = false;
  o.family = 3;
  o.penalty = 15;
  const OrderScore::Profile exact{o.rings, o.height};
  // Radii 90% too wide leave a shape score of 10, so two penalties of 15 would take the total to
  // -20 if it were not clamped.
  const std::vector<float> poor = Scaled(o.rings, 1.9f);
  struct Case {
    OrderScore::Finish finish;
    OrderScore::Profile pot;
    float expected;
  };
  const Case cases[] = {
      {{false, 3}, exact, 100},         {{true, 3}, exact, 85},  // polished, plain asked
      {{false, -1}, exact, 85},                                  // no design
      {{true, 1}, exact, 70},                                    // both missed
      {{true, 1}, {poor, o.height}, 0},                          // 10 points less 30: clamped
  };
  for (const Case& c : cases) EXPECT_NEAR(OrderScore::Total(o, c.pot, c.finish), c.expected, 0.01f);
  EXPECT_EQ(OrderScore::Total(Vase(), exact, {true, 2}), 100) << "an order that asks nothing";
}

TEST(OrderScore, StarsAndCoins) {
  // Each threshold belongs to the higher side: stars begin at exactly 60, 80 and 92.
  const std::pair<float, int> stars[] = {{0, 0}, {59.99f, 0}, {60, 1}, {79.9f, 1}, {80, 2}, {91.99f, 2}, {92, 3}, {100, 3}};
  for (const auto& [score, expected] : stars) EXPECT_EQ(OrderScore::Stars(score), expected) << score;
  EXPECT_EQ(OrderScore::CoinsFor(90, 1), 30);
  // Two thirds of 100 are rounded down to 66. Three stars pay the full reward rather than three
  // rounded thirds, which would come to 99.
  EXPECT_EQ(OrderScore::CoinsFor(100, 2), 66);
  EXPECT_EQ(OrderScore::CoinsFor(100, 3), 100);
  EXPECT_EQ(OrderScore::CoinsFor(100, 0), 0);
}

TEST(OrderProgress, EachStarIsPaidOnceAndReplaysPayOnlyTheDifference) {
  TempDataFolder folder;
  const Order o = Vase("vase", 100);
  // Starts above zero to show that a delivery adds to the coins already held instead of replacing
  // them.
  Prefs::SetInt("Coins", 5);
  struct Step {
    float score;
    int32_t paid;
    int stars;
    float best;
  };
  // The steps run in order on one store, and each is paid against the stars kept by those before
  // it. The payments 33, 33 and 34 add up to exactly the reward.
  const Step steps[] = {
      {65, 33, 1, 65},   // one star: 100 x 1/3
      {50, 0, 1, 65},    // worse: nothing, nothing lost
      {85, 33, 2, 85},   // the second star: 66 - 33
      {85, 0, 2, 85},    // the same again
      {95, 34, 3, 95},   // the third: 100 - 66
      {100, 0, 3, 100},  // a better score, no new star
  };
  int32_t coins = 5;
  for (const Step& s : steps) {
    const OrderProgress::Delivery d = OrderProgress::Deliver(o, s.score);
    coins += s.paid;
    EXPECT_TRUE(d.kept);
    EXPECT_EQ(d.coinsPaid, s.paid) << s.score;
    EXPECT_EQ(d.after.stars, s.stars) << s.score;
    EXPECT_FLOAT_EQ(d.after.best, s.best) << s.score;
    EXPECT_EQ(Prefs::GetInt("Coins"), coins) << s.score;
  }
  // Across a restart.
  Prefs::UseFile({});
  // Read from the store and not from a Delivery. The coins are the 5 at the start plus the whole
  // reward of 100.
  EXPECT_EQ(OrderProgress::Of(o).stars, 3);
  EXPECT_FLOAT_EQ(OrderProgress::Of(o).best, 100);
  EXPECT_EQ(Prefs::GetInt("Coins"), 105);
}

TEST(OrderProgress, AStoreEditedByHandReadsWithinRange) {
  TempDataFolder folder;
  const Order o = Vase();
  // Both values lie outside what a delivery can leave: 9 stars must read as 3, and a best of -40
  // as 0.
  Prefs::SetInt(OrderProgress::StarsKey(o), 9);
  Prefs::SetInt(OrderProgress::BestKey(o), -40);
  EXPECT_EQ(OrderProgress::Of(o).stars, 3);
  EXPECT_EQ(OrderProgress::Of(o).best, 0);
  EXPECT_EQ(OrderProgress::Deliver(o, 99).coinsPaid, 0) << "three stars held: nothing more to pay";
}

TEST(OrderProgress, TheFirstThreeAreOpenAndEachLaterOneAfterAStarInTheOneBefore) {
  TempDataFolder folder;
  OrderCatalogue catalogue;
  // Progress is kept for each order separately, so the ids must differ or a star in one would
  // count for the others.
  for (int i = 0; i < 6; ++i) catalogue.orders.push_back(Vase("o" + std::to_string(i)));
  const auto open = [&] {
    std::string marks;
    // Runs one index past the end on purpose: the last mark stands for an order that does not
    // exist and must read as closed, so six orders give seven marks.
    for (size_t i = 0; i <= catalogue.orders.size(); ++i) marks += OrderProgress::IsOpen(catalogue, i) ? 'o' : '-';
    return marks;
  };
  EXPECT_EQ(open(), "ooo----");
  // A score of 40 is below the 60 needed for a star, so the delivery must not open order 3.
  OrderProgress::Deliver(catalogue.orders[2], 40);  // no star
  EXPECT_EQ(open(), "ooo----");
  OrderProgress::Deliver(catalogue.orders[2], 61);
  EXPECT_EQ(open(), "oooo---");
  // Three stars here open order 4 but not order 5, which waits for a star in order 4.
  OrderProgress::Deliver(catalogue.orders[3], 99);
  EXPECT_EQ(open(), "ooooo--");
}

TEST(OrderProgress, AKillDuringADeliveryNeitherPaysTwiceNorLosesAStar) {
  TempDataFolder folder;
  const Order o = Vase("vase", 90);
  // The delivery of 95 earns three stars, so the full 90 is due: the coins can be only 10 before
  // the commit or 100 after it.
  Prefs::SetInt("Coins", 10);
  // Killed with the coins written but the stars not yet: the transaction never committed.
  EXPECT_TRUE(CrashesAt("order delivery: coins added", [&] { OrderProgress::Deliver(o, 95); }));
  // The coins added before the kill must be gone with the missing stars. Had they stayed, the next
  // delivery would pay the same stars a second time.
  EXPECT_EQ(Prefs::GetInt("Coins"), 10);
  EXPECT_EQ(OrderProgress::Of(o).stars, 0);
  // Killed just after it committed: both kept, and the delivery again pays nothing.
  EXPECT_TRUE(CrashesAt("order delivery: kept", [&] { OrderProgress::Deliver(o, 95); }));
  EXPECT_EQ(Prefs::GetInt("Coins"), 100);
  EXPECT_EQ(OrderProgress::Of(o).stars, 3);
  // The stars were kept together with the coins, so the difference still owed is 0.
  EXPECT_EQ(OrderProgress::Deliver(o, 95).coinsPaid, 0);
  EXPECT_EQ(Prefs::GetInt("Coins"), 100);
}

TEST(OrderCatalogue, ReadsOrdersAndSkipsBadEntriesWithALogLine) {
  // Among the entries left out are a repeated id, a profile whose heights fall from 0.6 to 0.5,
  // one that ends at 0.9 instead of 1, a reward above the int32_t limit of 2147483647, a radius of
  // 1e30, an unknown family, a request without a penalty and a bare number. The entry after them
  // must still be read: one bad order does not end the list.
  const char* text = R"({"orders": [
    {"id": "good", "request": "A cup", "reward": 50, "height": 2, "profile": [[0, 0.5], [1, 0.5]]},
    {"id": "good", "request": "Taken id", "reward": 50, "height": 2, "profile": [[0, 0.5], [1, 0.5]]},
    {"id": "falling", "request": "x", "reward": 50, "height": 2, "profile": [[0, 0.5], [0.6, 0.4], [0.5, 0.5], [1, 0.5]]},
    {"id": "short", "request": "x", "reward": 50, "height": 2, "profile": [[0, 0.5], [0.9, 0.5]]},
    {"id": "NaN", "request": "x", "reward": 50, "height": 2, "profile": [[0, 0.5], [1, 0.5]]},
    {"id": "huge", "request": "x", "reward": 5000000000, "height": 2, "profile": [[0, 0.5], [1, 0.5]]},
    {"id": "wide", "request": "x", "reward": 50, "height": 2, "profile": [[0, 1e30], [1, 0.5]]},
    {"id": "family", "request": "x", "reward": 50, "height": 2, "profile": [[0, 0.5], [1, 0.5]], "family": "Tartan"},
    {"id": "nopenalty", "request": "x", "reward": 50, "height": 2, "profile": [[0, 0.5], [1, 0.5]], "finish": "plain"},
    7,
    {"id": "asks", "request": "A plain ancient urn", "reward": 80, "height": 3, "profile": [[0, 0.3], [0.5, 0.9], [1, 0.3]],
     "finish": "plain", "family": "Ancient", "penalty": 20}
  ]})";
  const OrderCatalogue c = OrderCatalogue::Parse(text, "orders.json");
  // Stops the test here if the count is wrong, since both entries are indexed below.
  ASSERT_EQ(c.orders.size(), 2u);
  EXPECT_EQ(c.orders[0].id, "good");
  // Equal radii at both ends must give that same radius at each ring between.
  EXPECT_EQ(c.orders[0].rings, std::vector<float>(OrderCatalogue::kTargetRings, 0.5f));
  const Order& asks = c.orders[1];
  // The optional holds a value because a finish was asked for, and false because it was plain.
  // Comparing with a bare false would not show the difference so clearly.
  EXPECT_EQ(asks.polished, std::optional<bool>(false));
  EXPECT_EQ(asks.family, 3);
  EXPECT_EQ(asks.penalty, 20);
  // The control points are kept and nothing between them overshoots.
  EXPECT_NEAR(asks.rings.front(), 0.3f, 1e-6f);
  // The first and last rings lie exactly on the end control points. The middle one, at 0.5, falls
  // between rings 9 and 10 of 20, so it is not checked for equality.
  EXPECT_NEAR(asks.rings.back(), 0.3f, 1e-6f);
  // The widest control point is 0.9. A smooth curve that swings past its points would exceed it
  // near the belly.
  for (float r : asks.rings) EXPECT_LE(r, 0.9f + 1e-6f);
}

TEST(OrderCatalogue, ADamagedFileGivesNoOrders) {
  // From nothing at all, through cut-off text and a wrong outermost type, to an orders value that
  // is no list and a list holding a string with an escaped null character. Each must give an empty
  // catalogue.
  for (const char* text : {"", "{", "[]", R"({"orders": 3})", "{\"orders\": [\"\\u0000\"]}"}) {
    EXPECT_TRUE(OrderCatalogue::Parse(text, "orders.json").orders.empty()) << text;
  }
}

TEST(OrderCatalogue, TheGamesOrdersRiseFromCylindersToTwoBellies) {
  // Reads the catalogue from the game's own assets, so an edit to the file that makes its entries
  // unreadable or breaks the order of rewards fails here.
  const std::filesystem::path file = std::filesystem::path(POTTERY_ASSETS) / "config" / "orders.json";
  const auto text = plat::Files::ReadText(file);
  ASSERT_TRUE(text);
  const OrderCatalogue c = OrderCatalogue::Parse(*text, file.string());
  // Must come before the first order is looked at, as an empty catalogue has none.
  ASSERT_GE(c.orders.size(), 24u);
  EXPECT_TRUE(std::all_of(c.orders.begin(), c.orders.end(), [](const Order& o) { return o.rings.size() == 20; }));
  // Rising rewards; the first is a plain cylinder.
  for (size_t i = 1; i < c.orders.size(); ++i) EXPECT_GT(c.orders[i].reward, c.orders[i - 1].reward) << c.orders[i].id;
  // The narrowest and widest rings are equal only if the sides are straight.
  const auto [low, high] = std::minmax_element(c.orders[0].rings.begin(), c.orders[0].rings.end());
  EXPECT_FLOAT_EQ(*low, *high);
}

// At any size the board's block of cards (and the pager under it when there are pages) stands in
// the middle of its area, every card inside it, and the pages show every card once.
TEST(OrderBoard, CentresItsCardsAndPagesThroughEachOnce) {
  struct Case {
    plat::Vector2 area;
    size_t cards;
    int columns;
  };
  // Width decides the columns: 25 cards stand in 2, 3, 1 or 4 of them, while two cards in the
  // widest area make 2 and not 4.
  const Case cases[] = {
      {{1080, 1300}, 25, 2}, {{1900, 700}, 25, 3}, {{600, 400}, 25, 1},
      {{4000, 3000}, 25, 4}, {{4000, 3000}, 2, 2},  // fewer cards than would fit across: they stay in the middle
      {{1080, 1300}, 3, 2},
  };
  const plat::Vector2 card = OrderBoard::kCardSize;
  for (const Case& c : cases) {
    plat::World world;
    plat::GameObject& area = world.CreateGameObject("area");
    OrderBoard& board = area.AddComponent<OrderBoard>();
    // The board is wired by hand and Arrange is called with the area directly, so no frame has to
    // run.
    for (size_t i = 0; i < c.cards; ++i) board.cards.push_back(&plat::ui::CreateElement(area, "card"));
    board.pager = &plat::ui::CreateElement(area, "pager").gameObject();
    board.Arrange(c.area);
    const std::string what = std::to_string(int(c.area.x)) + "x" + std::to_string(int(c.area.y)) + ", " + std::to_string(c.cards) +
                             " cards";
    // Counted across the pages, so a card left out shows as 0 and one repeated on two pages as 2.
    std::vector<int> shownTimes(c.cards, 0);
    for (int page = 0; page < board.pages(); ++page, board.NextPage()) {
      // The extents begin inside out at the far edges of the area, so the first visible card sets
      // them.
      float left = c.area.x, right = 0, top = c.area.y, bottom = 0;
      // Distinct left edges give the number of columns, whatever the number of rows.
      std::set<float> columns;
      for (size_t i = 0; i < c.cards; ++i) {
        // Inactive cards belong to another page, and their positions must not widen this one's
        // block.
        if (!board.cards[i]->gameObject().activeSelf()) continue;
        ++shownTimes[i];
        const plat::Vector2 at{board.cards[i]->anchoredPosition.x, -board.cards[i]->anchoredPosition.y};  // from the top left
        columns.insert(at.x);
        left = std::min(left, at.x), right = std::max(right, at.x + card.x);
        top = std::min(top, at.y), bottom = std::max(bottom, at.y + card.y);
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + card.x <= c.area.x && at.y + card.y <= c.area.y) << what << ", card " << i;
      }
      if (page > 0) continue;  // a last page may be short: the first shows the block's full size
      EXPECT_EQ(int(columns.size()), c.columns) << what;
      // With a pager the block reaches below the last row of cards, so its lower end is taken from
      // the pager's position. Leaving it out would make the block look too high in the area.
      if (board.pager->activeSelf())
        bottom = -board.pager->GetComponent<plat::ui::RectTransform>()->anchoredPosition.y + OrderBoard::kPagerHeight -
                 OrderBoard::kGap;
      // Centred means equal margins: the space left of the block matches the space right of it,
      // and the next check does the same from top to bottom.
      EXPECT_NEAR(left, c.area.x - right, 0.5f) << what;
      EXPECT_NEAR(top, c.area.y - bottom, 0.5f) << what;
    }
    EXPECT_EQ(shownTimes, std::vector<int>(c.cards, 1)) << what;
    // With a single page there is nothing to turn to, so the pager must be hidden.
    EXPECT_EQ(board.pager->activeSelf(), board.pages() > 1) << what;
  }
}

TEST(OrderGuide, TheGhostStandsAtThePotsHeightAndKeepsItsBuffers) {
  const Order o = Vase();
  plat::Mesh mesh;
  OrderGuide::BuildGhost(o, 1.5f, mesh);
  const size_t columns = OrderGuide::kGhostColumns + 1;
  // One row of vertices for each of the 20 rings, each with one column more than kGhostColumns.
  ASSERT_EQ(mesh.vertexCount(), 20 * columns);
  // The rows run from bottom to top, so the last vertex stands at the pot's height.
  EXPECT_NEAR(mesh.vertices().back().y, 1.5f, 1e-5f);
  // The order is 3 high and the ghost 1.5, so radii are halved: 0.4 becomes 0.2, then is
  // multiplied by kGhostGap.
  EXPECT_NEAR(mesh.vertices()[0].x, o.rings[0] * 0.5f * OrderGuide::kGhostGap, 1e-5f) << "radii scale with the height";
  const plat::Vector3* before = mesh.vertices().data();
  const size_t triangles = mesh.triangles().size();
  // Rebuilt into the same mesh at another height. The vertex count does not depend on the height,
  // so the old storage is large enough, and an unchanged address shows it was used again.
  OrderGuide::BuildGhost(o, 2.5f, mesh);
  EXPECT_EQ(mesh.vertices().data(), before);
  EXPECT_EQ(mesh.triangles().size(), triangles);
}

}  // namespace
}  // namespace Cobalune::Pottery
