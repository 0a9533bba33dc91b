#pragma once
// A list opened over every canvas, such as a dropdown's options. It draws after all canvases
// and, while open, takes every pointer press, wherever it lands; only one is open at a time.
#include "platform/math/Math.h"
#include "platform/render/DrawList.h"

namespace plat::ui {

class Popup {
 public:
  virtual ~Popup();
  virtual void DrawPopup(DrawList& list) = 0;
  // The pointer this frame: where it is, and whether the button went down or up.
  virtual void PopupPointer(const Vector2& position, bool pressed, bool released) = 0;

  static Popup* Open();

 protected:
  void SetOpen(bool open);
};

}  // namespace plat::ui
