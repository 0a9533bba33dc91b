// Sprites on transparent backgrounds: particles (flame, soft dot, dust), the padlock badge, the
// coin, the SOLD stamp, and the white interface icons the buttons tint. Shapes are signed
// distance fields in pixels (y down, as in the file), so every edge is anti-aliased. Transparent
// pixels keep the colour of the nearby shape, so filtering never darkens a fringe.
#include "tools/Picture.h"
#include "tools/Shapes.h"

namespace assetgen {
namespace {

// Paints a sprite: `shade(p, colour, alpha)` at each pixel centre p.
template <class Shade>
Picture Sprite(int width, int height, Shade shade) {
  Picture out(width, height);
  ForEachPixel(width, height, [&](int x, int y) {
    Rgb colour{1, 1, 1};
    float alpha = 0;
    shade(Vec2{float(x) + 0.5f, float(y) + 0.5f}, colour, alpha);
    out.Set(x, y, colour, Clamp01(alpha));
  });
  BleedIntoTransparent(out, 4);
  return out;
}

// A white icon from a distance field: soft edges about 1.5 px wide.
template <class Distance>
Picture Icon(Distance distance) {
  return Sprite(128, 128, [&](Vec2 p, Rgb& colour, float& alpha) {
    colour = {1, 1, 1};
    alpha = Coverage(distance(p), 1.5f);
  });
}

// The outline of a pot, lip at `top` and foot at `bottom`, as a polygon (both sides): a round
// belly widest low down, a narrow neck and a flared lip. Half widths are fractions of `scale`.
float PotIconHalfWidth(float t) {  // t: 0 at the foot, 1 at the lip
  if (t < 0.04f) return 0.36f;     // the foot ring
  if (t < 0.8f) return 0.3f + 0.48f * std::pow(std::sin(kPi * (t / 0.8f)), 0.8f);
  if (t < 0.9f) return 0.3f;
  return Lerp(0.3f, 0.42f, std::sqrt((t - 0.9f) / 0.1f));
}

std::vector<Vec2> PotOutline(float cx, float top, float bottom, float scale) {
  std::vector<Vec2> right;
  for (int i = 0; i <= 48; ++i) {
    const float t = float(i) / 48;
    right.push_back({cx + PotIconHalfWidth(t) * scale, Lerp(bottom, top, t)});
  }
  std::vector<Vec2> outline = right;
  for (auto it = right.rbegin(); it != right.rend(); ++it) outline.push_back({2 * cx - it->x, it->y});
  return outline;
}

// ---- particles --------------------------------------------------------------------------

// Heat to flame colour: deep red at the fringe, orange, yellow, a white-yellow core.
Rgb FlameColour(float heat) {
  const Rgb stops[] = {Hex(0xB81E08), Hex(0xF05A12), Hex(0xFFA02A), Hex(0xFFE27A), Hex(0xFFFBE6)};
  const float t = Clamp01(heat) * 4;
  const int i = std::min(int(t), 3);
  return Mix(stops[i], stops[i + 1], t - float(i));
}

// A flame for additive blending: a full teardrop whose edge licks upwards in tongues, a
// white-yellow core cooling to orange and red at the fringe and towards the tip.
Picture FireSprite() {
  return Sprite(256, 256, [](Vec2 p, Rgb& colour, float& alpha) {
    const float up = (244 - p.y) / 232;  // 0 at the base, 1 at the tip
    const float x = (p.x - 128) / 128;
    // The flame leans and wavers as it rises.
    const float sway = 0.12f * up * up * Fbm(0.5f, up * 0.5f, 1, 2, 2, 901);
    const float lick = Fbm(x * 0.5f + 0.5f, up * 0.7f, 3, 3, 3, 902);
    const float w = 1.1f * std::sqrt(Clamp01(up + 0.03f)) * std::pow(Clamp01(1 - up), 0.85f) * (1 + 0.3f * lick * up);
    const float across = std::abs(x - sway) / std::max(w, 1e-3f);
    const float inside = Clamp01(1 - across) * Smoothstep(-0.03f, 0.06f, up);
    // Separate tongues in the upper half, where the flame breaks up.
    const float tongues = 1 -
                          0.7f * Smoothstep(0.35f, 0.9f, up) * Smoothstep(-0.1f, 0.45f, Fbm(x * 0.5f + 0.5f, up * 0.8f, 5, 2, 2, 903));
    const float heat = Clamp01(std::pow(inside, 0.6f) * (1.1f - 0.6f * up) * tongues);
    colour = FlameColour(heat);
    alpha = Smoothstep(0.0f, 0.3f, inside * tongues) * (1 - Smoothstep(0.85f, 1.0f, up));
  });
}

// A soft round dot, white, falling to nothing exactly at the edge.
Picture ParticleWhite() {
  return Sprite(64, 64, [](Vec2 p, Rgb& colour, float& alpha) {
    const float r = Length(p - Vec2{32, 32}) / 32;
    colour = {1, 1, 1};
    alpha = std::exp(-r * r * 4.5f) * (1 - Smoothstep(0.75f, 1.0f, r));
  });
}

// A soft, lumpy puff of dry clay dust.
Picture ParticleDust() {
  return Sprite(64, 64, [](Vec2 p, Rgb& colour, float& alpha) {
    const Vec2 d = p - Vec2{32, 32};
    const float r = Length(d) / 32, angle = std::atan2(d.y, d.x) / kTau + 0.5f;
    const float lumps = 0.75f + 0.25f * Fbm(angle, 0.5f, 5, 1, 2, 911);
    const float rr = r / lumps;
    const float grain = 0.75f + 0.25f * Fbm(p.x / 64, p.y / 64, 6, 6, 3, 912);
    colour = Mix(Hex(0xE8D6BE), Hex(0xC9AE8C), Clamp01(r));
    alpha = std::exp(-rr * rr * 3.5f) * grain * (1 - Smoothstep(0.8f, 1.0f, r)) * 0.9f;
  });
}

// ---- badges -----------------------------------------------------------------------------

// A shape filled with `fill`, outlined with `line` `lineWidth` wide, over what is there.
void Layer(Rgb& colour, float& alpha, float distance, Rgb fill, Rgb line, float lineWidth) {
  const float cover = Coverage(distance, 1.2f);
  if (cover <= 0) return;
  const float inner = Coverage(distance + lineWidth, 1.2f);
  const Rgb c = Mix(line, fill, inner);
  colour = alpha > 0 ? Mix(colour, c, cover) : c;
  alpha = cover + alpha * (1 - cover);
}

// A soft drop shadow under the whole shape.
void Shadow(Rgb& colour, float& alpha, float distance, float softness, float strength) {
  const float a = strength * (1 - Smoothstep(-softness, softness, distance));
  if (alpha <= 0) colour = Hex(0x3A2410);
  alpha = std::max(alpha, a);
}

Picture LockBadge() {
  const Rgb outline = Hex(0x5E3A12);
  return Sprite(128, 128, [&](Vec2 p, Rgb& colour, float& alpha) {
    const Vec2 bodyCentre{64, 82}, bodyHalf{38, 30};
    const float body = BoxDistance(p, bodyCentre, bodyHalf, 10);
    // The shackle: a thick U standing on the body.
    const Vec2 c{64, 50};
    const float arc = p.y < c.y ? RingDistance(p, c, 24, 6.5f) : std::abs(std::abs(p.x - c.x) - 24) - 6.5f;
    const float shackle = std::max(arc, p.y - 62);
    Shadow(colour, alpha, std::min(body, shackle) - 3, 5, 0.3f);
    // Shackle: darker, rounder gold with a highlight along its top.
    const float shackleLight = Clamp01(1 - std::abs(Length(p - c) - 22) / 6) * (p.y < c.y ? 1.0f : 0.4f);
    Layer(colour, alpha, shackle, Mix(Hex(0xB07A2C), Hex(0xF0CB7A), shackleLight * 0.8f), outline, 2.5f);
    // Body: warm gold, lighter at the top, a glossy band, a darker lower edge.
    const float t = Clamp01((p.y - (bodyCentre.y - bodyHalf.y)) / (2 * bodyHalf.y));
    Rgb gold = Mix(Hex(0xFFD86A), Hex(0xD08E1E), t);
    gold = Mix(gold, Hex(0xFFF3C4), 0.55f * Smoothstep(0.22f, 0.12f, std::abs(t - 0.2f)) * Clamp01(1 - std::abs(p.x - 64) / 40));
    Layer(colour, alpha, body, gold, outline, 3.0f);
    // The keyhole.
    const float keyhole = std::min(CircleDistance(p, {64, 78}, 7.5f),
                                   PolygonDistance(p, {{60, 80}, {68, 80}, {71, 98}, {57, 98}}) - 0.5f);
    const float inHole = Coverage(keyhole, 1.2f);
    if (inHole > 0) colour = Mix(colour, Hex(0x4A2A0C), inHole);
  });
}

Picture Coin() {
  const Rgb outline = Hex(0x7A4A0C);
  const std::vector<Vec2> pot = PotOutline(64, 40, 88, 34);
  return Sprite(128, 128, [&](Vec2 p, Rgb& colour, float& alpha) {
    const Vec2 c{64, 64};
    const float r = Length(p - c);
    const float disc = r - 58;
    // Light from the upper left.
    const Vec2 dir = (p - c) * (1 / std::max(r, 1e-3f));
    const float lit = -(dir.x + dir.y) * 0.7071f;  // 1 at the upper left
    // The rim: a bevelled ring, lit on one side and shaded on the other.
    const Rgb rimGold = Mix(Hex(0xC7851A), Hex(0xFFE08A), 0.5f + 0.5f * lit);
    Layer(colour, alpha, disc, rimGold, outline, 2.5f);
    // The face, sunk inside the rim: shaded the other way, as a hollow is.
    const float face = r - 47;
    const float faceCover = Coverage(face, 1.2f);
    Rgb faceGold = Mix(Hex(0xF2B63A), Hex(0xFFD56A), 0.5f - 0.4f * lit * Clamp01(r / 47));
    // A ring of beads just inside the rim.
    const float beadAngle = std::atan2(p.y - c.y, p.x - c.x) / kTau * 36;
    const float bead = Length({(Fract(beadAngle) - 0.5f) * kTau * 42 / 36, r - 42}) - 1.8f;
    faceGold = Mix(faceGold, Hex(0xC98C22), Coverage(bead, 1.0f) * 0.8f);
    // The inner edge of the rim: a thin dark line with light below it.
    const float edge = std::abs(face) - 1.0f;
    faceGold = Mix(faceGold, Hex(0xA86A14), Coverage(edge, 1.0f));
    // The emblem: a little pot, embossed (a darker side towards the lower right).
    const float emblem = PolygonDistance(p, pot);
    const float emblemShadow = PolygonDistance(p - Vec2{2.2f, 2.2f}, pot);
    faceGold = Mix(faceGold, Hex(0x9A6214), Coverage(emblemShadow, 1.2f) * (1 - Coverage(emblem, 1.2f)));
    const float emblemLit = Clamp01(0.5f - (p.x - 64) / 40);
    faceGold = Mix(faceGold, Mix(Hex(0xDC9A26), Hex(0xFFE49A), emblemLit), Coverage(emblem, 1.2f));
    // A band round the emblem pot's belly.
    const float band = std::max(std::abs(p.y - 66) - 1.5f, emblem + 1.5f);
    faceGold = Mix(faceGold, Hex(0xC08020), Coverage(band, 1.0f));
    colour = Mix(colour, faceGold, faceCover);
    // A glint on the upper left of the rim.
    const float glint = std::exp(-std::pow(Length(p - Vec2{36, 34}) / 7, 2.0f)) * Coverage(disc, 1.2f);
    colour = Mix(colour, Hex(0xFFFBE8), glint * 0.85f);
  });
}

// ---- the SOLD stamp ---------------------------------------------------------------------

// Letters as strokes in a 48 × 70 box (y down).
std::vector<Vec2> Arc(Vec2 centre, Vec2 radii, float fromDegrees, float toDegrees, int steps) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    const float a = Lerp(fromDegrees, toDegrees, float(i) / float(steps)) * kPi / 180;
    points.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
  }
  return points;
}

