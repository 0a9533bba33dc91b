// Every scene lays out on every window: portrait and landscape, small and large, and again each
// time the window is resized. Checked from the layout's own rectangles: no control leaves the
// screen or lies over another, no text runs out of its control or the screen or lies under a
// panel not its own, a toast shown there covers no control, no control or panel covers the pot,
// the pot stands upright in the room the controls leave, and while decorating the whole pot and
// the room kept for the colour picker are clear. An order's screens too: its meter, request,
// ghost and result card keep clear in the same way; while a dialogue is open only what lies in
// it counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "colorpicker/RTColorPicker.h"
#include "game/PotFraming.h"
#include "game/Scenes.h"
#include "platform/app/Application.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Toast.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "platform/ui/Builders.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/TempDataFolder.h"
#include "tests/game/ForgetAdvertising.h"
#include "tests/render/OffscreenGl.h"
#include "workshop/OrderProgress.h"
#include "workshop/OrderSession.h"

using namespace plat;
using Cobalune::Pottery::PotFraming;
namespace Scenes = Cobalune::Pottery::Scenes;

namespace {

constexpr Screen kScreens[] = {{540, 960}, {1080, 1920}, {1280, 720}, {1920, 1080}, {900, 600}};

std::string Name(const Screen& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
// A fault's line: its pieces one after another.
template <typename... Pieces>
std::string Joined(const Pieces&... pieces) {
  std::string line;
  (line.append(std::string_view(pieces)), ...);
  return line;
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) + " x " +
         std::to_string(int(r.height)) + ")";
}

// Overlapping by more than a pixel each way: edges that touch do not count.
bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > 1 && std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > 1;
}
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.xMax() <= outer.xMax() + 1 && inner.yMax() <= outer.yMax() + 1;
}
bool IsAncestor(const GameObject& maybe, const GameObject& of) {
  for (const Transform* t = of.transform().parent(); t; t = t->parent()) {
    if (&t->gameObject() == &maybe) return true;
  }
  return false;
}

