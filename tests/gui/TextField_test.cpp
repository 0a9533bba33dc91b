#include <string>

#include "tests/gui/GuiTest.h"

namespace plat::gui {
namespace {

constexpr Rect kField{100, 50, 150, 18};
constexpr Vector2 kFieldEnd{240, 59};    // right of any short text: caret at the end
constexpr Vector2 kFieldStart{101, 59};  // the left edge: caret at the start
constexpr Rect kOther{100, 80, 150, 18};
constexpr Vector2 kOnOther{200, 89};

struct GuiTextField : GuiTest {
  std::string text, other = "other";
  bool changedAfter = false;
  int buttonClicks = 0;
  bool fieldShown = true;

  void SetUp() override {
    GuiTest::SetUp();
    OnGui([this] { Draw(); });
  }
  void Draw() {
    if (fieldShown) text = GUI::TextField(kField, text);
    changedAfter = changedAfter || GUI::changed();
    other = GUI::TextField(kOther, other);
    buttonClicks += GUI::Button({100, 110, 60, 20}, Content("Button"));
  }
  void Key(KeyCode key) { TapKey(key); }
};

TEST_F(GuiTextField, TypingNeedsTheFocusAPressGives) {
  text = "abc";
  Type("x");
  EXPECT_EQ(text, "abc");
  Tap(kFieldEnd);
  EXPECT_EQ(GUI::KeyboardControl(), 1);
  EXPECT_FALSE(changedAfter);
  Type("d\xC3\xA9");  // "dé"
  EXPECT_EQ(text, "abcd\xC3\xA9");
  EXPECT_TRUE(changedAfter);
  EXPECT_EQ(other, "other");
}

TEST_F(GuiTextField, EditingKeysWorkOnWholeCharacters) {
  text =
      "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
      "b";  // a é € 😀 b: one to four bytes each
  Tap(kFieldEnd);
  struct Step {
    KeyCode key;
    std::string expected;  // the text after the key, with "|" typed at the caret
  };
  const Step steps[] = {
      {KeyCode::Backspace, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80|"},
      {KeyCode::Backspace, "a\xC3\xA9\xE2\x82\xAC|"},
      {KeyCode::Left, "a\xC3\xA9|\xE2\x82\xAC"},
      {KeyCode::Delete, "a\xC3\xA9|"},
      {KeyCode::Home, "|a\xC3\xA9"},
      {KeyCode::Right, "a|\xC3\xA9"},
      {KeyCode::Delete, "a|"},
      {KeyCode::Backspace, "|"},
      {KeyCode::Backspace, "|"},  // nothing before the caret
      {KeyCode::End, "|"},
  };
  for (const Step& s : steps) {
    Key(s.key);
    Type("|");
    EXPECT_EQ(text, s.expected) << int(s.key);
    Key(KeyCode::Backspace);  // takes the marker out again
  }
}

TEST_F(GuiTextField, APressPutsTheCaretAtTheNearestCharacter) {
  text = "abc";
  Tap(kFieldStart);
  Type("x");
  EXPECT_EQ(text, "xabc");
  Tap(kFieldEnd);
  Type("y");
  EXPECT_EQ(text, "xabcy");
}

TEST_F(GuiTextField, ControlCharactersAreDroppedAndReturnLetsGo) {
  text = "";
  Tap(kFieldEnd);
  Type(
      "a\tb\x7F\xC2\x85"
      "c");  // a tab, DEL and the C1 control NEL among letters
  EXPECT_EQ(text, "abc");
  Key(KeyCode::Return);
  EXPECT_EQ(GUI::KeyboardControl(), 0);
  Type("d");
  EXPECT_EQ(text, "abc");
}

TEST_F(GuiTextField, APressAnywhereElseTakesTheFocusAway) {
  struct Case {
    const char* where;
    Vector2 press;
    int focusAfter;
  };
  const Case cases[] = {{"empty screen", {20, 250}, 0}, {"a button", {120, 120}, 0}, {"the other field", kOnOther, 2}};
  for (const Case& c : cases) {
    text = "abc";
    other = "other";
    Tap(kFieldEnd);
    ASSERT_EQ(GUI::KeyboardControl(), 1);
    Tap(c.press);
    EXPECT_EQ(GUI::KeyboardControl(), c.focusAfter) << c.where;
    Type("!");
    EXPECT_EQ(text, "abc") << c.where;
    EXPECT_EQ(other, c.focusAfter == 2 ? "other!" : "other") << c.where;
  }
  EXPECT_EQ(buttonClicks, 1);  // the press that took the focus away still clicked
}

TEST_F(GuiTextField, NewTextFromTheCodeReplacesWhatIsBeingEdited) {
  text = "abc";
  Tap(kFieldEnd);
  Type("d");
  text = "12";  // the code rewrites it, as a number field does
  Step();
  Type("3");
  EXPECT_EQ(text, "123");
  EXPECT_EQ(GUI::KeyboardControl(), 1);
}

TEST_F(GuiTextField, AFieldThatGoesAwayLosesTheFocus) {
  text = "abc";
  Tap(kFieldEnd);
  fieldShown = false;  // the other field now comes first and has the focused field's id
  Type("x");
  EXPECT_EQ(other, "other");
  fieldShown = true;
  Type("y");
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(GUI::KeyboardControl(), 0);

  Tap(kFieldEnd);
  OnGui([] {});  // a frame with no field at all, as when a window closes
  Step();
  OnGui([this] { Draw(); });
  Type("z");
  EXPECT_EQ(text, "abc");
}

TEST_F(GuiTextField, TheCaretBlinksWhileFocused) {
  text = "abc";
  Step();
  const size_t unfocused = OverlayDrawList().vertices().size();
  Tap(kFieldEnd);  // the blink starts again with the press
  const size_t caretShown = OverlayDrawList().vertices().size();
  for (int frame = 0; frame < 35; ++frame) Step();  // a little over half a second at 60 frames a second
  const size_t caretHidden = OverlayDrawList().vertices().size();
  EXPECT_EQ(caretShown, unfocused + 4);  // one more quad
  EXPECT_EQ(caretHidden, unfocused);
}

}  // namespace
}  // namespace plat::gui