float LetterDistance(char letter, Vec2 p, float radius) {
  switch (letter) {
    case 'S': {
      static const std::vector<Vec2> s = [] {
        std::vector<Vec2> points = Arc({24, 18.5f}, {18, 16.5f}, -25, -270, 28);
        const std::vector<Vec2> lower = Arc({24, 51.5f}, {19, 16.5f}, -90, 155, 28);
        points.insert(points.end(), lower.begin() + 1, lower.end());
        return points;
      }();
      return PolylineDistance(p, s, radius);
    }
    case 'O': {
      static const std::vector<Vec2> o = Arc({24, 35}, {19, 33}, 0, 360, 48);
      return PolylineDistance(p, o, radius);
    }
    case 'L': return PolylineDistance(p, {{7, 2}, {7, 68}, {44, 68}}, radius);
    case 'D': {
      static const std::vector<Vec2> d = [] {
        std::vector<Vec2> points{{7, 68}, {7, 2}, {18, 2}};
        const std::vector<Vec2> bowl = Arc({18, 35}, {24, 33}, -90, 90, 32);
        points.insert(points.end(), bowl.begin() + 1, bowl.end());
        points.push_back({7, 68});
        return points;
      }();
      return PolylineDistance(p, d, radius);
    }
    default: return 1e9f;
  }
}

