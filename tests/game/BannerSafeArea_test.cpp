// Every scene keeps its controls clear of the AdMob banner, wherever the configuration puts it.
#include "game/BannerSafeArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AssignAdIds_Qel.h"
#include "ads/IntitializeAdmobAds_Qel.h"
#include "colorpicker/RTColorPicker.h"
#include "game/Scenes.h"
#include "platform/engine/Debug.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ads/Overlay.h"
#include "platform/services/ads/Simulation.h"
#include "platform/storage/Files.h"
#include "platform/ui/Builders.h"
#include "tests/TempDataFolder.h"
#include "tests/game/ForgetAdvertising.h"

using namespace plat;
using Cobalune::Pottery::AssignAdIds_Qel;
using Cobalune::Pottery::BannerType;
using Cobalune::Pottery::IntitializeAdmobAds_Qel;
using Cobalune::Pottery::RTColorPicker;
namespace Scenes = Cobalune::Pottery::Scenes;

namespace {

constexpr ads::AdPosition kPositions[] = {ads::AdPosition::Top,      ads::AdPosition::Bottom,     ads::AdPosition::TopLeft,
                                          ads::AdPosition::TopRight, ads::AdPosition::BottomLeft, ads::AdPosition::BottomRight,
                                          ads::AdPosition::Center};

bool Overlaps(const Rect& a, const Rect& b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }

void Frame(World& world) {
  ads::Kits::DeliverEvents();
  ads::Simulation::Step(1.0f / 60);
  ads::Overlay::Step(Input::State(), 1.0f / 60);
  world.StepFrame(1.0f / 60);
  OverlayDrawList().Clear();
}

struct Case {
  const char* scene;
  ads::AdPosition position;
  ads::BannerSize size;
  Screen screen;
  std::string Name() const {
    return std::string(scene) + ", position " + std::to_string(int(position)) + (size == ads::BannerSize::Smart ? ", smart" : "") +
           ", " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
  }
};

struct BannerLayout : ::testing::Test {
  TempDataFolder folder;

  void SetUp() override {
    Debug::SetEcho(false);
    ASSERT_TRUE(Files::WriteTextAtomic(folder / "remote.json", R"({"showAds": true})"));
    RemoteSettings::Start((folder / "remote.json").string());
  }
  void TearDown() override {
    ForgetAdvertising();
    RemoteSettings::Reset();
    Debug::SetEcho(true);
  }
  // The scene with the banner configured as the case says, its controls and windows checked
  // against the banner on screen. Returns whether a banner showed.
  bool Check(const Case& c) {
    ForgetAdvertising();
    ads::Simulation::SetLoadSeconds(0);  // the banner shows on the next frames
    World world;
    Input::State().screen = c.screen;
    Scenes::RegisterAll(world);
    gui::Install(world);  // the picker fits its window to its content in the GUI pass
    EXPECT_TRUE(world.LoadSceneNow(c.scene));
    if (AssignAdIds_Qel* config = AssignAdIds_Qel::instance.get()) {  // before the adapter makes the banner
      config->adsPosition = c.position;
      config->bannerType = c.size == ads::BannerSize::Smart ? BannerType::Smart_Banner : BannerType::Simple_Banner;
    }
    for (int i = 0; i < 4; ++i) Frame(world);
    if (ads::Overlay::VisibleBanners() == 0) return false;
    const Rect banner = ads::Overlay::BannerRect(c.size, c.position, c.screen.width, c.screen.height);

    // Hidden controls too (dialogues, the decoration panel), shown where they will show.
    std::vector<GameObject*> controls;
    for (const auto& object : world.objects()) {
      if (object->GetComponent<ui::Selectable>()) controls.push_back(object.get());
    }
    if (std::string_view(c.scene) == Scenes::kMaking) CheckThePicker(world, c, banner);
    for (GameObject* control : controls) ShowWithItsParents(*control);
    for (GameObject* control : controls) {
      const Rect r = ui::ScreenFrameOf(*control).rect;
      EXPECT_FALSE(Overlaps(r, banner)) << c.Name() << ": '" << control->name() << "' at (" << r.x << ", " << r.y << ", " << r.width
                                        << " x " << r.height << ")";
    }
    world.hooks().gui = nullptr;
    return true;
  }

  static void ShowWithItsParents(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent()) t->gameObject().SetActive(true);
  }
  static GameObject* FindEvenHidden(World& world, std::string_view name) {
    for (const auto& object : world.objects()) {
      if (object->name() == name) return object.get();
    }
    return nullptr;
  }

