/*
 * Drives a slider, a dropdown and a text input field the way a player would, with presses, moves,
 * taps and typed bytes, and checks both the resulting state and the callbacks. The fixtures build
 * one control on the shared canvas and record what its listeners hear, so a test can compare the
 * exact sequence of notifications and not just the final value. Tests that use the pointer place
 * the control and call Step before the first press. Pointer positions are in screen pixels with y
 * growing upwards, while control sizes are in canvas units, two to a pixel here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/UiTest.h"

using namespace plat;
using namespace plat::ui;

namespace {

// The pixel where Centre puts the middle of a control when given no offset, so a tap here hits the
// control under test.
constexpr Vector2 kCentre{270, 480};
constexpr Vector2 kAside{20, 20};  // over nothing

}  // namespace

// ---- Slider -----------------------------------------------------------------------------

using SliderTest = UiTest;

TEST_F(SliderTest, ValuesAreClampedAndRoundedToWholeNumbersWhenAsked) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // Rounding and clamping have to work together: 12.7 becomes 13 in [0, 100], but must end at 10
  // in [0, 10]. The lower limit need not be zero, as 2 in [5, 10] gives 5, and without whole
  // numbers 0.25 passes through unchanged.
  const Case cases[] = {
      {0, 100, true, 12.7f, 13}, {0, 100, false, 12.7f, 12.7f}, {0, 100, true, 12.4f, 12}, {0, 100, false, 150, 100},
      {0, 100, false, -5, 0},    {0, 10, true, 12.7f, 10},      {5, 10, true, 2, 5},       {-1, 1, false, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    Slider& slider = CreateSlider(*canvas, "Slider", c.min, c.max, c.whole);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set << " in [" << c.min << ", " << c.max << "] whole " << c.whole;
  }
}

TEST_F(SliderTest, NotifiesOnlyWhenItsValueChanges) {
  Slider& slider = CreateSlider(*canvas, "Slider", 0, 100, true);
  std::vector<float> heard;
  slider.onValueChanged.Add([&](float v) { heard.push_back(v); });
  slider.SetValue(12.7f);
  slider.SetValue(13.2f);  // rounds to the same 13
  slider.SetValue(150);
  slider.SetValue(1000);  // clamps to the same 100
  slider.SetValueWithoutNotify(40);
  // Five calls, two reports: 12.7 is heard as 13 and 150 as 100. The comparison is made on the
  // value after rounding and clamping, not on the number passed in.
  EXPECT_EQ(heard, (std::vector<float>{13, 100}));
  EXPECT_EQ(slider.value(), 40);
}

TEST_F(SliderTest, DraggingMovesTheValueFillAndHandle) {
  Slider& slider = CreateSlider(*canvas, "Slider", 0, 100, false);
  Centre(slider, {800, 100});  // x 70 to 470 pixels
  std::vector<float> heard;
  slider.onValueChanged.Add([&](float v) { heard.push_back(v); });
  Step();

  // The slider is 400 pixels wide from x = 70, so x = 170 is (170 - 70) / 400 = 0.25 of the way.
  // The press alone sets the value, before any move.
  Press({170, 480});
  EXPECT_FLOAT_EQ(slider.value(), 25);
  MoveTo({370, 700});  // off the slider, still held: it follows across
  EXPECT_FLOAT_EQ(slider.value(), 75);
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.75f);
  // Both handle anchors sit at the same fraction, so the handle keeps its width and only travels.
  // The fill stretches instead, by its right anchor alone. On screen both meet the pointer at 70 +
  // 0.75 * 400 = 370.
  EXPECT_FLOAT_EQ(slider.handleRect->anchorMin.x, 0.75f);
  EXPECT_FLOAT_EQ(slider.handleRect->anchorMax.x, 0.75f);
  EXPECT_NEAR(slider.handleRect->ScreenRect().center().x, 370, 1e-3f);
  EXPECT_NEAR(slider.fillRect->ScreenRect().xMax(), 370, 1e-3f);
  // Far beyond the right end at 470, so the value stops at 100. The release at the same place adds
  // no further report.
  MoveTo({900, 480});
  Release({900, 480});
  EXPECT_FLOAT_EQ(slider.value(), 100);
  MoveTo({70, 480});  // released: the pointer no longer moves it
  EXPECT_FLOAT_EQ(slider.value(), 100);
  EXPECT_EQ(heard, (std::vector<float>{25, 75, 100}));

  slider.SetValue(0);
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0);
  EXPECT_FLOAT_EQ(slider.handleRect->anchorMin.x, 0);
  // The value is 0 first so that any reaction would show: the press at x = 370 would otherwise
  // give 75.
  slider.SetInteractable(false);
  Press({370, 480});
  MoveTo({420, 480});
  Release({420, 480});
  EXPECT_EQ(slider.value(), 0) << "a slider that is not interactable ignores the pointer";
}

// ---- Dropdown ---------------------------------------------------------------------------

namespace {

// A 300 x 50 pixel dropdown at the centre of the canvas; its list of three rows opens below it,
// row i centred at y = 430 - 50 i.
struct DropdownTest : UiTest {
  Dropdown* dropdown = nullptr;
  std::vector<int> heard;

  void SetUp() override {
    UiTest::SetUp();
    dropdown = &CreateDropdown(*canvas, "Glaze", {"Red", "Green", "Blue"});
    Centre(*dropdown, {600, 100});
    dropdown->onValueChanged.Add([this](int v) { heard.push_back(v); });
    Step();
  }
  std::string Caption() const { return dropdown->captionText->text(); }
  // Row(1), for example, is {270, 380}. It must follow the dropdown's place and row height, or the
  // taps land on another row.
  static Vector2 Row(int i) { return {270, 430 - 50.0f * float(i)}; }
  // The caption's lower edge is at y = 455 and the first row reaches from there down to 405, so a
  // vertex under 450 can only come from the list, with 5 pixels to spare. Everything on all
  // canvases is drawn, so a test using this must place nothing else that low.
  static bool DrawsBelowTheCaption() {
    DrawList list;
    Canvas::DrawAll(list);
    for (const DrawVertex& v : list.vertices()) {
      if (v.position.y < 450) return true;
    }
    return false;
  }
};

}  // namespace

TEST_F(DropdownTest, ValueAndCaptionFollowTheOptions) {
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(Caption(), "Red");
  dropdown->SetValue(2);
  EXPECT_EQ(Caption(), "Blue");
  dropdown->SetValue(9);  // clamps to the same 2
  dropdown->SetValue(-3);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(Caption(), "Red");
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(Caption(), "Green");
  // SetValue(2) and SetValue(-3), which clamps to 0, are heard. The 9 is not, since it clamps to
  // the 2 already set, and neither is the silent change to 1.
  EXPECT_EQ(heard, (std::vector<int>{2, 0}));

  dropdown->ClearOptions();
  EXPECT_TRUE(dropdown->options.empty());
  // The value was 1 before clearing; it has to fall back to 0, so that the options added next
  // start at the first one, "Ash".
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(Caption(), "");
  dropdown->AddOptions({"Ash", "Celadon"});
  ASSERT_EQ(dropdown->options.size(), 2u);
  EXPECT_EQ(dropdown->options[1].text, "Celadon");
  EXPECT_EQ(Caption(), "Ash");
  EXPECT_EQ(heard, (std::vector<int>{2, 0})) << "clearing and adding are silent";
}

TEST_F(DropdownTest, AClickOpensTheListAndATapOnARowPicksItAndCloses) {
  Tap(kCentre);
  ASSERT_TRUE(dropdown->expanded());
  EXPECT_EQ(Popup::Open(), dropdown);
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  EXPECT_TRUE(DrawsBelowTheCaption()) << "the open list is drawn under it";

  Tap(Row(1));
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_EQ(Popup::Open(), nullptr);
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(Caption(), "Green");
  EXPECT_FALSE(DrawsBelowTheCaption());
  Tap(kCentre);
  Tap(Row(1));  // the same row again changes nothing
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_EQ(heard, (std::vector<int>{1}));
}

TEST_F(DropdownTest, APressOutsideTheListClosesItAndReachesNothingUnder) {
  int clicks = 0;
  Button& button = CreateButton(*canvas, "Under", "Under");
  button.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -100}, {400, 100});  // y 860 to 910
  button.onClick.Add([&] { ++clicks; });
  Step();

  // Three kinds of outside: on the button, over nothing, and on the dropdown's own caption. The
  // caption is the delicate one, as press and release there also make up the click that opens the
  // list.
  for (const Vector2 outside : {Vector2{270, 900}, kAside, kCentre}) {
    Tap(kCentre);
    ASSERT_TRUE(dropdown->expanded());
    Press(outside);
    EXPECT_FALSE(dropdown->expanded()) << outside.y;
    Release(outside);
  }
  // The press at y = 900 was on the button, yet it was used up by closing the list, and the
  // release after it must not count as a click either.
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(dropdown->expanded()) << "the press on the caption closed it; its release did not reopen it";
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_TRUE(heard.empty());
}

// ---- InputField -------------------------------------------------------------------------

namespace {

// What the field reported; a base before the world, so it outlives the world, whose end still
// ends the edit.
struct FieldReports {
  std::vector<std::string> changed, ended;
};

// A 400 x 50 pixel field at the centre of the canvas.
struct FieldTest : FieldReports, UiTest {
  InputField* field = nullptr;

  void SetUp() override {
    UiTest::SetUp();
    field = &CreateInputField(*canvas, "Name", "Name your pot");
    Centre(*field, {800, 100});
    field->onValueChanged.Add([this](const std::string& t) { changed.push_back(t); });
    field->onEndEdit.Add([this](const std::string& t) { ended.push_back(t); });
    Step();
  }
  // Reads the enabled flag, which depends on focus as well as on the text: an empty field hides
  // its placeholder while focused.
  bool PlaceholderShown() const { return field->placeholder->enabled(); }
  std::string Shown() const { return field->textComponent->text(); }
};

}  // namespace

TEST_F(FieldTest, AClickFocusesAndTypedCharactersAreAddedWithoutControls) {
  EXPECT_TRUE(PlaceholderShown());
  Type("ignored");
  EXPECT_EQ(field->text(), "") << "not focused yet";

  Tap(kCentre);
  ASSERT_TRUE(field->isFocused());
  EXPECT_FALSE(PlaceholderShown()) << "hidden while focused, even when empty";
  // A typed newline is dropped like the other control characters and does not end the edit; the
  // next Type still reaches the field.
  Type("Vase\t\n\x7f\x01");
  Type(" \xC3\xA9t\xC2\x85\xC3\xA9");  // " été" with a NEL control inside
  EXPECT_EQ(field->text(), "Vase \xC3\xA9t\xC3\xA9");
  EXPECT_EQ(Shown(), field->text());
  // One report for each Type call, with the whole text so far, not one for each character.
  EXPECT_EQ(changed, (std::vector<std::string>{"Vase", "Vase \xC3\xA9t\xC3\xA9"}));
  EXPECT_FALSE(PlaceholderShown());
}

TEST_F(FieldTest, TypedBytesThatAreNoCharacterAreDropped) {
  Tap(kCentre);
  Type("a\xFFx\x80y\xE2\x82");  // a bad lead, a lone continuation, a cut-off sequence
  Type("\xEF\xBF\xBD");         // a real U+FFFD is a character
  EXPECT_EQ(field->text(), "axy\xEF\xBF\xBD");
}

TEST_F(FieldTest, TheCharacterLimitCountsCodePoints) {
  struct Case {
    int limit;
    std::vector<const char*> typed;  // one entry a frame
    const char* expected;
  };
  // Limits count characters, not bytes: the amphora takes four bytes but fills a limit of 1, so
  // the z after it is dropped. Text over the limit is cut, not refused as a whole, and a limit of
  // 0 means none.
  const Case cases[] = {
      {3, {"abcdef"}, "abc"},
      {3, {"\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xBC"}, "\xC3\xA9\xC3\xA8\xC3\xA0"},  // éèàü
      {2, {"a", "\xE2\x82\xAC", "z"}, "a\xE2\x82\xAC"},                       // a€, then nothing fits
      {1, {"\xF0\x9F\x8F\xBAz"}, "\xF0\x9F\x8F\xBA"},                         // one four-byte amphora
      {0, {"abcdef"}, "abcdef"},
  };
  Tap(kCentre);
  for (const Case& c : cases) {
    // The field stays focused from the single tap above, so emptying it is enough to start the
    // next case.
    field->SetText("");
    field->characterLimit = c.limit;
    for (const char* t : c.typed) Type(t);
    EXPECT_EQ(field->text(), c.expected) << "limit " << c.limit;
  }
}

TEST_F(FieldTest, BackspaceRemovesOneWholeCodePoint) {
  Tap(kCentre);
  Type("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\xBA");  // a é € amphora: 1, 2, 3 and 4 bytes
  // The lengths in bytes go from 10 to 6, 3, 1 and 0. The fifth press finds the field empty and
  // must leave it so.
  const std::vector<std::string> after = {"a\xC3\xA9\xE2\x82\xAC", "a\xC3\xA9", "a", "", ""};
  for (const std::string& expected : after) {
    TapKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), expected);
  }
}

TEST_F(FieldTest, ReturnEndsTheEditWithTheText) {
  Tap(kCentre);
  Type("Jug");
  TapKey(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Jug"}));
  Type("more");
  EXPECT_EQ(field->text(), "Jug") << "no longer focused";
  EXPECT_FALSE(PlaceholderShown()) << "it has text";

  Tap(kCentre);
  TapKey(KeyCode::Backspace);
  TapKey(KeyCode::Backspace);
  TapKey(KeyCode::Backspace);
  EXPECT_FALSE(PlaceholderShown());
  TapKey(KeyCode::Return);
  EXPECT_TRUE(PlaceholderShown()) << "empty and unfocused";
  // The second edit ended with nothing left in the field, and the empty text is still reported.
  EXPECT_EQ(ended, (std::vector<std::string>{"Jug", ""}));
}

TEST_F(FieldTest, APressElsewhereEndsTheEdit) {
  InputField& other = CreateInputField(*canvas, "Other", "");
  Centre(other, {800, 100}, {0, 400});  // 200 pixels higher
  Step();

  Tap(kCentre);
  Type("Bowl");
  Tap(kCentre);  // a press on the field itself keeps it
  EXPECT_TRUE(field->isFocused());
  Tap(kAside);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Bowl"}));

  Tap(kCentre);
  // A single tap moves the focus: it ends the edit in the first field and begins one in the other,
  // so the x goes to the other alone.
  Tap({270, 680});
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(other.isFocused());
  Type("x");
  EXPECT_EQ(field->text(), "Bowl");
  EXPECT_EQ(other.text(), "x");
  // The second "Bowl" comes from an edit in which nothing was typed: ending an edit is reported
  // even when the text did not change.
  EXPECT_EQ(ended, (std::vector<std::string>{"Bowl", "Bowl"}));
}
