#pragma once
// Ready-made UI elements, each a GameObject with a RectTransform under `parent`, styled by
// `Style::current()` and returned as its main component. Place them with their RectTransform:
//
//   GameObject& canvas = CreateCanvas(world, "Canvas");
//   Button& play = CreateButton(canvas, "Play", "Play");
//   play.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -200}, {500, 140});
//   play.onClick.Add(this, &Menu::Play);
//
// Rounded shapes use the generated "ui_rounded" and "ui_circle" sprites when the assets are
// there, plain rectangles otherwise.
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace plat::ui {

struct Style {
  Color panel{0.99f, 0.96f, 0.91f, 0.94f};
  Color button{0.80f, 0.45f, 0.25f, 1};
  Color buttonText{1, 1, 1, 1};
  Color text{0.25f, 0.17f, 0.11f, 1};
  Color field{1, 1, 1, 1};
  Color placeholder{0.55f, 0.50f, 0.45f, 1};
  Color track{0.85f, 0.78f, 0.70f, 1};
  Color fill{0.80f, 0.45f, 0.25f, 1};
  Color knob{1, 1, 1, 1};
  float fontSize = 44;
  std::string clickSound;  // given to every button made (a sound's name); empty: silent

  // The style the builders below use; the engine context's, so each context starts with
  // these colours and no click sound.
  static Style& current();
};

// A canvas covering the screen (and the scene's EventSystem, made once per scene).
GameObject& CreateCanvas(World& world, std::string name, int sortingOrder = 0);
// A bare element: a GameObject with a RectTransform.
RectTransform& CreateElement(GameObject& parent, std::string name);
Image& CreateImage(GameObject& parent, std::string name, const Color& color, Sprite sprite = {});
// A rounded panel of the style's panel colour.
Image& CreatePanel(GameObject& parent, std::string name);
Text& CreateText(GameObject& parent, std::string name, std::string text, float fontSize = Style::current().fontSize,
                 TextAnchor alignment = TextAnchor::MiddleCenter);
Button& CreateButton(GameObject& parent, std::string name, std::string label);
Slider& CreateSlider(GameObject& parent, std::string name, float minValue, float maxValue, bool wholeNumbers);
Dropdown& CreateDropdown(GameObject& parent, std::string name, const std::vector<std::string>& options);
InputField& CreateInputField(GameObject& parent, std::string name, std::string placeholder);

// The generated rounded sprite, sliced; empty when the assets are missing.
Sprite RoundedSprite();
Sprite CircleSprite();

// Clicks a button as the pointer would (tests, shortcuts): nothing when it is not interactable.
void Click(Button& button);

}  // namespace plat::ui
