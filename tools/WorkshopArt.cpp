// Backdrops drawn behind the 3D scenes and the menus: the workshop wall, the inside of the kiln,
// the gallery, the title screen and the splash. Soft and a little blurred, so the pot stands out.
#include "tools/Picture.h"
#include "tools/Shapes.h"

namespace assetgen {
namespace {

// ---- studio backdrop --------------------------------------------------------------------

// Soft pot silhouettes standing on shelves, as seen through a shallow depth of field.
void PaintShelves(Picture& layer) {
  const int w = layer.width, h = layer.height;
  Rng rng(0x5E1F);
  const float shelfRows[] = {0.24f, 0.42f, 0.60f};  // from the top
  for (const float row : shelfRows) {
    const int top = int(row * float(h));
    // The plank: a lighter top edge, a darker face, a shadow below.
    for (int y = top; y < std::min(top + 28, h); ++y) {
      const float t = float(y - top);
      const float a = t < 4 ? 0.55f : (t < 12 ? 0.75f : 0.5f * (1 - (t - 12) / 16));
      const Rgb c = t < 4 ? Rgb{0.95f, 0.82f, 0.64f} : (t < 12 ? Rgb{0.42f, 0.28f, 0.18f} : Rgb{0.25f, 0.16f, 0.10f});
      for (int x = int(0.04f * float(w)); x < int(0.96f * float(w)); ++x) layer.Set(x, y, c, a);
    }
    // Pots on the plank.
    float x = rng.Range(0.06f, 0.12f) * float(w);
    while (x < 0.9f * float(w)) {
      const float bodyW = rng.Range(22, 46), bodyH = rng.Range(30, 70), neck = rng.Range(0.35f, 0.7f);
      const Rgb glaze = Mix(Rgb{0.55f, 0.36f, 0.24f}, Rgb{0.88f, 0.78f, 0.62f}, rng.Uniform());
      const float cx = x + bodyW * 0.5f;
      for (int py = std::max(int(float(top) - bodyH), 0); py < top; ++py) {
        const float t = (float(top) - float(py)) / bodyH;  // 0 at the foot, 1 at the lip
        // Belly widest low down, narrowing to the neck.
        const float half = bodyW * 0.5f *
                           (t < 0.7f ? std::sin(kPi * (0.15f + t * 0.9f)) : Lerp(neck, neck * 1.15f, (t - 0.7f) / 0.3f));
        for (int px = int(cx - half); px <= int(cx + half); ++px) {
          if (px < 0 || px >= w) continue;
          const float side = (float(px) - cx) / std::max(half, 1.0f);  // lit from the left
          layer.Set(px, py, glaze * (1.05f - 0.3f * side), 0.8f);
        }
      }
      x += bodyW + rng.Range(14, 60);
    }
  }
}

Picture WorkshopBackdrop() {
  Picture out(512, 1024);
  Picture shelves(out.width, out.height);
  std::fill(shelves.rgba.begin(), shelves.rgba.end(), 0.0f);
  PaintShelves(shelves);
  for (int i = 0; i < 3; ++i) BoxBlur(shelves, 5);  // three box passes: close to a gaussian

  const Rgb top{0.87f, 0.77f, 0.63f};
  const Rgb middle{0.72f, 0.58f, 0.43f};
  const Rgb bottom{0.30f, 0.20f, 0.13f};
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float u = out.U(x), down = 1 - out.V(y);  // 0 at the top
    Rgb c = down < 0.55f ? Mix(top, middle, Smoothstep(0.0f, 0.55f, down)) : Mix(middle, bottom, Smoothstep(0.55f, 1.0f, down));
    // Plaster texture, barely there.
    c = c * (1 + 0.025f * Fbm(u, down * 2, 6, 12, 4, 81));
    // Shelves faintly, as if out of focus.
    const float* s = shelves.At(x, y);
    c = Mix(c, Rgb{s[0], s[1], s[2]} * c * 1.3f, s[3] * 0.45f);
    // Warm window light from the upper left, and a gentle vignette.
    const float lx = u - 0.2f, ly = down - 0.15f;
    c = c + Rgb{1.0f, 0.85f, 0.6f} * (0.08f * std::exp(-(lx * lx + ly * ly) * 6));
    const float vx = (u - 0.5f) * 1.6f, vy = (down - 0.45f) * 1.1f;
    c = c * (1 - 0.35f * std::min(vx * vx + vy * vy, 1.0f));
    out.Set(x, y, c);
  });
  return out;
}

