#pragma once
// Toasts: short messages shown over the game near the bottom of the screen, one after another,
// each for kSeconds, fading in and out. Drawn as a dark translucent pill with white text; a long
// text wraps onto up to kMaxLines lines, never smaller than kMinTextSize, in a taller box. The
// toast keeps clear of the controls it is given: where it would cover one, it moves to the
// nearest clear place just above or below one of them (its usual place when there is none).
//
//   Toast::Show("Saved to your pictures");
//
// The frame loop calls Step with the frame's real duration (toasts keep going while the game
// is paused) and Draw last of all, over the GUI and the ads (DrawTopLayers in app/); tests
// call Step and read Current() without any drawing.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace plat {

class DrawList;

namespace Toast {

constexpr float kSeconds = 3.5f;
constexpr float kFadeSeconds = 0.25f;

void Show(std::string text);

struct Showing {
  std::string_view text;
  float opacity;  // 0 to 1, with the fades
};
// The toast on screen, if any; its text lives until the next Step or Clear.
std::optional<Showing> Current();
// Toasts waiting behind the current one.
size_t Waiting();

// The toasts that came on screen, oldest first, each with the game time and frame at which it
// did (scripted checks); the latest kHistory of them.
constexpr size_t kHistory = 256;
struct Record {
  std::string text;
  double time = 0;
  long frame = 0;
};
const std::vector<Record>& History();

void Step(float seconds);

constexpr float kMinTextSize = 14;  // pixels: smaller reads badly on a phone
constexpr size_t kMaxLines = 3;
// How a toast of `text` shows on a screen of `width` x `height` pixels, clear of `keepClear`
// (screen rectangles, bottom-left origin): its box, the pixel size of its text and its lines.
struct Layout {
  Rect box;
  float textSize = 0;
  std::vector<std::string> lines;
};
// Empty (no lines) when there is no font to measure with.
Layout LayOut(std::string_view text, int width, int height, std::span<const Rect> keepClear);
// The current toast into `list`, as LayOut places it.
void Draw(DrawList& list, int width, int height, std::span<const Rect> keepClear = {});
// Drops every toast and the history (tests).
void Clear();

}  // namespace Toast

}  // namespace plat
