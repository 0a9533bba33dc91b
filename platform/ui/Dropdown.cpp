/*
 * Keeps the selected index and the caption in step, and runs the option list as the context's one
 * open popup. While it is open, the EventSystem feeds PopupPointer and the canvas pass draws
 * DrawPopup last. Both take their geometry from Layout, worked out afresh from the dropdown's
 * present screen frame, so rows are hit where they are drawn.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace plat::ui {

namespace {
constexpr float kTapSlop = 12;  // pixels a tap may wander and still pick a row
}

// With three options, 9 becomes 2; with none, the value is 0. An unchanged index returns early
// without touching the caption, so call RefreshShownValue after editing an option's text.
void Dropdown::Set(int value, bool notify) {
  const int next = options.empty() ? 0 : std::clamp(value, 0, int(options.size()) - 1);
  if (next == value_) return;
  value_ = next;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  const bool valid = value_ >= 0 && value_ < int(options.size());
  captionText->SetText(valid ? options[size_t(value_)].text : std::string());
}

// With 10 options, 6 visible rows and value 7, the scroll starts at 7 - 6 + 1 = 2: rows 2 to 7
// show, the selected one last.
void Dropdown::Show() {
  if (!IsInteractable() || options.empty()) return;
  const ListLayout layout = Layout();
  // Open with the selected option in view.
  scroll_ = std::clamp(float(value_) - float(layout.visibleRows) + 1, 0.0f, float(options.size() - size_t(layout.visibleRows)));
  hoverRow_ = -1;
  dragging_ = false;
  SetOpen(true);
}

void Dropdown::Hide() {
  SetOpen(false);
  dragging_ = false;
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // A disabled dropdown must not stay the open popup, or it would go on taking the pointer.
  Hide();
}

void Dropdown::OnPointerClick(const Vector2&) {
  if (expanded()) Hide();
  else Show();
}

Dropdown::ListLayout Dropdown::Layout() const {
  const LayoutFrame frame = ScreenFrameOf(gameObject());
  const Rect& own = frame.rect;
  const int rows = std::max(1, std::min(maxVisibleRows, int(options.size())));
  const float rowHeight = own.height;
  const float height = rowHeight * float(rows);
  // Below the caption when it fits, above it otherwise.
  const bool below = own.y - height >= 0 || own.y > float(ScreenInfo::height()) - own.yMax();
  // Y grows upwards. When the list does not fit below, the side with more room wins: on a screen
  // 800 high, a dropdown from 100 to 160 with a list of 360 has 100 below and 640 above, so it
  // opens above.
  const float y = below ? own.y - height : own.yMax();
  const float textPixels = captionText ? captionText->fontSize * frame.unit.y : rowHeight * 0.45f;
  return {{own.x, y, own.width, height}, rowHeight, textPixels, rows};
}

int Dropdown::RowAt(const ListLayout& layout, const Vector2& p) const {
  if (!layout.area.Contains(p)) return -1;
  // Rows count down from the top edge: 120 pixels below it, with rows of 50 and a scroll of 1.5,
  // gives 2.4 + 1.5 = 3.9, so row 3.
  const int row = int(std::floor((layout.area.yMax() - p.y) / layout.rowHeight + scroll_));
  return row >= 0 && row < int(options.size()) ? row : -1;
}

void Dropdown::ScrollBy(float rows) {
  const float most = float(options.size()) - float(std::min(maxVisibleRows, int(options.size())));
  scroll_ = std::clamp(scroll_ + rows, 0.0f, std::max(0.0f, most));
}

void Dropdown::PopupPointer(const Vector2& p, bool pressed, bool released) {
  const ListLayout layout = Layout();
  hoverRow_ = RowAt(layout, p);
  if (const float wheel = Input::State().scrollDelta(); wheel != 0) ScrollBy(-wheel);
  if (pressed) {
    if (!layout.area.Contains(p)) return Hide();
    dragging_ = true;
    dragStart_ = p;
    dragStartScroll_ = scroll_;
  }
  if (!dragging_) return;
  if (Input::GetMouseButton(0)) {
    // Each frame starts again from the scroll at the press, so the drag offset is applied once and
    // does not pile up.
    scroll_ = dragStartScroll_;
    ScrollBy((p.y - dragStart_.y) / layout.rowHeight);
  }
  if (released) {
    dragging_ = false;
    if (glm::length(p - dragStart_) <= kTapSlop && hoverRow_ >= 0) {
      // Closed before the value changes, so a listener finds the list shut and may open another
      // popup.
      Hide();
      SetValue(hoverRow_);
    }
  }
}

void Dropdown::DrawPopup(DrawList& list) {
  Font* font = Font::Default();
  const ListLayout layout = Layout();
  const Rect& area = layout.area;
  list.AddRect({area.x + 4, area.y - 6, area.width, area.height}, {0, 0, 0, 60});  // shadow
  list.AddRect(area, ToColor32(listColor));
  list.PushClip(area);
  const int first = int(std::floor(scroll_));
  const float pad = layout.rowHeight * 0.3f;
  // One row more than fits is drawn, as a fractional scroll shows parts of two rows; the clip cuts
  // the rest.
  for (int row = first; row < int(options.size()) && row <= first + layout.visibleRows; ++row) {
    const float top = area.yMax() - (float(row) - scroll_) * layout.rowHeight;
    const Rect rowRect{area.x, top - layout.rowHeight, area.width, layout.rowHeight};
    if (row == hoverRow_ || row == value_) {
      Color c = rowHighlight;
      if (row != hoverRow_) c.a *= 0.55f;
      list.AddRect(rowRect, ToColor32(c));
    }
    if (!font) continue;
    const Font::LineMetrics m = font->Metrics(layout.textPixels);
    const float baseline = rowRect.center().y - (m.ascent - m.descent) * 0.5f;
    font->AddLine(list, {rowRect.x + pad, baseline}, options[size_t(row)].text, layout.textPixels, ToColor32(listTextColor));
  }
  list.PopClip();
  list.AddOutline(area, 2, {120, 90, 60, 255});
}

}  // namespace plat::ui
