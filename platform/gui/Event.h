#pragma once
// The event the immediate-mode GUI is handling. Every frame the GUI system turns the frame's
// input into a sequence of events and calls OnGUI() of every active component once per event:
//
//   Layout
//   MouseDown    a pointer button pressed this frame (one per button)
//   MouseDrag    a button held since an earlier frame and the pointer moved since the last one
//   MouseUp      a pointer button released this frame (one per button)
//   KeyDown      one per key pressed this frame (keyCode), then one per typed character
//                (character, keyCode None)
//   KeyUp        one per key released this frame
//   ScrollWheel  when the wheel turned (delta.y > 0 scrolls the content up, towards its end)
//   Repaint      the only event that draws
//
// A control that consumes an event calls Use(), which turns its type into Used, so the controls
// and components after it see that it is taken:
//
//   const Event& e = Event::current();
//   if (e.type == EventType::MouseDown && area.Contains(e.mousePosition)) { ...; Event::current().Use(); }
//
// A press or wheel turn over a window is routed to it: outside that window's contents its type
// reads as Used (Gui.h, Window).
//
// mousePosition is in GUI coordinates (pixels, y down) local to the current group, window or
// scroll view: inside a window's contents (0, 0) is the window's top left corner.
//
// (plat::Event is the engine's list of subscribers; where both namespaces are in use, write
// gui::Event.)
#include "platform/input/Input.h"
#include "platform/math/Math.h"

namespace plat::gui {

enum class EventType { Layout, MouseDown, MouseUp, MouseDrag, KeyDown, KeyUp, ScrollWheel, Repaint, Used };

struct Event {
  EventType type = EventType::Used;
  Vector2 mousePosition{0};
  int button = 0;                   // mouse events: 0 primary, 1 secondary, 2 middle
  KeyCode keyCode = KeyCode::None;  // KeyDown / KeyUp of a key
  char32_t character = 0;           // KeyDown of a typed character
  Vector2 delta{0};                 // MouseDrag: pointer movement; ScrollWheel: wheel steps

  void Use() { type = EventType::Used; }
  bool isMouse() const { return type == EventType::MouseDown || type == EventType::MouseUp || type == EventType::MouseDrag; }
  bool isKey() const { return type == EventType::KeyDown || type == EventType::KeyUp; }

  // The event being handled; outside the GUI passes its type is Used.
  static Event& current();
};

}  // namespace plat::gui