// ---- helpers for painted scenes ---------------------------------------------------------

// Maps heat 0..1 to the colours of glowing brick: dark maroon, red, orange, yellow, near white.
Rgb HeatColor(float heat) {
  const Rgb stops[] = {Hex(0x1E0604), Hex(0x6A1206), Hex(0xC8400E), Hex(0xF58A22), Hex(0xFFC95C), Hex(0xFFF1C8)};
  const float t = Clamp01(heat) * 5;
  const int i = std::min(int(t), 4);
  return Mix(stops[i], stops[i + 1], t - float(i));
}

// Running-bond brickwork: returns the mortar amount (1 in a joint) and a tone per brick.
struct Brick {
  float mortar;
  float tone;  // -1..1
};
Brick Brickwork(float x, float y, float brickW, float brickH, float joint, uint32_t seed) {
  const float row = std::floor(y / brickH);
  const float shifted = x / brickW + (Wrap(int(row), 2) == 1 ? 0.5f : 0.0f);
  const float column = std::floor(shifted);
  const float fx = (shifted - column) * brickW, fy = (y / brickH - row) * brickH;
  const float edge = std::min(std::min(fx, brickW - fx), std::min(fy, brickH - fy));
  const float mortar = 1 - Smoothstep(joint * 0.5f - 0.7f, joint * 0.5f + 0.7f, edge);
  const float tone = Hash01(uint32_t(int(column) + 4096), uint32_t(int(row) + 4096), seed) * 2 - 1;
  return {mortar, tone};
}

// A pot standing with its foot at (cx, foot), in pixels: profile from foot to lip given by
// belly (0..1 of the height where it is widest), neck width and lip flare. Lit from `light`
// (-1 left .. 1 right); anti-aliased sideways and at foot and lip.
struct PotShape {
  float width, height;
  float belly = 0.4f;  // where the body is widest, as a fraction of the height from the foot
  float neck = 0.45f;  // neck width as a fraction of the widest
  float foot = 0.55f;  // foot width as a fraction of the widest
  float lip = 0.6f;    // lip width as a fraction of the widest
};

float PotHalfWidth(const PotShape& s, float t) {  // t: 0 at the foot, 1 at the lip
  const float neckAt = Lerp(s.belly, 1.0f, 0.62f);
  float w;
  if (t < s.belly) {
    const float k = t / s.belly;
    w = Lerp(s.foot, 1.0f, std::sin(k * kPi * 0.5f));
  } else if (t < neckAt) {
    const float k = (t - s.belly) / (neckAt - s.belly);
    w = Lerp(1.0f, s.neck, 0.5f - 0.5f * std::cos(k * kPi));
  } else {
    const float k = (t - neckAt) / (1 - neckAt);
    w = Lerp(s.neck, s.lip, k * k);
  }
  return 0.5f * s.width * w;
}

