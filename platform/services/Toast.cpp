#include "platform/services/Toast.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Time.h"
#include "platform/render/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"

namespace plat::Toast {

namespace {

struct State {
  std::deque<std::string> queue;  // the front one is on screen
  float elapsed = 0;              // how long the front one has been shown
  std::shared_ptr<Texture2D> circle;
  bool circleLooked = false;
  std::vector<Record> history;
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

// Two half discs of the circle sprite with its middle column stretched between them.
void AddPill(DrawList& list, const Rect& r, const Color32& color) {
  const Texture2D* circle = Circle();
  if (!circle) {
    list.AddRect(r, color);
    return;
  }
  const float radius = r.height * 0.5f;
  list.AddImage({r.x, r.y, radius, r.height}, circle, {0, 0, 0.5f, 1}, color);
  list.AddImage({r.x + radius, r.y, r.width - 2 * radius, r.height}, circle, {0.5f, 0, 0, 1}, color);
  list.AddImage({r.xMax() - radius, r.y, radius, r.height}, circle, {0.5f, 0, 0.5f, 1}, color);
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

void Draw(DrawList& list, int width, int height) {
  const std::optional<Showing> shown = Current();
  if (!shown || shown->opacity <= 0 || width <= 0 || height <= 0) return;
  Font* const font = Font::Default();
  if (!font) return;

  // Sized from the screen's height, shrunk to fit a long text in one line.
  const float screenW = float(width), screenH = float(height);
  float size = std::max(14.0f, screenH * 0.022f);
  const float fitted = screenW * 0.9f / (font->MeasureWidth(shown->text, size) + 2 * size);
  if (fitted < 1) size = std::max(6.0f, size * fitted);
  const float textWidth = font->MeasureWidth(shown->text, size);

  const float padding = size, pillH = size * 2;
  const float pillW = std::max(pillH, textWidth + 2 * padding);
  const Rect pill{(screenW - pillW) * 0.5f, screenH * 0.1f, pillW, pillH};
  AddPill(list, pill, {20, 20, 20, Alpha(190, shown->opacity)});

  const Font::LineMetrics m = font->Metrics(size);
  const float baseline = pill.y + (pillH - m.ascent - m.descent) * 0.5f + m.descent;
  font->AddLine(list, {pill.center().x - textWidth * 0.5f, baseline}, shown->text, size, {255, 255, 255, Alpha(255, shown->opacity)});
}

void Clear() {
  State& s = S();
  s.queue.clear();
  s.elapsed = 0;
  s.history.clear();
}

}  // namespace plat::Toast
