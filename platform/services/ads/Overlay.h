#pragma once
// The simulated networks' test ads on screen: banner strips and one full-screen ad at a time
// (an interstitial with a close button, or a rewarded video with a countdown and a progress
// bar). Everything shown says "TEST AD" and names its network.
//
// The frame loop, once a frame, before the world's frame and after Kits::DeliverEvents:
//
//   ads::Overlay::Step(Input::State(), unscaledSeconds);  // the ad's own buttons
//
// and after the GUI, under the toasts, when the backend draws (DrawTopLayers in app/):
//
//   ads::Overlay::Draw(OverlayDrawList(), width, height);
//
// While a full-screen ad shows, Step takes the pointer and the keys: it presses the ad's
// buttons (a press on the close or skip button; Escape once a close is offered), then clears
// the frame's presses, held buttons, keys, touches, typed text and wheel from the input state,
// so the game sees only the pointer's position. A press on a banner is the banner's, too.
// A full-screen ad also holds the global audio pause from the moment it shows until it goes.
// Tests read what shows through FullScreen() and press buttons at ButtonsOn()'s rectangles.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Math.h"
#include "platform/services/ads/AdKits.h"

namespace plat {
class DrawList;
class InputState;
}  // namespace plat

namespace plat::ads::Overlay {

enum class Kind { Interstitial, Rewarded };
enum class Ending { Closed, Skipped };

void Step(InputState& input, float seconds);
void Draw(DrawList& list, int width, int height);

// ---- what is on screen ------------------------------------------------------------------------

struct Showing {
  std::string_view network;  // lives while the ad shows
  Kind kind;
  float seconds;  // since it appeared
  bool watched;   // a rewarded video's countdown is over
  bool closeOffered;
  bool skipOffered;  // a skippable video still counting down
};
std::optional<Showing> FullScreen();
int VisibleBanners();

// The current ad's buttons on a screen of that size, where offered now.
struct Buttons {
  std::optional<Rect> close, skip;
};
Buttons ButtonsOn(int width, int height);
// Where a banner sits: 320 × 50 (Smart: the full width × 50) at the size of a 360 × 640 phone
// screen, scaled up with larger screens.
Rect BannerRect(BannerSize size, AdPosition position, int width, int height);

// Takes down every ad without a word to its network (tests).
void Clear();

// ---- for the simulated kits ---------------------------------------------------------------------

struct FullScreenAd {
  std::string network;
  Kind kind = Kind::Interstitial;
  bool skippable = false;           // a Skip button during the countdown
  std::function<void()> onWatched;  // the countdown is over (rewarded)
  std::function<void(Ending)> onClosed;
};
// False, showing nothing, while another full-screen ad is up.
bool Show(FullScreenAd ad);

using BannerId = int;
// Hidden until SetBannerVisible; `onClick` runs when the banner is pressed.
BannerId AddBanner(const std::string& network, BannerSize size, AdPosition position, std::function<void()> onClick);
void SetBannerVisible(BannerId id, bool visible);
void RemoveBanner(BannerId id);

}  // namespace plat::ads::Overlay
