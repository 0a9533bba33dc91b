#pragma once
// The collection's row of pot pictures between its two arrow buttons. The row shows as many
// whole slots as fit in its window (so none is ever cut by an arrow or peeks past one), pages by
// that many, stops at the last pot listed and marks the slot of the pot on show:
//
//   strip.slots = slots;            // children of `window`, in list order
//   strip.window = &between;        // the room between the arrows
//   strip.previous = &left, strip.next = &right;
//   strip.Show(listed);             // once the list is filled: slots 0..listed-1 hold pots
//   left.onClick.Add([&] { strip.Page(-1); });
//   strip.Select(slot);             // the pot on show: marked, and its slot brought into view
//
// Only slots in view are active; an arrow with nowhere to go is not interactable.
#include <cstddef>
#include <vector>

#include "collection/ScrollItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Cobalune::Pottery {

class CollectionStrip : public plat::Component, public plat::Wired {
 public:
  std::vector<plat::Ref<ScrollItem>> slots;
  plat::Ref<plat::ui::RectTransform> window;
  plat::Ref<plat::ui::Button> previous, next;
  float slotSide = 210, slotGap = 22;  // layout units

  void Show(size_t listed);
  void Page(int direction);
  void Select(ScrollItem& item);

  void ListWiring(plat::Wiring& wiring) const override;

 protected:
  // A resized screen changes how many slots fit: laid out again when the window's width does.
  void Update() override;

 private:
  void Layout();
  float WindowWidth() const;  // layout units
  size_t LastFirst() const { return listed_ > inView_ ? listed_ - inView_ : 0; }

  size_t first_ = 0;   // the first slot in view
  size_t inView_ = 1;  // slots a page holds
  size_t listed_ = 0;  // slots holding pots
  float laidOutWidth_ = -1;
  plat::Ref<ScrollItem> selected_;
};

}  // namespace Cobalune::Pottery
