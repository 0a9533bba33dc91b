// Interface art: white shapes the UI tints, and the colour picker's wheel, bars, layers and
// toolbar icons.
#include "tools/Picture.h"

namespace assetgen {
namespace {

// ---- interface sprites ------------------------------------------------------------------

// White shapes the UI tints: a rounded box cut into nine for panels and buttons, and a disc for
// slider knobs. Edges are anti-aliased over one pixel; transparent pixels stay white so
// filtering never darkens them.
float RoundedBoxCoverage(float x, float y, float half, float radius) {
  const float qx = std::max(std::abs(x) - (half - radius), 0.0f);
  const float qy = std::max(std::abs(y) - (half - radius), 0.0f);
  const float distance = std::sqrt(qx * qx + qy * qy) - radius;
  return Clamp01(0.5f - distance);
}

Picture UiRounded() {
  Picture out(64, 64);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    out.Set(x, y, {1, 1, 1}, RoundedBoxCoverage(float(x) + 0.5f - 32, float(y) + 0.5f - 32, 32, 22));
  });
  return out;
}

Picture UiCircle() {
  Picture out(64, 64);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    out.Set(x, y, {1, 1, 1}, RoundedBoxCoverage(float(x) + 0.5f - 32, float(y) + 0.5f - 32, 31, 31));
  });
  return out;
}

// ---- colour picker ----------------------------------------------------------------------

Rgb HueColor(float hueDegrees) {
  const float h = Fract(hueDegrees / 360.0f) * 6;
  const float x = 1 - std::abs(std::fmod(h, 2.0f) - 1);
  if (h < 1) return {1, x, 0};
  if (h < 2) return {x, 1, 0};
  if (h < 3) return {0, 1, x};
  if (h < 4) return {0, x, 1};
  if (h < 5) return {x, 0, 1};
  return {1, 0, x};
}

// Coverage of a disc of `radius` around the picture's centre, anti-aliased over one pixel.
float DiscCoverage(const Picture& p, int x, int y, float radius) {
  const float dx = float(x) + 0.5f - float(p.width) * 0.5f, dy = float(y) + 0.5f - float(p.height) * 0.5f;
  return Clamp01(radius - std::sqrt(dx * dx + dy * dy) + 0.5f);
}

// Hue 0 at three o'clock rising counter-clockwise, saturation 0 at the centre, full value.
Picture ColorWheel() {
  Picture out(256, 256);
  const float radius = 127.5f;
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float dx = float(x) + 0.5f - 128, up = 128 - (float(y) + 0.5f);
    float hue = std::atan2(up, dx) * 57.29578f;
    if (hue < 0) hue += 360;
    const float saturation = Clamp01(std::sqrt(dx * dx + up * up) / radius);
    out.Set(x, y, Mix({1, 1, 1}, HueColor(hue), saturation), DiscCoverage(out, x, y, radius));
  });
  return out;
}

// What the wheel shows at value 0: a black disc with a faint rim.
Picture ColorWheelBackdrop() {
  Picture out(256, 256);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float rim = DiscCoverage(out, x, y, 127.5f) - DiscCoverage(out, x, y, 126.5f);
    out.Set(x, y, Mix({0, 0, 0}, {0.35f, 0.35f, 0.35f}, rim), DiscCoverage(out, x, y, 127.5f));
  });
  return out;
}

// Hue 0 at the top to 359 at the bottom.
Picture HueBar() {
  Picture out(20, 256);
  ForEachPixel(out.width, out.height, [&](int x, int y) { out.Set(x, y, HueColor((float(y) + 0.5f) / 256.0f * 359.0f)); });
  return out;
}

// The marker that slides along the hue bar: a thin bar with a notch on either side.
Picture HueMarker() {
  Picture out(20, 9);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float fromMiddle = std::abs(float(y) - 4);
    const bool notch = (x < 4 && float(x) >= fromMiddle) || (x > 15 && float(19 - x) >= fromMiddle);
    const bool line = fromMiddle < 1;
    const bool outline = !notch && !line &&
                         (fromMiddle < 2 || (x < 5 && float(x) >= fromMiddle - 1) || (x > 14 && float(19 - x) >= fromMiddle - 1));
    out.Set(x, y, notch || line ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, notch || line ? 1.0f : outline ? 0.6f : 0.0f);
  });
  return out;
}