Picture SoldStamp() {
  return Sprite(256, 256, [](Vec2 p, Rgb& colour, float& alpha) {
    // The stamp is pressed at a slant.
    const Vec2 c{128, 128};
    const Vec2 q = Rotate(p - c, 0.24f);
    float d = RingDistance(q, {0, 0}, 114, 6);
    d = Union(d, RingDistance(q, {0, 0}, 99, 2));
    // Two rules across the ring, above and below the word.
    for (const float y : {-46.0f, 46.0f}) {
      const float halfWidth = std::sqrt(std::max(99.0f * 99.0f - y * y, 0.0f));
      d = Union(d, BoxDistance(q, {0, y}, {halfWidth, 2.5f}));
    }
    // SOLD, each letter scaled into the band.
    constexpr float kScale = 0.78f, kAdvance = 47;
    const char* word = "SOLD";
    for (int i = 0; i < 4 && std::abs(q.y) < 44; ++i) {
      const Vec2 origin{(float(i) - 2) * kAdvance + 4, -35 * kScale * 1.0f - 0.5f};
      const Vec2 local = (q - origin) * (1 / kScale);
      d = Union(d, LetterDistance(word[i], local, 7.0f) * kScale);
    }
    // Stars above and below.
    for (const float x : {-34.0f, 0.0f, 34.0f}) {
      if (std::abs(std::abs(q.y) - 70) > 14) break;  // far from both rows
      d = Union(d, StarDistance(q, {x, -70}, 5, 10, 4.2f));
      d = Union(d, StarDistance(q, {x, 70}, 5, 10, 4.2f));
    }
    // Ink: uneven, with little voids where the stamp did not touch.
    const float u = p.x / 256, v = p.y / 256;
    const float ink = 0.8f + 0.2f * Fbm(u, v, 6, 6, 3, 921);
    const float voids = Smoothstep(0.5f, 0.7f, Fbm(u, v, 24, 24, 2, 922));
    colour = Hex(0xD3302A);
    alpha = Coverage(d, 1.3f) * ink * (1 - 0.85f * voids);
  });
}

