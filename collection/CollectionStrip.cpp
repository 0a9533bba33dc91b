/*
 * Shows one page of a row of slots, worked out from a scroll position, a page size and a count of
 * filled slots. Show, Page and Select change that state and then run Layout, which measures the
 * window again, limits the scroll and places the slots. Update repeats the layout only when the
 * width has changed.
 */
#include "collection/CollectionStrip.h"

#include <algorithm>
#include <cmath>

namespace Cobalune::Pottery {

void CollectionStrip::ListWiring(plat::Wiring& w) const {
  w.NeedEach("slots", slots);
  w.Need({{"window", window}, {"previous", previous}, {"next", next}});
}

void CollectionStrip::Show(size_t listed) {
  listed_ = std::min(listed, slots.size());
  Layout();
}

void CollectionStrip::Page(int direction) {
  const long step = long(inView_) * direction;
  // Signed arithmetic lets a step back go below 0 and be clamped instead of wrapping. With 10
  // listed and 4 in view, a step on from 4 stops at 6.
  first_ = size_t(std::clamp(long(first_) + step, 0L, long(LastFirst())));
  Layout();
}

void CollectionStrip::Select(ScrollItem& item) {
  selected_ = &item;
  const auto at = std::find_if(slots.begin(), slots.end(), [&](const plat::Ref<ScrollItem>& s) { return s.get() == &item; });
  if (at != slots.end()) {
    // The least scroll that brings it into view.
    const size_t index = size_t(at - slots.begin());
    if (index < first_) first_ = index;
    else if (index >= first_ + inView_) first_ = index + 1 - inView_;
  }
  Layout();
}

void CollectionStrip::Update() {
  if (WindowWidth() != laidOutWidth_) Layout();
}

float CollectionStrip::WindowWidth() const {
  const plat::ui::LayoutFrame frame = window->ScreenFrame();
  return frame.unit.x > 0 ? frame.rect.width / frame.unit.x : 0;
}

void CollectionStrip::Layout() {
  const float width = WindowWidth();
  laidOutWidth_ = width;
  const float pitch = slotSide + slotGap;
  // The last slot needs no gap after it, so one gap is added to the width: at the default sizes
  // 906 units give 928 / 232 = 4 slots.
  inView_ = size_t(std::max(1.0f, std::floor((width + slotGap) / pitch)));
  // A wider window holds more slots, which can leave the old scroll position past the last full
  // page.
  first_ = std::min(first_, LastFirst());
  // A full page is centred in the window; a short list starts where a full page would.
  const float margin = std::max(0.0f, (width - (float(inView_) * pitch - slotGap)) * 0.5f);
  for (size_t i = 0; i < slots.size(); ++i) {
    ScrollItem* slot = slots[i].get();
    const bool shown = i < listed_ && i >= first_ && i < first_ + inView_;
    slot->gameObject().SetActive(shown);
    slot->SetHighlighted(slot == selected_.get());
    if (!shown) continue;
    if (auto* rt = slot->GetComponent<plat::ui::RectTransform>()) {
      rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0.5f};
      rt->anchoredPosition = {margin + float(i - first_) * pitch, 0};
      rt->sizeDelta = {slotSide, slotSide};
    }
  }
  previous->SetInteractable(first_ > 0);
  next->SetInteractable(first_ < LastFirst());
}

}  // namespace Cobalune::Pottery
