// The colour picker as the game configures it (its art, styles and tooltips), and the scene
// that demonstrates it beside the lit wheel.
#include "colorpicker/DemoUI_CS.h"
#include "colorpicker/RTColorPicker.h"
#include "game/Scenes.h"
#include "platform/gui/Gui.h"
#include "platform/render/Assets.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;
using namespace plat::gui;

namespace {

std::shared_ptr<Texture2D> Art(std::string_view name, TextureFilter filter = TextureFilter::Bilinear) {
  std::shared_ptr<Texture2D> texture = Assets::Texture(name);
  if (texture) {
    texture->wrapMode = TextureWrap::Clamp;  // stretched over small areas: no bleeding edges
    texture->filterMode = filter;
  }
  return texture;
}

// A toolbar button whose icon is the whole button. The icons stay loaded in the asset cache.
GUIStyle IconButton(const std::shared_ptr<Texture2D>& icon) {
  GUIStyle style;
  style.name = "picker icon";
  style.normal.background = icon.get();
  return style;
}

void StyleButtons(RTColorPicker& p) {
  p.ColorWheelBtnStyle = IconButton(Art("picker_icon_wheel"));
  p.ColorBoxBtnStyle = IconButton(Art("picker_icon_box"));
  p.OrientationBtnStyle = IconButton(Art("picker_icon_orientation"));
  p.ColorPanelBtnStyle = IconButton(Art("picker_icon_panel"));
  p.EyeDropperBtnStyle = IconButton(Art("picker_icon_eyedropper"));

  const GUISkin& skin = DefaultSkin();
  p.GroupToggleBtnStyle = skin.label;
  p.GroupToggleBtnStyle.name = "picker group toggle";
  p.GroupToggleBtnStyle.fontStyle = Font::Style::Bold;
  p.GroupToggleBtnStyle.alignment = TextAnchor::MiddleLeft;
  p.GroupToggleBtnStyle.imagePosition = ImagePosition::ImageLeft;
  p.GroupToggleBtnStyle.padding = {0, 0, 0, 0};

  p.ColorBtnStyle = GUIStyle{};
  p.ColorBtnStyle.name = "picker swatch";
  p.ColorBtnStyle.normal.background = p.SampleColorTexFull.get();

  p.ToolTipStyle = skin.box;
  p.ToolTipStyle.name = "picker tooltip";
  p.ToolTipStyle.alignment = TextAnchor::MiddleCenter;
  p.ToolTipStyle.fontSize = 11;
  p.ToolTipStyle.padding = {6, 6, 3, 3};
  p.ToolTipWordwrapStyle = p.ToolTipStyle;
  p.ToolTipWordwrapStyle.name = "picker wrapped tooltip";
  p.ToolTipWordwrapStyle.wordWrap = true;
}

void LoadArt(RTColorPicker& p) {
  p.ColorWheelTex = Art("picker_wheel");
  p.ColorWheelBG = Art("picker_wheel_backdrop");
  p.SampleColorTexFull = Art("picker_sample_full", TextureFilter::Point);
  p.SampleColorTexHalf = Art("picker_sample_half", TextureFilter::Point);
  p.SampleColorAlphaBG = Art("picker_sample_backdrop", TextureFilter::Point);
  p.ColorBoxPickerOverlay = Art("picker_box_overlay");
  p.GradientBG = Art("picker_box_gradient");
  p.SelectedCustomColorHilight = Art("picker_swatch_highlight", TextureFilter::Point);
  p.HMeterTex = Art("picker_hue_bar");
  p.HMeterSelector = Art("picker_hue_marker", TextureFilter::Point);
  p.ColorBoxZoomGrid = Art("picker_zoom_grid_box");
  p.ColorWheelZoomGrid = Art("picker_zoom_grid_wheel");
  p.ArrowRightIcon = Art("picker_arrow_right");
  p.ArrowDownIcon = Art("picker_arrow_down");
  p.CursorTexture = Art("picker_cursor");
}

}  // namespace

RTColorPicker& AddColorPicker(World& world) {
  return world.CreateGameObject("RTColorPicker").AddComponent<RTColorPicker>([](RTColorPicker& picker) {
    LoadArt(picker);
    StyleButtons(picker);
  });
}

void BuildColorPickerDemo(World& world) {
  const Wheel wheel = BuildWheel(world);
  GameObject* head = world.Find("Pottery Base 1");
  GameObject* key = world.Find("Key Light");
  world.CreateGameObject("Demo UI").AddComponent<DemoUI_CS>([&](DemoUI_CS& demo) {
    demo.light = key ? key->GetComponent<Light>() : nullptr;
    demo.sceneCamera = wheel.camera;
    demo.openOnStart = true;
    if (head) demo.material = head->GetComponent<MeshRenderer>()->sharedMaterial;
  });
  // Made after the panel, so its GUI pass comes later and the window lies over the panel where
  // a narrow screen makes them meet.
  AddColorPicker(world);
}

}  // namespace Cobalune::Pottery::Scenes
