// The ad lab's screen: every label can be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Scenes.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/services/RemoteSettings.h"
#include "platform/ui/Builders.h"
#include "tests/TempDataFolder.h"
#include "tests/game/ForgetAdvertising.h"

using namespace plat;

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0 to
// 10 and one from 10 to 20 are clear of each other.
bool Overlaps(const Rect& a, const Rect& b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }

// The canvas's active graphics in the order it draws them: parents before children, siblings
// in order.
void InDrawOrder(const Transform& t, std::vector<const ui::Graphic*>& out) {
  // Returning before the children are visited leaves out the whole subtree of a hidden object.
  if (!t.gameObject().activeSelf()) return;
  if (const auto* g = t.gameObject().GetComponent<ui::Graphic>()) out.push_back(g);
  for (const Transform* child : t.children()) InDrawOrder(*child, out);
}

// The walk starts at the parent, so a transform does not count as under itself.
bool Under(const Transform& t, const Transform& ancestor) {
  for (const Transform* p = t.parent(); p; p = p->parent()) {
    if (p == &ancestor) return true;
  }
  return false;
}

}  // namespace

// The locked items' names ("For now", "For good", "After 3 videos") were the labels of the
// buttons their locks cover.
TEST(AdLabScene, NoLabelIsDrawnOverByAnotherControl) {
  TempDataFolder folder;
  Debug::SetEcho(false);
  {
    // The inner block destroys the world before the advertising and remote settings are reset.
    World world;
    Input::State().screen = {540, 960};
    Cobalune::Pottery::Scenes::RegisterAll(world);
    ASSERT_TRUE(world.LoadSceneNow(Cobalune::Pottery::Scenes::kAdLab));
    world.StepFrame(0.02f);
    const GameObject* canvas = world.Find("Ad Lab Canvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<const ui::Graphic*> drawn;
    InDrawOrder(canvas->transform(), drawn);
    // The labels found are remembered, since the overlap check alone would also pass if a label
    // were missing.
    std::vector<std::string> read;
    for (size_t i = 0; i < drawn.size(); ++i) {
      const auto* text = dynamic_cast<const ui::Text*>(drawn[i]);
      if (!text || text->text().empty()) continue;
      read.push_back(text->text());
      const Rect label = ui::ScreenFrameOf(text->gameObject()).rect;
      // Only graphics later in the list can be painted over this label. Its own descendants are
      // skipped, and the label's whole rectangle counts, not just its letters.
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        const Transform& later = drawn[j]->transform();
        if (Under(later, text->transform())) continue;
        EXPECT_FALSE(Overlaps(label, ui::ScreenFrameOf(later.gameObject()).rect))
            << "\"" << text->text() << "\" lies under " << later.gameObject().name();
      }
    }
    for (const char* name : {"For now", "For good", "After 3 videos"}) {
      EXPECT_NE(std::find(read.begin(), read.end(), name), read.end()) << name << " is on screen";
    }
  }
  ForgetAdvertising();
  RemoteSettings::Reset();
  Debug::SetEcho(true);
}
