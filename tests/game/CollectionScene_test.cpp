// The collection scene as a player meets it: no pots yet, then a row of them to page through,
// pick from and sell.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "collection/SaveData.h"
#include "game/Scenes.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Builders.h"
#include "tests/TempDataFolder.h"
#include "tests/game/ForgetAdvertising.h"

using namespace plat;

namespace {

// Undoes the sRGB curve, straight near black and a power above it: a channel of 0.5 carries only
// about 0.21 of full light.
float Linear(float channel) { return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f); }
// The weights add up to 1, so white has luminance 1 and black 0.
float Luminance(const Color& c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
// The lighter colour goes on top whichever argument it is, so the order does not matter. The ratio
// runs from 1 for equal colours to 1.05 / 0.05 = 21 for white on black.
float Contrast(const Color& a, const Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// What lies right under the text: the nearest image among its parents, over the lightest
// backdrop the scene may show behind it (white), or that backdrop alone.
Color Behind(const ui::Text& text) {
  // Only the nearest image is blended, by its alpha: black at 0.8 over white leaves 0.2 in each
  // channel. Without an image the text is judged against plain white.
  Color behind = Color::White();
  for (Transform* t = text.transform().parent(); t; t = t->parent()) {
    if (const auto* image = t->gameObject().GetComponent<ui::Image>()) {
      const Color& c = image->color;
      behind = {c.r * c.a + behind.r * (1 - c.a), c.g * c.a + behind.g * (1 - c.a), c.b * c.a + behind.b * (1 - c.a), 1};
      break;
    }
  }
  return behind;
}

}  // namespace

// A quiet log, and nothing of the scene's advertising left for later tests.
struct QuietScene {
  // Declare it before the World: locals are destroyed in reverse order, so the world goes first
  // and the advertising is forgotten after it.
  QuietScene() { Debug::SetEcho(false); }
  ~QuietScene() {
    ForgetAdvertising();
    Debug::SetEcho(true);
  }
};

TEST(CollectionScene, TheEmptyCollectionNoticeReadsOnAnyBackdrop) {
  TempDataFolder folder;
  const QuietScene quiet;
  World world;
  Input::State().screen = {540, 960};
  Cobalune::Pottery::Scenes::RegisterAll(world);
  ASSERT_TRUE(world.LoadSceneNow(Cobalune::Pottery::Scenes::kCollection));
  world.StepFrame(0.02f);
  const ui::Text* notice = nullptr;
  // Found by how its text begins and only if visible, so a notice that exists but is hidden fails
  // the check after the loop.
  for (const auto& object : world.objects()) {
    const auto* text = object->GetComponent<ui::Text>();
    if (text && object->activeInHierarchy() && text->text().starts_with("No pots yet")) notice = text;
  }
  ASSERT_NE(notice, nullptr) << "the notice shows when there are no pots";
  EXPECT_GE(Contrast(notice->color, Behind(*notice)), 4.5f) << "at least the contrast asked of body text";
}

namespace {

// Touching edges do not count as an overlap.
bool Overlaps(const Rect& a, const Rect& b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }
// Shared edges are allowed, so a slot may fill its window exactly.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// The collection scene on a screen of that size, with that many pots stored.
struct Shelf {
  // Members are destroyed in reverse order, so quiet stands before world to do its cleanup once
  // the world is gone.
  const QuietScene quiet;
  World world;
  std::vector<GameObject*> slots;

  // The pots are saved before the scene loads, and one frame is stepped before the slots are
  // gathered. The tests make their TempDataFolder first, ahead of this save.
  Shelf(Screen screen, int pots) {
    Cobalune::Pottery::PotContainer records;
    for (int i = 0; i < pots; ++i) records.pots.push_back({.potName = "pot_" + std::to_string(i)});
    Cobalune::Pottery::SaveData::SavePots(records);
    Input::State().screen = screen;
    Cobalune::Pottery::Scenes::RegisterAll(world);
    EXPECT_TRUE(world.LoadSceneNow(Cobalune::Pottery::Scenes::kCollection));
    world.StepFrame(0.02f);
    // Numbers run up from 0 until a name is missing. Hidden slots are gathered too, so an index in
    // slots is the slot's own number.
    for (int i = 0;; ++i) {
      GameObject* slot = Any("Slot " + std::to_string(i));
      if (!slot) break;
      slots.push_back(slot);
    }
  }
  // Active or not.
  GameObject* Any(const std::string& name) const {
    for (const auto& object : world.objects()) {
      if (object->name() == name) return object.get();
    }
    return nullptr;
  }
  // Throws rather than returning null, so a wrong name fails the test with the name in the
  // message.
  GameObject& Get(const std::string& name) const {
    GameObject* object = Any(name);
    if (!object) throw std::runtime_error("no " + name + " in the scene");
    return *object;
  }
  ui::Button& ButtonOf(const std::string& name) const { return *Get(name).GetComponent<ui::Button>(); }
  Rect RectOf(const std::string& name) const { return ui::ScreenFrameOf(Get(name)).rect; }
  // Steps one frame after the click, so the scene has had an update before the test looks again.
  void Click(const std::string& name) {
    ui::Click(ButtonOf(name));
    world.StepFrame(0.02f);
  }
  // Fifty frames of 0.02 to the second; a fraction of a frame is dropped.
  void Seconds(float s) {
    for (int i = 0; i < int(s * 50); ++i) world.StepFrame(0.02f);
  }
  // Slot numbers in rising order, counting a slot only if its parents are active too.
  std::vector<int> InView() const {
    std::vector<int> shown;
    for (size_t i = 0; i < slots.size(); ++i) {
      if (slots[i]->activeInHierarchy()) shown.push_back(int(i));
    }
    return shown;
  }
  // Asks for the frame's own flag, not whether it can be seen, so the answer also holds for a slot
  // that has been paged out of view.
  bool Highlighted(int slot) const {
    return Get("Slot " + std::to_string(slot)).transform().Find("Selected Frame")->gameObject().activeSelf();
  }
};

// Tall and wide screens, as the number of whole slots that fit may differ between them.
constexpr Screen kScreens[] = {{540, 960}, {1080, 1920}, {1280, 720}, {1920, 1080}, {900, 600}};

}  // namespace

// Five pots once put the fourth under ">" with a fifth peeking out, and ">" scrolled on into
// empty slots: the row holds only whole slots clear of the arrows and stops at the last pot.
TEST(CollectionScene, TheRowShowsWholeSlotsClearOfTheArrowsAndStopsAtTheLastPot) {
  for (const Screen screen : kScreens) {
    SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
    TempDataFolder folder;
    Shelf shelf(screen, 5);
    const Rect previous = shelf.RectOf("Previous Button"), next = shelf.RectOf("Next Button");
    const Rect window = shelf.RectOf("Slots");
    // Run after each press of ">", not only at the ends. An ASSERT in here leaves just the lambda,
    // and the test goes on.
    const auto expectClear = [&] {
      const std::vector<int> shown = shelf.InView();
      ASSERT_FALSE(shown.empty());
      for (size_t a = 0; a < shown.size(); ++a) {
        const Rect slot = ui::ScreenFrameOf(*shelf.slots[size_t(shown[a])]).rect;
        EXPECT_TRUE(Inside(slot, window)) << "slot " << shown[a];
        EXPECT_FALSE(Overlaps(slot, previous) || Overlaps(slot, next)) << "slot " << shown[a] << " under an arrow";
        EXPECT_TRUE(Inside(slot, {0, 0, float(screen.width), float(screen.height)})) << "slot " << shown[a];
        // Each pair is compared once, as b starts after a.
        for (size_t b = a + 1; b < shown.size(); ++b) {
          EXPECT_FALSE(Overlaps(slot, ui::ScreenFrameOf(*shelf.slots[size_t(shown[b])]).rect)) << shown[a] << " and " << shown[b];
        }
      }
      // Slot numbers must follow on: 1, 2, 3 passes, while 1, 3 would mean a gap in the row.
      for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i - 1] + 1) << "one run of slots";
    };
    expectClear();
    EXPECT_EQ(shelf.InView().front(), 0);
    EXPECT_FALSE(shelf.ButtonOf("Previous Button").interactable()) << "nothing before the first pot";
    // At most eight presses, so a button that never switches off ends the loop and fails the check
    // below instead of hanging the test.
    for (int press = 0; press < 8 && shelf.ButtonOf("Next Button").interactable(); ++press) {
      shelf.Click("Next Button");
      expectClear();
    }
    EXPECT_EQ(shelf.InView().back(), 4) << "the last pot ends the row";
    EXPECT_FALSE(shelf.ButtonOf("Next Button").interactable()) << "nothing after the last pot";
    while (shelf.ButtonOf("Previous Button").interactable()) shelf.Click("Previous Button");
    EXPECT_EQ(shelf.InView().front(), 0);
  }
}

