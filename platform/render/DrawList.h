#pragma once
// Flat 2D shapes for the overlay drawn over the 3D frame: the retained UI and the immediate GUI
// both append here, the GL backend draws it after the cameras, and it is cleared every frame.
// Positions are screen pixels with the origin at the bottom left, like the pointer's.
//
//   DrawList& list = OverlayDrawList();
//   list.AddRect({10, 10, 200, 40}, {40, 40, 40, 200});
//   list.AddImage(rect, texture, {0, 0, 1, 1}, tint);
//   list.PushClip(viewport); ...; list.PopClip();
//
// The buffers keep their capacity across frames, so a steady screen allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace plat {

class Texture2D;

struct DrawVertex {
  Vector2 position;
  Vector2 uv;
  Color32 color;
};

// A run of triangles sharing one texture (null: plain colour) and one clip rectangle.
struct DrawCommand {
  const Texture2D* texture = nullptr;
  Rect clip;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // The texture's, so a list recorded before a scene load (which may free it) is drawn safely.
  std::shared_ptr<const Lifeline> textureLife;

  bool textureGone() const { return texture && !(textureLife && textureLife->alive); }
};

class DrawList {
 public:
  void Clear();

  // Restricts what follows to the part of `clip` inside the current clip rectangle.
  void PushClip(const Rect& clip);
  void PopClip();
  const Rect& CurrentClip() const { return clips_.empty() ? kEverything : clips_.back(); }

  void AddRect(const Rect& rect, const Color32& color);
  void AddImage(const Rect& rect, const Texture2D* texture, const Rect& uv, const Color32& color);
  // A frame of `thickness` pixels just inside the rectangle.
  void AddOutline(const Rect& rect, float thickness, const Color32& color);
  // Any four corners, in order around the quad.
  void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Texture2D* texture, const Color32& color);
  // Everything drawn into `other`, over what is here, with its own clip rectangles.
  void Append(const DrawList& other);

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  bool empty() const { return indices_.empty(); }

 private:
  static constexpr Rect kEverything{-1e9f, -1e9f, 2e9f, 2e9f};
  DrawCommand& CommandFor(const Texture2D* texture);

  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawCommand> commands_;
  std::vector<Rect> clips_;
};

// The one overlay of the running game.
DrawList& OverlayDrawList();

// The overlap of two rectangles (empty, not negative, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace plat
