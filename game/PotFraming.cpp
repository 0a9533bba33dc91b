/*
 * Moves the camera and shifts its lens so that the pot fills the part of the screen the interface
 * leaves open. Each frame that framing is on, Update asks Target for a view: the active elements'
 * rectangles are cut from the screen by FreeRoom, a corner is set aside, and FramedView fits the
 * mesh's extent into the rest. Update then eases from the view held when framing began. Start must
 * run first, as it records the placed view that is restored when framing ends.
 */
#include "game/PotFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace Cobalune::Pottery {

using plat::Rect;
using plat::Vector2;
using plat::Vector3;

namespace {

// Clamping each side stops two negative sides from multiplying into a positive area.
float Area(const Rect& r) { return std::max(r.width, 0.0f) * std::max(r.height, 0.0f); }

// Rectangles that only share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }

constexpr int kAround = 12;  // points on each of the pot's top and bottom circles

}  // namespace

// Radius is measured from the mesh's y axis, so turning the pot about it changes nothing. A mesh
// without vertices gives the default Extent.
PotFraming::Extent PotFraming::ExtentOf(const plat::Mesh& mesh) {
  Extent e;
  bool first = true;
  for (const Vector3& v : mesh.vertices()) {
    e.radius = std::max(e.radius, std::sqrt(v.x * v.x + v.z * v.z));
    e.bottom = first ? v.y : std::min(e.bottom, v.y);
    e.top = first ? v.y : std::max(e.top, v.y);
    first = false;
  }
  return e;
}

// Cuts the largest rectangles first and keeps the larger piece each time, the left or lower one on
// a tie. On a 1920 by 1080 screen, a panel at x 960, y 30, sized 930 by 1020, counts as a column:
// the 960 wide piece to its left beats the 30 wide strip to its right.
Rect PotFraming::FreeRoom(const Rect& screen, std::vector<Rect> taken) {
  std::sort(taken.begin(), taken.end(), [](const Rect& a, const Rect& b) { return Area(a) > Area(b); });
  Rect room = screen;
  for (const Rect& t : taken) {
    if (!Overlap(room, t)) continue;
    const bool column = t.height > screen.height * 0.5f;
    const Rect first = column ? Rect{room.x, room.y, t.x - room.x, room.height} : Rect{room.x, room.y, room.width, t.y - room.y};
    const Rect second = column ? Rect{t.xMax(), room.y, room.xMax() - t.xMax(), room.height}
                               : Rect{room.x, t.yMax(), room.width, room.yMax() - t.yMax()};
    room = Area(first) >= Area(second) ? first : second;
  }
  return room;
}

PotFraming::View PotFraming::FramedView(const plat::Quaternion& rotation, float fieldOfView, const Vector2& screenSize,
                                        const Extent& pot, const Rect& room, float margin, float nearest) {
  const Vector3 forward = rotation * Vector3{0, 0, 1}, right = rotation * Vector3{1, 0, 0}, up = rotation * Vector3{0, 1, 0};
  const float tanV = std::tan(plat::Mathf::Deg2Rad * fieldOfView * 0.5f);
  const float tanH = tanV * screenSize.x / std::max(screenSize.y, 1.0f);
  // The room in normalised device coordinates (-1 to 1), less the margin.
  const Vector2 half{room.width / screenSize.x * (1 - margin), room.height / screenSize.y * (1 - margin)};
  // A room over the left half of the screen has its centre at x = -0.5.
  const Vector2 centre{(room.x + room.width * 0.5f) / screenSize.x * 2 - 1, (room.y + room.height * 0.5f) / screenSize.y * 2 - 1};
  if (half.x <= 0 || half.y <= 0) return {};
  const Vector3 middle{0, (pot.bottom + pot.top) * 0.5f, 0};
  // The floors keep a flat or very thin pot from giving a distance of zero.
  const float radius = std::max(pot.radius, 0.05f), halfHeight = std::max((pot.top - pot.bottom) * 0.5f, 0.05f);

  // Aim the pot's middle at `aim` from `distance`, measure where its outline lands, correct. Up
  // and down the camera moves along its own up, which keeps it in the plane of the pot's axis;
  // sideways only the lens moves.
  float distance = std::max(radius / (half.x * tanH), halfHeight / (half.y * tanV)) + radius;
  Vector2 aim = centre;
  const auto standing = [&] { return middle - forward * distance - up * (aim.y * distance * tanV); };
  // Each pass projects both circles, then corrects distance and aim together. Perspective makes
  // one correction inexact, hence the repeats.
  for (int pass = 0; pass < 6; ++pass) {
    const Vector3 position = standing();
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (int i = 0; i < kAround; ++i) {
      const float angle = float(i) / kAround * 2 * plat::Mathf::PI;
      for (const float y : {pot.bottom, pot.top}) {
        const Vector3 d = Vector3{radius * std::cos(angle), y, radius * std::sin(angle)} - position;
        const float depth = std::max(glm::dot(d, forward), 1e-3f);
        // Only x adds the aim, as the lens shift does; the vertical aim is already in the camera's
        // position.
        const Vector2 ndc{glm::dot(d, right) / (depth * tanH) + aim.x, glm::dot(d, up) / (depth * tanV)};
        lo = glm::min(lo, ndc), hi = glm::max(hi, ndc);
      }
    }
    // An outline 1.2 times too wide moves the camera 1.2 times as far away, but never closer than
    // `nearest`.
    distance = std::max(nearest, distance * std::max((hi.x - lo.x) / (2 * half.x), (hi.y - lo.y) / (2 * half.y)));
    aim += centre - (lo + hi) * 0.5f;
  }
  return {standing(), {aim.x, 0}};
}

