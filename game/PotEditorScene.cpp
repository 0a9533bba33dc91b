// The pot editor: the wheel, with screens for shaping, the editing window, the shape store and
// the pop-up. Screens are switched by the CanvasController; the pop-up is screen 3.
#include <algorithm>
#include <functional>
#include <optional>

#include "game/PotFraming.h"
#include "game/SceneKit.h"
#include "game/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/ui/Builders.h"
#include "pottery/CanvasController.h"
#include "pottery/Message.h"
#include "pottery/PotteryEditingWindow.h"
#include "pottery/SavesManager.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;
using namespace plat::ui;
using Demo::CanvasController;
using Demo::Message;
using Demo::PotteryEditingWindow;
using Demo::SavesManager;

namespace {

// These numbers are positions in the _canvasElements list that BuildPotEditor fills, so the two
// orders must change together.
enum Screen : int32_t { kShaping = 0, kEditing = 1, kShapes = 2, kPopUp = 3 };

constexpr Color kTitle{1.0f, 0.95f, 0.86f, 1};

// ---- materials ---------------------------------------------------------------------------

std::shared_ptr<Material> PotMaterial(std::string name, std::string_view texture, std::string_view normals, const Color& tint,
                                      float specular, float glossiness) {
  auto m = std::make_shared<Material>("Pottery");
  m->SetName(std::move(name));
  m->SetTexture("_MainTex", Assets::Texture(texture));
  m->SetColor("_Diffusecolor", tint);
  m->SetTexture("_BumpMap", Assets::Texture(normals));
  m->SetFloat("_NormalIntensity", 0.35f);
  m->SetFloat("_SpecIntensity", specular);
  m->SetFloat("_Glossiness", glossiness);
  return m;
}

// The first entry is the wheel renderer's own shared material, renamed in place rather than
// copied, so index 0 is what the pot wears when the scene opens. The other two share their
// textures and differ only in tint, specular and glossiness.
std::vector<std::shared_ptr<Material>> EditorMaterials(const std::shared_ptr<Material>& wetClay) {
  wetClay->SetName("Wet clay");
  return {wetClay, PotMaterial("Fired clay", "fired_clay", "fired_clay_normal", *ParseHtmlColor("#E8A27A"), 0.15f, 0.25f),
          PotMaterial("Glazed", "fired_clay", "fired_clay_normal", *ParseHtmlColor("#5E8FB0"), 0.9f, 0.85f)};
}

// ---- framing ----------------------------------------------------------------------------------

// Keeps the whole pot below the title at any ring count and spacing the editor allows: when
// the pot's rim would rise into the title, the camera backs away along its line of sight (and
// the backdrop grows with the distance, so it still fills the view) until the rim clears it.
// Worked out again only when the pot's height or width, or the screen, changes.
class FrameBelowTitle : public Component {
 public:
  Ref<Camera> camera;
  Ref<PotteryGenerator> pot;
  Ref<RectTransform> title;
  Ref<GameObject> backdrop;

 protected:
  // Every later framing is measured from this first position and scale, so repeated framings do
  // not add up. The camera must therefore have its opening pose before this runs.
  void Start() override {
    if (!camera) return;
    nearest_ = camera->transform().position();
    if (backdrop) backdropScale_ = backdrop->transform().localScale();
  }
  // framed_ is empty at first, so the first pass with all three references set always frames.
  // After that an unchanged key costs only the measuring.
  void Update() override {
    if (!camera || !pot || !title) return;
    const Key key = Measure();
    if (key == framed_) return;
    framed_ = key;
    Frame(key);
  }

