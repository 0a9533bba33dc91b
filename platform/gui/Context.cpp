/*
 * Turns GUI rectangles, in units with y down, into draw calls and pointer tests against pixels
 * with y up, and manages the state the controls share. BeginComponentPass and EndComponentPass
 * bracket a component's pass; in between, PushFrame and PopFrame stack origins and clips, and
 * painting and hit tests read the top of that stack. Painting goes to the overlay unless
 * BeginWindowLayer has chosen a window's layer. The functions reach this state through Ctx(), one
 * Context for an engine context, and Reset or BeginComponentPass must have put the root frame in
 * place before the stack is read.
 */
#include "platform/gui/Context.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"

namespace plat::gui {

namespace {

// The window the GUI's layouts were made for, one pixel a unit there: half the retained UI's
// reference, scaled by the same rule, so a GUI unit is two canvas units on every screen.
constexpr Vector2 kReferenceScreen{540, 960};

Vector2 ScreenPixels() {
  const Screen& s = Input::State().screen;
  return {float(std::max(s.width, 1)), float(std::max(s.height, 1))};  // a zero-sized window scales to nothing
}

Rect PixelsOf(const Rect& gui, float scale, float screenPixelsHigh) {
  // The lower edge in GUI space becomes the pixel rectangle's y. At scale 2 on a screen 1920
  // pixels high, {10, 20, 100, 30} ends at y 50 and gives {20, 1820, 200, 60}.
  return {gui.x * scale, screenPixelsHigh - gui.yMax() * scale, gui.width * scale, gui.height * scale};
}

}  // namespace

float GUI::Scale() {
  const float pinned = detail::Ctx().pinnedScale;
  return pinned > 0 ? pinned : ui::Canvas::ScaleFor(ScreenPixels(), kReferenceScreen, ui::Canvas::ScreenMatchMode::Expand, 0);
}

Vector2 GUI::ScreenSize() { return ScreenPixels() / Scale(); }

Vector2 GUI::PointerToGui(const Vector3& pointer) {
  const float scale = Scale();
  // At scale 2 and 1920 pixels high, a pointer at (200, 1820) is (100, 50) in units: the height is
  // flipped in pixels first, then divided.
  return {pointer.x / scale, (ScreenPixels().y - pointer.y) / scale};
}

// Uses the live scale and window size, while detail::ToPixels uses the values stored for the
// frame's passes.
Rect GUI::ToScreenPixels(const Rect& gui) { return PixelsOf(gui, Scale(), ScreenPixels().y); }

Rect GUI::FromScreenPixels(const Rect& pixels) {
  const float scale = Scale();
  // Inverse of PixelsOf: the pixel rectangle's upper edge becomes the GUI y. {20, 1820, 200, 60}
  // ends at 1880, so y is (1920 - 1880) / 2 = 20.
  return {pixels.x / scale, (ScreenPixels().y - pixels.yMax()) / scale, pixels.width / scale, pixels.height / scale};
}

Color& GUI::color() { return detail::Ctx().pass.color; }
bool& GUI::enabled() { return detail::Ctx().pass.enabled; }
bool& GUI::changed() { return detail::Ctx().pass.changed; }
std::string& GUI::tooltip() { return detail::Ctx().pass.tooltip; }
const GUISkin*& GUI::skin() { return detail::Ctx().pass.skin; }

Event& Event::current() { return detail::Ctx().event; }

namespace detail {

namespace {

// Large enough that intersecting the first group's clip with it leaves that clip as it was.
constexpr Rect kEverywhere{-1e9f, -1e9f, 2e9f, 2e9f};

bool Empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

struct Warned {  // once a context
  bool unbalanced = false;
};
void WarnUnbalanced() {
  bool& warned = EngineContext::Current().Slot<Warned>().unbalanced;
  if (warned) return;
  warned = true;
  Debug::LogWarning("GUI: an OnGUI call left a group, scroll view or window open (or closed one too many)");
}

DrawList& Target() {
  Context& c = Ctx();
  return c.target ? *c.target : OverlayDrawList();
}

// A window layer's clips are its own: the layer starts afresh each frame, so only the
// overlay's are counted and closed.
void PushListClip(const Rect& screen) {
  Context& c = Ctx();
  Target().PushClip(ToPixels(screen));
  if (!c.target) ++c.drawClips;
}

void PopListClip() {
  Context& c = Ctx();
  if (c.target) return c.target->PopClip();
  // One close too many is ignored here, so a clip that this pass did not push stays on the
  // overlay.
  if (c.drawClips == 0) return;
  OverlayDrawList().PopClip();
  --c.drawClips;
}

void RefreshMouse() {
  Context& c = Ctx();
  // Depends on the top frame's origin, so it has to run again after every push, pop or reset of
  // the stack.
  c.event.mousePosition = c.screenMouse - c.frames.back().origin;
}

}  // namespace

Context& Ctx() { return EngineContext::Current().Slot<Context>(); }

void Reset() {
  Context& c = Ctx();
  c.event = Event{};
  c.hasLastMouse = false;
  c.focusClaimed = false;
  c.lastId = 0;
  c.hot = 0;
  c.keyboard = 0;
  c.grabOffset = 0;
  // The root frame must exist from the start, because Top() and RefreshMouse() take back() without
  // checking for an empty stack.
  c.frames.assign(1, Frame{FrameKind::Root, {0, 0}, kEverywhere, false});
  c.drawClips = 0;
  c.scrollViews.clear();
  c.windowDepth = 0;
  c.edit.id = 0;
  c.edit.text.clear();
  c.edit.caret = 0;
  c.drag = {};
  c.wheelView = 0;
  c.windowCount = 0;
  c.windowRects.clear();
  c.target = nullptr;
  c.route = {};
  c.hoverWindow = -1;
}

void BeginComponentPass() {
  Context& c = Ctx();
  c.pass.color = Color::White();
  c.pass.enabled = true;
  c.pass.changed = false;
  c.pass.tooltip.clear();  // keeps its capacity
  c.pass.skin = nullptr;
  c.frames.resize(1);
  c.frames[0] = Frame{FrameKind::Root, {0, 0}, kEverywhere, false};
  c.windowDepth = 0;
  c.target = nullptr;
  SwitchWindowScope(-1, -1);  // a routed event is hidden outside its window
  RefreshMouse();
}

void EndComponentPass() {
  Context& c = Ctx();
  // Checked before the stacks are cut back, since the evidence of an unbalanced call is gone
  // afterwards.
  if (c.frames.size() > 1 || c.windowDepth > 0 || !c.scrollViews.empty()) WarnUnbalanced();
  c.frames.resize(1);
  c.scrollViews.clear();
  c.windowDepth = 0;
  // Must precede the loop: with a window layer as target, PopListClip pops that layer and leaves
  // drawClips unchanged, so the loop would not end.
  c.target = nullptr;
  while (c.drawClips > 0) PopListClip();
  RefreshMouse();
}

const Frame& Top() { return Ctx().frames.back(); }

Rect ToPixels(const Rect& screen) {
  const Context& c = Ctx();
  return PixelsOf(screen, c.scale, c.screenPixelsHigh);
}

Rect ToScreen(const Rect& local) {
  const Vector2 origin = Top().origin;
  return {local.x + origin.x, local.y + origin.y, local.width, local.height};
}

bool MouseOver(const Rect& local) {
  const Context& c = Ctx();
  const bool inTopWindow = c.hoverWindow < 0 || CurrentWindow() == c.hoverWindow;  // a window above hides it
  // Two coordinate spaces meet here: the rectangle is local and takes mousePosition, the clip is
  // in screen units and takes screenMouse.
  return inTopWindow && local.Contains(c.event.mousePosition) && Top().clip.Contains(c.screenMouse);
}

int CurrentWindow() {
  const Context& c = Ctx();
  // windows keeps its closed entries for reuse, so windowDepth, not back(), finds the innermost
  // open one.
  return c.windowDepth > 0 ? c.windows[c.windowDepth - 1].ordinal : -1;
}

int WindowAt(const Vector2& screen) {
  const std::vector<Rect>& rects = Ctx().windowRects;
  // Searches from the last drawn window down. The test comes before the decrement, so the unsigned
  // index does not wrap and an empty list falls through to -1.
  for (size_t i = rects.size(); i-- > 0;) {
    if (rects[i].Contains(screen)) return int(i);
  }
  return -1;
}

void SwitchWindowScope(int from, int to) {
  Context& c = Ctx();
  WindowRoute& route = c.route;
  if (route.owner < 0) return;
  // Leaving the owner with the type reading Used means its contents consumed the event. With owner
  // 2 and a MouseDown, entering 2 shows MouseDown; once it is used there, entering 2 again shows
  // Used.
  if (from == route.owner && c.event.type == EventType::Used) route.taken = true;
  c.event.type = to == route.owner && !route.taken ? route.type : EventType::Used;
}

DrawList* BeginWindowLayer(int ordinal) {
  Context& c = Ctx();
  DrawList* previous = c.target;
  // With nothing to paint the target stays as it is, and returning it lets EndWindowLayer run
  // unconditionally.
  if (!Repainting() || ordinal < 0) return previous;
  while (c.windowLayers.size() <= size_t(ordinal)) c.windowLayers.push_back(std::make_unique<DrawList>());
  // The layers are held by pointer, so growing the vector for a nested window does not move the
  // one an outer window is painting into.
  DrawList& layer = *c.windowLayers[size_t(ordinal)];
  layer.Clear();
  layer.PushClip(ToPixels(Top().clip));  // a window inside a group stays inside it
  c.target = &layer;
  return previous;
}

void EndWindowLayer(DrawList* previous) { Ctx().target = previous; }

DrawList& FloatingLayer() {
  Context& c = Ctx();
  if (!c.floatingLayer) c.floatingLayer = std::make_unique<DrawList>();
  return *c.floatingLayer;
}

void PushFrame(FrameKind kind, const Vector2& localOrigin, const Rect& localClip) {
  Context& c = Ctx();
  const Frame& parent = c.frames.back();
  // ToScreen still sees the parent as the top frame, so the new frame is built before it is
  // pushed. A parent at (10, 20) and a local origin of (5, 5) give (15, 25).
  Frame frame{kind, parent.origin + localOrigin, Intersect(parent.clip, ToScreen(localClip)), Repainting()};
  if (frame.drawClip) PushListClip(frame.clip);
  // push_back may reallocate and leave parent dangling, so parent must not be read after this.
  c.frames.push_back(frame);
  RefreshMouse();
}

void PopFrame(FrameKind kind) {
  Context& c = Ctx();
  if (c.frames.size() <= 1 || c.frames.back().kind != kind) {
    WarnUnbalanced();
    // A frame of the wrong kind is still popped after the warning, but the root stays.
    if (c.frames.size() <= 1) return;
  }
  // Follows what PushFrame recorded, not the current event type, so pushes and pops match even if
  // the type changes in between.
  if (c.frames.back().drawClip) PopListClip();
  c.frames.pop_back();
  RefreshMouse();
}

Color32 Tint(const Color& color) {
  const PassState& pass = Ctx().pass;
  const Color& t = pass.color;
  const float dim = pass.enabled ? 1.0f : 0.5f;
  // Disabling halves alpha only: opaque white under a white tint comes out with alpha 0.5.
  return ToColor32({color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * dim});
}

void PaintImage(const Rect& local, const Texture2D* texture, const Rect& uv, const Color& color) {
  if (!Repainting() || Empty(local)) return;
  const Rect screen = ToScreen(local);
  if (Empty(Intersect(screen, Top().clip))) return;  // wholly clipped: not even vertices
  Target().AddImage(ToPixels(screen), texture, uv, Tint(color));
}

void PaintRect(const Rect& local, const Color& color) { PaintImage(local, nullptr, {0, 0, 1, 1}, color); }

void PaintText(Font& font, const Vector2& localBaselineStart, std::string_view text, float pixels, const Color& color) {
  if (!Repainting() || text.empty() || Empty(Top().clip)) return;
  // Laid out in units, drawn at the scaled size, so the glyphs are made for the pixels they cover.
  const Context& c = Ctx();
  const Vector2 origin = Top().origin + localBaselineStart;
  // The baseline is a point, so there is no height to subtract as in PixelsOf: y 50 at scale 2 on
  // 1920 pixels lands at 1820.
  font.AddLine(Target(), {origin.x * c.scale, c.screenPixelsHigh - origin.y * c.scale}, text, pixels * c.scale, Tint(color));
}

void PushDrawClip(const Rect& local) {
  // The frame stack is not touched, so MouseOver ignores this clip. The matching pop must come in
  // the same event type and with the same target.
  if (Repainting()) PushListClip(Intersect(Top().clip, ToScreen(local)));
}

void PopDrawClip() {
  if (Repainting()) PopListClip();
}

void RaiseTooltip(const GUIContent& content, const Rect& rect) {
  // Where controls overlap, the last one called wins; one with an empty tooltip leaves the earlier
  // text in place.
  if (!content.tooltip.empty() && MouseOver(rect)) GUI::tooltip().assign(content.tooltip);
}

}  // namespace detail
}  // namespace plat::gui