void DrawPot(Picture& p, float cx, float foot, const PotShape& shape, Rgb glaze, float light, float alpha = 1) {
  const int top = std::max(int(std::floor(foot - shape.height)) - 1, 0);
  const int bottom = std::min(int(std::ceil(foot)) + 1, p.height - 1);
  for (int y = top; y <= bottom; ++y) {
    const float py = float(y) + 0.5f;
    const float t = (foot - py) / shape.height;
    const float vertical = Clamp01(std::min(foot - py, py - (foot - shape.height)) + 0.5f);
    if (vertical <= 0) continue;
    const float half = PotHalfWidth(shape, Clamp01(t));
    const int x0 = std::max(int(cx - half) - 1, 0), x1 = std::min(int(cx + half) + 1, p.width - 1);
    for (int x = x0; x <= x1; ++x) {
      const float px = float(x) + 0.5f;
      const float cover = Clamp01(half - std::abs(px - cx) + 0.5f) * vertical * alpha;
      if (cover <= 0) continue;
      const float side = Clamp01(std::abs(px - cx) / std::max(half, 1.0f)) * (px < cx ? -1.0f : 1.0f);
      // Round-body shading: a broad lit side, a darker far side, a small highlight.
      const float lambert = std::sqrt(std::max(1 - side * side, 0.0f)) * 0.55f + 0.45f + 0.35f * side * light;
      const float spot = std::exp(-std::pow((side - 0.45f * light) / 0.12f, 2.0f)) * 0.25f;
      const float rim = t > 0.97f ? 0.75f : 1.0f;  // the dark opening at the lip
      const Rgb c = glaze * (lambert * rim) + Rgb{1, 0.95f, 0.85f} * spot;
      p.Over(x, y, c, cover);
    }
  }
}

// A soft elliptical light added to the picture.
void AddGlow(Picture& p, float cx, float cy, float rx, float ry, Rgb colour, float strength) {
  ForEachPixel(p.width, p.height, [&](int x, int y) {
    const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
    const float g = std::exp(-(dx * dx + dy * dy)) * strength;
    if (g < 0.002f) return;
    p.Set(x, y, p.Get(x, y) + colour * g, p.Alpha(x, y));
  });
}

void Vignette(Picture& p, float amount, float centreDown = 0.45f) {
  ForEachPixel(p.width, p.height, [&](int x, int y) {
    const float vx = (p.U(x) - 0.5f) * 1.6f, vy = (1 - p.V(y) - centreDown) * 1.1f;
    p.Set(x, y, p.Get(x, y) * (1 - amount * std::min(vx * vx + vy * vy, 1.0f)), p.Alpha(x, y));
  });
}

// A wooden plank: top edge, front face with a little grain, and the shadow it casts below.
void DrawPlank(Picture& p, float x0, float x1, float top, float thickness, Rgb wood, uint32_t seed) {
  for (int y = std::max(int(top) - 1, 0); y < std::min(int(top + thickness + 22), p.height); ++y) {
    const float py = float(y) + 0.5f - top;
    for (int x = std::max(int(x0), 0); x < std::min(int(x1) + 1, p.width); ++x) {
      const float px = float(x) + 0.5f;
      const float sideCover = Clamp01(px - x0) * Clamp01(x1 - px);
      if (py < 0) continue;
      if (py < thickness) {
        const float grain = Fbm(px / float(p.width), py / 200.0f, 2, 30, 3, seed);
        const Rgb c = (py < 3 ? Mix(wood, Rgb{1, 0.92f, 0.78f}, 0.35f) : wood * (0.8f - 0.1f * py / thickness)) * (1 + 0.12f * grain);
        p.Over(x, y, c, sideCover);
      } else {
        const float shadow = 0.45f * std::exp(-(py - thickness) / 7.0f);
        p.Over(x, y, {0, 0, 0}, shadow * sideCover);
      }
    }
  }
}

// ---- inside the kiln --------------------------------------------------------------------

// Tongues of flame rising from the chamber floor: how much flame there is at x, `up` pixels
// above the floor. Each tongue tapers to a point and sways as it rises.
float Flames(float x, float up) {
  if (up < 0 || up > 300) return 0;
  float flame = Smoothstep(60.0f, 0.0f, up);  // the bed of the fire
  Rng rng(0xF1A3);
  for (int i = 0; i < 11; ++i) {
    const float base = 90 + float(i) * 33 + rng.Range(-10, 10);
    const float height = rng.Range(120, 280), width = rng.Range(16, 30);
    const float t = up / height;
    if (t >= 1) continue;
    const float sway = rng.Range(8, 22) * t * std::sin(t * 4.5f + rng.Range(0, kTau));
    const float half = width * std::pow(1 - t, 0.8f) * (0.7f + 0.6f * std::sqrt(t) * (1 - t) * 2);
    const float d = std::abs(x - base - sway) - half;
    flame = std::max(flame, Smoothstep(6.0f, -6.0f, d) * (1 - t * 0.5f));
  }
  return flame;
}

