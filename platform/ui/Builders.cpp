/*
 * Builds each control as a small tree of objects: CreateElement makes the object, AddImage and
 * AddLabel dress it, and the control's component goes on last, inside a callback that wires it to
 * the parts already made. Colours, font size and click sound are read from the context's Style
 * during the call, so set the style before building. Child order matters, because later children
 * draw over earlier ones and hit testing takes the topmost raycast target.
 */
#include "platform/ui/Builders.h"

#include "platform/engine/EngineContext.h"
#include "platform/engine/World.h"
#include "platform/render/Assets.h"

namespace plat::ui {

Style& Style::current() { return EngineContext::Current().Slot<Style>(); }

namespace {

// A missing texture gives an empty sprite instead of an error, which AddImage then treats as a
// plain, unsliced image. The border is the same on all four sides.
Sprite LoadSprite(const char* name, float border) {
  const std::shared_ptr<Texture2D> texture = Assets::Texture(name);
  if (!texture) return {};
  texture->wrapMode = TextureWrap::Clamp;  // slices must not bleed across the edges
  Sprite sprite{texture, {}, {0.5f, 0.5f}, Vector4{border}};
  return sprite;
}

// The image type follows from the sprite's border: the rounded sprite's 24 makes it Sliced, while
// the circle's 0 or an empty sprite makes it Simple. The border has to be read before the sprite
// is moved into the image.
Image& AddImage(GameObject& object, const Color& color, Sprite sprite) {
  return object.AddComponent<Image>([&](Image& image) {
    image.color = color;
    image.type = sprite.border != Vector4{0} ? Image::Type::Sliced : Image::Type::Simple;
    image.sprite = std::move(sprite);
  });
}

// Adds text that fills its parent except for the inset at the left and right. It is no raycast
// target, so a press on the words lands on the control's own background image.
Text& AddLabel(GameObject& parent, std::string name, std::string text, const Color& color, TextAnchor alignment, float inset) {
  Text& label = CreateText(parent, std::move(name), std::move(text), Style::current().fontSize, alignment);
  label.color = color;
  label.raycastTarget = false;
  label.GetComponent<RectTransform>()->Fill(inset, 0, inset, 0);
  return label;
}

}  // namespace

namespace {
// Loaded once a context, with the context's assets.
struct Rounded {
  // Runs when the context first asks for this slot. An empty result is kept as well, so a missing
  // texture is not looked up again in that context.
  Sprite sprite = LoadSprite("ui_rounded", 24);
};
struct Circle {
  Sprite sprite = LoadSprite("ui_circle", 0);
};
}  // namespace

Sprite RoundedSprite() { return EngineContext::Current().Slot<Rounded>().sprite; }

Sprite CircleSprite() { return EngineContext::Current().Slot<Circle>().sprite; }

// The EventSystem is made only when none is current, so a second canvas shares the one the first
// brought.
GameObject& CreateCanvas(World& world, std::string name, int sortingOrder) {
  GameObject& object = world.CreateGameObject(std::move(name));
  object.SetLayer(Layers::UI);
  object.AddComponent<RectTransform>();
  object.AddComponent<Canvas>([&](Canvas& c) { c.sortingOrder = sortingOrder; });
  if (!EventSystem::current()) world.CreateGameObject("EventSystem").AddComponent<EventSystem>();
  return object;
}

RectTransform& CreateElement(GameObject& parent, std::string name) {
  GameObject& object = parent.world().CreateGameObject(std::move(name));
  object.SetLayer(Layers::UI);
  object.transform().SetParent(&parent.transform());
  return object.AddComponent<RectTransform>();
}

Image& CreateImage(GameObject& parent, std::string name, const Color& color, Sprite sprite) {
  return AddImage(CreateElement(parent, std::move(name)).gameObject(), color, std::move(sprite));
}

Image& CreatePanel(GameObject& parent, std::string name) {
  return CreateImage(parent, std::move(name), Style::current().panel, RoundedSprite());
}

// The default font size in the declaration is evaluated at each call, so it follows the style of
// that moment. The colour starts as the style's text colour, and AddLabel overwrites it
// afterwards.
Text& CreateText(GameObject& parent, std::string name, std::string text, float fontSize, TextAnchor alignment) {
  return CreateElement(parent, std::move(name)).gameObject().AddComponent<Text>([&](Text& t) {
    t.SetText(std::move(text));
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = Style::current().text;
  });
}

// The background sits on the same object as the Button, so a hit on it finds the Button at the
// first step of the EventSystem's climb.
Button& CreateButton(GameObject& parent, std::string name, std::string label) {
  GameObject& object = CreateElement(parent, std::move(name)).gameObject();
  Image& background = AddImage(object, Style::current().button, RoundedSprite());
  AddLabel(object, "Text", std::move(label), Style::current().buttonText, TextAnchor::MiddleCenter, 16);
  return object.AddComponent<Button>([&](Button& b) {
    b.targetGraphic = &background;
    b.clickSound = Style::current().clickSound;
  });
}

Slider& CreateSlider(GameObject& parent, std::string name, float minValue, float maxValue, bool wholeNumbers) {
  GameObject& object = CreateElement(parent, std::move(name)).gameObject();
  // An invisible hit area taller than the track, so a finger finds it.
  AddImage(object, Color::Clear(), {});
  // The track loses 38 units at the top and at the bottom: a slider 100 units high shows a track
  // of 24.
  Image& track = CreateImage(object, "Background", Style::current().track, RoundedSprite());
  track.borderScale = 0.5f;
  track.GetComponent<RectTransform>()->Fill(0, 38, 0, 38);
  // Track, fill, knob and rim all refuse raycasts, leaving the clear image on the slider's own
  // object as the one hit area.
  track.raycastTarget = false;
  Image& fill = CreateImage(track.gameObject(), "Fill", Style::current().fill, RoundedSprite());
  fill.borderScale = 0.5f;
  fill.raycastTarget = false;
  RectTransform& fillRect = *fill.GetComponent<RectTransform>();
  // Both anchors lie on the track's left edge and span its full height, so with a zero sizeDelta
  // the fill starts with no width. The pivot on the left makes any added width grow to the right.
  fillRect.anchorMin = {0, 0};
  fillRect.anchorMax = {0, 1};
  fillRect.pivot = {0, 0.5f};
  fillRect.sizeDelta = {0, 0};
  // The knob is a child of the slider, not of the track, and is made after it, so it draws over
  // both track and fill.
  Image& knob = CreateImage(object, "Handle", Style::current().knob, CircleSprite());
  knob.raycastTarget = false;
  RectTransform& knobRect = *knob.GetComponent<RectTransform>();
  knobRect.anchorMin = {0, 0.5f};
  knobRect.anchorMax = {0, 0.5f};
  knobRect.sizeDelta = {64, 64};
  Image& knobRim = CreateImage(knob.gameObject(), "Rim", Style::current().fill, CircleSprite());
  knobRim.raycastTarget = false;
  knobRim.GetComponent<RectTransform>()->Fill(14);
  return object.AddComponent<Slider>([&](Slider& s) {
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.wholeNumbers = wholeNumbers;
    s.fillRect = &fillRect;
    s.handleRect = &knobRect;
    s.targetGraphic = &knob;
    // The value is set last, once the range and the rects are in place.
    s.SetValueWithoutNotify(minValue);
  });
}

Dropdown& CreateDropdown(GameObject& parent, std::string name, const std::vector<std::string>& options) {
  GameObject& object = CreateElement(parent, std::move(name)).gameObject();
  Image& background = AddImage(object, Style::current().field, RoundedSprite());
  Text& caption = AddLabel(object, "Label", "", Style::current().text, TextAnchor::MiddleLeft, 30);
  // Replaces the even inset AddLabel gave: 90 units on the right stay free for the arrow.
  caption.GetComponent<RectTransform>()->Fill(30, 0, 90, 0);
  caption.wrap = false;
  Text& arrow = AddLabel(object, "Arrow", "v", Style::current().fill, TextAnchor::MiddleRight, 30);
  arrow.fontStyle = Font::Style::Bold;
  Dropdown& dropdown = object.AddComponent<Dropdown>([&](Dropdown& d) {
    d.targetGraphic = &background;
    d.captionText = &caption;
  });
  // The options go in after captionText is wired, because AddOptions refreshes the caption and
  // that does nothing without one. The first option is then shown at once.
  dropdown.AddOptions(options);
  return dropdown;
}

InputField& CreateInputField(GameObject& parent, std::string name, std::string placeholder) {
  GameObject& object = CreateElement(parent, std::move(name)).gameObject();
  Image& background = AddImage(object, Style::current().field, RoundedSprite());
  // The hint and the typed text share alignment and inset, so both begin at the same place.
  Text& hint = AddLabel(object, "Placeholder", std::move(placeholder), Style::current().placeholder, TextAnchor::MiddleLeft, 30);
  hint.wrap = false;
  Text& typed = AddLabel(object, "Text", "", Style::current().text, TextAnchor::MiddleLeft, 30);
  typed.wrap = false;
  return object.AddComponent<InputField>([&](InputField& f) {
    f.targetGraphic = &background;
    f.textComponent = &typed;
    f.placeholder = &hint;
  });
}

// Goes through Press and not OnPointerClick, so no click sound is played.
void Click(Button& button) { button.Press(); }

}  // namespace plat::ui