 private:
  // A share of the screen's height kept free under the title: on a screen 1920 pixels high, 57.6
  // pixels.
  static constexpr float kMarginOfScreen = 0.03f;
  static constexpr float kFarthest = 30;  // times the nearest distance
  // Everything the framing is worked out from, except the title's own place. Exact float
  // comparison is enough, as unchanged inputs give the same values again.
  struct Key {
    float rim = 0, radius = 0, screenWidth = 0, screenHeight = 0;
    bool operator==(const Key&) const = default;
  };
  Key Measure() const {
    const MeshData& profile = pot->meshData;
    float radius = 0;
    // The list may be null, in which case the radius stays 0 and the rim is treated as a point on
    // the axis.
    if (const RadiusList& radii = profile.Radius()) {
      for (const float r : *radii) radius = std::max(radius, r);
    }
    // Rings have one gap fewer than their count: 10 rings spaced 0.1 apart put the rim at 0.9. The
    // max keeps a profile without rings at height 0 instead of below it.
    return {float(std::max(0, profile.HeightSegments() - 1)) * profile.Height(), radius, float(ScreenInfo::width()),
            float(ScreenInfo::height())};
  }
  // The highest the rim reaches on screen, in pixels from the bottom, from where the camera is.
  float RimTop(const Key& key) const {
    const Vector3 origin = pot->transform().position();
    float top = -1e9f;
    // Seen from above the rim, its far side shows highest; seen from below, its near side does.
    // The left side is left out because it mirrors the right for a camera straight in front of the
    // pot.
    for (const Vector3 side : {Vector3{0, 0, -1}, Vector3{0, 0, 1}, Vector3{1, 0, 0}}) {
      top = std::max(top, camera->WorldToScreenPoint(origin + Vector3{0, key.rim, 0} + side * key.radius).y);
    }
    return top;
  }
  // Works from aim_, so Frame must set that first. `along` points from the aim back towards the
  // camera.
  void Place(const Vector3& along, float distance) { camera->transform().SetPosition(aim_ + along * distance); }
  // Tries the nearest distance first, so a pot made smaller brings the camera back in. Only if the
  // rim is over the limit there does it search for a longer distance by halving. RimTop reads the
  // live camera, so each distance has to be applied with Place before it is measured.
  void Frame(const Key& key) {
    const Vector3 forward = camera->transform().forward();
    // The point the camera looks at, on the pot's axis.
    const float ahead = glm::dot(pot->transform().position() - nearest_, forward);
    aim_ = nearest_ + forward * ahead;
    const float nearestDistance = glm::length(nearest_ - aim_);
    // The title's lower edge in pixels from the bottom, less the margin, which is the same measure
    // RimTop returns.
    const float limit = title->ScreenRect().y - kMarginOfScreen * key.screenHeight;
    float low = nearestDistance, high = nearestDistance * kFarthest;
    Place(-forward, low);
    if (RimTop(key) > limit) {
      // At `low` the rim is too high; `high` is the shortest distance found to clear it, or the
      // untried farthest one. 24 halvings shrink the span of 29 nearest distances to under two
      // millionths of one.
      for (int step = 0; step < 24; ++step) {
        const float mid = 0.5f * (low + high);
        Place(-forward, mid);
        (RimTop(key) > limit ? low : high) = mid;
      }
      // The last distance tried may be one that failed, so the camera is put at `high` to finish.
      Place(-forward, high);
    }
    if (backdrop) {
      const Vector3 behind = backdrop->transform().position();
      // Growing in step with its distance from the camera keeps the backdrop the same size on
      // screen: moving from 10 to 15 units away scales it by 1.5. The stored scale is multiplied,
      // not the current one, which would compound.
      const float grown = glm::length(behind - camera->transform().position()) / glm::length(behind - nearest_);
      backdrop->transform().SetLocalScale(backdropScale_ * grown);
    }
  }

  Vector3 nearest_{0, 0, 0}, aim_{0, 0, 0};
  Vector3 backdropScale_{1, 1, 1};
  std::optional<Key> framed_;
};

// ---- layout helpers -------------------------------------------------------------------------

GameObject& AddScreen(GameObject& canvas, std::string name) {
  RectTransform& screen = CreateElement(canvas, std::move(name));
  screen.Fill();
  return screen.gameObject();
}

// Rows inside the panels run from 50 to 970, which leaves 50 units free on either side at this
// width.
constexpr float kPanelWidth = 1020;

// Along the bottom of a portrait screen; on a landscape one, beside the pot in the right half.
void DockPanel(RectTransform& rt, const Vector2& content, const Vector2& size) {
  // On a 1920 by 1080 canvas the room is x 960, y 30, width 930, height 1020: the right half, with
  // 30 units free at the right, top and bottom.
  if (IsLandscape()) return FitBox(rt, content, {size.x * 0.5f, 30, size.x * 0.5f - 30, size.y - 60}, {1, 0.5f});
  // Clears any scale left from the landscape branch, since the same panel is laid out by both.
  rt.transform().SetLocalScale({1, 1, 1});
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 0};
  rt.pivot = {0.5f, 0};
  rt.anchoredPosition = {0, 30};
  // The anchors span the parent's width, so x is a difference from it: -60 leaves 30 units on each
  // side, or 1020 of 1080. The vertical anchors coincide, so y is the height itself.
  rt.sizeDelta = {-60, content.y};
}