// ---- icons ------------------------------------------------------------------------------

Picture IconMake() {
  const std::vector<Vec2> pot = PotOutline(64, 26, 108, 56);
  return Icon([&](Vec2 p) {
    float d = PolygonDistance(p, pot) - 1;
    d = Union(d, BoxDistance(p, {64, 26}, {25, 5}, 4));        // the lip
    return Subtract(d, BoxDistance(p, {64, 74}, {60, 2.5f}));  // a band round the belly
  });
}

Picture IconCollection() {
  return Icon([](Vec2 p) {
    // A cabinet with one shelf, a pot and a bowl on each level.
    float d = Subtract(BoxDistance(p, {64, 64}, {50, 50}, 12), BoxDistance(p, {64, 64}, {43, 43}, 6));
    d = Union(d, BoxDistance(p, {64, 64}, {46, 3.5f}));
    const auto pot = [&](float x, float base) {
      return Union(CircleDistance(p, {x, base - 11}, 11), BoxDistance(p, {x, base - 23}, {5, 5}, 1.5f));
    };
    const auto bowl = [&](float x, float base) { return Intersect(CircleDistance(p, {x, base - 16}, 15), p.y - base + 0.5f); };
    d = Union(d, pot(44, 60));
    d = Union(d, Intersect(bowl(80, 60), -(p.y - 44)));
    d = Union(d, Intersect(bowl(46, 104), -(p.y - 88)));
    d = Union(d, pot(82, 104));
    return d;
  });
}

