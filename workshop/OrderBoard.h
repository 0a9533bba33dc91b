#pragma once
// The order board: the orders' cards in a grid that fills its area at any window size, a page
// at a time when they do not all fit, and the pager under them; the whole block centred in the
// area. A tap on an open card chooses
// that order and opens the making scene.
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Cobalune::Pottery {

class OrderBoard : public plat::Component {
 public:
  // Configured per scene: the cards in catalogue order, under one element filling the area.
  std::vector<plat::Ref<plat::ui::RectTransform>> cards;
  plat::Ref<plat::GameObject> pager;  // the row of the page buttons and the page text
  plat::Ref<plat::ui::Button> previousButton, nextButton;
  plat::Ref<plat::ui::Text> pageText;  // "Page 2 of 3"

  static constexpr plat::Vector2 kCardSize{500, 270};
  static constexpr float kGap = 24, kPagerHeight = 130, kMaxColumns = 4;

  // Lays the cards out for an area of `size` units (from its bottom left), keeping the page
  // that shows the first card of the current one.
  void Arrange(const plat::Vector2& size);
  void NextPage() { ShowPage(page_ + 1); }
  void PreviousPage() { ShowPage(page_ - 1); }
  // Chooses the order and opens the making scene; nothing for an order that is not open.
  void Open(size_t index);

  int page() const { return page_; }
  int pages() const;
  int perPage() const { return perPage_; }

 private:
  void ShowPage(int page);
  void Place();

  plat::Vector2 area_{0, 0};
  int columns_ = 1, rows_ = 1, perPage_ = 1, page_ = 0;
};

}  // namespace Cobalune::Pottery