Picture FiringBackdrop() {
  Picture out(512, 1024);
  const float cx = 256, spring = 400, inner = 176, reveal = 196, outer = 244, floorY = 800;
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    // Heat haze: the air wobbles the view, more in the hot middle.
    const float u = out.U(x), down = 1 - out.V(y);
    const float hazeX = 4.0f * Fbm(u, down, 4, 5, 2, 201);
    const float hazeY = 3.0f * Fbm(u, down, 5, 4, 2, 202);
    const float px = float(x) + 0.5f + hazeX, py = float(y) + 0.5f + hazeY;
    const float dx = px - cx, dy = py - spring;
    const float r = std::sqrt(dx * dx + dy * dy);
    // Where the fire is: hottest low in the chamber, behind the pot.
    const float hx = dx / 200, hy = (py - 660) / 300;
    const float fire = std::exp(-(hx * hx + hy * hy));
    const bool above = py < spring;
    const float fromAxis = above ? r : std::abs(dx);  // distance from the arch's inner line, outwards
    float heat;
    float mortar = 0;
    float tone = 0;
    if (py >= floorY) {
      // The floor of the kiln, in the mouth of the arch, fading into the dark.
      const float t = (py - floorY) / (float(out.height) - floorY);
      const float mouth = std::exp(-std::pow(dx / 250.0f, 2.0f));
      const Brick b = Brickwork(px * 0.8f + 11, py * 1.4f, 80, 34, 6, 207);
      mortar = b.mortar * 0.7f, tone = b.tone;
      heat = (0.5f * mouth + 0.06f) * (1 - 0.8f * t) + 0.12f * std::exp(-std::pow((py - floorY) / 6, 2.0f)) * mouth;
    } else if (fromAxis < inner) {
      // The back wall of the chamber, seen through the arch, with flames licking up it.
      const Brick b = Brickwork(px + 17, py, 56, 22, 4, 203);
      mortar = b.mortar, tone = b.tone;
      const float flame = Flames(px, floorY - py);
      heat = 0.5f + 0.22f * fire + 0.24f * flame;
      mortar *= 0.6f * (1 - flame);
    } else if (fromAxis < reveal) {
      // The arch's inner face, in the light of the fire, brighter at the inner edge.
      const float t = (fromAxis - inner) / (reveal - inner);
      heat = 0.58f + 0.22f * fire - 0.2f * t;
      tone = Fbm(u, down, 10, 20, 2, 211);
    } else if (fromAxis < outer) {
      if (above) {
        // Voussoirs: wedge bricks around the arch.
        const float angle = std::atan2(-dy, dx);  // 0 at the right, pi at the left
        const float wedges = 17;
        const float wedge = angle / kPi * wedges;
        const float along = std::abs(Fract(wedge) - 0.5f) * r * kPi / wedges;
        const float edge = std::min(0.5f * r * kPi / wedges - along, std::min(r - reveal, outer - r));
        mortar = 1 - Smoothstep(1.5f, 3.2f, edge);
        tone = Hash01(uint32_t(int(std::floor(wedge)) + 64), 0, 204) * 2 - 1;
      } else {
        const Brick b = Brickwork(px, py, 48, 24, 4, 205);
        mortar = b.mortar, tone = b.tone;
      }
      const float depth = (fromAxis - reveal) / (outer - reveal);
      heat = 0.42f + 0.12f * fire - 0.12f * depth;
    } else {
      // The front wall, in the glow that spills out of the door; a shadow line along the arch.
      const Brick b = Brickwork(px + 29, py, 62, 26, 5, 206);
      mortar = b.mortar, tone = b.tone;
      const float spill = std::exp(-std::pow((fromAxis - outer) / 130.0f, 2.0f));
      const float shadow = std::exp(-std::pow((fromAxis - outer) / 5.0f, 2.0f));
      heat = (0.06f + 0.26f * spill) * (1 - 0.5f * shadow);
    }
    heat *= 1 + 0.07f * tone - 0.2f * mortar;
    heat += 0.03f * Fbm(u, down, 6, 12, 3, 208);
    heat = std::min(heat, 0.87f);  // white-hot would wash out the pot in front
    Rgb c = HeatColor(heat);
    // Rising shimmer in the hot air.
    const float shimmer = Fbm(u, down * 0.5f, 8, 3, 2, 209);
    c = c * (1 + 0.07f * shimmer * fire);
    out.Set(x, y, c);
  });
  SoftBlur(out, 3);
  // Glow in the air, brightest behind where the pot stands.
  AddGlow(out, 256, 640, 190, 250, Rgb{1.0f, 0.5f, 0.15f}, 0.16f);
  Vignette(out, 0.5f, 0.55f);
  return out;
}

