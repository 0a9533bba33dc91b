#pragma once
// Internal to platform/gui: what the controls share between events and frames (the hot and
// focused controls, the text being edited, a window being dragged), the stack of groups that
// makes coordinates local and clips them, and the painter that turns GUI rectangles (y down)
// into the overlay's bottom-left pixels. Every buffer here keeps its capacity, so steady
// frames allocate nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/Event.h"
#include "platform/gui/Style.h"

namespace plat {
class DrawList;
class Font;
class Texture2D;
}  // namespace plat

namespace plat::gui::detail {

enum class FrameKind { Root, Group, ScrollView, Window };

// One level of the group stack, in screen GUI coordinates.
struct Frame {
  FrameKind kind = FrameKind::Root;
  Vector2 origin{0};      // where local (0, 0) is
  Rect clip;              // already inside the parent's clip
  bool drawClip = false;  // pushed onto the draw list (Repaint only)
};

struct ScrollViewFrame {
  int id = 0;
  Rect position;  // parent-local
  Rect visible;   // the part of position left to the content
  Vector2 scroll{0};
  Vector2 maxScroll{0};
};

struct WindowFrame {
  int id = 0;
  int ordinal = 0;           // the window's place among this event's windows, in call order
  Rect rect;                 // what Window returns; DragWindow moves it
  std::string outerTooltip;  // swapped with GUI::tooltip(), so both keep their capacity
  DrawList* outerTarget = nullptr;
};

// A pointer event that lands on a window: only that window's contents see it; everywhere else
// (other components, other windows, the code around the window) its type reads as Used.
struct WindowRoute {
  int owner = -1;  // the window's ordinal; -1: the event goes to everyone
  EventType type = EventType::Used;
  bool taken = false;  // used inside the window, or by the window itself
};

// The focused text field's own copy of its text and caret.
struct TextEdit {
  int id = 0;
  Rect rect;  // where the field was when it took the focus: another field that comes to
              // have its id (controls before it went away) is not it
  std::string text;
  size_t caret = 0;  // byte offset, on a character boundary
  float scroll = 0;  // pixels of text hidden at the left
  double blinkStart = 0;
};

struct WindowDrag {
  int control = 0;
  int window = 0;
  Vector2 startMouse{0}, startPosition{0};
};

// GUI::color(), enabled(), changed(), tooltip() and skin(): what every control reads and sets.
struct PassState {
  Color color = Color::White();
  bool enabled = true;
  bool changed = false;
  std::string tooltip;
  const GUISkin* skin = nullptr;
};

struct Context {
  PassState pass;
  Event event;
  EventType passType = EventType::Used;  // the event's real type, whatever routing shows
  Vector2 screenMouse{0};                // GUI coordinates of the whole screen
  Vector2 lastMouse{0};                  // the last frame's, for MouseDrag
  bool hasLastMouse = false;
  // Of this frame's passes: screen pixels per unit, and the screen's height in pixels.
  float scale = 1;
  float screenPixelsHigh = 1;
  float pinnedScale = 0;  // 0: the scale follows the screen
  int lastId = 0;
  int hot = 0;
  int keyboard = 0;
  bool focusClaimed = false;  // a text field took the focus in this MouseDown
  bool focusDrawn = false;    // the focused field was drawn in this frame's Repaint
  float grabOffset = 0;       // where the hot thumb was taken, along its track

  std::vector<Frame> frames;  // [0] is the screen
  int drawClips = 0;          // pushed onto the draw list by this component's pass
  std::vector<ScrollViewFrame> scrollViews;
  std::vector<WindowFrame> windows;  // grows only; windowDepth of them are open
  size_t windowDepth = 0;

  // Windows are drawn after everything else of the GUI, each into a layer of its own, and
  // take the pointer first. The layers, by ordinal, grow only and keep their capacity.
  int windowCount = 0;            // windows called so far in this event
  std::vector<Rect> windowRects;  // screen rectangles (clipped) by ordinal, of the last Layout or Repaint
  std::vector<std::unique_ptr<DrawList>> windowLayers;
  std::unique_ptr<DrawList> floatingLayer;  // over every window: floating labels
  DrawList* target = nullptr;               // where painting goes; null: the overlay
  WindowRoute route;
  int hoverWindow = -1;             // the topmost window under the pointer this frame, or -1
  std::vector<Rect> coveredPixels;  // windowRects as the input takes them

  TextEdit edit;
  WindowDrag drag;
  int wheelView = 0;  // a scroll view the wheel moved, and where to: applied at its next Begin
  Vector2 wheelScroll{0};
};

Context& Ctx();
// A fresh state (Install).
void Reset();
// Around each component's OnGUI(): the globals reset, and whatever the call left open closed.
void BeginComponentPass();
void EndComponentPass();

inline bool Repainting() { return Ctx().event.type == EventType::Repaint; }

// ---- windows -----------------------------------------------------------------------------

// The ordinal of the innermost open window, or -1 outside every window.
int CurrentWindow();
// The topmost window (the last drawn) whose rectangle holds the screen point, or -1.
int WindowAt(const Vector2& screen);
// Shows or hides a routed pointer event as the innermost open window changes.
void SwitchWindowScope(int from, int to);
// Painting goes to the window layer of that ordinal (cleared first), or back to `previous`.
DrawList* BeginWindowLayer(int ordinal);
void EndWindowLayer(DrawList* previous);
DrawList& FloatingLayer();

// ---- coordinates -------------------------------------------------------------------------

const Frame& Top();
Rect ToScreen(const Rect& local);
// Screen GUI coordinates (y down, units) to the draw list's and the input's pixels (y up), at
// this frame's scale: the one place they meet.
Rect ToPixels(const Rect& screen);
// The pointer is inside the rectangle and the current clip.
bool MouseOver(const Rect& local);
void PushFrame(FrameKind kind, const Vector2& localOrigin, const Rect& localClip);
void PopFrame(FrameKind kind);

// ---- painting: Repaint only, tinted by GUI::color() and dimmed when disabled ----------------

Color32 Tint(const Color& color);
// uv as the draw list takes it: (uv.x, uv.y) at the rectangle's lower left corner.
void PaintImage(const Rect& local, const Texture2D* texture, const Rect& uv, const Color& color);
void PaintRect(const Rect& local, const Color& color);
void PaintText(Font& font, const Vector2& localBaselineStart, std::string_view text, float pixels, const Color& color);
// Clips drawing only (not input), e.g. the text of a field.
void PushDrawClip(const Rect& local);
void PopDrawClip();

// GUI::tooltip() = the content's tooltip when the pointer is over rect.
void RaiseTooltip(const GUIContent& content, const Rect& rect);

}  // namespace plat::gui::detail