  // The colour picker opened from the decoration panel, after it has fitted its window.
  static void CheckThePicker(World& world, const Case& c, const Rect& banner) {
    GameObject* panel = FindEvenHidden(world, "Decoration Panel");
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    GameObject* colour = world.Find("Colour Button");
    ASSERT_NE(colour, nullptr);
    ui::Click(*colour->GetComponent<ui::Button>());
    for (int i = 0; i < 3; ++i) Frame(world);
    const RTColorPicker* picker = world.Find("RTColorPicker")->GetComponent<RTColorPicker>();
    ASSERT_TRUE(picker->IsOpen()) << c.Name();
    const Rect window = gui::GUI::ToScreenPixels(picker->windowRect());
    // The window keeps its size in proportion to the screen: a full-width banner across the
    // middle of a screen may leave no band as tall as it, and then nothing can clear it.
    const bool fullWidth = banner.width >= float(c.screen.width);
    const float tallestBand = std::max(banner.y, float(c.screen.height) - banner.yMax());
    if (fullWidth && tallestBand < window.height) return;
    EXPECT_FALSE(Overlaps(window, banner)) << c.Name() << ": the picker's window at " << window.y << ", " << window.height << " tall";
  }
};

}  // namespace

TEST_F(BannerLayout, NoControlOfAnySceneLiesUnderTheBannerWhereverItSits) {
  const char* showing[] = {Scenes::kMainMenu, Scenes::kMaking, Scenes::kAdLab};
  const char* others[] = {Scenes::kSplash, Scenes::kCollection, Scenes::kPotEditor, Scenes::kColorPickerDemo};
  for (const Screen screen : {Screen{540, 960}, Screen{1280, 1024}}) {
    for (const ads::AdPosition position : kPositions) {
      for (const ads::BannerSize size : {ads::BannerSize::Standard, ads::BannerSize::Smart}) {
        for (const char* scene : showing) EXPECT_TRUE(Check({scene, position, size, screen})) << "no banner in " << scene;
      }
    }
  }
  // The other scenes show no banner at all, or none over a control.
  for (const char* scene : others) Check({scene, ads::AdPosition::Center, ads::BannerSize::Standard, {540, 960}});
}

// Along an edge the layout keeps its proportions in the band left; in the middle each part
// keeps its own size unless it does not fit.
TEST(BannerSafeAreaFit, TheBandAndScaleForEachPlaceOfTheBanner) {
  using Part = Cobalune::Pottery::BannerSafeArea::Part;
  using Fit = Cobalune::Pottery::BannerSafeArea::Fit;
  const Rect screen{0, 0, 540, 960};
  struct Row {
    std::optional<Rect> banner;
    Part part;
    float content;
    Fit expected;
  };
  const Row rows[] = {
      {std::nullopt, Part::Lower, 400, {screen, 1}},
      {Rect{30, 0, 480, 75}, Part::Lower, 400, {{0, 75, 540, 885}, 885.0f / 960}},
      {Rect{30, 0, 480, 75}, Part::Upper, 400, {{0, 75, 540, 885}, 885.0f / 960}},
      {Rect{30, 885, 480, 75}, Part::Middle, 300, {{0, 0, 540, 885}, 885.0f / 960}},
      {Rect{30, 442.5f, 480, 75}, Part::Lower, 400, {{0, 0, 540, 442.5f}, 1}},
      {Rect{30, 442.5f, 480, 75}, Part::Lower, 885, {{0, 0, 540, 442.5f}, 0.5f}},
      {Rect{30, 442.5f, 480, 75}, Part::Upper, 300, {{0, 517.5f, 540, 442.5f}, 1}},
      {Rect{30, 442.5f, 480, 75}, Part::Middle, 0, {{0, 0, 540, 442.5f}, 442.5f / 960}},
      {Rect{30, 2000, 480, 75}, Part::Lower, 400, {screen, 1}},  // off this screen
  };
  for (const Row& row : rows) {
    const Fit fit = Cobalune::Pottery::BannerSafeArea::FitInto(screen, row.banner, row.part, row.content);
    EXPECT_EQ(fit.band, row.expected.band) << "banner at " << (row.banner ? row.banner->y : -1) << ", part " << int(row.part);
    EXPECT_FLOAT_EQ(fit.scale, row.expected.scale) << "banner at " << (row.banner ? row.banner->y : -1) << ", part " << int(row.part);
  }
}
