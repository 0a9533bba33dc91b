#pragma once
// Where a text sits in its rectangle: one of three rows (upper, middle, lower) by one of three
// columns (left, centre, right). Both user-interface toolkits lay their text out by it.
namespace plat {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0 left, 1 centre, 2 right.
constexpr int AnchorColumn(TextAnchor anchor) { return int(anchor) % 3; }
// 0 upper, 1 middle, 2 lower.
constexpr int AnchorRow(TextAnchor anchor) { return int(anchor) / 3; }

}  // namespace plat
