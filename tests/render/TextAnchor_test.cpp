// One anchor for both toolkits: the immediate-mode GUI's styles and the retained UI's texts take
// the same type, so an alignment chosen for one serves the other, and both read its row and
// column from it alike.
#include "platform/render/TextAnchor.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/gui/Style.h"
#include "platform/ui/Text.h"

static_assert(std::is_same_v<plat::gui::TextAnchor, plat::ui::TextAnchor>, "the toolkits share one anchor");
static_assert(std::is_same_v<decltype(plat::gui::GUIStyle::alignment), decltype(plat::ui::Text::alignment)>);

TEST(TextAnchor, NamesARowAndAColumn) {
  using plat::TextAnchor;
  struct Case {
    TextAnchor anchor;
    int row, column;
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 0, 1},  {TextAnchor::UpperRight, 0, 2},
                        {TextAnchor::MiddleLeft, 1, 0}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 1, 2},
                        {TextAnchor::LowerLeft, 2, 0},  {TextAnchor::LowerCenter, 2, 1},  {TextAnchor::LowerRight, 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(plat::AnchorRow(c.anchor), c.row) << int(c.anchor);
    EXPECT_EQ(plat::AnchorColumn(c.anchor), c.column) << int(c.anchor);
  }
}
