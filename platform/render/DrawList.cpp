/*
 * Records flat shapes as vertices, indices and commands that each cover a run of indices. Every
 * shape ends in AddQuad, which gets its command from CommandFor, so neighbours with the same
 * texture and clip share one. Commands stay in call order.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/engine/EngineContext.h"
#include "platform/render/Texture2D.h"

namespace plat {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Spans 0 to 10 and 20 to 30 give 10 - 20 = -10, held at a width of 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
}

// Stores the finished overlap, so a nested clip can't widen the outer one and PopClip only has to
// drop the top.
void DrawList::PushClip(const Rect& clip) { clips_.push_back(Intersect(CurrentClip(), clip)); }

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

DrawCommand& DrawList::CommandFor(const Texture2D* texture) {
  const Rect& clip = CurrentClip();
  // Only the last command is compared: textures A, B, A make three commands, which keeps the
  // painting order.
  if (commands_.empty() || commands_.back().texture != texture || !(commands_.back().clip == clip)) {
    commands_.push_back({texture, clip, uint32_t(indices_.size()), 0, texture ? texture->lifeline() : nullptr});
  }
  return commands_.back();
}

void DrawList::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Texture2D* texture, const Color32& color) {
  if (color.a == 0) return;
  // Must come before the indices are added, since a new command starts at their current count.
  DrawCommand& command = CommandFor(texture);
  const auto base = uint32_t(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
  for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  command.indexCount += 6;
}

void DrawList::AddImage(const Rect& rect, const Texture2D* texture, const Rect& uv, const Color32& color) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const Vector2 corners[4] = {{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
  const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
  AddQuad(corners, uvs, texture, color);
}

void DrawList::Append(const DrawList& other) {
  // Both counts are taken before anything is added: after one quad here, the other list's vertex 0
  // becomes 4 and its firstIndex 0 becomes 6.
  const auto base = uint32_t(vertices_.size()), first = uint32_t(indices_.size());
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  for (const uint32_t i : other.indices_) indices_.push_back(base + i);
  for (DrawCommand command : other.commands_) {
    command.firstIndex += first;
    commands_.push_back(command);
  }
}

void DrawList::AddRect(const Rect& rect, const Color32& color) { AddImage(rect, nullptr, {0, 0, 1, 1}, color); }

void DrawList::AddOutline(const Rect& r, float t, const Color32& color) {
  AddRect({r.x, r.y, r.width, t}, color);
  AddRect({r.x, r.yMax() - t, r.width, t}, color);
  // The sides leave out the corners, so a translucent colour isn't blended twice there.
  AddRect({r.x, r.y + t, t, r.height - 2 * t}, color);
  AddRect({r.xMax() - t, r.y + t, t, r.height - 2 * t}, color);
}

namespace {
struct Overlay {  // kept by the engine context
  DrawList list;
};
}  // namespace

DrawList& OverlayDrawList() { return EngineContext::Current().Slot<Overlay>().list; }

}  // namespace plat