Picture IconMoreGames() {
  return Icon([](Vec2 p) {
    float d = 1e9f;
    for (const float x : {38.0f, 90.0f})
      for (const float y : {38.0f, 90.0f}) d = Union(d, BoxDistance(p, {x, y}, {21, 21}, 8));
    return d;
  });
}

Picture IconRate() {
  return Icon([](Vec2 p) { return StarDistance(p, {64, 68}, 5, 50, 22) - 4; });
}

Picture IconBack() {
  return Icon([](Vec2 p) {
    float d = SegmentDistance(p, {32, 64}, {100, 64}, 8);
    d = Union(d, SegmentDistance(p, {32, 64}, {62, 34}, 8));
    return Union(d, SegmentDistance(p, {32, 64}, {62, 94}, 8));
  });
}

Picture IconHome() {
  return Icon([](Vec2 p) {
    float d = SegmentDistance(p, {18, 62}, {64, 20}, 7.5f);
    d = Union(d, SegmentDistance(p, {64, 20}, {110, 62}, 7.5f));
    d = Union(d, BoxDistance(p, {88, 32}, {6, 12}, 1.5f));  // the chimney
    const float house = BoxDistance(p, {64, 82}, {32, 28}, 4);
    const float door = BoxDistance(p, {64, 96}, {10, 16}, 3);
    d = Union(d, Subtract(Intersect(house, -(p.y - 50)), door));
    return Union(d, Intersect(PolygonDistance(p, {{64, 30}, {96, 58}, {32, 58}}), house));
  });
}

Picture IconShare() {
  return Icon([](Vec2 p) {
    const Vec2 a{88, 32}, b{38, 64}, c{88, 96};
    float d = Union(SegmentDistance(p, b, a, 5), SegmentDistance(p, b, c, 5));
    d = Union(d, CircleDistance(p, a, 15));
    d = Union(d, CircleDistance(p, b, 15));
    return Union(d, CircleDistance(p, c, 15));
  });
}

// A smooth closed curve through the points (Catmull-Rom), as a polygon.
std::vector<Vec2> SmoothLoop(const std::vector<Vec2>& points, int steps) {
  std::vector<Vec2> out;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p0 = points[(i + n - 1) % n], p1 = points[i], p2 = points[(i + 1) % n], p3 = points[(i + 2) % n];
    for (int k = 0; k < steps; ++k) {
      const float t = float(k) / float(steps), t2 = t * t, t3 = t2 * t;
      out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f);
    }
  }
  return out;
}

Picture IconFire() {
  // A flame with a second, smaller tongue on its left, and a drop of heat inside.
  const std::vector<Vec2> outer = SmoothLoop({{70, 8},
                                              {86, 30},
                                              {98, 54},
                                              {102, 78},
                                              {96, 100},
                                              {80, 114},
                                              {62, 118},
                                              {44, 113},
                                              {31, 100},
                                              {26, 82},
                                              {28, 62},
                                              {38, 40},
                                              {46, 58},
                                              {53, 40},
                                              {61, 24}},
                                             10);
  const std::vector<Vec2> inner = SmoothLoop({{63, 60}, {73, 80}, {76, 94}, {68, 104}, {57, 104}, {50, 94}, {53, 80}}, 10);
  return Icon([&](Vec2 p) { return Subtract(PolygonDistance(p, outer), PolygonDistance(p, inner)); });
}

Picture IconSave() {
  return Icon([](Vec2 p) { return Union(SegmentDistance(p, {28, 66}, {54, 92}, 10), SegmentDistance(p, {54, 92}, {102, 38}, 10)); });
}

Picture IconPalette() {
  return Icon([](Vec2 p) {
    // A rounded palette with a bite out of its edge and a thumb hole; wells of paint as holes.
    float d = Length({(p.x - 64) / 1.08f, (p.y - 62) / 0.95f}) * 0.98f - 50;
    d = Subtract(d, CircleDistance(p, {110, 94}, 17));
    d = Subtract(d, CircleDistance(p, {82, 78}, 8.5f));
    for (const Vec2 well : {Vec2{38, 50}, Vec2{58, 34}, Vec2{84, 40}, Vec2{38, 78}}) d = Subtract(d, CircleDistance(p, well, 8.5f));
    return d;
  });
}

