#pragma once
// Frames a pot with the camera this component sits on: the camera keeps its direction, comes
// nearer or goes farther and slides its lens sideways (Camera::lensShift) so that the pot's whole
// silhouette fills the room the UI leaves, and follows that room as the window changes. The
// camera itself stays in the upright plane through the pot's axis: a camera looking down from
// beside that plane would show the pot leaning. The room is the screen less the shown elements
// of `around` (each takes away the side of the room it stands on), less a part on the left kept
// `aside` for a window that opens beside the pot (the colour picker). A layout that wants the
// pot beside a group of controls names an element covering the group:
//
//   camera.AddComponent<PotFraming>([&](PotFraming& f) {
//     f.pot = potFilter;
//     f.canvas = &canvas;
//     f.around = {&panel, &homeButton, &coins};
//     f.aside = {600, 820};          // canvas units
//     f.whileShown = &panel;         // the decorating stage
//   });
//   const Rect room = framing.asideRoom();   // where that window goes (pixels from the bottom left)
//
// While it does not frame (whileShown hidden, or a portrait screen with landscapeOnly) the
// camera stands where the scene put it, with the scene's lens.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

namespace Cobalune::Pottery {

class PotFraming : public plat::Component {
 public:
  // The pot's extent about its axis: the widest radius and its lowest and highest points.
  struct Extent {
    float radius = 0, bottom = 0, top = 0;
  };
  static Extent ExtentOf(const plat::Mesh& mesh);

  plat::Ref<plat::MeshFilter> pot;     // standing at the world origin, upright
  plat::Ref<plat::ui::Canvas> canvas;  // whose units `aside` is in
  std::vector<plat::Ref<plat::GameObject>> around;
  plat::Vector2 aside{0, 0};
  plat::Ref<plat::GameObject> whileShown;  // null: always
  bool landscapeOnly = false;
  float easeSeconds = 0.8f;  // from the scene's placement to the framing, when framing begins
  // How near the framing may come, as a share of the scene's own distance to the pot (through
  // the scene's own lens: a wider one comes nearer in proportion): a thin pot is not blown up
  // past the scene's look, nor seen from close by with a wide lens.
  float closest = 1;
  // What is framed while the pot has no shape (the empty pedestal of an empty collection, where
  // a pot would stand); with no height (the default) the camera then stays where it stands.
  Extent whenEmpty{};

  // Whether it frames the pot now (else the camera stands where the scene put it).
  bool framing() const { return framing_; }
  // In screen pixels from the bottom left, as last framed (empty before): the room the UI
  // leaves, the part of it the pot is framed in and the part kept aside beside it.
  const plat::Rect& freeRoom() const { return freeRoom_; }
  const plat::Rect& potRoom() const { return potRoom_; }
  const plat::Rect& asideRoom() const { return asideRoom_; }

  // What `screen` leaves free of `taken`, larger rectangles first: one standing more than half
  // the screen's height is a column and takes away the room on its left or right, any other a
  // bar (or a corner's button) and takes away the room above or below it; the larger part stays.
  static plat::Rect FreeRoom(const plat::Rect& screen, std::vector<plat::Rect> taken);
  // Where a camera stands and how far its lens is shifted.
  struct View {
    plat::Vector3 position{0};
    plat::Vector2 lensShift{0, 0};
  };
  // How a camera turned `rotation` (with no roll), of that vertical field of view, shows the pot
  // inside `room` of a screen of `screenSize` pixels, with `margin` of the room spare: it stands
  // in the upright plane of its view through the pot's axis, no nearer than `nearest` along its
  // view to the pot's middle, and the lens shift takes the pot sideways into the room.
  static View FramedView(const plat::Quaternion& rotation, float fieldOfView, const plat::Vector2& screenSize, const Extent& pot,
                         const plat::Rect& room, float margin, float nearest = 0);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool Framing() const;
  View Current() const;
  void Apply(const View& view);
  View Target();

  View placed_;                   // where the scene put the camera
  float placedFieldOfView_ = 60;  // and the lens it gave it
  bool framing_ = false;
  float framedFor_ = 0;  // seconds since framing began
  View easedFrom_;
  plat::Rect freeRoom_, potRoom_, asideRoom_;
  std::vector<plat::Rect> taken_;  // kept between frames: no allocation per frame
};

}  // namespace Cobalune::Pottery
