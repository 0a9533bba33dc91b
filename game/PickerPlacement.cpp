#include "game/PickerPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/BannerSafeArea.h"
#include "game/PotFraming.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/render/Mesh.h"

namespace Cobalune::Pottery {

using plat::Rect;
using plat::Vector2;
using plat::Vector3;

namespace {

constexpr float kGap = 8;  // between the window and the pot, and the screen's edges

bool Empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

Rect Inset(const Rect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

// The low end wins when the range is empty: a window larger than the area keeps its top left.
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

float OverlapArea(const Rect& a, const Rect& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x), h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// A window of that size centred as near the point as the area allows, on whole units, then
// moved clear of the banner.
Rect Around(const Vector2& centre, float width, float height, const Rect& area, const PickerRoom& room) {
  width = std::floor(width);
  const Rect at{std::round(Clamp(centre.x - width * 0.5f, area.x, area.xMax() - width)),
                std::round(Clamp(centre.y - height * 0.5f, area.y, area.yMax() - height)), width, height};
  return ClearOfBanner(at, room.banner, area);
}

bool ClearOf(const Rect& window, const std::optional<Rect>& banner) { return !banner || !window.Overlaps(*banner); }

bool Fits(const Rect& window, const Rect& area, const PickerRoom& room) {
  return Inside(window, area) && !window.Overlaps(room.pot) && ClearOf(window, room.banner);
}

// A side of the pot: the room there, and the window's centre in it.
struct Side {
  float room;  // across the side: width beside the pot, height over or under it
  Vector2 centre;
  bool beside;
};

// The four sides in the order they are tried: beside the pot, the roomier side first; then
// over it and under it.
std::array<Side, 4> SidesOf(const Rect& pot, const Rect& area) {
  const float right = area.xMax() - (pot.xMax() + kGap), left = pot.x - kGap - area.x;
  const float above = pot.y - kGap - area.y, below = area.yMax() - (pot.yMax() + kGap);
  const Side r{right, {pot.xMax() + kGap + right * 0.5f, pot.center().y}, true};
  const Side l{left, {area.x + left * 0.5f, pot.center().y}, true};
  const Side a{above, {pot.center().x, area.y + above * 0.5f}, false};
  const Side b{below, {pot.center().x, pot.yMax() + kGap + below * 0.5f}, false};
  return right >= left ? std::array{r, l, a, b} : std::array{l, r, a, b};
}

// The window on a side: as wide as the room allows up to its full width; the compact width
// too, when the wider one meets the banner.
std::optional<Rect> OnSide(const Side& side, const PickerRoom& room, const PickerSize& size, const Rect& area) {
  const float widest = std::min(size.width, side.beside ? side.room : area.width);
  if (widest < size.minWidth || (!side.beside && side.room < size.height)) return std::nullopt;
  for (const float width : {widest, size.minWidth}) {
    const Rect window = Around(side.centre, width, size.height, area, room);
    if (Fits(window, area, room)) return window;
  }
  return std::nullopt;
}

// Beside, over or under the pot within the area, clear of it and of the banner; none when no
// side holds the window.
std::optional<Rect> ClearPlace(const PickerRoom& room, const PickerSize& size, const Rect& area) {
  for (const Side& side : SidesOf(room.pot, area)) {
    if (const std::optional<Rect> window = OnSide(side, room, size, area)) return window;
  }
  return std::nullopt;
}

// No place clears the pot: against each edge of the area, the one that covers the least of
// it, and of the banner first of all (a window under the banner cannot be used there).
Rect LeastCovering(const PickerRoom& room, const PickerSize& size, const Rect& area) {
  const Vector2 pot = room.pot.center();
  const std::array<Vector2, 4> centres = {Vector2{area.xMax(), pot.y}, Vector2{area.x, pot.y}, Vector2{pot.x, area.y},
                                          Vector2{pot.x, area.yMax()}};
  const float widths[] = {std::max(size.minWidth, std::min(size.width, area.width)), size.minWidth};
  Rect best;
  float bestBanner = 0, bestPot = 0;
  bool first = true;
  for (const Vector2& centre : centres) {
    for (const float width : widths) {
      const Rect window = Around(centre, width, size.height, area, room);
      const float banner = room.banner ? OverlapArea(window, *room.banner) : 0, onPot = OverlapArea(window, room.pot);
      if (first || banner < bestBanner || (banner == bestBanner && onPot < bestPot))
        best = window, bestBanner = banner, bestPot = onPot;
      first = false;
    }
  }
  return best;
}

}  // namespace

Rect ClearOfBanner(const Rect& window, const std::optional<Rect>& banner, const Rect& screen) {
  if (ClearOf(window, banner)) return window;
  // Up, down, left or right of it, on whole units: the nearest place on the screen (on a tie
  // up, then down, then sideways).
  const std::array<Rect, 4> moves = {Rect{window.x, std::floor(banner->y - window.height), window.width, window.height},
                                     Rect{window.x, std::ceil(banner->yMax()), window.width, window.height},
                                     Rect{std::floor(banner->x - window.width), window.y, window.width, window.height},
                                     Rect{std::ceil(banner->xMax()), window.y, window.width, window.height}};
  std::optional<Rect> nearest;
  const auto distance = [&](const Rect& moved) { return std::abs(moved.x - window.x) + std::abs(moved.y - window.y); };
  for (const Rect& moved : moves) {
    if (Inside(moved, screen) && (!nearest || distance(moved) < distance(*nearest))) nearest = moved;
  }
  return nearest.value_or(window);
}

Rect BannerInGui(const Rect& pixels) {
  constexpr float kSlack = 0.01f;  // far more than a float's error, far less than a pixel
  const Rect gui = plat::gui::GUI::FromScreenPixels(pixels);
  const float x = std::floor(gui.x - kSlack), y = std::floor(gui.y - kSlack);
  return {x, y, std::ceil(gui.xMax() + kSlack) - x, std::ceil(gui.yMax() + kSlack) - y};
}

Rect PlacePicker(const PickerRoom& room, const PickerSize& size) {
  if (!Empty(room.free)) {
    // The pot's framed part stands for the pot: where the framing brings it, not where it is on
    // its way there.
    PickerRoom framed = room;
    if (!Empty(room.potRoom)) framed.pot = room.potRoom;
    if (const std::optional<Rect> window = ClearPlace(framed, size, Inset(room.free, kGap))) return *window;
  }
  const Rect area = Inset(room.screen, kGap);
  if (const std::optional<Rect> window = ClearPlace(room, size, area)) return *window;
  return LeastCovering(room, size, area);
}

Rect PotOnScreen(const plat::Camera& camera, const plat::MeshFilter& pot) {
  const std::shared_ptr<plat::Mesh>& mesh = pot.sharedMesh;
  if (!mesh || mesh->vertices().empty()) return {};
  // Round the wheel's axis: the radius the pot reaches and its height, whatever its turn.
  float radius = 0, bottom = mesh->vertices().front().y, top = bottom;
  for (const Vector3& v : mesh->vertices()) {
    radius = std::max(radius, std::hypot(v.x, v.z));
    bottom = std::min(bottom, v.y), top = std::max(top, v.y);
  }
  const plat::Matrix4 toWorld = pot.transform().localToWorldMatrix();
  Vector2 lo{1e9f}, hi{-1e9f};
  for (const float x : {-radius, radius}) {
    for (const float y : {bottom, top}) {
      for (const float z : {-radius, radius}) {
        const Vector3 screen = camera.WorldToScreenPoint(Vector3(toWorld * plat::Vector4(x, y, z, 1)));
        lo = glm::min(lo, Vector2(screen)), hi = glm::max(hi, Vector2(screen));
      }
    }
  }
  return plat::gui::GUI::FromScreenPixels({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

PickerRoom PickerPlacement::Room() const {
  const int width = plat::ScreenInfo::width(), height = plat::ScreenInfo::height();
  const Vector2 screen = plat::gui::GUI::ScreenSize();
  PickerRoom room{.screen = {0, 0, screen.x, screen.y}};
  const plat::Camera* view = camera ? camera.get() : plat::Camera::main();
  if (pot && view) room.pot = PotOnScreen(*view, *pot);
  const PotFraming* framing = view ? view->gameObject().GetComponent<PotFraming>() : nullptr;
  if (framing && framing->framing()) {
    room.free = plat::gui::GUI::FromScreenPixels(framing->freeRoom());
    room.potRoom = plat::gui::GUI::FromScreenPixels(framing->potRoom());
  }
  if (const std::optional<Rect> banner = BannerSafeArea::BannerInForce(width, height)) {
    room.banner = BannerInGui(*banner);
  }
  return room;
}

void PickerPlacement::Update() {
  if (!picker || !picker->IsOpen()) {
    placed_.reset();
    playerMoved_ = false;
    return;
  }
  const Rect& window = picker->windowRect();
  if (placed_ && (window.x != placed_->x || window.y != placed_->y)) playerMoved_ = true;  // dragged by its title
  const PickerRoom room = Room();
  const Vector2 size = picker->windowSize();
  if (playerMoved_ || Empty(room.pot)) return Apply(KeptInRoom({window.x, window.y, size.x, size.y}, room));

  // Placed anew when it opens, when the screen or the window's size changes, and when the pot
  // (the camera framing it) comes to lie under it; a pot that moves a little moves no window.
  const Vector2 screen{float(plat::ScreenInfo::width()), float(plat::ScreenInfo::height())};
  const bool stillGood = placed_ && screen == placedOnScreen_ && room.free == placedInFree_ &&
                         size == Vector2{placed_->width, placed_->height} && !placed_->Overlaps(room.pot);
  if (stillGood) return;
  const CPORIENTATION orientation = picker->orientation();
  const float natural = orientation == CPORIENTATION::HORIZONTAL ? RTColorPicker::kHorizontalWidth : RTColorPicker::kVerticalWidth;
  const Rect placed = PlacePicker(room, {natural, RTColorPicker::MinWidth(orientation), size.y});
  picker->SetWidth(placed.width);
  Apply(placed);
  placedOnScreen_ = screen;
  placedInFree_ = room.free;
}

// The player's place (or, with no pot to keep clear of, where it is): on screen and clear of
// the banner only.
Rect PickerPlacement::KeptInRoom(const Rect& window, const PickerRoom& room) {
  const Rect onScreen{std::round(Clamp(window.x, 0, room.screen.width - window.width)),
                      std::round(Clamp(window.y, 0, room.screen.height - window.height)), window.width, window.height};
  return ClearOfBanner(onScreen, room.banner, room.screen);
}

void PickerPlacement::Apply(const Rect& window) {
  if (window.x != picker->windowRect().x || window.y != picker->windowRect().y) picker->SetPos(int(window.x), int(window.y));
  placed_ = Rect{picker->windowRect().x, picker->windowRect().y, window.width, window.height};
}

}  // namespace Cobalune::Pottery