Picture IconPolished() {
  return Icon([](Vec2 p) {
    // A big four-pointed sparkle and two small ones.
    float d = StarDistance(p, {56, 70}, 4, 46, 11) - 2;
    d = Union(d, StarDistance(p, {98, 30}, 4, 18, 5) - 1);
    return Union(d, CircleDistance(p, {100, 100}, 6));
  });
}

Picture IconPlain() {
  return Icon([](Vec2 p) {
    // A plain disc inside a ring: a matte finish, no highlight.
    return Union(RingDistance(p, {64, 64}, 50, 4), CircleDistance(p, {64, 64}, 36));
  });
}

Picture IconSell() {
  return Icon([](Vec2 p) {
    // A gavel: head and handle turned 45 degrees, over its sound block.
    const Vec2 centre{74, 46};
    const Vec2 q = Rotate(p - centre, -kPi / 4);
    float d = BoxDistance(q, {0, 0}, {28, 13}, 4);
    for (const float x : {-22.0f, 22.0f}) d = Union(d, BoxDistance(q, {x, 0}, {4, 16}, 2));
    d = Union(d, SegmentDistance(q, {0, 10}, {0, 64}, 5.5f));
    return Union(d, BoxDistance(p, {40, 106}, {30, 7}, 3.5f));
  });
}

Picture IconExport() {
  return Icon([](Vec2 p) {
    // An arrow rising out of an open tray.
    float d = SegmentDistance(p, {64, 22}, {64, 80}, 7);
    d = Union(d, SegmentDistance(p, {64, 20}, {40, 44}, 7));
    d = Union(d, SegmentDistance(p, {64, 20}, {88, 44}, 7));
    d = Union(d, SegmentDistance(p, {22, 72}, {22, 106}, 7));
    d = Union(d, SegmentDistance(p, {22, 106}, {106, 106}, 7));
    return Union(d, SegmentDistance(p, {106, 106}, {106, 72}, 7));
  });
}

Picture IconVideo() {
  return Icon([](Vec2 p) {
    const float frame = BoxDistance(p, {64, 64}, {52, 38}, 14);
    const float play = PolygonDistance(p, {{52, 44}, {84, 64}, {52, 84}}) - 3;
    return Subtract(frame, play);
  });
}

Picture IconSettings() {
  return Icon([](Vec2 p) {
    // A gear: a wheel with eight rounded teeth and a hole.
    const Vec2 centre{64, 64};
    float d = CircleDistance(p, centre, 37);
    for (int k = 0; k < 8; ++k) d = Union(d, BoxDistance(Rotate(p - centre, -float(k) * kPi / 4), {0, -45}, {10, 12}, 3));
    return Subtract(d, CircleDistance(p, centre, 16));
  });
}

// A loudspeaker facing right, its back at x = 22.
float SpeakerDistance(Vec2 p) { return PolygonDistance(p, {{25, 51}, {45, 51}, {67, 30}, {67, 98}, {45, 77}, {25, 77}}) - 4; }

Picture IconSound() {
  return Icon([](Vec2 p) {
    // Two waves spreading from the speaker, inside a wedge of 45 degrees each way.
    const float wedge = (std::abs(p.y - 64) - (p.x - 66)) * 0.7071f;
    float d = SpeakerDistance(p);
    for (const float radius : {20.0f, 38.0f}) d = Union(d, Intersect(RingDistance(p, {66, 64}, radius, 5), wedge));
    return d;
  });
}

// ---- shaping tools ----------------------------------------------------------------------------

// A stroke along a circular arc from angle `from` to `to` (radians, y down, so increasing angles
// turn clockwise on screen), with round ends.
float ArcDistance(Vec2 p, Vec2 centre, float radius, float from, float to, float half) {
  const Vec2 d = p - centre;
  float angle = std::atan2(d.y, d.x);
  while (angle < from) angle += kTau;
  if (angle <= to) return std::abs(Length(d) - radius) - half;
  const auto end = [&](float a) { return centre + Vec2{std::cos(a), std::sin(a)} * radius; };
  return std::min(Length(p - end(from)), Length(p - end(to))) - half;
}