TEST(CollectionScene, ThePotOnShowIsTheHighlightedSlotAndStaysInView) {
  TempDataFolder folder;
  Shelf shelf({540, 960}, 5);
  EXPECT_TRUE(shelf.Highlighted(0)) << "the first pot stands on the pedestal";
  // Pages on before picking, so the choice is made in a row that has already moved.
  shelf.Click("Next Button");
  shelf.Click("Slot 4");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shelf.Highlighted(i), i == 4) << i;
  EXPECT_TRUE(shelf.slots[4]->activeInHierarchy());
  while (shelf.ButtonOf("Previous Button").interactable()) shelf.Click("Previous Button");
  // The last slot has to be out of view first, or the next check would not show that the mark
  // survives paging.
  EXPECT_FALSE(shelf.slots[4]->activeInHierarchy());
  EXPECT_TRUE(shelf.Highlighted(4)) << "paging away keeps the mark on the pot on show";
}

// The pot once vanished the moment the auction started, and the bid markers never showed what
// was bid.
TEST(CollectionScene, ThePotStaysOnThePedestalUntilSoldAndEachMarkerShowsItsBid) {
  TempDataFolder folder;
  // Two pots, so that one is left to take the pedestal after the sale.
  Shelf shelf({540, 960}, 2);
  GameObject& pot = shelf.Get("Pottery");
  shelf.Click("Sell Button");
  // The auction card stands under the pot's foot, so the pot being sold stays in view.
  const Vector3 foot = Camera::main()->WorldToScreenPoint(pot.transform().position());
  // Screen y grows upwards here, so the card's top edge may reach the pot's foot but not pass it.
  EXPECT_LE(shelf.RectOf("Card").yMax(), foot.y);
  std::vector<int> bids;
  // The auction is over when "Back Button" appears; 300 frames of 0.02 allow it six seconds of
  // game time.
  for (int step = 0; step < 300 && !shelf.Get("Back Button").activeSelf(); ++step) {
    EXPECT_TRUE(pot.activeInHierarchy()) << "bidding, at step " << step;
    shelf.world.StepFrame(0.02f);
    // Starts at the first marker not yet read, so each bid is taken once, on the frame its marker
    // is first seen. The first hidden marker ends the search, which keeps bids in marker order.
    for (int i = int(bids.size()); i < 3; ++i) {
      GameObject& marker = shelf.Get("Bid " + std::to_string(i + 1));
      if (!marker.activeSelf()) break;
      const std::string text = marker.transform().Find("Bid Amount")->gameObject().GetComponent<ui::Text>()->text();
      ASSERT_FALSE(text.empty()) << "marker " << i << " shows its bid as it comes";
      bids.push_back(std::stoi(text));
    }
  }
  // Must hold before the bids are indexed; it also fails if the auction ran out of steps.
  ASSERT_EQ(bids.size(), 3u);
  EXPECT_LE(bids[0], bids[1]);
  EXPECT_LE(bids[1], bids[2]);
  // Gives the scene a second to settle on the sale before the price and the empty pedestal are
  // checked.
  shelf.Seconds(1);
  EXPECT_EQ(shelf.Get("Amount").GetComponent<ui::Text>()->text(), std::to_string(bids[2])) << "the last marker holds the price";
  EXPECT_FALSE(pot.activeInHierarchy()) << "sold: it leaves the pedestal";
  shelf.Click("Back Button");
  EXPECT_TRUE(pot.activeInHierarchy()) << "the other pot takes its place";
}
