/*
 * Keeps the simulated ads in one State slot of the engine context, steps them from the frame's
 * input and draws them as shapes and text. Show and AddBanner put ads in; Step runs the
 * full-screen ad's clock, turns presses into callbacks and blanks the input an ad took; Draw
 * paints what is left. Rectangles are worked out anew from the screen size for drawing and for hit
 * tests alike, so both must be given the same size. Callbacks run inside Step and may call back in
 * here, so state is updated or copied out before they run.
 */
#include "platform/services/ads/Overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/services/Audio.h"
#include "platform/services/ads/Simulation.h"

namespace plat::ads::Overlay {

namespace {

struct Banner {
  BannerId id;
  BannerSize size;
  AdPosition position;
  bool visible = false;
  std::string label;  // made once, drawn every frame
  std::function<void()> onClick;
};

struct Active {
  FullScreenAd ad;
  std::string title;   // "TEST AD · <network>"
  std::string footer;  // made once, drawn every frame
  // Countdown length, read once when the ad is shown; 0 for an interstitial.
  float videoSeconds = 0;
  float seconds = 0;
  // Set once and not cleared while the ad lives, so onWatched fires a single time and Skip gives
  // way to Close.
  bool watched = false;
};

struct Sprites {
  std::shared_ptr<Texture2D> rounded, circle;
  // Set even when a texture is missing, so a failed lookup is not repeated every frame.
  bool looked = false;
};

struct State {
  std::optional<Active> ad;
  std::vector<Banner> banners;
  // Counts up and is left alone by Clear, so an id from before a Clear does not match a banner
  // added later.
  BannerId nextBanner = 1;
  Sprites sprites;
};

// Never destroyed: kits and banners held in other statics may still call in at exit.
State& S() { return EngineContext::Current().Slot<State>(); }

// ---- layout ------------------------------------------------------------------------------------

// The full-screen card, in screen pixels (origin bottom left); `unit` sizes everything inside.
struct Card {
  Rect card, header, art, footer, close, skip, bar;
  float unit;
};

// The card takes the tighter of the width and height limits, then is cut into twentieths of its
// width. A 1000 × 2000 screen gives a 900 × 1350 card with unit 45; 2000 × 1000 gives 600 × 840
// with unit 30, where the height limit of 0.84 wins over the 1.5 ratio.
Card LayoutCard(int width, int height) {
  const float w = float(width), h = float(height);
  const float cardW = std::min(w * 0.9f, h * 0.6f), cardH = std::min(h * 0.84f, cardW * 1.5f);
  const float u = cardW / 20;
  Card c;
  c.unit = u;
  c.card = {(w - cardW) * 0.5f, (h - cardH) * 0.5f, cardW, cardH};
  c.header = {c.card.x, c.card.yMax() - 3 * u, cardW, 3 * u};
  c.close = {c.card.xMax() - 2.9f * u, c.header.y + 0.4f * u, 2.2f * u, 2.2f * u};
  c.footer = {c.card.x + u, c.card.y + 0.8f * u, cardW - 2 * u, 3.6f * u};
  // The art takes the height that header and footer leave: 22 units on a card 30 units tall, less
  // on a shorter one.
  c.art = {c.card.x + u, c.footer.yMax() + 0.6f * u, cardW - 2 * u, c.header.y - c.footer.yMax() - 0.6f * u};
  // Bar and skip button share the footer's 3.6 units: the bar has the top 0.6, the button the
  // bottom 2.2, which leaves a gap of 0.8.
  c.bar = {c.footer.x, c.footer.yMax() - 0.6f * u, c.footer.width, 0.6f * u};
  c.skip = {c.footer.xMax() - 5 * u, c.footer.y, 5 * u, 2.2f * u};
  return c;
}

// An interstitial waits out a fixed delay, a rewarded video its whole countdown, skippable or not.
bool CloseOffered(const Active& a) {
  return a.ad.kind == Kind::Interstitial ? a.seconds >= Simulation::kCloseDelaySeconds : a.watched;
}
// Never true together with CloseOffered, as a rewarded ad can be closed only once watched.
bool SkipOffered(const Active& a) { return a.ad.kind == Kind::Rewarded && a.ad.skippable && !a.watched; }

// ---- input -------------------------------------------------------------------------------------

// Leaves only where the pointer is and what the screen is.
void Swallow(InputState& input) {
  const Vector3 pointer = input.mousePosition();
  const Screen screen = input.screen;
  const bool multiTouch = input.multiTouchEnabled;
  // A fresh state clears everything by default; whatever the game must keep has to be read out
  // above and put back below.
  input = InputState{};
  input.SetPointer({pointer.x, pointer.y});
  input.screen = screen;
  input.multiTouchEnabled = multiTouch;
}

// The ad leaves the screen before its network hears of it, so the network may show the next.
void End(Ending ending) {
  State& s = S();
  // Needs an ad to be up. The callback is moved out first because reset() destroys the Active that
  // holds it.
  const std::function<void(Ending)> onClosed = std::move(s.ad->ad.onClosed);
  s.ad.reset();
  // Before the callback: if that shows another ad, the pause set by Show must come last and stay.
  Audio::SetPaused(false);
  if (onClosed) onClosed(ending);
}

void StepFullScreen(const InputState& input, float seconds) {
  Active& a = *S().ad;
  // The clock moves before the buttons are read, so the frame that ends a countdown already offers
  // the close button.
  a.seconds += seconds;
  if (a.ad.kind == Kind::Rewarded && !a.watched && a.seconds >= a.videoSeconds) {
    // Set before the handler runs, so FullScreen() asked from inside it already reports the video
    // as watched.
    a.watched = true;
    if (a.ad.onWatched) a.ad.onWatched();
  }
  const Buttons buttons = ButtonsOn(input.screen.width, input.screen.height);
  const Vector3 p = input.mousePosition();
  const bool pressed = input.GetMouseButtonDown(0);
  // A button not offered now has no rectangle and cannot be hit.
  const auto hit = [&](const std::optional<Rect>& r) { return pressed && r && r->Contains({p.x, p.y}); };
  // Must stay the last step: End destroys the ad that `a` refers to. Escape only closes, it does
  // not skip.
  if (hit(buttons.close) || (buttons.close && input.GetKeyDown(KeyCode::Escape))) End(Ending::Closed);
  else if (hit(buttons.skip)) End(Ending::Skipped);
}

// A press on a banner is the banner's; anywhere else it is the game's.
bool PressBanner(const InputState& input) {
  if (!input.GetMouseButtonDown(0)) return false;
  const Vector3 p = input.mousePosition();
  for (const Banner& b : S().banners) {
    if (!b.visible || !BannerRect(b.size, b.position, input.screen.width, input.screen.height).Contains({p.x, p.y})) continue;
    const std::function<void()> onClick = b.onClick;  // the handler may remove the banner
    if (onClick) onClick();
    // Leaves at once, since the handler may have changed the list being walked. The press counts
    // as taken even without a handler.
    return true;
  }
  return false;
}

// ---- drawing -----------------------------------------------------------------------------------

// Looked up once, not every frame; without the generated art shapes are plain boxes.
const Sprites& Art() {
  Sprites& sprites = S().sprites;
  if (!sprites.looked) {
    sprites.looked = true;
    sprites.rounded = Assets::Texture("ui_rounded");
    sprites.circle = Assets::Texture("ui_circle");
    for (Texture2D* t : {sprites.rounded.get(), sprites.circle.get()}) {
      // Without clamping, filtering at a shape's edge could blend in texels from the opposite
      // side.
      if (t) t->wrapMode = TextureWrap::Clamp;
    }
  }
  return sprites;
}

// The rounded sprite in nine slices: corners of `radius` pixels, edges and middle stretched.
void AddRounded(DrawList& list, const Rect& r, float radius, const Color32& color) {
  const Texture2D* rounded = Art().rounded.get();
  if (!rounded) {
    list.AddRect(r, color);
    return;
  }
  constexpr float kBorder = 24.0f / 64.0f;  // the sprite's corner, as in the UI's sliced images
  // Capped at half the shorter side so corners cannot overlap. A 100 × 40 box with radius 30 gets
  // k = 20: columns at 0, 20, 80 and 100, and a middle row of no height, which is skipped below.
  const float k = std::min({radius, r.width * 0.5f, r.height * 0.5f});
  const float xs[4] = {r.x, r.x + k, r.xMax() - k, r.xMax()}, ys[4] = {r.y, r.y + k, r.yMax() - k, r.yMax()};
  const float uv[4] = {0, kBorder, 1 - kBorder, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (part.width > 0 && part.height > 0) list.AddImage(part, rounded, {uv[i], uv[j], uv[i + 1] - uv[i], uv[j + 1] - uv[j]}, color);
    }
  }
}

void AddPill(DrawList& list, const Rect& r, const Color32& color) { AddRounded(list, r, r.height * 0.5f, color); }

void AddDisc(DrawList& list, const Vector2& centre, float radius, const Color32& color) {
  const Rect r{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
  if (const Texture2D* circle = Art().circle.get()) list.AddImage(r, circle, {0, 0, 1, 1}, color);
  else list.AddRect(r, color);
}

Font* TextFont(bool bold) { return Font::Default(bold ? Font::Style::Bold : Font::Style::Regular); }

// One line whose middle sits at `at.y`: centred on `at.x`, or starting there.
void AddText(DrawList& list, std::string_view text, float size, const Vector2& at, const Color32& color, bool bold = false,
             bool centred = true) {
  Font* const font = TextFont(bold);
  if (!font || text.empty()) return;
  const Font::LineMetrics m = font->Metrics(size);
  const float x = centred ? at.x - font->MeasureWidth(text, size) * 0.5f : at.x;
  // Moves the baseline down so that ascent and descent together are centred: with 12 and 4 it sits
  // 4 below the middle.
  font->AddLine(list, {x, at.y - (m.ascent - m.descent) * 0.5f}, text, size, color);
}

// Shrinks a size until the text fits `width`.
float Fit(std::string_view text, float size, float width, bool bold) {
  Font* const font = TextFont(bold);
  if (!font) return size;
  const float measured = font->MeasureWidth(text, size);
  // Scales by the overshoot: size 20 measuring 200 becomes 15 for a width of 150. The floor of 6
  // wins for very narrow or negative widths, so the text may then still stick out.
  return measured > width ? std::max(6.0f, size * width / measured) : size;
}

constexpr Color32 kTestYellow{255, 204, 0, 255};
constexpr Color32 kInk{45, 30, 20, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kClay{196, 108, 66, 255};
constexpr Color32 kClayLight{226, 150, 102, 255};
constexpr Color32 kGlaze{70, 140, 170, 255};

// The width of the sample pot at height t (0 at the foot, 1 at the lip), as a share of its widest.
float PotProfile(float t) {
  // Two bell curves on a base of 0.4: about 0.52 at the foot, 1 at t = 0.38, a neck near 0.46
  // around t = 0.85, and 0.63 at the lip.
  const float belly = std::exp(-std::pow((t - 0.38f) / 0.3f, 2.0f));
  const float lip = std::exp(-std::pow((t - 1.0f) / 0.08f, 2.0f));
  return 0.4f + 0.6f * belly + 0.22f * lip;
}

// A made-up game's ad: a clay pot under a sun, a headline and a play button, all of shapes.
void AddSampleArt(DrawList& list, const Rect& a, float u) {
  AddRounded(list, a, u, {255, 226, 184, 255});                                      // sky
  AddRounded(list, {a.x, a.y, a.width, a.height * 0.38f}, u, {214, 160, 112, 255});  // table
  AddDisc(list, {a.xMax() - a.width * 0.2f, a.yMax() - a.height * 0.36f}, a.width * 0.09f, {255, 190, 60, 255});

  const float potH = a.height * 0.42f, potW = std::min(a.width * 0.42f, potH * 0.8f);
  const Vector2 foot{a.center().x, a.y + a.height * 0.2f};
  const int kRows = std::max(8, int(potH / 2));  // two-pixel rows read as a smooth outline
  const float rowH = potH / float(kRows);
  for (int i = 0; i < kRows; ++i) {
    const float t = (float(i) + 0.5f) / float(kRows), width = potW * PotProfile(t);
    const bool band = t > 0.5f && t < 0.6f;
    // The extra half pixel overlaps the next row, so no seams show where rows fall between pixels.
    list.AddRect({foot.x - width * 0.5f, foot.y + float(i) * rowH, width, rowH + 0.5f}, band ? kGlaze : kClay);
    list.AddRect({foot.x - width * 0.32f, foot.y + float(i) * rowH, width * 0.1f, rowH + 0.5f}, kClayLight);  // the shine
  }

  const float headline = 2.2f * u;
  AddText(list, "Glaze Garden", Fit("Glaze Garden", headline, a.width - 2 * u, true), {a.center().x, a.yMax() - 2.2f * u}, kInk, true);
  AddText(list, "Spin a pot a day!", 1.2f * u, {a.center().x, a.yMax() - 4.2f * u}, kInk);

  const Rect play{a.center().x - 4.5f * u, a.y + 0.8f * u, 9 * u, 2.4f * u};
  AddPill(list, play, {60, 170, 90, 255});
  AddText(list, "PLAY FREE", 1.1f * u, play.center(), kWhite, true);
}

void AddCloseButton(DrawList& list, const Rect& r) {
  AddDisc(list, r.center(), r.width * 0.5f, {40, 40, 40, 235});
  AddText(list, "\xC3\x97", r.height * 0.8f, {r.center().x, r.center().y + r.height * 0.04f}, kWhite, true);  // ×
}

void AddVideoFooter(DrawList& list, const Card& c, const Active& a) {
  const float u = c.unit;
  // A video of no length counts as finished, which also avoids dividing by zero.
  const float done = a.videoSeconds > 0 ? std::clamp(a.seconds / a.videoSeconds, 0.0f, 1.0f) : 1;
  AddPill(list, c.bar, {220, 210, 200, 255});
  // At least as wide as it is high, so a barely started bar is a full dot and not a squashed pill.
  if (done > 0) AddPill(list, {c.bar.x, c.bar.y, std::max(c.bar.height, c.bar.width * done), c.bar.height}, {60, 170, 90, 255});

  char text[48];
  // The remaining time is rounded up: 4.2 s left reads "5 s", and 0 does not show while the reward
  // is still pending.
  if (a.watched) std::snprintf(text, sizeof text, "Reward earned! Close the ad");
  else std::snprintf(text, sizeof text, "Reward in %d s", int(std::ceil(a.videoSeconds - a.seconds)));
  const float textY = c.skip.center().y;
  // The text has the footer's full 18 units, or 12 while the skip button and its gap take 6.
  AddText(list, text, Fit(text, 1.2f * u, c.footer.width - (SkipOffered(a) ? c.skip.width + u : 0), false), {c.footer.x, textY}, kInk,
          false, false);
  if (SkipOffered(a)) {
    AddPill(list, c.skip, {40, 40, 40, 235});
    AddText(list, "Skip \xC2\xBB", 1.1f * u, c.skip.center(), kWhite, true);  // »
  }
}

void DrawFullScreen(DrawList& list, int width, int height, const Active& a) {
  const Card c = LayoutCard(width, height);
  const float u = c.unit;
  list.AddRect({0, 0, float(width), float(height)}, {0, 0, 0, 190});
  AddRounded(list, c.card, 1.2f * u, {250, 246, 240, 255});

  // Ends one unit short of the close button's place even before that is offered, so the title does
  // not shift when it appears.
  const Rect badge{c.header.x + u, c.header.y + 0.6f * u, c.close.x - c.header.x - 2 * u, 1.8f * u};
  AddPill(list, badge, kTestYellow);
  AddText(list, a.title, Fit(a.title, 1.1f * u, badge.width - u, true), badge.center(), kInk, true);
  if (CloseOffered(a)) AddCloseButton(list, c.close);

  AddSampleArt(list, c.art, u);
  if (a.ad.kind == Kind::Rewarded) AddVideoFooter(list, c, a);
  else AddText(list, a.footer, Fit(a.footer, 1.0f * u, c.footer.width, false), c.footer.center(), {120, 105, 95, 255});
}

void DrawBanner(DrawList& list, int width, int height, const Banner& b) {
  const Rect r = BannerRect(b.size, b.position, width, height);
  list.AddRect(r, {30, 42, 70, 240});
  list.AddOutline(r, std::max(1.0f, r.height * 0.04f), kTestYellow);
  const float pad = r.height * 0.18f;
  const float tagSize = r.height * 0.3f;
  Font* const bold = TextFont(true);
  const float tagW = (bold ? bold->MeasureWidth("TEST AD", tagSize) : 4 * tagSize) + 2 * pad;
  const Rect tag{r.x + pad, r.y + pad, tagW, r.height - 2 * pad};
  AddPill(list, tag, kTestYellow);
  AddText(list, "TEST AD", tagSize, tag.center(), kInk, true);
  // What is left for the label right of the tag, less a pad on either side of it.
  const float room = r.xMax() - tag.xMax() - 2 * pad;
  AddText(list, b.label, Fit(b.label, r.height * 0.32f, room, false), {tag.xMax() + pad, r.center().y}, kWhite, false, false);
}

}  // namespace

// ---- stepping and drawing ----------------------------------------------------------------------

void Step(InputState& input, float seconds) {
  State& s = S();
  if (s.ad) {
    StepFullScreen(input, seconds);
    // Last, as the ad needs the input first, and also when the ad has just ended: the press that
    // closed it must not reach the game.
    Swallow(input);
  } else if (!s.banners.empty() && PressBanner(input)) {
    Swallow(input);
  }
}

void Draw(DrawList& list, int width, int height) {
  const State& s = S();
  if (width <= 0 || height <= 0) return;
  // Banners go first, so a full-screen ad's dark backdrop covers them; Step likewise ignores them
  // meanwhile.
  for (const Banner& b : s.banners) {
    if (b.visible) DrawBanner(list, width, height, b);
  }
  if (s.ad) DrawFullScreen(list, width, height, *s.ad);
}

// ---- what is on screen ---------------------------------------------------------------------------

std::optional<Showing> FullScreen() {
  const State& s = S();
  if (!s.ad) return std::nullopt;
  const Active& a = *s.ad;
  return Showing{a.ad.network, a.ad.kind, a.seconds, a.watched, CloseOffered(a), SkipOffered(a)};
}

// Counts banners switched on, including those a full-screen ad covers.
int VisibleBanners() {
  const auto& banners = S().banners;
  return int(std::count_if(banners.begin(), banners.end(), [](const Banner& b) { return b.visible; }));
}

Buttons ButtonsOn(int width, int height) {
  const State& s = S();
  if (!s.ad) return {};
  const Card c = LayoutCard(width, height);
  Buttons b;
  // The same conditions decide what is drawn, so an invisible button cannot be pressed.
  if (CloseOffered(*s.ad)) b.close = c.close;
  if (SkipOffered(*s.ad)) b.skip = c.skip;
  return b;
}

Rect BannerRect(BannerSize size, AdPosition position, int width, int height) {
  const float w = float(width), h = float(height);
  // The tighter axis decides and small screens are not scaled down: 1080 × 1920 gives 3 and a 960
  // × 150 banner, 320 × 480 stays at 320 × 50.
  const float scale = std::max(1.0f, std::min(w / 360, h / 640));
  const float bw = size == BannerSize::Smart ? w : std::min(w, 320 * scale), bh = std::min(h, 50 * scale);
  // Starts at top centre; each case changes only the axis that differs.
  float x = (w - bw) * 0.5f, y = h - bh;
  switch (position) {
    case AdPosition::Top: break;
    case AdPosition::Bottom: y = 0; break;
    case AdPosition::TopLeft: x = 0; break;
    case AdPosition::TopRight: x = w - bw; break;
    case AdPosition::BottomLeft: x = 0, y = 0; break;
    case AdPosition::BottomRight: x = w - bw, y = 0; break;
    case AdPosition::Center: y = (h - bh) * 0.5f; break;
  }
  return {x, y, bw, bh};
}

void Clear() {
  State& s = S();
  // Only when an ad is up, so a pause that the game set itself is not lifted.
  if (s.ad) Audio::SetPaused(false);
  s.ad.reset();
  s.banners.clear();
}

// ---- for the simulated kits ----------------------------------------------------------------------

bool Show(FullScreenAd ad) {
  State& s = S();
  // A refused ad is dropped without running its callbacks; the caller has only the result to go
  // by.
  if (s.ad) return false;
  Active a;
  // The texts are built while `ad` still holds its network name, which the move below takes away.
  a.title = "TEST AD \xC2\xB7 " + ad.network;  // ·
  a.footer = "A sample ad from the simulated " + ad.network + " network";
  a.videoSeconds = ad.kind == Kind::Rewarded ? Simulation::VideoSeconds() : 0;
  a.ad = std::move(ad);
  s.ad = std::move(a);
  Audio::SetPaused(true);  // the game is silent while the ad has the screen
  return true;
}

BannerId AddBanner(const std::string& network, BannerSize size, AdPosition position, std::function<void()> onClick) {
  State& s = S();
  const BannerId id = s.nextBanner++;
  std::string label = network + (size == BannerSize::Smart ? " \xC2\xB7 smart banner" : " \xC2\xB7 banner 320 \xC3\x97 50");
  s.banners.push_back({id, size, position, false, std::move(label), std::move(onClick)});
  return id;
}

void SetBannerVisible(BannerId id, bool visible) {
  // An id that is unknown or already removed changes nothing.
  for (Banner& b : S().banners) {
    if (b.id == id) b.visible = visible;
  }
}

// A banner kit held past its context (a static of the game's) finds its banner already gone.
void RemoveBanner(BannerId id) {
  // Does not go through S(), which needs a current context; with no context or no state there is
  // nothing to remove.
  EngineContext* const context = EngineContext::CurrentOrNull();
  State* const state = context ? context->Find<State>() : nullptr;
  if (state) std::erase_if(state->banners, [id](const Banner& b) { return b.id == id; });
}

}  // namespace plat::ads::Overlay
