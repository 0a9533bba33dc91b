#pragma once
// Customers' orders: each a target pot (a few control points of its profile, turned into one
// radius per ring), a short request line, a reward in coins and, for some, a finish or a design
// family the customer asks for. Read from game/config/orders.json beside the generated art.
//
//   for (const Order& order : Orders().orders) Draw(order.rings, order.height);
//
// The file is outside input: a damaged file gives an empty catalogue, a bad entry is skipped,
// each with a log line naming it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Cobalune::Pottery {

// One control point: `height` a share of the target's height (0 foot, 1 rim), `radius` in pot
// units at the target's own height.
struct ProfilePoint {
  float height = 0;
  float radius = 0;
};

struct Order {
  std::string id;                // names its progress in the preferences store; kept when orders move
  std::string request;           // "A tall vase with a narrow neck"
  int32_t reward = 0;            // coins for three stars
  float height = 0;              // the target's height in pot units
  std::vector<float> rings;      // the target's radius per ring, foot to rim (kTargetRings)
  std::optional<bool> polished;  // a finish asked for: polished (true) or plain clay (false)
  int32_t family = -1;           // a design family asked for (TextureCategory), -1 for none
  int32_t penalty = 0;           // points lost for each request not met
};

struct OrderCatalogue {
  static constexpr int kTargetRings = 20;  // as many as the wheel's clay
  static constexpr size_t kMaxOrders = 200;
  static constexpr size_t kMaxBytes = 256 * 1024;

  std::vector<Order> orders;

  // Reads the catalogue's text; `source` names it in log lines.
  static OrderCatalogue Parse(std::string_view text, std::string_view source);
};

// A smooth radius per ring through the control points (monotone between them, so no ring
// overshoots its neighbours' points). Points must rise strictly in height from 0 to 1.
std::vector<float> RingsThrough(const std::vector<ProfilePoint>& points, int rings);

// The catalogue of the asset folder, read once per folder.
const OrderCatalogue& Orders();

}  // namespace Cobalune::Pottery