// ---- the gallery ------------------------------------------------------------------------

Picture ShowingBackdrop() {
  Picture out(512, 1024);
  const float horizon = 700;  // where the wall meets the plinth
  const Rgb wall = Hex(0xD0AE8C), wallDark = Hex(0x7E5E46);
  const Rgb floorNear = Hex(0x4A3326), floorFar = Hex(0x8A6A50);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float u = out.U(x), down = 1 - out.V(y);
    const float py = float(y) + 0.5f, px = float(x) + 0.5f;
    Rgb c;
    if (py < horizon) {
      c = Mix(wall, wallDark, Smoothstep(0.0f, 1.0f, std::abs(u - 0.5f) * 1.6f) * 0.6f);
      c = c * (1 + 0.03f * Fbm(u, down * 2, 5, 10, 4, 301));
    } else {
      const float t = (py - horizon) / (float(out.height) - horizon);
      c = Mix(floorFar, floorNear, Smoothstep(0.0f, 1.0f, t));
      c = c * (1 + 0.05f * Fbm(u, t, 2, 24, 3, 302));
    }
    // The spotlight: a pool on the wall above the stand, and its spill on the floor.
    const float lx = (px - 256) / 170, ly = (py - 430) / 300;
    const float pool = std::exp(-std::pow(lx * lx + ly * ly, 1.6f));
    const float floorSpill = py >= horizon ? std::exp(-std::pow((px - 256) / 220, 2.0f) - std::pow((py - horizon - 40) / 160, 2.0f))
                                           : 0.0f;
    c = c * (0.62f + 0.55f * pool + 0.35f * floorSpill) + Rgb{1.0f, 0.85f, 0.6f} * (0.1f * pool);
    out.Set(x, y, c);
  });
  // Shelves in alcoves to both sides, in shadow, with a few pieces on show.
  Picture shelves = EmptyLayer(out.width, out.height);
  Rng rng(0x6A11);
  for (const float side : {-1.0f, 1.0f}) {
    const float x0 = side < 0 ? 0.0f : 392.0f, x1 = side < 0 ? 120.0f : 512.0f;
    for (const float top : {250.0f, 430.0f, 610.0f}) {
      DrawPlank(shelves, x0, x1, top, 10, Hex(0x5A3E2C), uint32_t(top) + 303);
      float x = x0 + rng.Range(16, 30);
      while (x < x1 - 30) {
        PotShape s{rng.Range(22, 40),     rng.Range(40, 84), rng.Range(0.25f, 0.5f), rng.Range(0.35f, 0.6f), 0.55f,
                   rng.Range(0.5f, 0.75f)};
        const Rgb muted[] = {Hex(0x9A7256), Hex(0xC8B49A), Hex(0x6E8A84), Hex(0xB07A5A), Hex(0x8A7A9A)};
        const Rgb glaze = muted[size_t(rng.Uniform() * 5)];
        DrawPot(shelves, x + s.width * 0.5f, top, s, glaze * 0.8f, -side * 0.6f);
        x += s.width + rng.Range(8, 22);
      }
    }
  }
  Premultiply(shelves);
  SoftBlur(shelves, 3);
  CompositePremultiplied(out, shelves, 0.85f);
  // The wall's edge: a soft line of light where the plinth starts.
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float d = (float(y) + 0.5f - horizon) / 3;
    out.Set(x, y, out.Get(x, y) * (1 + 0.18f * std::exp(-d * d)));
  });
  SoftBlur(out, 1);
  Vignette(out, 0.4f, 0.45f);
  return out;
}

