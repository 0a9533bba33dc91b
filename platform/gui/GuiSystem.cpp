#include "platform/gui/GuiSystem.h"

#include <functional>
#include <string>

#include "platform/engine/Guarded.h"
#include "platform/engine/Utf8.h"
#include "platform/engine/World.h"
#include "platform/gui/Context.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"

namespace plat::gui {

namespace {

void RunOnGui(Component& component) {
  detail::BeginComponentPass();
  Guarded("OnGUI", [&] { World::CallOnGUI(component); });
  detail::EndComponentPass();
}

class Passes {
 public:
  explicit Passes(World& world) : world_(world) {}

  void Send(EventType type) { Send(Event{.type = type}); }

  void Send(Event e) {
    detail::Context& c = detail::Ctx();
    e.mousePosition = c.screenMouse;
    c.event = e;
    c.passType = e.type;
    c.lastId = 0;
    c.windowCount = 0;
    if (e.type == EventType::Layout || e.type == EventType::Repaint) c.windowRects.clear();
    // Where the pointer lands decides: over a window (as this frame's Layout placed them), only
    // that window's contents see it.
    const bool positional = e.type == EventType::MouseDown || e.type == EventType::ScrollWheel;
    c.route = {.owner = positional ? detail::WindowAt(c.screenMouse) : -1, .type = e.type};
    world_.ForEachActiveComponent(pass_);
    c.route = {};
    c.passType = EventType::Used;
  }

 private:
  World& world_;
  // Captures nothing, so the std::function holds it without allocating.
  const std::function<void(Component&)> pass_ = RunOnGui;
};

// Typed text, one event per character; bytes that are no UTF-8 are dropped.
void SendTyped(Passes& passes, std::string_view typed) {
  for (size_t i = 0; i < typed.size();) {
    const size_t start = i;
    const uint32_t c = Utf8::Next(typed, i);
    if (c == Utf8::kReplacement && i - start != 3) continue;  // a bad byte, not a typed U+FFFD
    passes.Send(Event{.type = EventType::KeyDown, .character = char32_t(c)});
  }
}

constexpr int kButtons = 3;
constexpr int kKeys = int(KeyCode::Count);

// Presses, one drag, releases.
void SendPointer(Passes& passes, const InputState& in, detail::Context& c) {
  for (int b = 0; b < kButtons; ++b) {
    if (!in.GetMouseButtonDown(b)) continue;
    c.focusClaimed = false;
    passes.Send(Event{.type = EventType::MouseDown, .button = b});
    if (!c.focusClaimed) c.keyboard = 0;  // a press anywhere but on a text field
  }
  const bool moved = c.hasLastMouse && c.screenMouse != c.lastMouse;
  for (int b = 0; moved && b < kButtons; ++b) {
    // A drag needs the button held from an earlier frame: the press frame has no drag.
    if (!in.GetMouseButton(b) || in.GetMouseButtonDown(b)) continue;
    passes.Send(Event{.type = EventType::MouseDrag, .button = b, .delta = c.screenMouse - c.lastMouse});
    break;  // one drag, for the first button held
  }
  for (int b = 0; b < kButtons; ++b) {
    if (!in.GetMouseButtonUp(b)) continue;
    passes.Send(Event{.type = EventType::MouseUp, .button = b});
    if (b == 0) c.hot = 0;  // even when the hot control was not called this time
  }
}

// Keys pressed, typed characters, keys released.
void SendKeys(Passes& passes, const InputState& in) {
  for (int k = 1; k < kKeys; ++k) {
    if (in.GetKeyDown(KeyCode(k))) passes.Send(Event{.type = EventType::KeyDown, .keyCode = KeyCode(k)});
  }
  SendTyped(passes, in.typedText());
  for (int k = 1; k < kKeys; ++k) {
    if (in.GetKeyUp(KeyCode(k))) passes.Send(Event{.type = EventType::KeyUp, .keyCode = KeyCode(k)});
  }
}

// The windows over everything else of the GUI, in their order, and floating labels over them.
void DrawLayers(detail::Context& c) {
  DrawList& overlay = OverlayDrawList();
  for (int i = 0; i < c.windowCount && size_t(i) < c.windowLayers.size(); ++i) overlay.Append(*c.windowLayers[size_t(i)]);
  overlay.Append(detail::FloatingLayer());
}

// The windows just drawn, in the pointer's pixels, cover the retained UI and the game's input
// in the next frame.
void CoverWithWindows(detail::Context& c, InputState& in) {
  c.coveredPixels.clear();
  for (const Rect& r : c.windowRects) {
    if (r.width > 0 && r.height > 0) c.coveredPixels.push_back(detail::ToPixels(r));
  }
  in.SetCoveredAreas(c.coveredPixels);
}

void SendRepaint(Passes& passes, detail::Context& c) {
  c.focusDrawn = false;
  detail::FloatingLayer().Clear();
  passes.Send(EventType::Repaint);
  if (!c.focusDrawn) c.keyboard = 0;  // its field is gone: it must not take keys when it comes back
  DrawLayers(c);
}

void RunPasses(World& world) {
  InputState& in = Input::State();
  detail::Context& c = detail::Ctx();
  // One scale for the whole frame, taken from the screen as it is now: a resize shows at once.
  c.scale = GUI::Scale();
  c.screenPixelsHigh = float(in.screen.height);
  c.screenMouse = GUI::PointerToGui(in.mousePosition());
  Passes passes(world);

  c.hoverWindow = detail::WindowAt(c.screenMouse);  // as last drawn, until Layout places them anew
  passes.Send(EventType::Layout);
  c.hoverWindow = detail::WindowAt(c.screenMouse);
  SendPointer(passes, in, c);
  SendKeys(passes, in);
  // Wheel steps are positive away from the player, which shows what lies above: y goes up.
  if (in.scrollDelta() != 0) passes.Send(Event{.type = EventType::ScrollWheel, .delta = {0, -in.scrollDelta()}});
  SendRepaint(passes, c);
  CoverWithWindows(c, in);

  c.wheelView = 0;  // a wheel turn is for the view it was over in this frame only
  c.lastMouse = c.screenMouse;
  c.hasLastMouse = true;
  c.event = Event{};  // outside the passes: Used, so stray calls do nothing
}

}  // namespace

void Install(World& world) {
  detail::Reset();
  detail::Ctx().pinnedScale = 0;
  Input::State().SetCoveredAreas({});
  world.hooks().gui = RunPasses;
}

void PinScale(float scale) { detail::Ctx().pinnedScale = scale > 0 ? scale : 0; }

}  // namespace plat::gui