// A panel along the bottom of the screen (DockPanel), `height` units tall.
GameObject& BottomPanel(GameObject& screen, float height) {
  Image& panel = CreatePanel(screen, "Panel");
  RectTransform& rt = *panel.GetComponent<RectTransform>();
  // The orientation is tested inside the callback, not here, so each call picks the layout for the
  // screen as it is then.
  Arrange(screen, [&rt, height](const Vector2& size) { DockPanel(rt, {kPanelWidth, height}, size); });
  return panel.gameObject();
}

// Places an element by its top-left corner, measured from the parent's top left.
template <class T>
T& AtTopLeft(T& element, float x, float y, float width, float height) {
  RectTransform& rt = *element.template GetComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
  // Callers count y downwards while anchoredPosition counts it upwards, hence the sign: y = 40
  // puts the top edge 40 units below the parent's.
  rt.anchoredPosition = {x, -y};
  rt.sizeDelta = {width, height};
  return element;
}

Button& AddButton(GameObject& parent, const std::string& label, float x, float y, float width) {
  return AtTopLeft(CreateButton(parent, label + " Button", label), x, y, width, 120);
}

// ---- screens --------------------------------------------------------------------------------

void BuildShapingScreen(GameObject& screen, std::function<void()> openShapes) {
  Text& hint = CreateText(screen, "Hint", "Drag on the clay to shape it", 42);
  hint.color = kTitle;
  hint.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 210}, {1000, 60});
  GameObject& bar = CreateElement(screen, "Buttons").gameObject();
  RectTransform& barRt = *bar.GetComponent<RectTransform>();
  RectTransform& hintRt = *hint.GetComponent<RectTransform>();
  Arrange(screen, [&barRt, &hintRt](const Vector2& size) {
    // In landscape in the bottom of the right half, beside the pot.
    const Rect room = IsLandscape() ? Rect{size.x * 0.5f, 50, size.x * 0.5f - 30, 220} : Rect{0, 50, size.x, 220};
    // The 220 units of room hold the bar (130), a gap of 30 and the hint (60), so the hint starts
    // 160 above the bar's foot.
    FitBox(barRt, {1000, 130}, {room.x, room.y, room.width, 130});
    FitBox(hintRt, {1000, 60}, {room.x, room.y + 160, room.width, 60});
  });
  Button& edit = AtTopLeft(CreateButton(bar, "Edit Button", "Edit shape"), 0, 0, 480, 130);
  Button& shapes = AtTopLeft(CreateButton(bar, "Shapes Button", "Saved shapes"), 520, 0, 480, 130);
  // Instance is looked up on the click, not now: BuildPotEditor adds the controller only after all
  // the screens are built.
  edit.onClick.Add([] { CanvasController::Instance->ShowElement(kEditing); });
  shapes.onClick.Add(std::move(openShapes));
}

// Hands back the label through the reference and the slider as the result. A row is 56 + 90 = 146
// units tall, so callers that step by 160 leave 14 between rows.
Slider& AddSliderRow(GameObject& panel, float y, Text*& label, float minValue, float maxValue, bool whole) {
  label = &AtTopLeft(CreateText(panel, "Label", "", 40, TextAnchor::MiddleLeft), 50, y, 920, 56);
  return AtTopLeft(CreateSlider(panel, "Slider", minValue, maxValue, whole), 50, y + 56, 920, 90);
}