// Under the hue-tinted overlay: grey v(1 − s)/(1 − s·v), so that overlay (white, alpha s·v)
// times the hue colour, over this, gives exactly v·((1 − s)·white + s·hue).
Picture BoxGradient() {
  Picture out(128, 128);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float s = out.U(x), v = out.V(y);
    const float grey = s * v >= 0.9999f ? 0.0f : v * (1 - s) / (1 - s * v);
    out.Set(x, y, {grey, grey, grey});
  });
  return out;
}

Picture BoxOverlay() {
  Picture out(128, 128);
  ForEachPixel(out.width, out.height, [&](int x, int y) { out.Set(x, y, {1, 1, 1}, out.U(x) * out.V(y)); });
  return out;
}

// A ring that reads on any colour: white with dark edges, hollow.
Picture PickerCursor() {
  Picture out(16, 16);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float outer = DiscCoverage(out, x, y, 7.5f), inner = DiscCoverage(out, x, y, 4.0f);
    const float white = DiscCoverage(out, x, y, 6.5f) - DiscCoverage(out, x, y, 5.0f);
    out.Set(x, y, Mix({0.1f, 0.1f, 0.1f}, {1, 1, 1}, Clamp01(white)), Clamp01(outer - inner));
  });
  return out;
}

// A checkerboard that shows through translucent colours, framed.
Picture SampleBackdrop() {
  Picture out(32, 32);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const bool frame = x == 0 || y == 0 || x == 31 || y == 31;
    const bool light = ((x / 8) + (y / 8)) % 2 == 0;
    out.Set(x, y, frame ? Rgb{0.25f, 0.2f, 0.16f} : light ? Rgb{0.95f, 0.95f, 0.95f} : Rgb{0.7f, 0.7f, 0.7f});
  });
  return out;
}

// The colour layers of a sample box, inside its frame: the whole box (drawn with the colour's
// alpha) and its left half (drawn opaque), so both looks show side by side.
Picture SampleFull() {
  Picture out(32, 32);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    out.Set(x, y, {1, 1, 1}, x > 0 && y > 0 && x < 31 && y < 31 ? 1.0f : 0.0f);
  });
  return out;
}

Picture SampleHalf() {
  Picture out(32, 32);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    out.Set(x, y, {1, 1, 1}, x > 0 && y > 0 && x < 16 && y < 31 ? 1.0f : 0.0f);
  });
  return out;
}

// Lines between the 11 × 11 magnified pixels, and a frame around the centre one; the wheel's
// version also rings the disc the sample is cut to.
Picture ZoomGrid(bool disc) {
  Picture out(154, 154);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const bool line = x % 14 == 0 || y % 14 == 0 || x == 153 || y == 153;
    const int cx = x / 14, cy = y / 14;
    const bool centre = cx == 5 && cy == 5 && (x % 14 <= 1 || x % 14 >= 12 || y % 14 <= 1 || y % 14 >= 12);
    const float ring = disc ? DiscCoverage(out, x, y, 77.0f) - DiscCoverage(out, x, y, 75.5f) : 0.0f;
    const float alpha = centre ? 1.0f : std::max(line ? 0.35f : 0.0f, ring);
    out.Set(x, y, centre || ring > 0 ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, alpha);
  });
  return out;
}

// A small solid triangle pointing right or down.
Picture Arrow(bool down) {
  Picture out(12, 12);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float along = down ? float(y) + 0.5f : float(x) + 0.5f;  // 3..9 across the tip
    const float across = down ? float(x) + 0.5f : float(y) + 0.5f;
    const float halfWidth = (9 - along) * 0.6f;
    const float inside = along >= 3 && along <= 9 ? Clamp01(halfWidth - std::abs(across - 6) + 0.5f) : 0.0f;
    out.Set(x, y, {0.3f, 0.22f, 0.16f}, inside);
  });
  return out;
}

// Toolbar buttons: a rounded tile with a glyph. `glyph` gives the glyph's colour and coverage
// at a point of the 32 × 32 tile.
template <class Glyph>
Picture ToolIcon(Glyph glyph) {
  Picture out(32, 32);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float tile = RoundedBoxCoverage(float(x) + 0.5f - 16, float(y) + 0.5f - 16, 16, 6);
    const float edge = tile - RoundedBoxCoverage(float(x) + 0.5f - 16, float(y) + 0.5f - 16, 15, 5);
    Rgb c = Mix({0.98f, 0.95f, 0.90f}, {0.55f, 0.42f, 0.32f}, Clamp01(edge));
    float a = 0;
    const Rgb mark = glyph(float(x) + 0.5f, float(y) + 0.5f, a);
    out.Set(x, y, Mix(c, mark, a), tile);
  });
  return out;
}

