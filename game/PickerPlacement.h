#pragma once
// Where the colour picker's window goes in the making scene: beside the pot, so the whole pot
// stays in view while it is coloured, on screen and clear of the banner in force.
//
// PlacePicker is the rule, in GUI units (Gui.h: origin at the top left, y down): given the room
// the window may take, the pot's rectangle on screen and the banner's, it returns the window's
// position and size. In the room the UI leaves (when there is one), then on the whole screen,
// it tries in order:
//   - beside the pot, on the side with more room (in landscape the pot's sides are wide; in
//     portrait a window narrowed to its compact width can stand beside a slim pot);
//   - above the pot, then below it (portrait: the free band over the docked panel);
//   - failing all, the place that covers the least of the pot.
// Each candidate is moved clear of the banner by ClearOfBanner, the same rule that keeps the
// player's own place clear.
//
// The PickerPlacement component applies it: when the picker opens, and again when the screen
// or the window's size changes or the pot comes under it, as long as the player has not dragged
// the window; once dragged (or moved by any other hand), the window stays where it was put,
// kept on screen and clear of the banner. While the camera's PotFraming frames the pot, the
// window goes in the room the panel and the top bar leave and keeps out of the part the pot is
// framed in (so it lands in the room kept aside for it), whether or not the camera has finished
// easing there: the window does not hop while the pot glides into place.
//
//   picker.gameObject().AddComponent<PickerPlacement>([&](PickerPlacement& p) {
//     p.picker = &picker;
//     p.pot = potObject.GetComponent<MeshFilter>();
//   });
#include <optional>

#include "colorpicker/RTColorPicker.h"
#include "platform/engine/Component.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace Cobalune::Pottery {

// GUI units throughout.
struct PickerRoom {
  plat::Rect screen;                 // where the window may go: the whole screen
  plat::Rect pot;                    // the pot on screen; empty when there is none
  std::optional<plat::Rect> banner;  // the banner in force, if any
  plat::Rect free;                   // the room the UI leaves, tried before the whole screen; empty: none
  plat::Rect potRoom;                // the part of `free` the pot is framed in, kept clear there; empty: the pot
};

struct PickerSize {
  float width = 0;     // as the window would like to be
  float minWidth = 0;  // the narrowest it reads well at
  float height = 0;
};

plat::Rect PlacePicker(const PickerRoom& room, const PickerSize& size);

// The window moved up or down by the least distance that clears the banner, or left where it
// is when it is clear already (or when no place on the screen clears it).
plat::Rect ClearOfBanner(const plat::Rect& window, const std::optional<plat::Rect>& banner, const plat::Rect& screen);

// The banner's rectangle (pixels from the bottom left) in GUI units, grown outward to whole
// units and a little more: a window's edge laid on the banner's edge in GUI units may land a
// float's breadth over it once scaled back to pixels.
plat::Rect BannerInGui(const plat::Rect& pixels);

// The pot's rectangle on screen, in GUI units: the box around its mesh that its turning on the
// wheel does not change, as the camera sees it.
plat::Rect PotOnScreen(const plat::Camera& camera, const plat::MeshFilter& pot);

class PickerPlacement : public plat::Component {
 public:
  plat::Ref<RTColorPicker> picker;
  plat::Ref<plat::MeshFilter> pot;  // null: no pot to keep clear of
  plat::Ref<plat::Camera> camera;   // null: the main camera

 protected:
  void Update() override;

 private:
  PickerRoom Room() const;
  static plat::Rect KeptInRoom(const plat::Rect& window, const PickerRoom& room);
  void Apply(const plat::Rect& window);

  std::optional<plat::Rect> placed_;  // where the window was last put; another place is the player's
  bool playerMoved_ = false;          // since it opened
  plat::Vector2 placedOnScreen_{0};   // the screen, in pixels, it was placed for
  plat::Rect placedInFree_;           // and the room the UI left then
};

}  // namespace Cobalune::Pottery