// ---- the title screen -------------------------------------------------------------------

// A window of `columns` × `rows` panes with an evening sky behind it.
void DrawWindow(Picture& p, float x0, float y0, float x1, float y1, int columns, int rows) {
  const Rgb frame = Hex(0x5C3A26), frameLit = Hex(0x8A5A3A);
  const float bar = 7, border = 12;
  ForEachPixel(p.width, p.height, [&](int x, int y) {
    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
    if (px < x0 - 14 || px > x1 + 14 || py < y0 - 14 || py > y1 + 30) return;
    // The sill below, deeper than the frame.
    if (py > y1 && py < y1 + 16 && px > x0 - 14 && px < x1 + 14) {
      p.Set(x, y, py < y1 + 4 ? frameLit * 1.15f : frame * 0.85f);
      return;
    }
    if (px < x0 || px > x1 || py < y0 || py > y1) return;
    const float fx = (px - x0 - border) / (x1 - x0 - 2 * border), fy = (py - y0 - border) / (y1 - y0 - 2 * border);
    const bool outerFrame = fx < 0 || fx > 1 || fy < 0 || fy > 1;
    const float paneX = fx * float(columns), paneY = fy * float(rows);
    const float gx = std::abs(Fract(paneX + 0.5f) - 0.5f) * (x1 - x0 - 2 * border) / float(columns);
    const float gy = std::abs(Fract(paneY + 0.5f) - 0.5f) * (y1 - y0 - 2 * border) / float(rows);
    const bool innerBar = !outerFrame && ((gx < bar * 0.5f && paneX > 0.5f && paneX < float(columns) - 0.5f) ||
                                          (gy < bar * 0.5f && paneY > 0.5f && paneY < float(rows) - 0.5f));
    if (outerFrame || innerBar) {
      const float lit = outerFrame && (px - x0 < border || py - y0 < border) ? 1.0f : 0.0f;
      p.Set(x, y, Mix(frame, frameLit, lit * 0.6f));
      return;
    }
    // Evening sky: deep rose high up to gold at the horizon, a low sun, far hills.
    const float sy = Clamp01(fy);
    Rgb sky = Mix(Hex(0xD9837A), Hex(0xFFD08A), Smoothstep(0.0f, 0.85f, sy));
    const float sunX = (px - (x0 + (x1 - x0) * 0.62f)) / 26, sunY = (py - (y0 + (y1 - y0) * 0.74f)) / 26;
    sky = sky + Rgb{1.0f, 0.85f, 0.5f} * (0.55f * std::exp(-(sunX * sunX + sunY * sunY)));
    const float hill = y0 + (y1 - y0) * (0.80f + 0.05f * std::sin(px * 0.045f) + 0.03f * std::sin(px * 0.11f + 1));
    if (py > hill) sky = Mix(sky, Hex(0x9A5A58), 0.8f);
    p.Set(x, y, sky);
  });
}

// A pendant lamp hanging from the ceiling at x, its shade's bottom at `bottom`.
void DrawLamp(Picture& p, float x, float bottom) {
  ForEachPixel(p.width, p.height, [&](int px, int py) {
    const Vec2 q{float(px) + 0.5f, float(py) + 0.5f};
    const float cord = SegmentDistance(q, {x, -5}, {x, bottom - 40}, 1.2f);
    const float shade = PolygonDistance(q, {{x - 14, bottom - 44}, {x + 14, bottom - 44}, {x + 40, bottom}, {x - 40, bottom}});
    const float bulb = CircleDistance(q, {x, bottom + 2}, 11);
    p.Over(px, py, Hex(0x3A2418), Coverage(cord, 1));
    const float lit = Clamp01((q.x - (x - 40)) / 80);
    p.Over(px, py, Mix(Hex(0x7A3A22), Hex(0xB8582E), lit), Coverage(shade, 1));
    p.Over(px, py, Hex(0xFFF0C0), Coverage(bulb, 1) * (q.y > bottom ? 1.0f : 0.0f));
  });
}

