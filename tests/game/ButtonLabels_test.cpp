// Every label on a button reads whole at every window size: no word of it runs past the room
// its button gives it (where it would spill over the button's icon or out of the button).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/Scenes.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/Font.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/TempDataFolder.h"

using namespace plat;
namespace Scenes = Cobalune::Pottery::Scenes;

namespace {

constexpr float kLabelFrame = 0.02f;

// The walk starts at the object itself, so text sitting directly on the button counts as well as
// text further down.
bool UnderAButton(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<ui::Button>()) return true;
  }
  return false;
}

// The widest word of a text, in pixels at that size: a line can break only between words.
float WidestWord(Font& font, std::string_view text, float pixels) {
  // With "For now" the first pass measures characters 0 to 3, "For"; the next search finds no
  // break, so min() ends the word at 7, "now". Then start is 8, past the size, and the loop stops.
  float widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find_first_of(" \n", start), text.size());
    widest = std::max(widest, font.MeasureWidth(text.substr(start, end - start), pixels));
    start = end + 1;
  }
  return widest;
}

// Measures only labels showing at the moment of the call; those in closed panels are skipped. A
// missing font ends the search with that one fault, since nothing could be measured.
std::vector<std::string> LabelsThatRunOver(World& world, const std::string& where) {
  std::vector<std::string> faults;
  for (const auto& object : world.objects()) {
    const ui::Text* text = object->GetComponent<ui::Text>();
    if (!text || !object->activeInHierarchy() || text->text().empty() || !UnderAButton(*object)) continue;
    Font* font = Font::Default(text->fontStyle);
    if (!font) return {where + ": no font"};
    const ui::LayoutFrame frame = ui::ScreenFrameOf(*object);
    // The font size is in layout units, and unit.y turns it into screen pixels: size 20 at 2
    // pixels a unit is measured at 40.
    const float pixels = text->fontSize * frame.unit.y;
    // Wrapped text may break between words, so its widest word decides; unwrapped text has to fit
    // as one line.
    const float needed = text->wrap ? WidestWord(*font, text->text(), pixels) : font->MeasureWidth(text->text(), pixels);
    // One pixel of leeway for rounding: in a room of 100, 101 passes and 101.5 is a fault.
    if (needed > frame.rect.width + 1) {
      faults.push_back(where + ": \"" + text->text() + "\" needs " + std::to_string(int(needed)) + " px, its room is " +
                       std::to_string(int(frame.rect.width)));
    }
  }
  return faults;
}

}  // namespace

TEST(ButtonLabels, EveryWordOfEveryButtonLabelFitsItsRoomAtEverySize) {
  Assets::SetDirectory(POTTERY_ASSETS);
  ASSERT_NE(Font::Default(Font::Style::Bold), nullptr);
  TempDataFolder folder;
  // Stored before the first scene loads, so every scene below starts with both set.
  Preferences::SetInt("privacy", 1);
  Preferences::SetInt("PrivacyPolicy", 1);
  Debug::SetEcho(false);
  const Screen screens[] = {{540, 960}, {1080, 1920}, {1280, 720}, {1920, 1080}, {900, 600}};
  for (const char* scene : {Scenes::kMainMenu, Scenes::kMaking, Scenes::kCollection, Scenes::kOrderBoard, Scenes::kAdLab}) {
    for (const Screen screen : screens) {
      // Each pair of scene and size gets fresh input and a new World, so nothing carries over from
      // the pair before.
      Input::State() = InputState{};
      Input::State().screen = screen;
      World world;
      Scenes::RegisterAll(world);
      ASSERT_TRUE(world.LoadSceneNow(scene));
      world.StepFrame(kLabelFrame);
      world.StepFrame(kLabelFrame);
      const std::string where = std::string(scene) + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
      // ADD_FAILURE does not stop the test, so one run lists every label that is too wide.
      for (const std::string& fault : LabelsThatRunOver(world, where)) ADD_FAILURE() << fault;
    }
  }
  Input::State() = InputState{};
  Debug::SetEcho(true);
}
