// The collection scene as a player first meets it: no pots yet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/Scenes.h"
#include "platform/input/Input.h"
#include "platform/ui/Builders.h"
#include "tests/TempDataFolder.h"
#include "tests/game/ForgetAdvertising.h"

using namespace plat;

namespace {

float Linear(float channel) { return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f); }
float Luminance(const Color& c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float Contrast(const Color& a, const Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// What lies right under the text: the nearest image among its parents, over the lightest
// backdrop the scene may show behind it (white), or that backdrop alone.
Color Behind(const ui::Text& text) {
  Color behind = Color::White();
  for (Transform* t = text.transform().parent(); t; t = t->parent()) {
    if (const auto* image = t->gameObject().GetComponent<ui::Image>()) {
      const Color& c = image->color;
      behind = {c.r * c.a + behind.r * (1 - c.a), c.g * c.a + behind.g * (1 - c.a), c.b * c.a + behind.b * (1 - c.a), 1};
      break;
    }
  }
  return behind;
}

}  // namespace

// A quiet log, and nothing of the scene's advertising left for later tests.
struct QuietScene {
  QuietScene() { Debug::SetEcho(false); }
  ~QuietScene() {
    ForgetAdvertising();
    Debug::SetEcho(true);
  }
};

TEST(CollectionScene, TheEmptyCollectionNoticeReadsOnAnyBackdrop) {
  TempDataFolder folder;
  const QuietScene quiet;
  World world;
  Input::State().screen = {540, 960};
  Cobalune::Pottery::Scenes::RegisterAll(world);
  ASSERT_TRUE(world.LoadSceneNow(Cobalune::Pottery::Scenes::kCollection));
  world.StepFrame(0.02f);
  const ui::Text* notice = nullptr;
  for (const auto& object : world.objects()) {
    const auto* text = object->GetComponent<ui::Text>();
    if (text && object->activeInHierarchy() && text->text().starts_with("No pots yet")) notice = text;
  }
  ASSERT_NE(notice, nullptr) << "the notice shows when there are no pots";
  EXPECT_GE(Contrast(notice->color, Behind(*notice)), 4.5f) << "at least the contrast asked of body text";
}