Picture WheelIcon() {
  return ToolIcon([](float x, float y, float& a) {
    const float dx = x - 16, dy = 16 - y, d = std::sqrt(dx * dx + dy * dy);
    a = Clamp01(10.5f - d);
    float hue = std::atan2(dy, dx) * 57.29578f;
    if (hue < 0) hue += 360;
    return Mix({1, 1, 1}, HueColor(hue), Clamp01(d / 10));
  });
}

Picture BoxIcon() {
  return ToolIcon([](float x, float y, float& a) {
    a = x > 6 && x < 26 && y > 6 && y < 26 ? 1.0f : 0.0f;
    const float s = (x - 6) / 20, v = 1 - (y - 6) / 20;
    return Mix({1, 1, 1}, HueColor(200), Clamp01(s)) * Clamp01(v);
  });
}

Picture OrientationIcon() {
  return ToolIcon([](float x, float y, float& a) {
    const bool tall = x > 6 && x < 14 && y > 6 && y < 26;
    const bool wide = x > 17 && x < 27 && y > 12 && y < 20;
    a = tall || wide ? 1.0f : 0.0f;
    return tall ? Rgb{0.80f, 0.45f, 0.25f} : Rgb{0.45f, 0.35f, 0.28f};
  });
}

Picture PanelIcon() {
  return ToolIcon([](float x, float y, float& a) {
    const int column = int((x - 6) / 7), row = int((y - 9) / 7);
    const bool cell = x > 6 && x < 27 && y > 9 && y < 23 && std::fmod(x - 6, 7.0f) < 5.5f && std::fmod(y - 9, 7.0f) < 5.5f;
    a = cell ? 1.0f : 0.0f;
    return HueColor(float(column * 60 + row * 180));
  });
}

Picture EyeDropperIcon() {
  return ToolIcon([](float x, float y, float& a) {
    // A pipette from the bottom left to the top right, its bulb at the top.
    const float along = (x - 8 + (24 - y)) * 0.7071f, across = std::abs((x - 8) - (24 - y)) * 0.7071f;
    const bool stem = along > 0 && along < 16 && across < 2.2f;
    const bool bulb = along >= 14 && along < 22 && across < 3.8f;
    a = stem || bulb ? 1.0f : 0.0f;
    return bulb ? Rgb{0.80f, 0.45f, 0.25f} : Rgb{0.30f, 0.24f, 0.20f};
  });
}

// The frame around the selected custom swatch.
Picture SwatchHighlight() {
  Picture out(20, 20);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const int edge = std::min(std::min(x, y), std::min(19 - x, 19 - y));
    out.Set(x, y, edge == 1 ? Rgb{1, 1, 1} : Rgb{0.1f, 0.1f, 0.1f}, edge <= 2 ? 1.0f : 0.0f);
  });
  return out;
}

Picture ZoomGridBox() { return ZoomGrid(false); }
Picture ZoomGridWheel() { return ZoomGrid(true); }
Picture ArrowRight() { return Arrow(false); }
Picture ArrowDown() { return Arrow(true); }
}  // namespace

std::vector<PictureAsset> InterfacePictures() {
  return {
      {"ui_rounded.png", UiRounded},
      {"ui_circle.png", UiCircle},
      {"picker_wheel.png", ColorWheel},
      {"picker_wheel_backdrop.png", ColorWheelBackdrop},
      {"picker_hue_bar.png", HueBar},
      {"picker_hue_marker.png", HueMarker},
      {"picker_box_gradient.png", BoxGradient},
      {"picker_box_overlay.png", BoxOverlay},
      {"picker_cursor.png", PickerCursor},
      {"picker_sample_backdrop.png", SampleBackdrop},
      {"picker_sample_full.png", SampleFull},
      {"picker_sample_half.png", SampleHalf},
      {"picker_zoom_grid_box.png", ZoomGridBox},
      {"picker_zoom_grid_wheel.png", ZoomGridWheel},
      {"picker_arrow_right.png", ArrowRight},
      {"picker_arrow_down.png", ArrowDown},
      {"picker_icon_wheel.png", WheelIcon},
      {"picker_icon_box.png", BoxIcon},
      {"picker_icon_orientation.png", OrientationIcon},
      {"picker_icon_panel.png", PanelIcon},
      {"picker_icon_eyedropper.png", EyeDropperIcon},
      {"picker_swatch_highlight.png", SwatchHighlight},
  };
}

}  // namespace assetgen
