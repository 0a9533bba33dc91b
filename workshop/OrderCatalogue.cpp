/*
 * Turns the orders file into checked Order records. Orders caches the result for the current asset
 * folder and calls ReadFile, which checks the size, reads the text and passes it to Parse. Parse
 * hands each entry to ReadOrder, whose small readers throw on a bad value; the catch around each
 * entry turns that into a log line and a skipped order. RingsThrough converts the profile points
 * to ring radii, relying on the checks that Points has already made.
 */
#include "workshop/OrderCatalogue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/render/Assets.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace Cobalune::Pottery {

namespace {

using Document = plat::json::Document;

// What a sane order stays within; past these an entry is refused.
constexpr size_t kMaxPoints = 16;
constexpr size_t kMaxIdLength = 40;
// Lengths are counted in bytes, so a character outside ASCII uses up more than one.
constexpr size_t kMaxRequestLength = 120;
constexpr float kMinHeight = 0.5f, kMaxHeight = 10;
constexpr float kMinRadius = 0.02f, kMaxRadius = 5;
constexpr int32_t kMaxReward = 1'000'000;

// The family names as the decoration panel shows them, by TextureCategory.
constexpr std::string_view kFamilyNames[] = {"Marble", "Blue marble", "Painted", "Ancient", "Vintage"};

bool IsIdCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

float FiniteNumber(const Document& j, const char* name, float low, float high) {
  if (!j.is_number()) throw plat::json::ReadError(std::string(name) + " is not a number");
  const double v = j.get<double>();
  // The finite test is needed on its own, because NaN compares false with both limits and would
  // pass them. Both limits are themselves allowed.
  if (!std::isfinite(v) || v < low || v > high) {
    throw plat::json::ReadError(std::string(name) + " must lie between " + std::to_string(low) + " and " + std::to_string(high));
  }
  return float(v);
}

int32_t WholeNumber(const Document& j, const char* name, int32_t low, int32_t high) {
  if (!j.is_number_integer()) throw plat::json::ReadError(std::string(name) + " is not a whole number");
  // Read into a wider type so that the range test comes before the narrowing to 32 bits.
  const long long v = j.get<long long>();
  if (v < low || v > high)
    throw plat::json::ReadError(std::string(name) + " must lie between " + std::to_string(low) + " and " + std::to_string(high));
  return int32_t(v);
}

std::string Text(const Document& entry, const char* name, size_t maxLength) {
  const auto it = entry.find(name);
  if (it == entry.end() || !it->is_string()) throw plat::json::ReadError(std::string(name) + " is missing or not a text");
  std::string text = it->get<std::string>();
  if (text.empty() || text.size() > maxLength)
    throw plat::json::ReadError(std::string(name) + " must hold 1 to " + std::to_string(maxLength) + " bytes");
  return text;
}

const Document& Member(const Document& entry, const char* name) {
  const auto it = entry.find(name);
  if (it == entry.end()) throw plat::json::ReadError(std::string(name) + " is missing");
  return *it;
}

std::vector<ProfilePoint> Points(const Document& list) {
  if (!list.is_array() || list.size() < 2 || list.size() > kMaxPoints) {
    throw plat::json::ReadError("profile must be a list of 2 to " + std::to_string(kMaxPoints) + " [height, radius] points");
  }
  std::vector<ProfilePoint> points;
  for (const Document& p : list) {
    if (!p.is_array() || p.size() != 2) throw plat::json::ReadError("a profile point is not [height, radius]");
    points.push_back({FiniteNumber(p[0], "a point's height", 0, 1), FiniteNumber(p[1], "a point's radius", kMinRadius, kMaxRadius)});
  }
  // Strictly rising heights keep the height differences that MonotoneSlopes and RingsThrough
  // divide by above zero.
  for (size_t i = 1; i < points.size(); ++i) {
    if (points[i].height <= points[i - 1].height) throw plat::json::ReadError("the profile's heights must rise from point to point");
  }
  // With both ends pinned, each ring's height falls inside some span and nothing is extrapolated.
  if (points.front().height != 0 || points.back().height != 1)
    throw plat::json::ReadError("the profile must run from height 0 to height 1");
  return points;
}

Order ReadOrder(const Document& entry) {
  if (!entry.is_object()) throw plat::json::ReadError("the entry is not an object");
  Order order;
  order.id = Text(entry, "id", kMaxIdLength);
  if (!std::all_of(order.id.begin(), order.id.end(), IsIdCharacter)) throw plat::json::ReadError("id may hold only a-z, 0-9, - and _");
  order.request = Text(entry, "request", kMaxRequestLength);
  order.reward = WholeNumber(Member(entry, "reward"), "reward", 1, kMaxReward);
  order.height = FiniteNumber(Member(entry, "height"), "height", kMinHeight, kMaxHeight);
  order.rings = RingsThrough(Points(Member(entry, "profile")), OrderCatalogue::kTargetRings);
  // Without this key, polished stays empty, which means no finish was asked for; that differs from
  // false, which asks for plain clay.
  if (entry.contains("finish")) {
    const std::string finish = Text(entry, "finish", 16);
    if (finish != "polished" && finish != "plain") throw plat::json::ReadError("finish must be \"polished\" or \"plain\"");
    order.polished = finish == "polished";
  }
  if (entry.contains("family")) {
    const std::string family = Text(entry, "family", 32);
    const auto it = std::find(std::begin(kFamilyNames), std::end(kFamilyNames), family);
    if (it == std::end(kFamilyNames)) throw plat::json::ReadError("unknown family \"" + family + "\"");
    // The position in kFamilyNames is the stored number, so the table must keep the order of
    // TextureCategory: "Painted" gives 2.
    order.family = int32_t(it - std::begin(kFamilyNames));
  }
  // Tests whether polished holds a value, not what it holds, so a request for "plain" also makes
  // penalty compulsory. With nothing asked for, a penalty in the entry is not read and stays 0.
  const bool asks = order.polished || order.family >= 0;
  if (asks) order.penalty = WholeNumber(Member(entry, "penalty"), "penalty", 0, 100);
  return order;
}

// Fritsch-Carlson slopes: a cubic through each span that never overshoots its two points.
std::vector<float> MonotoneSlopes(const std::vector<ProfilePoint>& p) {
  // Needs at least two points, or the sizes and indexes below would underflow; RingsThrough
  // returns early for fewer.
  const size_t n = p.size();
  std::vector<float> secant(n - 1), slope(n);
  for (size_t i = 0; i + 1 < n; ++i) secant[i] = (p[i + 1].radius - p[i].radius) / (p[i + 1].height - p[i].height);
  slope[0] = secant[0];
  slope[n - 1] = secant[n - 2];
  // The slope is zero at a peak, a valley or beside a flat span, where a slanted tangent would
  // carry the curve past the point.
  for (size_t i = 1; i + 1 < n; ++i) slope[i] = secant[i - 1] * secant[i] <= 0 ? 0 : (secant[i - 1] + secant[i]) / 2;
  for (size_t i = 0; i + 1 < n; ++i) {
    // A flat span gets level tangents at both ends, which also avoids dividing by its zero secant.
    if (secant[i] == 0) {
      slope[i] = slope[i + 1] = 0;
      continue;
    }
    const float a = slope[i] / secant[i], b = slope[i + 1] / secant[i], len = std::hypot(a, b);
    // Scales both tangents back to length 3, measured in secants. For secants 1 and 8 the middle
    // slope starts at 4.5; the first span has length about 4.61, so slopes 1 and 4.5 become about
    // 0.65 and 2.93. Later spans can only shrink a shared slope, so spans already handled stay
    // within the limit.
    if (len > 3) {
      slope[i] = 3 * a / len * secant[i];
      slope[i + 1] = 3 * b / len * secant[i];
    }
  }
  return slope;
}

OrderCatalogue ReadFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error code form reports a missing file through ec instead of throwing. The size is known
  // before any text is read, so an oversized file is not loaded.
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    plat::Debug::LogError("Orders: cannot read " + file.string() + " (" + ec.message() + "); no orders are available");
    return {};
  }
  if (size > OrderCatalogue::kMaxBytes) {
    plat::Debug::LogError("Orders: " + file.string() + " is larger than " + std::to_string(OrderCatalogue::kMaxBytes / 1024) +
                          " KiB; no orders are available");
    return {};
  }
  std::string error;
  const auto text = plat::Files::ReadText(file, &error);
  if (!text) {
    plat::Debug::LogError("Orders: cannot read " + file.string() + " (" + error + "); no orders are available");
    return {};
  }
  return OrderCatalogue::Parse(*text, file.string());
}

}  // namespace