// Where a turned shape lies on screen (the pot, or an order's ghost around it): its extent about
// its axis, projected.
std::optional<Rect> TurnedShapeOnScreen(const World& world, const char* name) {
  const GameObject* shape = world.Find(name);
  const Camera* camera = Camera::main();
  const MeshFilter* filter = shape ? shape->GetComponent<MeshFilter>() : nullptr;
  if (!camera || !filter || !filter->sharedMesh || filter->sharedMesh->vertices().empty() || !shape->activeInHierarchy()) return {};
  // In the pot's own frame, as the camera's framing takes it (the ghost is a child of the pot).
  const PotFraming::Extent e = PotFraming::ExtentOf(*filter->sharedMesh);
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (int i = 0; i < 16; ++i) {
    const float angle = float(i) / 16 * 2 * Mathf::PI;
    for (const float y : {e.bottom, e.top}) {
      const Vector3 p = camera->WorldToScreenPoint({e.radius * std::cos(angle), y, e.radius * std::sin(angle)});
      lo = glm::min(lo, Vector2{p.x, p.y}), hi = glm::max(hi, Vector2{p.x, p.y});
    }
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// How far the pot's axis leans on screen, in pixels: where its top centre lands sideways of its
// bottom centre. A camera looking down at the pot from beside it shows it leaning.
std::optional<float> PotLean(const World& world) {
  const GameObject* pot = world.Find("Pottery");
  const Camera* camera = Camera::main();
  const MeshFilter* filter = pot ? pot->GetComponent<MeshFilter>() : nullptr;
  if (!camera || !filter || !filter->sharedMesh || filter->sharedMesh->vertices().empty() || !pot->activeInHierarchy()) return {};
  const PotFraming::Extent e = PotFraming::ExtentOf(*filter->sharedMesh);
  return camera->WorldToScreenPoint({0, e.top, 0}).x - camera->WorldToScreenPoint({0, e.bottom, 0}).x;
}

// Where the pedestal the pot stands on lies on screen, when the main camera shows one.
std::optional<Rect> PedestalOnScreen(const World& world) {
  const GameObject* pedestal = world.Find("Pedestal");
  const Camera* camera = Camera::main();
  const MeshFilter* filter = pedestal ? pedestal->GetComponent<MeshFilter>() : nullptr;
  if (!camera || !filter || !filter->sharedMesh || !pedestal->activeInHierarchy() || !(camera->cullingMask & (1 << pedestal->layer())))
    return {};
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const Vector3& v : filter->sharedMesh->vertices()) {
    const Vector3 p = camera->WorldToScreenPoint(pedestal->transform().TransformPoint(v));
    lo = glm::min(lo, Vector2{p.x, p.y}), hi = glm::max(hi, Vector2{p.x, p.y});
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// What a player would call covering the pot: a control, or a solid panel short of the screen.
bool Covers(const GameObject& object, const Rect& r, const Rect& screen) {
  if (object.GetComponent<ui::Selectable>()) return true;
  const ui::Image* image = object.GetComponent<ui::Image>();
  return image && image->enabled() && image->raycastTarget && image->color.a > 0.5f &&
         r.width * r.height < 0.8f * screen.width * screen.height;
}

// What an order adds that is no control but must stay clear all the same: the meter and the
// request over the clay, and the result card's picture, stars and lines.
bool IsOrderPart(const GameObject& object) {
  static const std::set<std::string> parts = {"Order Meter",   "Order Request", "Result Picture",
                                              "Result Star 1", "Result Star 2", "Result Star 3"};
  if (parts.contains(object.name())) return true;
  const Transform* parent = object.transform().parent();
  return object.name() == "Message" && parent && parent->parent() && parent->parent()->parent() &&
         parent->parent()->parent()->gameObject().name() == "Order Result";
}

// A text a player can read now: enabled, with something to say, not see-through.
bool IsShownText(const GameObject& object) {
  const ui::Text* text = object.GetComponent<ui::Text>();
  return text && text->enabled() && !text->text().empty() && text->color.a > 0.5f;
}

// Where each object of the canvases comes in drawing order: root canvases by sorting order,
// each tree depth first (a later sibling draws over an earlier one).
std::map<const GameObject*, int> DrawingOrder(const World& world) {
  std::vector<const ui::Canvas*> roots;
  for (const auto& object : world.objects()) {
    const ui::Canvas* canvas = object->GetComponent<ui::Canvas>();
    if (canvas && canvas->isRootCanvas()) roots.push_back(canvas);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const ui::Canvas* a, const ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::map<const GameObject*, int> order;
  const auto visit = [&order](const auto& self, const GameObject& object) -> void {
    order.emplace(&object, int(order.size()));
    for (const Transform* child : object.transform().children()) self(self, child->gameObject());
  };
  for (const ui::Canvas* canvas : roots) visit(visit, canvas->gameObject());
  return order;
}

struct Shown {
  const GameObject* object;
  Rect rect;
};

// A dialogue's dimmed backdrop: a shown image over the whole screen that takes the pointer and
// holds controls. What lies under it is out of play until it closes; nothing when none is shown.
const GameObject* ModalLayer(const World& world, const Rect& screen, const std::vector<Shown>& controls) {
  const GameObject* modal = nullptr;
  for (const auto& object : world.objects()) {
    const ui::Image* image = object->GetComponent<ui::Image>();
    if (!object->activeInHierarchy() || !image || !image->enabled() || !image->raycastTarget || image->color.a < 0.5f) continue;
    if (!Inside(screen, ui::ScreenFrameOf(*object).rect)) continue;
    if (std::any_of(controls.begin(), controls.end(), [&](const Shown& c) { return IsAncestor(*object, *c.object); }))
      modal = object.get();
  }
  return modal;
}

// The toasts a player meets, the shortest and the longest: an export's names the file and folder.
constexpr std::string_view kToasts[] = {"Saved to your collection",
                                        "Saved pot_0123456789abcdef0123456789abcdef.stl in /root/Documents/Pottery"};

// Every fault of the scene as it stands, named with `where`.
std::vector<std::string> LayoutFaults(const World& world, const std::string& where) {
  std::vector<std::string> faults;
  const Rect screen{0, 0, float(ScreenInfo::width()), float(ScreenInfo::height())};
  std::vector<Shown> controls, covers, parts, texts;
  for (const auto& object : world.objects()) {
    if (!object->activeInHierarchy() || !object->GetComponent<ui::RectTransform>()) continue;
    const Rect r = ui::ScreenFrameOf(*object).rect;
    if (object->GetComponent<ui::Selectable>()) controls.push_back({object.get(), r});
    if (IsShownText(*object)) texts.push_back({object.get(), object->GetComponent<ui::Text>()->DrawnBox(ui::ScreenFrameOf(*object))});
    if (Covers(*object, r, screen)) covers.push_back({object.get(), r});
    if (IsOrderPart(*object)) parts.push_back({object.get(), r});
  }
  const GameObject* modal = ModalLayer(world, screen, controls);
  if (modal) {
    for (std::vector<Shown>* shown : {&controls, &covers, &parts, &texts}) {
      std::erase_if(*shown, [modal](const Shown& s) { return !IsAncestor(*modal, *s.object); });
    }
  }
  const auto related = [](const Shown& a, const Shown& b) {
    return IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object);
  };
  for (size_t i = 0; i < controls.size(); ++i) {
    const Shown& a = controls[i];
    if (!Inside(a.rect, screen)) faults.push_back(where + ": '" + a.object->name() + "' leaves the screen at " + Describe(a.rect));
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const Shown& b = controls[j];
      if (related(a, b) || !Overlap(a.rect, b.rect)) continue;
      faults.push_back(where + ": '" + a.object->name() + "' " + Describe(a.rect) + " lies over '" + b.object->name() + "' " +
                       Describe(b.rect));
    }
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    const Shown& a = parts[i];
    if (!Inside(a.rect, screen)) faults.push_back(where + ": '" + a.object->name() + "' leaves the screen at " + Describe(a.rect));
    for (const std::vector<Shown>* others : {&controls, &covers, &parts}) {
      for (const Shown& b : *others) {
        if (b.object == a.object || (others == &parts && &b < &a) || related(a, b) || !Overlap(a.rect, b.rect)) continue;
        faults.push_back(where + ": '" + a.object->name() + "' " + Describe(a.rect) + " lies over '" + b.object->name() + "' " +
                         Describe(b.rect));
      }
    }
  }
  // No control or panel is drawn over a text that is not its own (a title under a card), where
  // its letters are.
  const std::map<const GameObject*, int> drawn = DrawingOrder(world);
  const auto drawnAfter = [&drawn](const GameObject& a, const GameObject& b) {
    const auto ia = drawn.find(&a), ib = drawn.find(&b);
    return ia != drawn.end() && ib != drawn.end() && ia->second > ib->second;
  };
  for (const Shown& t : texts) {
    if (!Inside(t.rect, screen))
      faults.push_back(where + ": the text '" + t.object->name() + "' leaves the screen at " + Describe(t.rect));
    for (const Shown& c : controls) {
      if (IsAncestor(*c.object, *t.object) && !Inside(t.rect, c.rect))
        faults.push_back(Joined(where, ": the text '", t.object->name(), "' ", Describe(t.rect), " runs out of '", c.object->name(),
                                "' ", Describe(c.rect)));
    }
    for (const std::vector<Shown>* over : {&controls, &covers}) {
      for (const Shown& c : *over) {
        if ((over == &covers && c.object->GetComponent<ui::Selectable>()) || related(t, c) || !drawnAfter(*c.object, *t.object) ||
            !Overlap(t.rect, c.rect))
          continue;
        faults.push_back(Joined(where, ": '", c.object->name(), "' ", Describe(c.rect), " lies over the text '", t.object->name(),
                                "' ", Describe(t.rect)));
      }
    }
  }
  // A toast, short or long, shown now covers no control in play.
  for (const std::string_view text : kToasts) {
    const Rect toast = Toast::LayOut(text, int(screen.width), int(screen.height), ui::Canvas::ControlRects()).box;
    if (!Inside(toast, screen))
      faults.push_back(where + ": the toast '" + std::string(text) + "' leaves the screen at " + Describe(toast));
    for (const Shown& c : controls) {
      if (Overlap(toast, c.rect))
        faults.push_back(
            Joined(where, ": the toast '", text, "' ", Describe(toast), " covers '", c.object->name(), "' ", Describe(c.rect)));
    }
  }
  if (modal) return faults;  // the dialogue may cover the pot: it is what the player looks at now
  // The pot, and the order's ghost around it, whole on screen and clear of every control, panel
  // and order part.
  for (const char* shape : {"Pottery", "Order Ghost"}) {
    const std::optional<Rect> seen = TurnedShapeOnScreen(world, shape);
    if (!seen) continue;
    const std::string what = std::string(shape) == "Pottery" ? "the pot" : "the order's ghost";
    if (!Inside(*seen, screen)) faults.push_back(Joined(where, ": ", what, " leaves the screen at ", Describe(*seen)));
    for (const std::vector<Shown>* over : {&covers, &parts}) {
      for (const Shown& c : *over) {
        if (Overlap(c.rect, *seen))
          faults.push_back(Joined(where, ": '", c.object->name(), "' ", Describe(c.rect), " covers ", what, " ", Describe(*seen)));
      }
    }
  }
  // The pot stands upright, on a pedestal whole on screen; a framed pot lies in the room the
  // controls leave.
  const std::optional<Rect> pot = TurnedShapeOnScreen(world, "Pottery");
  const GameObject* camera = Camera::main() ? &Camera::main()->gameObject() : nullptr;
  const PotFraming* framing = camera ? camera->GetComponent<PotFraming>() : nullptr;
  if (const std::optional<float> lean = PotLean(world); lean && std::abs(*lean) > 1.5f)
    faults.push_back(where + ": the pot leans " + std::to_string(*lean) + " pixels from its foot to its top");
  if (const std::optional<Rect> pedestal = PedestalOnScreen(world)) {
    if (!Inside(*pedestal, screen)) faults.push_back(where + ": the pedestal leaves the screen at " + Describe(*pedestal));
    // With no pot on it, a framed empty pedestal is what shows there is none yet: in the free room.
    if (!pot && framing && framing->framing() && !Inside(*pedestal, framing->freeRoom()))
      faults.push_back(
          Joined(where, ": the empty pedestal ", Describe(*pedestal), " leaves the free room ", Describe(framing->freeRoom())));
  }
  if (pot && framing && framing->framing() && !Inside(*pot, framing->freeRoom()))
    faults.push_back(where + ": the pot " + Describe(*pot) + " leaves the free room " + Describe(framing->freeRoom()));
  // While decorating, the colour picker's room is clear too.
  const GameObject* panel = world.Find("Decoration Panel");
  if (framing && panel && panel->activeInHierarchy()) {
    const Rect room = framing->asideRoom();
    if (room.width < 100 || room.height < 100 || !Inside(room, screen))
      faults.push_back(where + ": no picker room, " + Describe(room));
    if (pot && Overlap(room, *pot)) faults.push_back(where + ": the picker's room " + Describe(room) + " covers the pot");
    for (const Shown& c : covers) {
      if (Overlap(c.rect, room)) faults.push_back(where + ": '" + c.object->name() + "' lies in the picker's room " + Describe(room));
    }
  }
  return faults;
}

// Checks the scene each time the scenario logs "layout NAME".
class LayoutProbe : public Component {
 public:
  std::vector<std::string>* faults = nullptr;
  int* checks = nullptr;

 protected:
  void Awake() override {
    listener_ = Debug::AddLogListener([this](LogType, std::string_view line) {
      if (line.rfind("layout ", 0) == 0) pending_ = std::string(line.substr(7));
    });
  }
  void OnDestroy() override { Debug::RemoveLogListener(listener_); }
  void Update() override {
    if (pending_.empty()) return;
    for (std::string& fault : LayoutFaults(World::Current(), Name(Input::State().screen) + " " + pending_))
      faults->push_back(std::move(fault));
    ++*checks;
    pending_.clear();
  }

 private:
  int listener_ = 0;
  std::string pending_;
};

// One player's visit to every scene and stage: the scenario steps that reach each stop, then a
// check and a picture there (NAME.png, spaces as dashes).
struct VisitStop {
  const char* steps;
  const char* name;
};
constexpr VisitStop kVisit[] = {
    {"scene Splash\nframes 2", "splash"},
    {"scene MainMenu\nframes 2", "menu"},
    {"click \"Make Button\"\nframes 2", "shaping"},
    {"click \"Fire Button\"\nwait 3", "firing"},
    {"wait 11", "decorating"},
    {"click \"Painted Family\"\nframes 2", "designs"},
    {"click \"Colour Button\"\nframes 2", "colouring"},
    {"click \"Save Button\"\nwait 1.5\nclick \"Collection Button\"\nframes 2", "collection"},
    {"click \"Sell Button\"\nwait 2", "auction"},
    {"scene PotEditor\nframes 2", "editor"},
    {"click \"Edit Button\"\nframes 2", "editing"},
    {"scene ColorPickerDemo\nframes 2", "picker demo"},
    {"scene OrderBoard\nframes 2", "order board"},
    {"click \"Order Card 1\"\nframes 2", "order shaping"},
    {"click \"Fire Button\"\nwait 14", "order decorating"},
    {"click \"Deliver Button\"\nframes 2", "order result"},
    {"scene AdLab\nframes 2", "ad lab"},
};

// The visit as a scenario script, its pictures going to `pictures`.
std::string VisitScript(const std::filesystem::path& pictures) {
  std::string script;
  for (const VisitStop& stop : kVisit) {
    std::string picture = stop.name;
    std::replace(picture.begin(), picture.end(), ' ', '-');
    script += std::string(stop.steps) + "\nlog layout " + stop.name + "\nscreenshot " + (pictures / (picture + ".png")).string() +
              "\n";
  }
  return script;
}

void RegisterProbedScenes(World& world, std::vector<std::string>& faults, int& checks) {
  Scenes::RegisterAll(world);
  const std::pair<const char*, void (*)(World&)> scenes[] = {
      {Scenes::kSplash, Scenes::BuildSplash},       {Scenes::kMainMenu, Scenes::BuildMainMenu},
      {Scenes::kMaking, Scenes::BuildMaking},       {Scenes::kCollection, Scenes::BuildCollection},
      {Scenes::kPotEditor, Scenes::BuildPotEditor}, {Scenes::kColorPickerDemo, Scenes::BuildColorPickerDemo},
      {Scenes::kAdLab, Scenes::BuildAdLab},         {Scenes::kOrderBoard, Scenes::BuildOrderBoard}};
  for (const auto& [name, build] : scenes) {
    world.RegisterScene(name, [buildScene = build, &faults, &checks](World& w) {
      buildScene(w);
      w.CreateGameObject("Layout Probe").AddComponent<LayoutProbe>([&](LayoutProbe& p) {
        p.faults = &faults;
        p.checks = &checks;
      });
    });
  }
}

// The first-run panels and the rate prompt stay away: each dialogue is checked on its own.
void AReturningPlayer() {
  Preferences::SetInt("privacy", 1);
  Preferences::SetInt("PrivacyPolicy", 1);
  Preferences::SetInt("AppRate", 1);
}

class EveryScene : public ::testing::TestWithParam<Screen> {};

}  // namespace

// One process per window size, drawn offscreen: pictures of every screen land in
// $POTTERY_LAYOUT_SCREENS/WxH/ when that is set (to look at), in the test's folder otherwise.
TEST_P(EveryScene, LaysOutAtThisSizeWithEveryControlOnScreenAndThePotInView) {
  if (!OffscreenGl::Get().context) GTEST_SKIP() << OffscreenGl::Get().error;
  const Screen screen = GetParam();
  TempDataFolder folder;
  Assets::SetDirectory(POTTERY_ASSETS);
  AReturningPlayer();
  const char* keep = std::getenv("POTTERY_LAYOUT_SCREENS");
  const std::filesystem::path pictures = (keep ? std::filesystem::path(keep) : folder.path / "screens") / Name(screen);
  std::filesystem::create_directories(pictures);
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "visit.txt", VisitScript(pictures)));
  // No full-screen ad over the pictures (the banner's room has a test of its own).
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "remote.json", R"({"showAds": false})"));

  std::vector<std::string> faults;
  int checks = 0;
  Debug::SetEcho(std::getenv("LAYOUT_ECHO") != nullptr);
  {
    World world;
    RegisterProbedScenes(world, faults, checks);
    const std::string size = Name(screen), script = (folder / "visit.txt").string(), remote = (folder / "remote.json").string();
    // Long frames: the firing's twelve seconds in few of them.
    const char* argv[] = {"pottery",    "--headless",   "--run", script.c_str(),      "--size",
                          size.c_str(), "--frame-time", "0.5",   "--remote-settings", remote.c_str()};
    std::string error;
    const auto options = ParseCommandLine(10, argv, error);
    ASSERT_TRUE(options) << error;
    Application app(*options);
    EXPECT_EQ(app.Run(world, Scenes::kSplash), 0) << "the visit stopped short";
  }
  ForgetAdvertising();
  RemoteSettings::Reset();
  Debug::SetEcho(true);
  EXPECT_EQ(checks, int(std::size(kVisit)));
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  for (const char* picture : {"menu", "decorating", "auction", "ad-lab", "order-board", "order-result"}) {
    const auto bytes = Files::ReadBytes(pictures / (std::string(picture) + ".png"));
    const auto image = bytes ? DecodePng(*bytes) : std::nullopt;
    ASSERT_TRUE(image) << picture;
    EXPECT_EQ(image->width, screen.width) << picture;
    EXPECT_EQ(image->height, screen.height) << picture;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScene, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& tested) { return Name(tested.param); });