void PotFraming::Start() {
  placed_ = Current();
  if (const plat::Camera* camera = GetComponent<plat::Camera>()) placedFieldOfView_ = camera->fieldOfView;
  // Framing from the first frame: the scene opens framed, with no move to watch.
  framing_ = Framing();
  // Counts the easing as already finished, so the first Update applies the target in full.
  framedFor_ = easeSeconds;
  easedFrom_ = placed_;
}

// A square screen does not count as landscape.
bool PotFraming::Framing() const {
  if (whileShown && !whileShown->activeInHierarchy()) return false;
  return !landscapeOnly || plat::ScreenInfo::width() > plat::ScreenInfo::height();
}

PotFraming::View PotFraming::Current() const {
  const plat::Camera* camera = GetComponent<plat::Camera>();
  return {transform().position(), camera ? camera->lensShift : Vector2{0, 0}};
}

void PotFraming::Apply(const View& view) {
  transform().SetPosition(view.position);
  if (plat::Camera* camera = GetComponent<plat::Camera>()) camera->lensShift = view.lensShift;
}

// Besides returning the view, this refreshes taken_, freeRoom_, asideRoom_ and potRoom_, even when
// it then returns the current view to hold the camera still.
PotFraming::View PotFraming::Target() {
  const Vector2 screen{float(plat::ScreenInfo::width()), float(plat::ScreenInfo::height())};
  taken_.clear();
  for (const plat::Ref<plat::GameObject>& element : around) {
    if (element && element->activeInHierarchy()) taken_.push_back(plat::ui::ScreenFrameOf(*element).rect);
  }
  const plat::Mesh* mesh = pot ? pot->sharedMesh.get() : nullptr;
  const bool shaped = mesh && !mesh->vertices().empty();
  const Extent extent = shaped ? ExtentOf(*mesh) : whenEmpty;
  freeRoom_ = FreeRoom({0, 0, screen.x, screen.y}, taken_);
  const Rect& room = freeRoom_;
  const float unit = canvas ? canvas->scaleFactor() : 1;
  // Capped at 60% of the room, so the pot always keeps at least 40% of its width.
  const float asideWidth = std::min(aside.x * unit, room.width * 0.6f);
  asideRoom_ = asideWidth > 0 ? Rect{room.x, room.yMax() - std::min(aside.y * unit, room.height), asideWidth,
                                     std::min(aside.y * unit, room.height)}
                              : Rect{};
  potRoom_ = {room.x + asideWidth, room.y, room.width - asideWidth, room.height};
  const plat::Camera* camera = GetComponent<plat::Camera>();
  if (!camera || (!shaped && extent.top <= extent.bottom)) return Current();
  const Vector3 middle{0, (extent.bottom + extent.top) * 0.5f, 0};
  // The scene's look is the size the pot showed at: a wider lens than the scene's must come
  // nearer in proportion to show the pot as large.
  const float lens = std::tan(plat::Mathf::Deg2Rad * placedFieldOfView_ * 0.5f) /
                     std::max(std::tan(plat::Mathf::Deg2Rad * camera->fieldOfView * 0.5f), 1e-3f);
  // With a placed field of view of 40 degrees and a present one of 60, the factor is about 0.36 /
  // 0.58 = 0.63.
  const float nearest = closest * lens * std::max(glm::dot(middle - placed_.position, transform().forward()), 0.0f);
  return FramedView(transform().rotation(), camera->fieldOfView, screen, extent, potRoom_, 0.1f, nearest);
}

void PotFraming::Update() {
  const bool framing = Framing();
  if (framing != framing_) {
    framing_ = framing;
    framedFor_ = 0;
    easedFrom_ = Current();
    // Leaving is immediate; only entering is eased.
    if (!framing) Apply(placed_);
  }
  if (!framing) return;
  const View target = Target();
  framedFor_ += plat::Time::deltaTime();
  const float t = easeSeconds > 0 ? std::clamp(framedFor_ / easeSeconds, 0.0f, 1.0f) : 1.0f;
  // Starts and ends gently: a quarter of the time gives about 0.16 of the way.
  const float eased = t * t * (3 - 2 * t);
  // The target is fresh each frame, so once easing is over a change in the pot or the room is
  // followed at once.
  Apply({easedFrom_.position + (target.position - easedFrom_.position) * eased,
         easedFrom_.lensShift + (target.lensShift - easedFrom_.lensShift) * eased});
}

}  // namespace Cobalune::Pottery