void BuildEditingScreen(GameObject& screen, const Wheel& wheel, const std::shared_ptr<Material>& wetClay) {
  GameObject& panel = BottomPanel(screen, 820);
  Text* facesText = nullptr;
  Text* ringsText = nullptr;
  Text* spacingText = nullptr;
  // Three faces are the fewest that enclose a space. With all 60 rings at the widest spacing,
  // Measure puts the rim at 59 * 0.3 = 17.7 units, which is why the camera may have to back away
  // so far.
  Slider& faces = AddSliderRow(panel, 40, facesText, 3, 96, true);
  Slider& rings = AddSliderRow(panel, 200, ringsText, 2, 60, true);
  Slider& spacing = AddSliderRow(panel, 360, spacingText, 0.02f, 0.3f, false);
  AtTopLeft(CreateText(panel, "Material Label", "Material", 40, TextAnchor::MiddleLeft), 50, 530, 300, 110);
  Dropdown& materials = AtTopLeft(CreateDropdown(panel, "Material", {}), 330, 530, 640, 110);
  Button& done = AddButton(panel, "Done", 330, 670, 320);

  // The initialiser captures this function's locals by reference, so it must run before the
  // function returns.
  PotteryEditingWindow& window = panel.AddComponent<PotteryEditingWindow>([&](PotteryEditingWindow& w) {
    w._generator = wheel.pot;
    w._renderer = wheel.renderer;
    w._faces = &faces;
    w._facesText = facesText;
    w._heightSegments = &rings;
    w._heightSegmentsText = ringsText;
    w._height = &spacing;
    w._hieghtText = spacingText;
    w._materialsSelector = &materials;
    w._materials = EditorMaterials(wetClay);
  });
  // Added once the window has its widgets, because a handler needs them in place. The new value is
  // dropped here; the window holds the sliders and the dropdown itself.
  faces.onValueChanged.Add([&window](float) { window.SetFaces(); });
  rings.onValueChanged.Add([&window](float) { window.SetHeightSegments(); });
  spacing.onValueChanged.Add([&window](float) { window.SetHieght(); });
  materials.onValueChanged.Add([&window](int) { window.SetMaterial(); });
  done.onClick.Add([] { CanvasController::Instance->Back(); });
}

// Shape files are found again only when their name holds "pot", so a name without it gets
// the prefix "pot_" rather than vanishing from the list.
std::string PotFileName(const std::string& typed) {
  // The match is case-sensitive: "teapot" stays as typed, "tall" becomes "pot_tall" and "Pot"
  // becomes "pot_Pot". An empty name is passed through, so that it does not turn into a file
  // called "pot_".
  if (typed.empty() || typed.find("pot") != std::string::npos) return typed;
  return "pot_" + typed;
}

// Shows keysList as it stands and does not read the store, so a caller that wants fresh names must
// call LoadAll first.
void ShowStoredShapes(SavesManager& saves, Dropdown& stored) {
  stored.ClearOptions();
  stored.AddOptions(saves.keysList);
  // With no option to show, the caption is free to carry this note instead; it is not an entry and
  // cannot be selected.
  if (stored.options.empty() && stored.captionText) stored.captionText->SetText("No saved shapes yet");
}

// Returns what opens the screen.
std::function<void()> BuildShapesScreen(GameObject& screen, GameObject& managerObject, const Wheel& wheel) {
  GameObject& panel = BottomPanel(screen, 700);
  AtTopLeft(CreateText(panel, "Title", "Saved shapes", 48, TextAnchor::MiddleLeft), 50, 30, 900, 70).fontStyle = Font::Style::Bold;
  InputField& name = AtTopLeft(CreateInputField(panel, "Name", "Name, such as pot_tall"), 50, 120, 620, 110);
  name.characterLimit = 40;
  Button& save = AddButton(panel, "Save", 700, 115, 270);
  Dropdown& stored = AtTopLeft(CreateDropdown(panel, "Stored", {}), 50, 280, 920, 110);
  Button& load = AddButton(panel, "Load", 50, 430, 440);
  Button& remove = AddButton(panel, "Delete", 530, 430, 440);
  Button& done = AddButton(panel, "Done", 330, 560, 320);

  SavesManager& saves = managerObject.AddComponent<SavesManager>([&](SavesManager& s) {
    s._generator = wheel.pot;
    s._fileName = &name;
    s._selection = &stored;
  });
  // Gives an empty string when the index is out of range, as with an empty list. The text is
  // returned as a copy, so it outlives a rebuilding of the options.
  const auto selected = [&stored]() -> std::string {
    const int i = stored.value();
    return i >= 0 && size_t(i) < stored.options.size() ? stored.options[size_t(i)].text : std::string();
  };
  save.onClick.Add([&saves, &name, &stored] {
    // Only a successful save reads the store again, and that comes before the list is shown so the
    // new name is in it.
    if (saves.Save(PotFileName(name.text()))) {
      saves.LoadAll();
      ShowStoredShapes(saves, stored);
    }
  });
  load.onClick.Add([&saves, selected] { saves.Load(selected()); });
  remove.onClick.Add([&saves, &stored, selected] {
    // Taken before the deletion, since ShowStoredShapes clears the options it is read from.
    const std::string key = selected();
    if (key.empty()) return;
    saves.Delete(key);
    ShowStoredShapes(saves, stored);
  });
  done.onClick.Add([] { CanvasController::Instance->Back(); });
  // Opening the screen lists the store as last read.
  return [&saves, &stored] {
    ShowStoredShapes(saves, stored);
    CanvasController::Instance->ShowElement(kShapes);
  };
}

