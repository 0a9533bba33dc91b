/*
 * Lays cards out on a paged grid. Arrange works out columns, rows and cards per page from the
 * area, ShowPage clamps the page number, and Place positions cards and pager from those stored
 * values. Until Arrange has run, the grid holds one card per page.
 */
#include "workshop/OrderBoard.h"

#include <algorithm>
#include <cmath>

#include "workshop/OrderSession.h"

namespace Cobalune::Pottery {

// Rounds up: 9 cards at 4 a page give (9 + 3) / 4 = 3 pages. An empty board still counts as one
// page.
int OrderBoard::pages() const { return std::max(1, (int(cards.size()) + perPage_ - 1) / perPage_); }

void OrderBoard::Arrange(const plat::Vector2& size) {
  // Taken before perPage_ changes. Page 2 of four-card pages starts at card 8; with six a page
  // that becomes 8 / 6 = page 1, which holds cards 6 to 11.
  const int firstShown = page_ * perPage_;
  area_ = size;
  const float step = kCardSize.x + kGap, rise = kCardSize.y + kGap;
  const int count = std::max(1, int(cards.size()));
  columns_ = std::clamp(int(std::floor((size.x - kGap) / step)), 1, std::min(int(kMaxColumns), count));
  const float roomFor = size.y - kGap;
  // Counted first as if no pager were needed, then again with its height taken off when the cards
  // need more rows. At height 620 two rows fit without it (596 / 294), but one with it (466 /
  // 294).
  rows_ = std::max(1, int(std::floor(roomFor / rise)));
  const int rowsNeeded = (count + columns_ - 1) / columns_;
  if (rows_ >= rowsNeeded) rows_ = rowsNeeded;  // one page: only the rows it fills, so the block centres
  else rows_ = std::max(1, int(std::floor((roomFor - kPagerHeight) / rise)));
  perPage_ = columns_ * rows_;
  ShowPage(firstShown / perPage_);
}

void OrderBoard::ShowPage(int page) {
  page_ = std::clamp(page, 0, pages() - 1);
  Place();
}

// The page's cards in rows, the pager under them, the whole block centred both ways (sized for
// full rows, so it stands still from page to page).
void OrderBoard::Place() {
  const float step = kCardSize.x + kGap, rise = kCardSize.y + kGap;
  const float blockWidth = float(columns_) * step - kGap;
  // A block wider than the area starts at the left edge instead of at a negative offset.
  const float left = std::max(0.0f, (area_.x - blockWidth) / 2);
  const bool paged = pages() > 1;
  const float blockHeight = float(rows_) * rise - kGap + (paged ? kPagerHeight : 0);
  const float top = std::max(0.0f, (area_.y - blockHeight) / 2);
  const int first = page_ * perPage_;
  for (size_t i = 0; i < cards.size(); ++i) {
    // An unset card is skipped but keeps its index, so it leaves a gap in the grid.
    if (!cards[i]) continue;
    const int at = int(i) - first;
    const bool shown = at >= 0 && at < perPage_;
    cards[i]->gameObject().SetActive(shown);
    if (!shown) continue;
    plat::ui::RectTransform& rt = *cards[i];
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
    rt.sizeDelta = kCardSize;
    const int column = at % columns_, row = at / columns_;
    // Anchored at the top left with y pointing up, so lower rows need more negative values.
    rt.anchoredPosition = {left + float(column) * step, -(top + float(row) * rise)};
  }
  if (pager) {
    pager->SetActive(paged);
    if (auto* rt = pager->GetComponent<plat::ui::RectTransform>()) {
      rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
      rt->anchoredPosition = {0, -(top + float(rows_) * rise)};
      rt->sizeDelta = {std::min(area_.x, 900.0f), kPagerHeight - kGap};
    }
  }
  if (previousButton) previousButton->SetInteractable(page_ > 0);
  if (nextButton) nextButton->SetInteractable(page_ + 1 < pages());
  if (pageText) pageText->SetText("Page " + std::to_string(page_ + 1) + " of " + std::to_string(pages()));
}

void OrderBoard::Open(size_t index) {
  if (OrderSession::Choose(index)) gameObject().world().LoadScene("PotteryMaking_Scene");
}

}  // namespace Cobalune::Pottery
