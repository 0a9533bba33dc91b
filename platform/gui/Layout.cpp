// Groups, scroll views and windows: each pushes a frame that makes coordinates local and clips.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/gui/Context.h"
#include "platform/gui/Gui.h"
#include "platform/render/DrawList.h"

namespace plat::gui::GUI {

using namespace detail;

namespace {

constexpr float kWheelPixels = 20;  // per wheel step
constexpr float kDefaultBar = 10;

Vector2 Clamp(const Vector2& v, const Vector2& max) {
  return {std::clamp(v.x, 0.0f, std::max(max.x, 0.0f)), std::clamp(v.y, 0.0f, std::max(max.y, 0.0f))};
}

float BarSize(float fixed) { return fixed > 0 ? fixed : kDefaultBar; }

}  // namespace

void BeginGroup(const Rect& rect) { PushFrame(FrameKind::Group, {rect.x, rect.y}, rect); }

void EndGroup() { PopFrame(FrameKind::Group); }

Vector2 BeginScrollView(const Rect& position, Vector2 scroll, const Rect& viewRect) {
  Context& c = Ctx();
  const int id = GetControlID();
  const GUISkin& s = CurrentSkin();
  const float barWidth = BarSize(s.verticalScrollbar.fixedWidth), barHeight = BarSize(s.horizontalScrollbar.fixedHeight);

  // A bar for each direction the content overflows; one bar can make the other needed.
  bool vertical = viewRect.height > position.height;
  const bool horizontal = viewRect.width > position.width - (vertical ? barWidth : 0);
  if (horizontal && !vertical) vertical = viewRect.height > position.height - barHeight;
  const Rect visible{position.x, position.y, position.width - (vertical ? barWidth : 0),
                     position.height - (horizontal ? barHeight : 0)};
  const Vector2 maxScroll{viewRect.width - visible.width, viewRect.height - visible.height};

  if (c.wheelView == id) {  // the wheel turned over this view in an earlier event
    scroll = c.wheelScroll;
    c.wheelView = 0;
  }
  scroll = Clamp(scroll, maxScroll);
  s.scrollView.DrawBackground(position);
  if (vertical) {
    scroll.y = VerticalScrollbar({visible.xMax(), position.y, barWidth, visible.height}, scroll.y, visible.height, 0, viewRect.height);
  }
  if (horizontal) {
    scroll.x = HorizontalScrollbar({position.x, visible.yMax(), visible.width, barHeight}, scroll.x, visible.width, 0, viewRect.width);
  }

  c.scrollViews.push_back({id, position, visible, scroll, maxScroll});
  // Whole pixels, so scrolled text and edges stay crisp.
  const Vector2 origin{position.x - std::round(scroll.x) - viewRect.x, position.y - std::round(scroll.y) - viewRect.y};
  PushFrame(FrameKind::ScrollView, origin, visible);
  return scroll;
}

void EndScrollView() {
  Context& c = Ctx();
  if (c.scrollViews.empty()) {
    PopFrame(FrameKind::ScrollView);  // warns
    return;
  }
  const ScrollViewFrame view = c.scrollViews.back();
  c.scrollViews.pop_back();
  PopFrame(FrameKind::ScrollView);

  // The wheel last, so a view inside this one (or a control) takes it first.
  Event& e = c.event;
  const bool scrollable = view.maxScroll.x > 0 || view.maxScroll.y > 0;
  if (e.type == EventType::ScrollWheel && scrollable && MouseOver(view.position)) {
    const Vector2 steps = view.maxScroll.y > 0 ? e.delta : Vector2{e.delta.y, 0};  // a wide view scrolls sideways
    c.wheelView = view.id;
    c.wheelScroll = Clamp(view.scroll + steps * kWheelPixels, view.maxScroll);
    e.Use();
  }
}

Rect Window(int id, const Rect& rect, WindowFunction contents, std::string_view title) {
  return Window(id, rect, contents, title, CurrentSkin().window);
}

Rect Window(int id, const Rect& rect, WindowFunction contents, std::string_view title, const GUIStyle& style) {
  Context& c = Ctx();
  const int ordinal = c.windowCount++;
  if (c.passType == EventType::Layout || c.passType == EventType::Repaint) {
    if (c.windowRects.size() <= size_t(ordinal)) c.windowRects.resize(size_t(ordinal) + 1);
    c.windowRects[size_t(ordinal)] = Intersect(Top().clip, ToScreen(rect));
  }
  const int outer = CurrentWindow();
  const size_t depth = c.windowDepth++;
  if (c.windows.size() <= depth) c.windows.emplace_back();
  {
    WindowFrame& frame = c.windows[depth];
    frame.id = id;
    frame.ordinal = ordinal;
    frame.rect = rect;
    // The contents see only their own tooltips; the outer one waits in the frame.
    std::swap(frame.outerTooltip, tooltip());
    tooltip().clear();
    frame.outerTarget = BeginWindowLayer(ordinal);
  }
  SwitchWindowScope(outer, ordinal);
  style.Draw(rect, GUIContent(title));

  PushFrame(FrameKind::Window, {rect.x, rect.y}, rect);
  contents(id);
  // A press (or a wheel turn) on the window that nothing inside took stays with the window.
  Event& e = c.event;
  if ((e.type == EventType::MouseDown || e.type == EventType::ScrollWheel) && MouseOver({0, 0, rect.width, rect.height})) e.Use();
  PopFrame(FrameKind::Window);

  c.windowDepth = depth;
  SwitchWindowScope(ordinal, outer);
  WindowFrame& frame = c.windows[depth];  // nested windows may have moved the vector
  EndWindowLayer(frame.outerTarget);
  std::swap(frame.outerTooltip, tooltip());
  return frame.rect;
}

void DragWindow(const Rect& area) {
  Context& c = Ctx();
  const int id = GetControlID();
  if (c.windowDepth == 0) {
    Debug::LogWarning("GUI::DragWindow is called outside a window's contents");
    return;
  }
  WindowFrame& window = c.windows[c.windowDepth - 1];
  Event& e = c.event;
  if (e.type == EventType::MouseDown && e.button == 0 && enabled() && MouseOver(area)) {
    c.hot = id;
    c.drag = {id, window.id, c.screenMouse, {window.rect.x, window.rect.y}};
    e.Use();
  } else if (e.type == EventType::MouseDrag && c.hot == id && c.drag.window == window.id) {
    // Screen positions: the window-local pointer moves with the window.
    const Vector2 moved = c.drag.startPosition + (c.screenMouse - c.drag.startMouse);
    window.rect.x = moved.x;
    window.rect.y = moved.y;
    e.Use();
  } else if (e.type == EventType::MouseUp && c.hot == id) {
    c.hot = 0;
    e.Use();
  }
}

}  // namespace plat::gui::GUI
