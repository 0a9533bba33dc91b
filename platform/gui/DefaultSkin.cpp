// The default skin, drawn in memory: rounded shapes with one-pixel anti-aliased edges and a
// subtle border, in the retained UI's palette (warm light panels, terracotta buttons, dark
// brown text), sized for small rectangles: 18 to 20 pixel buttons and fields, 12 to 13 px text.
#include <algorithm>
#include <cmath>

#include "platform/engine/EngineContext.h"
#include "platform/gui/Style.h"
#include "platform/render/Texture2D.h"

namespace plat::gui {

namespace {

constexpr Color kInk{0.25f, 0.17f, 0.11f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPanel{0.99f, 0.96f, 0.91f, 1};
constexpr Color kPanelEdge{0.76f, 0.66f, 0.56f, 1};
constexpr Color kTitleBand{0.94f, 0.88f, 0.80f, 1};
constexpr Color kTitleLine{0.85f, 0.76f, 0.66f, 1};
constexpr Color kBoxFill{0.96f, 0.92f, 0.86f, 1};
constexpr Color kBoxEdge{0.82f, 0.73f, 0.63f, 1};
constexpr Color kClay{0.80f, 0.45f, 0.25f, 1};
constexpr Color kClayLight{0.87f, 0.54f, 0.33f, 1};
constexpr Color kClayDark{0.66f, 0.35f, 0.18f, 1};
constexpr Color kClayEdge{0.58f, 0.30f, 0.15f, 1};
constexpr Color kTrack{0.85f, 0.78f, 0.70f, 1};
constexpr Color kTrackEdge{0.76f, 0.67f, 0.57f, 1};
constexpr Color kFieldEdge{0.80f, 0.71f, 0.62f, 1};
constexpr Color kFieldHoverEdge{0.66f, 0.54f, 0.43f, 1};
constexpr Color kScrollTrack{0.91f, 0.86f, 0.79f, 1};
constexpr Color kScrollThumb{0.76f, 0.64f, 0.53f, 1};
constexpr Color kScrollThumbHover{0.68f, 0.55f, 0.44f, 1};

Color Mix(const Color& a, const Color& b, float t) {
  // Blends alpha along with the colour. t is not clamped, so callers must keep it between 0 and 1.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Moves each channel part of the way to white: 0.80 with t 0.12 becomes 0.824.
Color Lighter(const Color& c, float t) { return Mix(c, kWhite, t); }

// A rounded rectangle inset from the texture's edges, filled with a vertical gradient and
// outlined; optionally a band across its top (a window's title) and a check mark.
struct Shape {
  // Sizes are in texture pixels, and styles rely on the defaults: Box leaves the 12 by 12 size and
  // TextField the white fill.
  int width = 12, height = 12;
  float radius = 4;
  float inset = 0;
  Color top = kWhite, bottom = kWhite;
  // Window leaves this out, so changing the default recolours window outlines.
  Color edge = kPanelEdge;
  float edgeWidth = 1;
  float band = 0;  // rows of title band, then one row of line
  bool check = false;
};

// Signed distance from a point, relative to the box's centre, to the outline: negative inside, 0
// on it, positive outside. For a half size of 6 and radius 4, the centre gives 0 - 2 - 4 = -6 and
// the middle of a side gives 4 + 0 - 4 = 0.
float RoundedBoxDistance(float px, float py, float halfX, float halfY, float radius) {
  const float qx = std::abs(px) - (halfX - radius), qy = std::abs(py) - (halfY - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  // t is the nearest point's place along the segment, clamped so that points beyond an end measure
  // to that end. The two ends must differ, or this divides by zero.
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

float CheckCoverage(float px, float py, float w, float h) {
  // Two strokes share the corner at (0.42, 0.72) of the size; y runs down here, so that is the low
  // point. In a 14-pixel box the mark goes from (3.4, 7.3) through (5.9, 10.1) to (10.8, 4.2).
  const float d = std::min(SegmentDistance(px, py, 0.24f * w, 0.52f * h, 0.42f * w, 0.72f * h),
                           SegmentDistance(px, py, 0.42f * w, 0.72f * h, 0.77f * w, 0.30f * h));
  // Solid up to 0.4 pixels from the line, then fading to nothing at 1.4, which gives a stroke with
  // soft sides.
  return std::clamp(1.4f - d, 0.0f, 1.0f);
}

Color ShadeAt(const Shape& s, float px, float py) {
  const float w = float(s.width), h = float(s.height);
  const float d = RoundedBoxDistance(px - w * 0.5f, py - h * 0.5f, w * 0.5f - s.inset, h * 0.5f - s.inset, s.radius);
  // The gradient spans the full texture height, whatever the inset.
  Color fill = Mix(s.top, s.bottom, py / h);
  if (s.band > 0 && py < s.band) fill = kTitleBand;
  // Sampled at pixel centres, a band of 20 covers rows 0 to 19 and the line falls on row 20, at
  // 20.5.
  if (s.band > 0 && py >= s.band && py < s.band + 1) fill = kTitleLine;
  if (s.check) fill = Mix(fill, kWhite, CheckCoverage(px, py, w, h));
  // With an edge width of 1, the fill is pure at 1.5 pixels inside the outline, half mixed at 1,
  // and pure edge colour from 0.5 outwards. This comes after the band and check mark, so the
  // outline covers both.
  Color c = Mix(fill, s.edge, std::clamp(d + s.edgeWidth + 0.5f, 0.0f, 1.0f));
  // Coverage falls from 1 at half a pixel inside the outline to 0 at half a pixel outside, which
  // smooths the curve.
  c.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
  if (c.a == 0) c = {s.edge.r, s.edge.g, s.edge.b, 0};  // filtering into the edge never darkens it
  return c;
}

struct SkinMaker {
  // A reference, so the maker must not outlive the skin it fills.
  GUISkin& skin;

  const Texture2D* Make(const Shape& s) {
    auto texture = std::make_shared<Texture2D>(s.width, s.height);
    texture->wrapMode = TextureWrap::Clamp;
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        // Shapes are described from the top down but texture rows count from the bottom: y 0 of a
        // 20-high picture goes to row 19. The added 0.5 samples the pixel's centre.
        texture->SetPixel(x, s.height - 1 - y, ShadeAt(s, float(x) + 0.5f, float(y) + 0.5f));  // rows go up
      }
    }
    texture->Apply();
    // The styles hold plain pointers, so this list is what keeps the textures alive; a picture
    // left out would be destroyed on return.
    skin.textures.push_back(texture);
    return texture.get();
  }

  // A terracotta button face, a touch lighter at the top.
  const Texture2D* ButtonFace(const Color& base) {
    return Make({.width = 12, .height = 20, .top = Lighter(base, 0.12f), .bottom = base, .edge = kClayEdge});
  }
};

void Text(GUIStyle& style, Font::Style font, float size, TextAnchor alignment, const Color& color) {
  style.fontStyle = font;
  style.fontSize = size;
  style.alignment = alignment;
  // Every state gets the same text colour, so hovering or pressing changes only the background
  // unless a style sets its own colour afterwards.
  for (GUIStyleState* s :
       {&style.normal, &style.hover, &style.active, &style.focused, &style.onNormal, &style.onHover, &style.onActive}) {
    s->textColor = color;
  }
}

void Box(GUIStyle& s, SkinMaker& make) {
  Text(s, Font::Style::Bold, 12, TextAnchor::UpperCenter, kInk);
  s.normal.background = make.Make({.radius = 4, .top = kBoxFill, .bottom = kBoxFill, .edge = kBoxEdge});
  // One more than the corner radius of 4, so the curves lie wholly within the borders. Of the 12
  // pixels, 2 are left in the middle.
  s.border = {5, 5, 5, 5};
  s.padding = {6, 6, 3, 6};
}

void Button(GUIStyle& s, SkinMaker& make) {
  Text(s, Font::Style::Bold, 12, TextAnchor::MiddleCenter, kWhite);
  s.normal.background = make.ButtonFace(kClay);
  s.hover.background = make.ButtonFace(kClayLight);
  s.active.background = make.ButtonFace(kClayDark);
  s.onNormal.background = make.ButtonFace(kClayDark);
  // The switched-on faces stay darker than the plain hover face: 0.4 of the way from dark to light
  // gives a red of 0.744, against 0.87.
  s.onHover.background = make.ButtonFace(Mix(kClayDark, kClayLight, 0.4f));
  s.onActive.background = make.ButtonFace(Mix(kClayDark, kClayEdge, 0.5f));
  s.border = {5, 5, 5, 5};
  s.padding = {4, 4, 2, 2};
}

void Label(GUIStyle& s) {
  Text(s, Font::Style::Regular, 12, TextAnchor::MiddleLeft, kInk);
  s.padding = {2, 2, 1, 1};
  s.wordWrap = true;
}

void TextField(GUIStyle& s, SkinMaker& make) {
  Text(s, Font::Style::Regular, 12, TextAnchor::MiddleLeft, kInk);
  s.normal.background = make.Make({.width = 10, .height = 10, .radius = 3, .edge = kFieldEdge});
  s.hover.background = make.Make({.width = 10, .height = 10, .radius = 3, .edge = kFieldHoverEdge});
  // Focus shows as a thicker outline in the button colour; the fill stays the default white in all
  // three pictures.
  s.focused.background = make.Make({.width = 10, .height = 10, .radius = 3, .edge = kClay, .edgeWidth = 1.5f});
  s.border = {4, 4, 4, 4};
  s.padding = {4, 4, 2, 2};
  s.clipping = TextClipping::Clip;
}

void Window(GUIStyle& s, SkinMaker& make) {
  Text(s, Font::Style::Bold, 12, TextAnchor::UpperCenter, kInk);
  s.normal.background = make.Make({.width = 16, .height = 32, .radius = 6, .top = kPanel, .bottom = kPanel, .band = 20});
  // The third value is the top: 22 rows hold the 20 of band and the one of line, so neither falls
  // in the middle part. A change to band needs a matching change here.
  s.border = {7, 7, 22, 7};
  s.padding = {8, 8, 4, 8};
}

void Toggle(GUIStyle& s, SkinMaker& make) {
  Text(s, Font::Style::Regular, 12, TextAnchor::MiddleLeft, kInk);
  const Shape box{.width = 14, .height = 14, .radius = 3, .edge = kFieldEdge};
  // One shape is edited between the calls below. Make draws at once, so later edits do not reach
  // earlier pictures, but the order of the edits matters.
  Shape on = box;
  on.top = kClayLight, on.bottom = kClay, on.edge = kClayEdge, on.check = true;
  s.normal.background = make.Make(box);
  s.hover.background = make.Make({.width = 14, .height = 14, .radius = 3, .edge = kFieldHoverEdge});
  s.active.background = make.Make({.width = 14, .height = 14, .radius = 3, .top = kBoxFill, .bottom = kBoxFill, .edge = kClay});
  s.onNormal.background = make.Make(on);
  on.top = Lighter(kClayLight, 0.15f);
  s.onHover.background = make.Make(on);
  // The edge and the check mark carry over from the first setup; only the gradient is replaced.
  on.top = kClay, on.bottom = kClayDark;
  s.onActive.background = make.Make(on);
  // The box takes 14 on the left and GUI::Toggle draws the content over the same rectangle, so 18
  // leaves a gap of 4 before the text.
  s.padding = {18, 2, 1, 1};
}

void Slider(GUIStyle& track, GUIStyle& thumb, SkinMaker& make) {
  // The track fills with terracotta up to the thumb (drawn with onNormal), as the retained
  // UI's sliders do.
  track.normal.background = make.Make({.width = 8, .height = 6, .radius = 3, .top = kTrack, .bottom = kTrack, .edge = kTrackEdge});
  track.onNormal.background = make.Make({.width = 8, .height = 6, .radius = 3, .top = kClayLight, .bottom = kClay, .edge = kClayEdge});
  // 3 and 3 use up the whole height of 6, leaving nothing between them vertically; of the 8
  // columns, 2 remain in the middle.
  track.border = {3, 3, 3, 3};
  // Matches the picture's height. HorizontalSlider centres this strip in its rectangle, while the
  // whole rectangle takes the pointer.
  track.fixedHeight = 6;
  // A radius of half the size makes a circle, and the wide edge draws a ring around a white
  // middle.
  const Shape knob{.width = 12, .height = 12, .radius = 6, .edge = kClay, .edgeWidth = 2.2f};
  Shape lit = knob;
  lit.edge = kClayLight;
  Shape pressed = knob;
  // Tints the middle instead of leaving it white: three quarters of the way to white takes the red
  // from 0.80 to 0.95.
  pressed.top = pressed.bottom = Lighter(kClay, 0.75f);
  pressed.edge = kClayDark;
  thumb.normal.background = make.Make(knob);
  thumb.hover.background = make.Make(lit);
  thumb.active.background = make.Make(pressed);
  // HorizontalSlider also takes this as the thumb's length along the track, so it changes how far
  // the thumb travels.
  thumb.fixedWidth = 12;
  thumb.fixedHeight = 12;
}

void Scrollbar(GUIStyle& track, GUIStyle& thumb, SkinMaker& make, bool vertical) {
  // The bar is 10 across and 12 along, so the two directions swap width and height.
  const int w = vertical ? 10 : 12, h = vertical ? 12 : 10;
  track.normal.background = make.Make(
      {.width = w, .height = h, .radius = 5, .top = kScrollTrack, .bottom = kScrollTrack, .edge = kScrollTrack});
  track.border = {5, 5, 5, 5};
  // The inset of 2 on both sides leaves a visible bar 6 across, and a radius of 3 rounds its ends
  // fully. The clear margin still belongs to the thumb's rectangle, so the pointer can take it
  // there.
  const Shape bar{.width = w, .height = h, .radius = 3, .inset = 2, .top = kScrollThumb, .bottom = kScrollThumb, .edge = kScrollThumb};
  Shape lit = bar;
  lit.top = lit.bottom = lit.edge = kScrollThumbHover;
  Shape pressed = bar;
  pressed.top = pressed.bottom = pressed.edge = kClay;
  thumb.normal.background = make.Make(bar);
  thumb.hover.background = make.Make(lit);
  thumb.active.background = make.Make(pressed);
  // The borders use up the 10 pixels across, which is why the fixed size below is 10 as well;
  // along the bar 2 pixels are left in the middle.
  thumb.border = {5, 5, 5, 5};
  (vertical ? track.fixedWidth : track.fixedHeight) = 10;
  (vertical ? thumb.fixedWidth : thumb.fixedHeight) = 10;
}

GUISkin MakeDefaultSkin() {
  GUISkin skin;
  SkinMaker make{skin};
  Box(skin.box, make);
  Button(skin.button, make);
  Label(skin.label);
  TextField(skin.textField, make);
  Window(skin.window, make);
  Toggle(skin.toggle, make);
  Slider(skin.horizontalSlider, skin.horizontalSliderThumb, make);
  Scrollbar(skin.verticalScrollbar, skin.verticalScrollbarThumb, make, true);
  Scrollbar(skin.horizontalScrollbar, skin.horizontalScrollbarThumb, make, false);
  // The style pointers stay valid after the return: the textures live on the heap, and the skin's
  // shared pointers travel with it.
  return skin;
}

}  // namespace

namespace {
struct Skin {  // made once a context: its pictures belong to the context's assets
  // Drawing happens in this initialiser, when the Skin object is made, so asking for the skin
  // again does not redraw the pictures.
  GUISkin skin = MakeDefaultSkin();
};
}  // namespace

// The reference is into the current context's slot, so it should be fetched again after a change
// of context, not kept.
const GUISkin& DefaultSkin() { return EngineContext::Current().Slot<Skin>().skin; }

}  // namespace plat::gui
