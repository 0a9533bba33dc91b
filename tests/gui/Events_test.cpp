/*
 * Feeds the GUI one frame of input at a time and records what the OnGui callbacks receive: which
 * events, in what order, at which pointer position and with what global state. A Step turns the
 * pending input into a Layout event, the pointer, key and wheel events, and a final Repaint, and
 * passes each in turn to the active components. The callbacks append to vectors that are compared
 * with whole expected lists after the frame, so a missing, extra or misplaced event fails. Held
 * buttons and keys last from one frame to the next, so a test's steps depend on the ones before.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/gui/GuiTest.h"

namespace plat::gui {
namespace {

// One event as a short word: type, and the button, key or character it carries.
std::string Describe(const Event& e) {
  switch (e.type) {
    case EventType::Layout: return "Layout";
    case EventType::MouseDown: return "MouseDown" + std::to_string(e.button);
    case EventType::MouseUp: return "MouseUp" + std::to_string(e.button);
    case EventType::MouseDrag: return "MouseDrag";
    case EventType::KeyDown:
      // Typed text also arrives as KeyDown, but with no key code: "a" reads "Char97", while a
      // struck key reads "KeyDown" and its code.
      return e.keyCode == KeyCode::None ? "Char" + std::to_string(uint32_t(e.character)) : "KeyDown" + std::to_string(int(e.keyCode));
    case EventType::KeyUp: return "KeyUp" + std::to_string(int(e.keyCode));
    case EventType::ScrollWheel: return "Wheel" + std::to_string(int(e.delta.y));
    case EventType::Repaint: return "Repaint";
    case EventType::Used: return "Used";
  }
  return "?";
}

using GuiEvents = GuiTest;

TEST_F(GuiEvents, EachFrameTurnsItsInputIntoEventsInAFixedOrder) {
  const std::string backspace = std::to_string(int(KeyCode::Backspace)), left = std::to_string(int(KeyCode::Left));
  struct Case {
    const char* what;
    std::function<void(InputState&)> input;
    std::vector<std::string> expected;
  };
  // The rows run in order on one input state and cannot be shuffled: the button pressed in the
  // third row is still held for the two after it and is let go in the sixth. The byte 0xFF is not
  // valid UTF-8 and yields no event.
  const Case cases[] = {
      {"nothing happens", [](InputState&) {}, {"Layout", "Repaint"}},
      {"a press and release in one frame",
       [](InputState& in) { in.SetButton(0, true), in.SetButton(0, false); },
       {"Layout", "MouseDown0", "MouseUp0", "Repaint"}},
      {"a press where the pointer moved to: no drag in the frame of the press",
       [](InputState& in) {
         in.SetButton(0, true), in.SetPointer({50, 50});
       },
       {"Layout", "MouseDown0", "Repaint"}},
      {"held and moved again",
       [](InputState& in) {
         // 10 pixels on from the last row's (50, 50), with the button still down.
         in.SetPointer({60, 50});
       },
       {"Layout", "MouseDrag", "Repaint"}},
      {"held, not moved", [](InputState&) {}, {"Layout", "Repaint"}},
      {"keys, typed text, a release and the wheel",
       [](InputState& in) {
         in.SetButton(0, false);
         in.SetKey(KeyCode::Backspace, true);
         // The two bytes C3 A9 are one character, U+00E9, so they give a single Char233.
         in.AddTypedText("a\xC3\xA9");  // "aé"
         // The sign flips on the way: -2 here arrives as a delta y of 2.
         in.AddScroll(-2);
       },
       {"Layout", "MouseUp0", "KeyDown" + backspace, "Char97", "Char233", "Wheel2", "Repaint"}},
      {"a key released, a bad byte typed",
       [](InputState& in) { in.SetKey(KeyCode::Backspace, false), in.AddTypedText("\xFF"); },
       {"Layout", "KeyUp" + backspace, "Repaint"}},
      {"the secondary button",
       [](InputState& in) { in.SetButton(1, true), in.SetKey(KeyCode::Left, true); },
       {"Layout", "MouseDown1", "KeyDown" + left, "Repaint"}},
  };
  std::vector<std::string> seen;
  OnGui([&] { seen.push_back(Describe(Current())); });
  for (const Case& c : cases) {
    // Only the record is cleared; the input state carries over to the next row.
    seen.clear();
    c.input(Input::State());
    Step();
    EXPECT_EQ(seen, c.expected) << c.what;
  }
}

TEST_F(GuiEvents, EveryActiveComponentSeesEachEventInCreationOrderAndAUsedEventStaysUsed) {
  GuiScript& second = world().CreateGameObject("second").AddComponent<GuiScript>();
  GuiScript& hidden = world().CreateGameObject("hidden").AddComponent<GuiScript>();
  hidden.gameObject().SetActive(false);
  Step();
  std::vector<std::string> seen;
  OnGui([&] {
    seen.push_back("first:" + Describe(Current()));
    // Using the event changes its type to Used, and the second component still gets it in that
    // form instead of a MouseDown.
    if (Current().type == EventType::MouseDown) Current().Use();
  });
  second.onGui = [&] { seen.push_back("second:" + Describe(Current())); };
  hidden.onGui = [&] { seen.push_back("hidden"); };
  Point({10, 10});
  Step();
  // Drops what the pointer's move recorded, so only the frame of the press is compared.
  seen.clear();
  Press({10, 10});
  // Events are the outer loop and components the inner one: both see Layout before either sees the
  // press.
  EXPECT_EQ(seen, (std::vector<std::string>{"first:Layout", "second:Layout", "first:MouseDown0", "second:Used", "first:Repaint",
                                            "second:Repaint"}));
}

TEST_F(GuiEvents, OnlyRepaintDrawsAndItDrawsInTheOverlaysBottomLeftPixels) {
  std::vector<size_t> verticesOutsideRepaint;
  OnGui([&] {
    GUI::Box({10, 20, 100, 30}, Content("Box"));
    GUI::Button({10, 60, 80, 20}, Content("Button"));
    GUI::HorizontalSlider({10, 90, 100, 18}, 0.5f, 0, 1);
    GUI::TextField({10, 110, 100, 18}, "text");
    GUI::DrawTexture({10, 140, 16, 16}, DefaultSkin().button.normal.background);
    // Measured after all five controls have run, so anything drawn during an input event would
    // show up as a count above 0.
    if (Current().type != EventType::Repaint) verticesOutsideRepaint.push_back(OverlayDrawList().vertices().size());
  });
  // One input of each sort, so the controls also meet a press, a key, a character and the wheel,
  // not just Layout.
  Input::State().SetButton(0, true);
  Input::State().SetKey(KeyCode::Left, true);
  Input::State().AddTypedText("x");
  Input::State().AddScroll(1);
  Step();
  // Compared with as many zeros as there were events, so a failure prints which one drew.
  EXPECT_EQ(verticesOutsideRepaint, std::vector<size_t>(verticesOutsideRepaint.size(), 0));
  // Layout and the four inputs make five; without this an empty record would pass the line above.
  EXPECT_GE(verticesOutsideRepaint.size(), 5u);
  ASSERT_FALSE(OverlayDrawList().empty());

  // The box alone: GUI (10, 20) to (110, 50), y down, is pixels y 250 to 280 on a 300-high screen.
  OnGui([] { GUI::Box({10, 20, 100, 30}, GUIContent()); });
  Step();
  // Starts inside out, so the first vertex replaces both corners.
  Vector2 low{1e9f}, high{-1e9f};
  for (const DrawVertex& v : OverlayDrawList().vertices()) low = glm::min(low, v.position), high = glm::max(high, v.position);
  EXPECT_EQ(low, Vector2(10, 250));
  EXPECT_EQ(high, Vector2(110, 280));
}

TEST_F(GuiEvents, MousePositionIsLocalToEachWindowGroupAndScrollView) {
  std::vector<Vector2> seen;
  OnGui([&] {
    // One event is enough; without this the Layout and Repaint passes would add their positions
    // too.
    if (Current().type != EventType::MouseDown) return;
    seen.push_back(Current().mousePosition);
    GUI::Window(
        1, {50, 40, 300, 200},
        [&](int) {
          seen.push_back(Current().mousePosition);
          GUI::BeginGroup({10, 30, 200, 150});
          seen.push_back(Current().mousePosition);
          GUI::BeginScrollView({5, 5, 150, 100}, {0, 20}, {0, 0, 140, 400});
          seen.push_back(Current().mousePosition);
          GUI::EndScrollView();
          seen.push_back(Current().mousePosition);
          GUI::EndGroup();
          seen.push_back(Current().mousePosition);
        },
        "Window");
    seen.push_back(Current().mousePosition);
  });
  Press({120, 100});
  // Each level subtracts its origin: (120, 100) - (50, 40) = (70, 60), then - (10, 30) = (60, 30).
  // The scroll view subtracts (5, 5) and adds its scroll of (0, 20), giving (55, 45). Each End
  // call brings back the position from before its Begin.
  const std::vector<Vector2> expected{{120, 100}, {70, 60}, {60, 30}, {55, 45}, {60, 30}, {70, 60}, {120, 100}};
  EXPECT_EQ(seen, expected);
}

TEST_F(GuiEvents, GlobalStateIsFreshForEveryOnGuiCall) {
  std::vector<std::string> atStart;
  GUISkin custom = DefaultSkin();
  OnGui([&] {
    // Adds one word for each setting that is not at its default, so an empty string means a clean
    // start.
    atStart.push_back(std::string(GUI::changed() ? "changed " : "") + (GUI::enabled() ? "" : "disabled ") +
                      (GUI::color() == Color::White() ? "" : "tinted ") + (GUI::tooltip().empty() ? "" : "tooltip ") +
                      (GUI::skin() ? "skin" : ""));
    GUI::changed() = true;
    GUI::enabled() = false;
    GUI::color() = {1, 0, 0, 0.5f};
    GUI::tooltip() = "left over";
    GUI::skin() = &custom;
    GUI::BeginGroup({0, 0, 10, 10});  // left open: closed for the next call
  });
  Step();
  // The frame makes at least two calls, Layout and Repaint, so the second would already show what
  // the first left behind.
  EXPECT_EQ(atStart, std::vector<std::string>(atStart.size(), ""));
}

}  // namespace
}  // namespace plat::gui
