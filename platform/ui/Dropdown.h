#pragma once
// A caption showing the selected option; a click opens the option list over everything, where a
// tap picks an option and a tap elsewhere closes it. A long list scrolls by dragging or by the
// mouse wheel. Selecting another option, by the list or by code, raises onValueChanged.
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/Popup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace plat::ui {

class Dropdown : public Selectable, public Popup {
 public:
  struct OptionData {
    std::string text;
  };
  std::vector<OptionData> options;
  Ref<Text> captionText;
  Event<int> onValueChanged;

  // The list's look; rows are as tall as the dropdown.
  Color listColor{0.98f, 0.96f, 0.93f, 1};
  Color rowHighlight{0.93f, 0.83f, 0.68f, 1};
  Color listTextColor{0.23f, 0.17f, 0.12f, 1};
  int maxVisibleRows = 6;

  int value() const { return value_; }
  // Clamped to the options; raises onValueChanged when it changed.
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  void AddOptions(const std::vector<std::string>& texts);
  // No options and the first selected, in silence.
  void ClearOptions();
  void RefreshShownValue();

  bool expanded() const { return Popup::Open() == this; }
  void Show();
  void Hide();

  void OnPointerClick(const Vector2&) override;
  void DrawPopup(DrawList& list) override;
  void PopupPointer(const Vector2& position, bool pressed, bool released) override;

 protected:
  void OnDisable() override;

 private:
  struct ListLayout {
    Rect area;         // the visible list
    float rowHeight;   // pixels
    float textPixels;  // font size in pixels
    int visibleRows;
  };
  ListLayout Layout() const;
  int RowAt(const ListLayout& layout, const Vector2& position) const;
  void ScrollBy(float rows);
  void Set(int value, bool notify);

  int value_ = 0;
  float scroll_ = 0;  // rows scrolled past the top
  int hoverRow_ = -1;
  bool dragging_ = false;
  Vector2 dragStart_{0};
  float dragStartScroll_ = 0;
};

}  // namespace plat::ui