std::vector<float> RingsThrough(const std::vector<ProfilePoint>& p, int rings) {
  // This fill is the answer for the degenerate cases: no points give zeros, a single point or a
  // single ring gives the first radius, and a negative count gives an empty list.
  std::vector<float> radii(size_t(std::max(rings, 0)), p.empty() ? 0 : p.front().radius);
  if (p.size() < 2 || rings < 2) return radii;
  const std::vector<float> slope = MonotoneSlopes(p);
  // The span only moves forward, since y rises with i, and it stops at the last pair of points.
  size_t span = 0;
  for (int i = 0; i < rings; ++i) {
    // Ring 0 sits at height 0 and the last ring at 1; with 20 rings the step is 1/19.
    const float y = float(i) / float(rings - 1);
    while (span + 2 < p.size() && y > p[span + 1].height) ++span;
    const float h = p[span + 1].height - p[span].height, t = std::clamp((y - p[span].height) / h, 0.0f, 1.0f);
    const float t2 = t * t, t3 = t2 * t;
    // Cubic Hermite form; the slopes are per unit of height while t runs from 0 to 1, hence the
    // factor h. From radius 1 to 2 over h = 1 with both slopes 1, t = 0.5 gives 0.5 + 0.125 + 1 -
    // 0.125 = 1.5.
    radii[size_t(i)] = (2 * t3 - 3 * t2 + 1) * p[span].radius + (t3 - 2 * t2 + t) * h * slope[span] +
                       (-2 * t3 + 3 * t2) * p[span + 1].radius + (t3 - t2) * h * slope[span + 1];
  }
  return radii;
}