Picture MenuBackground() {
  Picture out(512, 1024);
  const float benchTop = 820;
  // The wall: warm plaster in evening light, darker towards the corners.
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float u = out.U(x), down = 1 - out.V(y);
    Rgb c = Mix(Hex(0xA86A4E), Hex(0xD69C6E), Smoothstep(0.0f, 0.45f, down));
    c = Mix(c, Hex(0x8E5A40), Smoothstep(0.5f, 0.85f, down));
    c = c * (1 + 0.04f * Fbm(u, down * 2, 4, 8, 4, 401) + 0.015f * Fbm(u, down * 2, 40, 80, 1, 402));
    out.Set(x, y, c);
  });
  // Wooden panelling along the lower wall, behind the bench.
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
    if (py < 716 || py > benchTop) return;
    const float seam = std::abs(Fract(px / 46) - 0.5f) * 46;
    const float grain = Fbm(out.U(x), out.V(y), 24, 2, 3, 405);
    Rgb c = Hex(0x7A4A30) * (1 + 0.08f * grain) * (seam > 22 ? 0.72f : 1.0f);
    if (py < 726) c = Hex(0x9A6442) * (py < 719 ? 1.15f : 0.85f);  // the rail on top
    out.Over(x, y, c, Clamp01(py - 716));
  });
  // A calm glow behind where the title goes.
  AddGlow(out, 270, 270, 210, 170, Rgb{1.0f, 0.8f, 0.55f}, 0.16f);

  // The window keeps to the left, so the title above the middle has plain wall behind it.
  DrawWindow(out, 18, 150, 132, 410, 2, 3);
  // The window's light falling across the wall, a slanted soft patch.
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
    const float along = (py - 420) / 420;  // the patch slides right as it drops
    const float left = 160 + along * 150, right = left + 140;
    const float inside = Smoothstep(left - 30, left + 30, px) * (1 - Smoothstep(right - 30, right + 30, px)) *
                         Smoothstep(330.0f, 430.0f, py) * (1 - Smoothstep(760.0f, benchTop, py));
    const float beam = std::exp(-std::pow((px - 100 - (py - 150) * 0.55f) / 55, 2.0f)) * Smoothstep(150.0f, 430.0f, py) *
                       (1 - Smoothstep(500.0f, 900.0f, py));
    out.Set(x, y, out.Get(x, y) + Rgb{1.0f, 0.72f, 0.42f} * (0.13f * inside + 0.07f * beam));
  });

  // Shelves of pots, drawn apart and softened a touch so they sit back.
  Picture props = EmptyLayer(out.width, out.height);
  Rng rng(0x3E10);
  const Rgb glazes[] = {Hex(0x3E8C8A), Hex(0xC8603A), Hex(0xE9D8B8), Hex(0x3F6FA8), Hex(0xB0884E), Hex(0x8A4E7A), Hex(0xD8A24A)};
  const auto fillShelf = [&](float x0, float x1, float top, float light) {
    DrawPlank(props, x0 - 6, x1 + 6, top, 12, Hex(0x6A4028), uint32_t(top) + 403);
    float x = x0 + rng.Range(4, 14);
    while (true) {
      PotShape s{rng.Range(30, 54),     rng.Range(40, 96),       rng.Range(0.25f, 0.55f),
                 rng.Range(0.3f, 0.7f), rng.Range(0.45f, 0.65f), rng.Range(0.45f, 0.85f)};
      if (x + s.width > x1) break;
      const Rgb glaze = glazes[size_t(rng.Uniform() * 7)];
      DrawPot(props, x + s.width * 0.5f, top, s, glaze * 0.85f, light);
      x += s.width + rng.Range(6, 22);
    }
  };
  // The tall shelf unit on the right, with its uprights.
  for (const float top : {330.0f, 510.0f, 690.0f}) fillShelf(356, 506, top, -0.7f);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
    if (py < 200 || py > benchTop) return;
    const float post = std::min(std::abs(px - 348), std::abs(px - 512)) - 5;
    props.Over(x, y, Hex(0x4E2E1C), Coverage(post, 1));
  });
  fillShelf(8, 200, 590, 0.5f);
  // The bench along the bottom, with a few pieces left on it at the sides.
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float u = out.U(x), py = float(y) + 0.5f;
    if (py < benchTop) return;
    const float t = (py - benchTop) / (float(out.height) - benchTop);
    const float grain = Fbm(u, t, 2, 40, 4, 404);
    Rgb c = py < benchTop + 5 ? Hex(0xB07A50) : Mix(Hex(0x8A5636), Hex(0x4A2C1C), Smoothstep(0.0f, 1.0f, t));
    c = c * (1 + 0.12f * grain);
    props.Over(x, y, c, Clamp01(py - benchTop));
  });
  DrawPot(props, 70, benchTop + 14, {66, 58, 0.35f, 0.7f, 0.6f, 0.85f}, Hex(0xC8603A) * 0.85f, 0.4f);
  DrawPot(props, 128, benchTop + 10, {40, 70, 0.35f, 0.35f, 0.55f, 0.55f}, Hex(0x3E8C8A) * 0.85f, 0.4f);
  DrawPot(props, 448, benchTop + 16, {80, 46, 0.5f, 0.9f, 0.45f, 1.0f}, Hex(0xE9D8B8) * 0.85f, -0.4f);
  DrawLamp(props, 430, 118);
  Premultiply(props);
  BoxBlur(props, 1);
  CompositePremultiplied(out, props);
  AddGlow(out, 430, 128, 60, 40, Rgb{1.0f, 0.85f, 0.55f}, 0.35f);
  AddGlow(out, 410, 220, 170, 150, Rgb{1.0f, 0.7f, 0.4f}, 0.10f);
  SoftBlur(out, 1);
  Vignette(out, 0.35f, 0.4f);
  return out;
}

