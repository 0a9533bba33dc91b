#include "platform/services/Toast.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string_view>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Time.h"
#include "platform/engine/Utf8.h"
#include "platform/render/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/LineBreaking.h"

namespace plat::Toast {

namespace {

// A toast's text broken into lines at a size, each line's width and the box around them.
struct Wrapped {
  float size = 0;
  std::vector<std::string> lines;
  std::vector<float> widths;
  Vector2 box{0, 0};
};

struct State {
  std::deque<std::string> queue;  // the front one is on screen
  float elapsed = 0;              // how long the front one has been shown
  std::shared_ptr<Texture2D> circle;
  bool circleLooked = false;
  std::vector<Record> history;
  std::string wrappedText;  // what `wrapped` was made for
  int wrappedWidth = 0, wrappedHeight = 0;
  Wrapped wrapped;
};

State& S() { return EngineContext::Current().Slot<State>(); }

float Opacity(float elapsed) {
  const float in = elapsed / kFadeSeconds, out = (kSeconds - elapsed) / kFadeSeconds;
  return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

// Looked up once, not every frame; without the generated art the pill is a plain box.
const Texture2D* Circle() {
  State& s = S();
  if (!s.circleLooked) {
    s.circleLooked = true;
    s.circle = Assets::Texture("ui_circle");
    if (s.circle) s.circle->wrapMode = TextureWrap::Clamp;
  }
  return s.circle.get();
}

// A box with corners of `radius`: the circle sprite's quarters at the corners and its middle
// row and column stretched between them. A box of one line is a pill: its ends are half discs.
void AddRoundedBox(DrawList& list, const Rect& r, float radius, const Color32& color) {
  const Texture2D* circle = Circle();
  if (!circle) {
    list.AddRect(r, color);
    return;
  }
  radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
  struct Span {
    float at, length, uv, uvLength;
  };
  const Span columns[] = {{r.x, radius, 0, 0.5f},
                          {r.x + radius, r.width - 2 * radius, 0.5f, 0},
                          {r.xMax() - radius, radius, 0.5f, 0.5f}};
  const Span tall[] = {{r.y, radius, 0, 0.5f},
                       {r.y + radius, r.height - 2 * radius, 0.5f, 0},
                       {r.yMax() - radius, radius, 0.5f, 0.5f}};
  const Span whole[] = {{r.y, r.height, 0, 1}};
  const std::span<const Span> rows = r.height > 2 * radius + 0.5f ? std::span<const Span>(tall) : std::span<const Span>(whole);
  for (const Span& row : rows) {
    for (const Span& column : columns) {
      if (row.length > 0 && column.length > 0)
        list.AddImage({column.at, row.at, column.length, row.length}, circle, {column.uv, row.uv, column.uvLength, row.uvLength},
                      color);
    }
  }
}

float LineRoom(float screenW, float size) { return screenW * 0.9f - 2 * size; }

std::string CutShort(Font& font, std::string line, float size, float room) {
  while (!line.empty() && font.MeasureWidth(line + "...", size) > room) Utf8::PopBack(line);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "...";
}

// The text broken into lines and the box they need, at the largest size from the usual one
// (from the screen's height) down to kMinTextSize that takes at most kMaxLines lines; at the
// smallest, what does not fit in them is cut short with "...".
Wrapped Wrap(Font& font, std::string_view text, float screenW, float screenH) {
  Wrapped w;
  w.size = std::max(kMinTextSize, screenH * 0.022f);
  std::vector<std::string_view> lines;
  for (;; w.size = std::max(kMinTextSize, w.size - 1)) {
    const MeasureText measure = [&font, size = w.size](std::string_view s) { return font.MeasureWidth(s, size); };
    lines = BreakLines(text, LineRoom(screenW, w.size), measure);
    if (lines.size() <= kMaxLines || w.size <= kMinTextSize) break;
  }
  const bool cut = lines.size() > kMaxLines;
  if (cut) lines.resize(kMaxLines);
  for (const std::string_view line : lines) w.lines.emplace_back(line);
  if (cut) {
    const size_t lastStart = size_t(lines.back().data() - text.data());
    w.lines.back() = CutShort(font, std::string(text.substr(lastStart)), w.size, LineRoom(screenW, w.size));
  }
  float widest = 0;
  for (const std::string& line : w.lines) widest = std::max(widest, w.widths.emplace_back(font.MeasureWidth(line, w.size)));
  const float height = 2 * w.size + float(w.lines.size() - 1) * font.Metrics(w.size).lineHeight;
  w.box = {std::max(height, widest + 2 * w.size), height};
  return w;
}

// The wrapped text of the toast on screen, kept while its text and the screen stay the same.
const Wrapped& WrappedFor(Font& font, std::string_view text, int width, int height) {
  State& s = S();
  if (s.wrappedText != text || s.wrappedWidth != width || s.wrappedHeight != height) {
    s.wrapped = Wrap(font, text, float(width), float(height));
    s.wrappedText = text;
    s.wrappedWidth = width;
    s.wrappedHeight = height;
  }
  return s.wrapped;
}

// Centred across the screen, at a tenth of its height from the bottom unless that covers one of
// `keepClear`; then the clear place nearest to that, just above or below one of them.
Rect Place(const Vector2& box, float gap, float screenW, float screenH, std::span<const Rect> keepClear) {
  const auto at = [&](float bottom) { return Rect{(screenW - box.x) * 0.5f, bottom, box.x, box.y}; };
  const auto clear = [&](const Rect& r) {
    return r.y >= gap && r.yMax() <= screenH - gap &&
           std::none_of(keepClear.begin(), keepClear.end(), [&r](const Rect& c) { return r.Overlaps(c); });
  };
  const float usual = screenH * 0.1f;
  if (clear(at(usual))) return at(usual);
  std::optional<Rect> nearest;
  for (const Rect& control : keepClear) {
    for (const float bottom : {control.yMax() + gap, control.y - gap - box.y}) {
      const Rect r = at(bottom);
      if (clear(r) && (!nearest || std::abs(bottom - usual) < std::abs(nearest->y - usual))) nearest = r;
    }
  }
  return nearest.value_or(at(usual));
}

// Where the wrapped text's box goes, clear of `keepClear`, with half a text size of gap.
Rect BoxFor(const Wrapped& wrapped, int width, int height, std::span<const Rect> keepClear) {
  return Place(wrapped.box, wrapped.size * 0.5f, float(width), float(height), keepClear);
}

// The front toast has just come on screen.
void Remember(const std::string& text) {
  std::vector<Record>& history = S().history;
  if (history.size() >= kHistory) history.erase(history.begin());
  history.push_back({text, Time::time(), Time::frameCount()});
}

uint8_t Alpha(float base, float opacity) { return uint8_t(std::clamp(base * opacity, 0.0f, 255.0f)); }

}  // namespace

void Show(std::string text) {
  State& s = S();
  s.queue.push_back(std::move(text));
  if (s.queue.size() == 1) Remember(s.queue.front());
}

const std::vector<Record>& History() { return S().history; }

std::optional<Showing> Current() {
  const State& s = S();
  if (s.queue.empty()) return std::nullopt;
  return Showing{s.queue.front(), Opacity(s.elapsed)};
}

size_t Waiting() { return S().queue.empty() ? 0 : S().queue.size() - 1; }

void Step(float seconds) {
  State& s = S();
  if (s.queue.empty()) return;
  s.elapsed += seconds;
  if (s.elapsed < kSeconds) return;
  s.queue.pop_front();
  s.elapsed = 0;  // the next one gets its whole time
  if (!s.queue.empty()) Remember(s.queue.front());
}

Layout LayOut(std::string_view text, int width, int height, std::span<const Rect> keepClear) {
  Font* const font = Font::Default();
  if (!font || width <= 0 || height <= 0) return {};
  Wrapped wrapped = Wrap(*font, text, float(width), float(height));
  return {BoxFor(wrapped, width, height, keepClear), wrapped.size, std::move(wrapped.lines)};
}

void Draw(DrawList& list, int width, int height, std::span<const Rect> keepClear) {
  const std::optional<Showing> shown = Current();
  if (!shown || shown->opacity <= 0 || width <= 0 || height <= 0) return;
  Font* const font = Font::Default();
  if (!font) return;
  const Wrapped& wrapped = WrappedFor(*font, shown->text, width, height);
  const float size = wrapped.size;
  const Rect box = BoxFor(wrapped, width, height, keepClear);
  AddRoundedBox(list, box, size, {20, 20, 20, Alpha(190, shown->opacity)});

  // The lines as one block centred in the box, each line centred across it.
  const Font::LineMetrics m = font->Metrics(size);
  const float block = float(wrapped.lines.size() - 1) * m.lineHeight + m.ascent + m.descent;
  float baseline = box.center().y + block * 0.5f - m.ascent;
  const Color32 white{255, 255, 255, Alpha(255, shown->opacity)};
  for (size_t i = 0; i < wrapped.lines.size(); ++i, baseline -= m.lineHeight)
    font->AddLine(list, {box.center().x - wrapped.widths[i] * 0.5f, baseline}, wrapped.lines[i], size, white);
}

void Clear() {
  State& s = S();
  s.queue.clear();
  s.elapsed = 0;
  s.history.clear();
}

}  // namespace plat::Toast