// A filled arrowhead with its base centred on `at`, pointing along the unit vector `towards`.
float ArrowHeadDistance(Vec2 p, Vec2 at, Vec2 towards, float length, float halfWidth) {
  const Vec2 side{-towards.y, towards.x};
  return PolygonDistance(p, {at + towards * length, at + side * halfWidth, at - side * halfWidth}) - 1.5f;
}

// A curved arrow over the top, from the right round to the left, its head pointing down: the
// undo sign (mirrored, redo).
float TurnBackDistance(Vec2 p) {
  const Vec2 centre{70, 72};
  const float radius = 34, from = -kPi, to = kPi / 5;
  const float arc = ArcDistance(p, centre, radius, from, to, 7.5f);
  const Vec2 end = centre + Vec2{std::cos(from), std::sin(from)} * radius;
  return Union(arc, ArrowHeadDistance(p, end - Vec2{0, 6}, {0, 1}, 26, 20));
}

Picture IconUndo() {
  return Icon([](Vec2 p) { return TurnBackDistance(p); });
}

Picture IconRedo() {
  return Icon([](Vec2 p) { return TurnBackDistance({128 - p.x, p.y}); });
}

// Nearly a whole turn with its head at the top: back to the start.
Picture IconReset() {
  return Icon([](Vec2 p) {
    const Vec2 centre{64, 68};
    const float radius = 38, from = -kPi / 2 + 0.55f, to = -kPi / 2 + kTau - 0.35f;
    const float arc = ArcDistance(p, centre, radius, from, to, 7.5f);
    const Vec2 end = centre + Vec2{std::cos(to), std::sin(to)} * radius;
    const Vec2 along{-std::sin(to), std::cos(to)};  // the way the angle grows: clockwise
    return Union(arc, ArrowHeadDistance(p, end - along * 6, along, 26, 20));
  });
}

// Three strokes, the top one rippled, the next one less, the last one level: evened out.
Picture IconSmooth() {
  return Icon([](Vec2 p) {
    float d = 1e9f;
    const float rows[] = {34, 64, 94}, ripples[] = {12, 6, 0};
    for (int row = 0; row < 3; ++row) {
      std::vector<Vec2> line;
      for (int i = 0; i <= 32; ++i) {
        const float x = 20 + 88 * float(i) / 32;
        line.push_back({x, rows[row] + ripples[row] * std::sin((x - 20) / 88 * kTau * 1.5f)});
      }
      d = Union(d, PolylineDistance(p, line, 7));
    }
    return d;
  });
}

Picture IconMuted() {
  return Icon([](Vec2 p) {
    const float cross = Union(SegmentDistance(p, {84, 50}, {110, 78}, 5.5f), SegmentDistance(p, {84, 78}, {110, 50}, 5.5f));
    return Union(SpeakerDistance(p), cross);
  });
}

}  // namespace

std::vector<PictureAsset> SpritePictures() {
  return {
      {"fire_sprite.png", FireSprite},
      {"particle_white.png", ParticleWhite},
      {"particle_dust.png", ParticleDust},
      {"lock_badge.png", LockBadge},
      {"coin.png", Coin},
      {"sold_stamp.png", SoldStamp},
      {"icon_make.png", IconMake},
      {"icon_collection.png", IconCollection},
      {"icon_more_games.png", IconMoreGames},
      {"icon_rate.png", IconRate},
      {"icon_back.png", IconBack},
      {"icon_home.png", IconHome},
      {"icon_share.png", IconShare},
      {"icon_fire.png", IconFire},
      {"icon_save.png", IconSave},
      {"icon_palette.png", IconPalette},
      {"icon_polished.png", IconPolished},
      {"icon_plain.png", IconPlain},
      {"icon_sell.png", IconSell},
      {"icon_video.png", IconVideo},
      {"icon_export.png", IconExport},
      {"icon_settings.png", IconSettings},
      {"icon_sound.png", IconSound},
      {"icon_muted.png", IconMuted},
      {"icon_undo.png", IconUndo},
      {"icon_redo.png", IconRedo},
      {"icon_reset.png", IconReset},
      {"icon_smooth.png", IconSmooth},
  };
}

}  // namespace assetgen