// ---- splash -----------------------------------------------------------------------------

// Small on purpose: a soft gradient stretches well, and the first screen decodes it quickly
// (at 160 x 320 in about 2 ms, a quarter of the time at twice the size).
Picture SplashBackground() {
  Picture out(160, 320);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float u = out.U(x), down = 1 - out.V(y);
    Rgb c = Mix(Hex(0xF7E0C4), Hex(0xE6A67A), Smoothstep(0.1f, 0.7f, down));
    c = Mix(c, Hex(0xC0704E), Smoothstep(0.6f, 1.0f, down));
    // Clay underfoot: soft mottling and the faint streaks of a wiped surface.
    const float mottle = Fbm(u, down * 2, 3, 6, 5, 501);
    const float streak = Fbm(u, down * 2, 2, 80, 3, 502);
    c = c * (1 + 0.035f * mottle + 0.018f * streak + 0.008f * WhiteNoise(x, y, 503));
    const float gx = (u - 0.5f) * 1.4f, gy = down - 0.42f;
    c = c + Rgb{1.0f, 0.9f, 0.75f} * (0.12f * std::exp(-(gx * gx + gy * gy) * 5));
    out.Set(x, y, c);
  });
  Vignette(out, 0.22f, 0.45f);
  return out;
}

}  // namespace

std::vector<PictureAsset> WorkshopPictures() {
  return {
      {"workshop_backdrop.png", WorkshopBackdrop}, {"firing_backdrop.png", FiringBackdrop},
      {"showing_backdrop.png", ShowingBackdrop},   {"menu_background.png", MenuBackground},
      {"splash_background.png", SplashBackground},
  };
}

}  // namespace assetgen
