#pragma once
// Breaks a text into lines no wider than a width, for texts that must be read whole in a
// narrow box (a toast with a file's path in it):
//
//   const auto lines = BreakLines(text, 400, [&](std::string_view s) { return font.MeasureWidth(s, 21); });
//
// Lines break at spaces (the space itself is dropped) and at '\n'. A word wider than a whole
// line is cut, filling the line it starts on: just after the last path separator ('/' or '\')
// that fits, else after the last character that fits. Every line holds at least one character,
// so even a width narrower than one character ends.
#include <functional>
#include <string_view>
#include <vector>

namespace plat {

using MeasureText = std::function<float(std::string_view)>;

std::vector<std::string_view> BreakLines(std::string_view text, float width, const MeasureText& measure);

}  // namespace plat