void BuildPopUpScreen(GameObject& screen) {
  // Created before the box, so it is drawn behind it and over the whole screen.
  CreateImage(screen, "Dim", {0, 0, 0, 0.55f}).GetComponent<RectTransform>()->Fill();
  Image& panel = CreatePanel(screen, "Box");
  // Makes the box opaque, so the dimmed screen does not show through behind the text.
  panel.color.a = 1;
  panel.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {860, 520});
  Text& text = CreateText(panel.gameObject(), "Message", "Null", 46);
  // The 200 keeps the text above the Close button, which reaches 50 + 120 = 170 units up.
  text.GetComponent<RectTransform>()->Fill(60, 200, 60, 60);
  Button& close = CreateButton(panel.gameObject(), "Close Button", "Close");
  close.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 50}, {320, 120});

  Message& message = screen.AddComponent<Message>([&](Message& m) { m._message = &text; });
  close.onClick.Add([&message] { message.Close(); });
}

}  // namespace

// The order matters: the camera is posed before the components that record its pose are added, and
// the screens exist before the framing and the controller refer to them.
void BuildPotEditor(World& world) {
  const Wheel wheel = BuildWheel(world);
  // Lower the view so the pot stands above the editing window.
  wheel.camera->transform().SetPosition({0, 2.2f, -5.2f});
  wheel.camera->transform().LookAt({0, 0.2f, 0});
  // Held from here on because the editing window can give the renderer another material, and wet
  // clay must stay available to return to.
  const std::shared_ptr<Material> wetClay = wheel.renderer->sharedMaterial;

  GameObject& canvas = CreateCanvas(world, "Editor Canvas");
  Text& title = CreateText(canvas, "Title", "Pot Editor", 72);
  title.fontStyle = Font::Style::Bold;
  title.color = kTitle;
  title.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -60}, {1000, 100});
  world.CreateGameObject("Framing").AddComponent<FrameBelowTitle>([&](FrameBelowTitle& f) {
    f.camera = wheel.camera;
    f.pot = wheel.pot;
    f.title = title.GetComponent<RectTransform>();
    f.backdrop = wheel.backdrop;
  });

  GameObject& shaping = AddScreen(canvas, "Shaping");
  GameObject& editing = AddScreen(canvas, "Editing Window");
  GameObject& shapes = AddScreen(canvas, "Saved Shapes");
  // Added last, so the pop-up is drawn over the other screens.
  GameObject& popUp = AddScreen(canvas, "Pop-up");
  // The shapes screen is built first, as the argument, because the shaping screen's button needs
  // the function it returns.
  BuildShapingScreen(shaping, BuildShapesScreen(shapes, world.CreateGameObject("Saves Manager"), wheel));
  BuildEditingScreen(editing, wheel, wetClay);
  BuildPopUpScreen(popUp);

  // In landscape the panels stand in the right half; the camera shows the pot left of them.
  wheel.camera->gameObject().AddComponent<PotFraming>([&](PotFraming& f) {
    f.pot = wheel.pot->GetComponent<MeshFilter>();
    f.canvas = canvas.GetComponent<Canvas>();
    // The names must match those given in BuildShapingScreen and BottomPanel. A name that is not
    // found gives null, which PotFraming::Target skips.
    const auto child = [](const GameObject& screen, const char* name) {
      const Transform* t = screen.transform().Find(name);
      return t ? &t->gameObject() : nullptr;
    };
    // Target counts only the elements active at the time, so all three screens can be listed and
    // just the open one takes room. The pop-up's box is not listed and never moves the pot.
    f.around = {&title.gameObject(), child(shaping, "Buttons"), child(editing, "Panel"), child(shapes, "Panel")};
    // In portrait PotFraming's Update returns before it moves the camera, which leaves the view to
    // FrameBelowTitle.
    f.landscapeOnly = true;
  });

  canvas.AddComponent<CanvasController>([&](CanvasController& c) {
    c._defaultElement = kShaping;
    c._canvasElements = {&shaping, &editing, &shapes, &popUp};
  });
}

}  // namespace Cobalune::Pottery::Scenes