OrderCatalogue OrderCatalogue::Parse(std::string_view text, std::string_view source) {
  OrderCatalogue catalogue;
  const std::string where(source);
  Document doc;
  try {
    doc = Document::parse(text.begin(), text.end());
  } catch (const Document::exception& e) {
    plat::Debug::LogError("Orders: " + where + " is not valid JSON (" + e.what() + "); no orders are available");
    return catalogue;
  }
  const auto list = doc.is_object() ? doc.find("orders") : doc.end();
  // The object test comes first, so list is not examined for a document that is an array or a
  // plain value.
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    plat::Debug::LogError("Orders: " + where + " holds no \"orders\" list; no orders are available");
    return catalogue;
  }
  std::set<std::string, std::less<>> ids;
  for (size_t i = 0; i < list->size(); ++i) {
    // Counts accepted orders, not entries, so skipped ones do not use up the limit.
    if (catalogue.orders.size() == kMaxOrders) {
      plat::Debug::LogError("Orders: " + where + " holds more than " + std::to_string(kMaxOrders) + " orders; the rest are skipped");
      break;
    }
    try {
      Order order = ReadOrder((*list)[i]);
      // The id is claimed after the whole entry has been read, so a refused entry does not block a
      // later one with the same id.
      if (!ids.insert(order.id).second) throw plat::json::ReadError("the id \"" + order.id + "\" is taken by an earlier order");
      catalogue.orders.push_back(std::move(order));
    } catch (const std::exception& e) {
      // Positions are logged from 1 and count skipped entries too.
      plat::Debug::LogError("Orders: " + where + ": order " + std::to_string(i + 1) + " is skipped: " + e.what());
    }
  }
  return catalogue;
}

// Read once per asset folder, as the design catalogue is.
const OrderCatalogue& Orders() {
  static std::optional<std::filesystem::path> readFrom;
  static OrderCatalogue catalogue;
  if (readFrom != plat::Assets::Directory()) {
    // Recorded before reading, so a file that fails is not tried again, or logged again, while the
    // folder stays the same.
    readFrom = plat::Assets::Directory();
    catalogue = ReadFile(*readFrom / "config" / "orders.json");
  }
  return catalogue;
}

}  // namespace Cobalune::Pottery
