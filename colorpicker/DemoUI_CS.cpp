/*
 * Draws a button panel that opens one shared colour picker on different scene targets. At start
 * the picker is looked up by object name, placed beside the panel and subscribed to; after that,
 * each GUI pass turns button clicks into picker calls. Light, camera and material edits are
 * written by the picker itself, while ambient light edits come back through the change event.
 */
#include "colorpicker/DemoUI_CS.h"

#include "platform/engine/Debug.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

namespace Cobalune::Pottery {

using namespace plat::gui;
using plat::Rect;

namespace {
constexpr float kPanelWidth = 220;
constexpr float kRow = 34;
constexpr const char* kPickerObject = "RTColorPicker";

// Null both when the object is missing and when it lacks the component.
RTColorPicker* FindPicker(const plat::World& world) {
  const plat::GameObject* object = world.Find(kPickerObject);
  return object ? object->GetComponent<RTColorPicker>() : nullptr;
}

}  // namespace

void DemoUI_CS::ListWiring(plat::Wiring& w) const {
  w.Need({{"light", light},
          {"sceneCamera", sceneCamera},
          {"material", material.get()},
          {"an RTColorPicker on the object \"RTColorPicker\"", FindPicker(gameObject().world())}});
}

void DemoUI_CS::Start() {
  _picker = FindPicker(gameObject().world());
  _picker->SetPos(int(kPanelWidth) + 5, 20);
  _picker->OnColorChangeEvent.Add(this, &DemoUI_CS::OnColorChange);
  _picker->OnColorCancelEvent.Add(this, &DemoUI_CS::OnCancel);
  _picker->OnColorOKEvent.Add(this, &DemoUI_CS::OnOk);
  _picker->OnCustomColorSaveEvent.Add(this, &DemoUI_CS::OnSave);
  if (openOnStart) StartCoroutine(OpenNextFrame());
}

plat::Routine DemoUI_CS::OpenNextFrame() {
  co_await plat::NextFrame{};  // after the picker's own first frame, which sets its colour
  _picker->Show(plat::RenderSettings::ambientLight(), "ambient_light");
}

// Cancelling also arrives here: the picker sends the old colour through this event first, so
// OnCancel has nothing to restore.
void DemoUI_CS::OnColorChange(RGBColor& color, const std::string& tag) {
  if (tag == "ambient_light") plat::RenderSettings::ambientLight() = color.ToTellurColor();
}

void DemoUI_CS::OnCancel(RGBColor&, RGBColor&) { plat::Debug::Log("RTColorPicker Cancel/X or Escape pressed"); }
void DemoUI_CS::OnOk(RGBColor&, RGBColor&) { plat::Debug::Log("RTColorPicker Ok clicked"); }
void DemoUI_CS::OnSave(const std::string&) {}

void DemoUI_CS::OnGUI() {
  GUI::Box({0, 0, kPanelWidth, GUI::ScreenSize().y}, Content("Colour picker demo"));
  if (!_picker) {
    GUI::Label({10, 40, 140, 20}, Content("Error Finding RTColorPicker"));
    return;
  }
  float y = 40;
  // y advances whether or not the button is clicked, so rows keep their places: 40, 74, 108, with
  // 8 units between buttons.
  const auto row = [&](const char* label) {
    const bool clicked = GUI::Button({10, y, kPanelWidth - 20, 26}, Content(label));
    y += kRow;
    return clicked;
  };
  if (row("Ambient light")) _picker->Show(plat::RenderSettings::ambientLight(), "ambient_light");
  // A null light, camera or material drops the previous target without opening the window.
  if (row("Key light")) _picker->Show(light.get());
  if (row("Background")) _picker->Show(sceneCamera.get());
  if (row("Wheel head material")) _picker->Show(material);
  if (row("Wheel mode")) _picker->SetMode(CPMODE::COLORWHEEL);
  if (row("Box mode")) _picker->SetMode(CPMODE::COLORBOX);
  // Unlike Cancel, Hide keeps the edited colour and raises neither the Ok nor the Cancel event.
  if (row(_picker->IsOpen() ? "Close the picker" : "Picker closed")) _picker->Hide();
  y += 10;
  GUI::Label({10, y, kPanelWidth - 20, 60},
             Content("Drag in the wheel or box, on the hue bar or the sliders; type a hex colour; Esc cancels."),
             GUI::CurrentSkin().label);
}

}  // namespace Cobalune::Pottery