// The layout follows the window each time it changes, not once when the scene is built: every
// scene, built on one window, is checked after each resize to the others (no drawing needed).
TEST(SceneLayout, FollowsTheWindowThroughEveryResize) {
  TempDataFolder folder;
  Assets::SetDirectory(POTTERY_ASSETS);  // the design catalogue is read once, with the art
  Debug::SetEcho(false);
  AReturningPlayer();
  std::vector<std::string> faults;
  const auto resizeThroughAll = [&faults](World& world, const std::string& where) {
    for (const Screen screen : {Screen{1280, 720}, Screen{1080, 1920}, Screen{900, 600}, Screen{1920, 1080}, Screen{540, 960}}) {
      Input::State().screen = screen;
      world.StepFrame(1.0f / 60);
      OverlayDrawList().Clear();
      for (std::string& fault : LayoutFaults(world, "resized to " + Name(screen) + ", " + where)) faults.push_back(std::move(fault));
    }
  };
  for (const char* scene :
       {Scenes::kSplash, Scenes::kMainMenu, Scenes::kCollection, Scenes::kPotEditor, Scenes::kAdLab, Scenes::kOrderBoard}) {
    World world;
    Input::State().screen = {540, 960};
    Scenes::RegisterAll(world);
    ASSERT_TRUE(world.LoadSceneNow(scene));
    world.StepFrame(1.0f / 60);
    resizeThroughAll(world, scene);
    ForgetAdvertising();
  }
  // The making scene in its shaping and its decorating stage, free and for an order (its ghost
  // and meter while shaping, the Deliver button while decorating, then the result card): the
  // last order, whose request is the longest, opened by a star in the one before.
  for (const bool order : {false, true}) {
    const std::string stage = order ? "the order's " : "";
    World world;
    Input::State().screen = {540, 960};
    Scenes::RegisterAll(world);
    if (order) {
      const auto& orders = Cobalune::Pottery::Orders().orders;
      ASSERT_GE(orders.size(), 2u);
      Preferences::SetInt(Cobalune::Pottery::OrderProgress::StarsKey(orders[orders.size() - 2]), 1);
      ASSERT_TRUE(Cobalune::Pottery::OrderSession::Choose(orders.size() - 1));
    }
    ASSERT_TRUE(world.LoadSceneNow(Scenes::kMaking));
    world.StepFrame(1.0f / 60);
    ASSERT_EQ(world.Find("Order Meter") != nullptr, order);
    resizeThroughAll(world, stage + "shaping");
    ui::Click(*world.Find("Fire Button")->GetComponent<ui::Button>());
    for (int i = 0; i < 70 && !world.Find("Decoration Panel"); ++i) world.StepFrame(0.2f);
    ASSERT_NE(world.Find("Decoration Panel"), nullptr) << "decoration did not open";
    for (int i = 0; i < 5; ++i) world.StepFrame(0.2f);  // the camera's move to the framing
    resizeThroughAll(world, stage + "decorating");
    if (order) {
      ui::Click(*world.Find("Deliver Button")->GetComponent<ui::Button>());
      world.StepFrame(1.0f / 60);
      ASSERT_TRUE(world.Find("Order Result")->activeInHierarchy());
      resizeThroughAll(world, "the order's result");
    }
    ForgetAdvertising();
  }
  Debug::SetEcho(true);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// Every dialogue, shown over its scene, at every size through the resizes: only what lies in it
// counts (its box, message and buttons), as while it is open.
TEST(SceneLayout, EveryDialogueFitsEveryWindow) {
  TempDataFolder folder;
  Assets::SetDirectory(POTTERY_ASSETS);
  Debug::SetEcho(false);
  AReturningPlayer();
  struct Shows {
    const char* scene;
    std::vector<const char*> dialogues;
  };
  const Shows shown[] = {
      {Scenes::kMainMenu,
       {"Sell Popup", "Rate Prompt", "Privacy Policy Panel", "Privacy Panel", "Rate Panel", "Exit Panel", "Settings Panel"}},
      {Scenes::kMaking, {"Price Dialogue", "Coins Dialogue", "Leave Dialogue"}},
      {Scenes::kCollection, {"Export Panel"}},
  };
  std::vector<std::string> faults;
  for (const Shows& s : shown) {
    for (const char* name : s.dialogues) {
      World world;
      Input::State().screen = {540, 960};
      Scenes::RegisterAll(world);
      ASSERT_TRUE(world.LoadSceneNow(s.scene));
      world.StepFrame(1.0f / 60);
      const auto named = std::find_if(world.objects().begin(), world.objects().end(),
                                      [name](const auto& o) { return o->name() == name; });
      ASSERT_NE(named, world.objects().end()) << name;  // hidden until it is called for: Find sees only what is active
      GameObject* dialogue = named->get();
      dialogue->SetActive(true);
      for (const Screen screen : kScreens) {
        Input::State().screen = screen;
        world.StepFrame(1.0f / 60);
        OverlayDrawList().Clear();
        for (std::string& fault : LayoutFaults(world, Name(screen) + " " + name)) faults.push_back(std::move(fault));
      }
      ForgetAdvertising();
    }
  }
  Debug::SetEcho(true);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}
