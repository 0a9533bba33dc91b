// The crash test: runs the game through scripted sessions that make, save, sell and share pots,
// buy designs and deliver customers' orders, kills it with SIGKILL at random moments, and after every kill checks that the
// data folder holds what the completed operations left, with the one in flight either wholly
// there or not at all.
//
//   crash_test --game build/pottery --designs build/assets/config/designs.json
//              --orders build/assets/config/orders.json [--trials 200] [--seed N]
//
// One data folder serves every trial of a run, so each trial starts from what the last kill
// left. The game says what it does on its log (standard error, unbuffered), read through a
// pipe: the scripts' own `log` steps mark where each operation begins and ends, and the game's
// lines name the pot being saved and the sale's price. The checks read the files and the
// preferences directly (nlohmann-json and SQLite), never through the game's code.
//
// Between some trials the test damages the collection file (a record no game reads, put among
// the others), so that the game's next save keeps a copy of it aside before writing a new one,
// and kills land in that too; most often after a kill that left a sale paid but its record not
// yet taken out, which the next start must still find. After every kill each record must be whole, member by member, and
// unchanged since it was written; each pot's mesh file a whole profile, unchanged; a sale's
// note must name only the sale in flight or the one the last kill left; and every copy set
// aside must be a damaged file the test wrote, byte for byte.
//
// A delivery records the order's best score and stars and pays the coins of the new stars: after
// a kill the stored scores, stars and coins must be those of the deliveries that completed, with
// the one in flight wholly there or not at all, so that no star is paid twice or lost. The test
// computes what each delivery is worth from the score the game logs before it writes, and the
// orders' rewards; now and then it clears the stored progress so that stars are earned anew.
//
// A seed replays the same scripts and game seeds; the kill moments follow the clock, so a replay
// comes close to a failure rather than repeating it exactly.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;  // members in the order the game wrote them

namespace {

// ---- what the game keeps ----------------------------------------------------------------------

constexpr int kFamilies = 5;
constexpr size_t kShelf = 5;       // the menu asks for a sale before a sixth pot
constexpr size_t kSlotsShown = 3;  // the collection's first page at the game's default window
constexpr long long kShareCoins = 100;
// The design families as the making scene labels their buttons ("Painted Family", "Painted Design 2").
constexpr const char* kFamilyLabels[kFamilies] = {"Marble", "Blue marble", "Painted", "Ancient", "Vintage"};
constexpr const char* kUnlockKeys[kFamilies] = {"MarbelUnlockList", "BlueMarbelUnlockList", "PaintingUnlockList", "AncientUnlockList",
                                                "VintageUnlockList"};
// A sale paid but not yet taken out of the collection file names its pot here; the game's next
// read of the collection takes it out (collection/SaveData).
constexpr const char* kPendingSaleKey = "PendingSale";
// The record the test puts into the collection file to damage it: no pot, unreadable to the game.
const Json kDamagedRecord = {{"crash-test", "a damaged record"}};
constexpr double kDamageChance = 0.25;
// A kill between a sale's payment and its rewrite is rare; the file damaged before the game
// finishes that sale is the case where the note must still find its record.
constexpr double kDamageChanceOverSale = 0.75;

// What the game keeps of an order: the best score in tenths of a point, and the stars.
struct Standing {
  long long best = 0;
  int stars = 0;
  bool operator==(const Standing&) const = default;
};
// An order's keys in the preferences; a star at each of these scores; the first orders open.
std::string BestKey(const std::string& id) { return "Order." + id + ".best"; }
std::string StarsKey(const std::string& id) { return "Order." + id + ".stars"; }
constexpr float kStarScores[3] = {60, 80, 92};
constexpr size_t kOpenFromTheStart = 3;
constexpr double kForgetOrdersChance = 0.1;

struct State {
  std::vector<std::string> pots;  // the collection, in order
  long long coins = 0;
  std::array<std::vector<int>, kFamilies> unlocked;
  std::map<std::string, Standing> orders;  // by id; an order never delivered has none
  bool operator==(const State&) const = default;
};

struct Design {
  int family = 0, index = 0, price = 0;
};

struct OrderInfo {
  std::string id;
  long long reward = 0;
};

// ---- operations ---------------------------------------------------------------------------------

enum class Kind { Save, Sell, Share, Buy, Deliver };

struct Operation {
  Kind kind = Kind::Save;
  Design design;           // Buy
  std::string pot;         // Save, Sell: from the game's line
  long long price = 0;     // Sell: from the game's line
  bool announced = false;  // the game's line came, so the writes may have begun
  std::string color;       // Save: the colour the game logged just before its line
  OrderInfo order;         // Deliver: the order as the script chose it
  float score = 0;         // Deliver: from the game's line
};

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::Save: return "save";
    case Kind::Sell: return "sale";
    case Kind::Share: return "share";
    case Kind::Buy: return "purchase";
    case Kind::Deliver: return "delivery";
  }
  return "?";
}

int StarsFor(float score) {
  return int(std::count_if(std::begin(kStarScores), std::end(kStarScores), [score](float s) { return score >= s; }));
}
// The coins `stars` stars of an order are worth in all: a third of the reward each, rounded down.
long long CoinsFor(long long reward, int stars) { return reward * stars / 3; }

// A delivery: the best score and the stars rise, never fall, and the coins of the new stars are paid.
void Deliver(State& state, const OrderInfo& order, float score) {
  Standing& standing = state.orders[order.id];
  const int before = standing.stars;
  standing.best = std::max(standing.best, static_cast<long long>(std::lround(std::clamp(score, 0.0f, 100.0f) * 10)));
  standing.stars = std::max(standing.stars, StarsFor(score));
  state.coins += CoinsFor(order.reward, standing.stars) - CoinsFor(order.reward, before);
}

// The state once the operation is wholly applied. A save, sale or delivery whose line never came
// wrote nothing: its writes follow the line.
State Applied(State state, const Operation& op) {
  switch (op.kind) {
    case Kind::Save:
      if (op.announced) state.pots.push_back(op.pot);
      break;
    case Kind::Sell:
      if (op.announced) {
        std::erase(state.pots, op.pot);
        state.coins += op.price;
      }
      break;
    case Kind::Share: state.coins += kShareCoins; break;
    case Kind::Buy:
      state.coins -= op.design.price;
      state.unlocked[size_t(op.design.family)].push_back(op.design.index);
      break;
    case Kind::Deliver:
      if (op.announced) Deliver(state, op.order, op.score);
      break;
  }
  return state;
}

// ---- the scripts ------------------------------------------------------------------------------

constexpr const char* kMarker = "crash-test: ";

struct Script {
  std::string text;
  void Line(const std::string& line) { text += line + "\n"; }
  void Begin(const std::string& what) { Line(std::string("log ") + kMarker + "begin " + what); }
  void End() { Line(std::string("log ") + kMarker + "end"); }
};

bool Chance(std::mt19937_64& rng, double p) { return std::bernoulli_distribution(p)(rng); }
int Below(std::mt19937_64& rng, size_t n) { return int(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); }

bool IsUnlocked(const State& s, const Design& d) {
  const auto& list = s.unlocked[size_t(d.family)];
  return std::find(list.begin(), list.end(), d.index) != list.end();
}

std::optional<Design> AffordableLockedDesign(std::mt19937_64& rng, const State& s, const std::vector<Design>& designs) {
  std::vector<Design> choice;
  for (const Design& d : designs) {
    if (d.price > 0 && d.price <= s.coins && !IsUnlocked(s, d)) choice.push_back(d);
  }
  if (choice.empty()) return std::nullopt;
  return choice[size_t(Below(rng, choice.size()))];
}

void Share(Script& script) {
  script.Begin("share");
  script.Line("click \"Share Button\"");
  script.Line("frames 6");  // the picture is read back two frames later, then the coins come
  script.End();
}

// Shape, fire and decorate a pot, maybe buying a design and sharing on the way, and save it.
void MakeAPot(Script& script, std::mt19937_64& rng, State& planned, const std::vector<Design>& designs) {
  script.Line("click \"Make Button\"");
  script.Line("wait 0.3");
  script.Line("press 280 600");
  script.Line("move " + std::to_string(300 + Below(rng, 80)) + " " + std::to_string(560 + Below(rng, 60)));
  script.Line("release");
  script.Line("click \"Fire Button\"");
  script.Line("wait 12.5");
  const std::optional<Design> buy = Chance(rng, 0.5) ? AffordableLockedDesign(rng, planned, designs) : std::nullopt;
  if (buy) {
    const std::string family = kFamilyLabels[buy->family];
    script.Line("click \"" + family + " Family\"");
    script.Begin("buy " + std::to_string(buy->family) + " " + std::to_string(buy->index) + " " + std::to_string(buy->price));
    script.Line("click \"" + family + " Design " + std::to_string(buy->index + 1) + "\"");
    script.Line("click \"Price Dialogue Confirm\"");
    script.End();
    script.Line("click \"Families Button\"");
    Operation op{Kind::Buy, *buy, {}, 0, true};
    planned = Applied(planned, op);
  }
  if (Chance(rng, 0.3)) Share(script);
  script.Line(Chance(rng, 0.5) ? "click \"Polished Button\"" : "click \"Plain Button\"");
  script.Begin("save");
  script.Line("click \"Save Button\"");
  script.Line("wait 1.5");  // back in the menu a second after the save
  script.End();
  planned.pots.push_back("?");
}

bool IsOpen(const State& s, const std::vector<OrderInfo>& orders, size_t index) {
  if (index < kOpenFromTheStart) return true;
  const auto before = s.orders.find(orders[index - 1].id);
  return before != s.orders.end() && before->second.stars >= 1;
}

// Strokes to the right over every other ring, a random number at each: the first order's
// cylinder when each gets two, poorer shapes of any order otherwise.
void ShapeForAnOrder(Script& script, std::mt19937_64& rng) {
  const bool careful = Chance(rng, 0.5);
  for (int ring : {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 19}) {
    const std::string y = std::to_string(int(std::lround(690 - ring * 14.6)));
    const int strokes = careful ? (ring == 0 ? 3 : 2) : Below(rng, 4);
    for (int stroke = 0; stroke < strokes; ++stroke) {
      script.Line("press 280 " + y);
      for (int x = 290; x <= 370; x += 20) script.Line("move " + std::to_string(x) + " " + y);
      script.Line("release");
    }
  }
}

// An open order made, fired and delivered; its pot then saved when the shelf has room, or left
// for the order board. Ends in the menu.
void DeliverAnOrder(Script& script, std::mt19937_64& rng, State& planned, const std::vector<OrderInfo>& orders) {
  std::vector<size_t> open;
  for (size_t i = 0; i < orders.size(); ++i) {
    if (IsOpen(planned, orders, i)) open.push_back(i);
  }
  if (open.empty()) return;
  const size_t chosen = open[size_t(Below(rng, std::min<size_t>(open.size(), 4)))];  // mostly the first ones
  script.Line("order " + std::to_string(chosen + 1));
  script.Line("wait 0.3");
  ShapeForAnOrder(script, rng);
  script.Line("click \"Fire Button\"");
  script.Line("wait 12.5");
  script.Line(Chance(rng, 0.5) ? "click \"Polished Button\"" : "click \"Plain Button\"");
  script.Begin("deliver " + orders[chosen].id + " " + std::to_string(orders[chosen].reward));
  script.Line("click \"Deliver Button\"");
  script.End();
  if (planned.pots.size() < kShelf && Chance(rng, 0.5)) {
    script.Begin("save");
    script.Line("click \"Order Result Confirm\"");
    script.Line("wait 1.5");  // back in the menu a second after the save
    script.End();
    planned.pots.push_back("?");
  } else {
    script.Line("click \"Order Result Cancel\"");
    script.Line("wait 0.3");
    script.Line("scene MainMenu");
    script.Line("wait 0.2");
  }
}

// One trial's session from the menu: maybe an order delivered, a pot made when the shelf has
// room, then the collection, where a picture may be shared and a pot sold (always when the shelf
// is full).
std::string SessionScript(std::mt19937_64& rng, const State& state, const std::vector<Design>& designs,
                          const std::vector<OrderInfo>& orders) {
  Script script;
  State planned = state;
  script.Line("scene MainMenu");
  script.Line("wait 0.2");
  if (Chance(rng, 0.35)) DeliverAnOrder(script, rng, planned, orders);
  if (planned.pots.size() < kShelf && Chance(rng, 0.75)) MakeAPot(script, rng, planned, designs);
  script.Line("click \"Collection Button\"");
  script.Line("wait 0.4");
  if (Chance(rng, 0.4)) Share(script);
  if (!planned.pots.empty() && (planned.pots.size() >= kShelf || Chance(rng, 0.6))) {
    const size_t shown = std::min(planned.pots.size(), kSlotsShown);
    script.Line("click \"Slot " + std::to_string(Below(rng, shown)) + "\"");
    script.Begin("sell");
    script.Line("click \"Sell Button\"");
    script.Line("wait 6");  // three bids, then the hammer
    script.End();
    script.Line("click \"Back Button\"");
    script.Line("wait 0.2");
  }
  script.Line(std::string("log ") + kMarker + "idle");
  script.Line("wait 3600");  // idle until the kill
  return script.text;
}

// ---- reading the data folder ------------------------------------------------------------------

struct Observed {
  State state;                                  // the collection as the game's next read sees it
  std::vector<std::string> raw;                 // the collection file's records
  std::map<std::string, Json> records, meshes;  // each pot's record and mesh file, as found
  std::optional<std::string> pendingSale;
  bool damaged = false;  // the file still holds the record the test damaged it with
  std::vector<std::string> problems;
};

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What is wrong with a record as the game writes one, or nothing.
std::optional<std::string> RecordFault(const Json& record) {
  static const std::vector<std::string> members = {"potName", "Id",       "potTexture", "potXTiles",      "potYTiles",
                                                   "color",   "category", "glow",       "isNormalActive", "potNomalTexture"};
  std::vector<std::string> found;
  for (const auto& [key, value] : record.items()) found.push_back(key);
  if (found != members) return "its members are not the ten of a pot record, in order";
  const std::string name = record["potName"].get<std::string>();
  if (name.size() != 36 || name.rfind("pot_", 0) != 0 || name.find_first_not_of("0123456789abcdef", 4) != std::string::npos) {
    return "its name is not pot_ and 32 hexadecimal digits";
  }
  for (const char* number : {"Id", "potXTiles", "potYTiles", "category"}) {
    if (!record[number].is_number_integer()) return std::string(number) + " is no integer";
  }
  if (record["Id"].get<long long>() < -1) return "Id is below -1";
  if (record["category"].get<long long>() < 0 || record["category"].get<long long>() >= kFamilies) return "category is no family";
  const Json& color = record["color"];
  if (!color.is_string() || color.get<std::string>().size() != 6 ||
      color.get<std::string>().find_first_not_of("0123456789ABCDEF") != std::string::npos) {
    return "color is not six upper-case hexadecimal digits";
  }
  for (const char* flag : {"glow", "isNormalActive"}) {
    if (!record[flag].is_boolean()) return std::string(flag) + " is no boolean";
  }
  for (const char* texture : {"potTexture", "potNomalTexture"}) {
    if (!record[texture].is_object() || !record[texture].contains("name") || !record[texture]["name"].is_string()) {
      return std::string(texture) + " is no texture reference";
    }
  }
  return std::nullopt;
}

// What is wrong with a mesh file's profile, or nothing: the four members in order, a radius per
// ring, every number finite.
std::optional<std::string> MeshFault(const Json& mesh) {
  if (!mesh.is_object()) return "it is no JSON object";
  std::vector<std::string> found;
  for (const auto& [key, value] : mesh.items()) found.push_back(key);
  if (found != std::vector<std::string>{"_radius", "_height", "_heightSegments", "_faces"}) return "its members are not a profile's";
  const Json &radius = mesh["_radius"], &rings = mesh["_heightSegments"], &faces = mesh["_faces"];
  if (!rings.is_number_integer() || !faces.is_number_integer() || rings.get<long long>() < 2 || faces.get<long long>() < 2) {
    return "its ring or column count is not a count of at least 2";
  }
  if (!radius.is_array() || radius.size() != rings.get<size_t>()) return "it has not one radius per ring";
  for (const Json& r : radius) {
    if (!r.is_number() || !std::isfinite(r.get<double>())) return "a radius is no finite number";
  }
  if (!mesh["_height"].is_number() || !std::isfinite(mesh["_height"].get<double>())) return "its ring spacing is no finite number";
  return std::nullopt;
}

void ReadCollection(const fs::path& dir, Observed& seen) {
  const fs::path file = dir / "CharacterData.txt";
  std::error_code ec;
  if (!fs::exists(file, ec)) return;  // no save yet; the game makes it on its first read
  const auto text = ReadFile(file);
  const Json doc = Json::parse(text.value_or(""), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("pots") || !doc["pots"].is_array()) {
    seen.problems.push_back("the collection file does not parse");
    return;
  }
  for (const auto& record : doc["pots"]) {
    if (record == kDamagedRecord) {
      seen.damaged = true;
      continue;
    }
    if (!record.is_object() || !record.contains("potName") || !record["potName"].is_string()) {
      seen.problems.push_back("a collection record has no pot name");
      continue;
    }
    const std::string name = record["potName"].get<std::string>();
    if (const auto fault = RecordFault(record)) seen.problems.push_back("the record of " + name + " is damaged: " + *fault);
    seen.raw.push_back(name);
    seen.records[name] = record;
  }
}

// Puts the damaged record among the others; the text written, or nothing when the file holds
// no collection to damage.
std::optional<std::string> DamageCollection(const fs::path& dir, std::mt19937_64& rng) {
  const fs::path file = dir / "CharacterData.txt";
  Json doc = Json::parse(ReadFile(file).value_or(""), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("pots") || !doc["pots"].is_array()) return std::nullopt;
  Json& pots = doc["pots"];
  const size_t at = std::uniform_int_distribution<size_t>(0, pots.size())(rng);
  pots.insert(pots.begin() + long(at), kDamagedRecord);
  const std::string text = doc.dump();
  const fs::path temporary = dir / ".crash-test-damage";
  std::ofstream(temporary, std::ios::binary) << text;
  fs::rename(temporary, file);
  return text;
}

std::optional<std::vector<uint8_t>> DecodeBase64(const std::string& text) {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    if (c == '=') break;
    const size_t v = alphabet.find(c);
    if (v == std::string::npos) return std::nullopt;
    bits = bits << 6 | uint32_t(v);
    if ((count += 6) >= 8) {
      count -= 8;
      out.push_back(uint8_t(bits >> count));
    }
  }
  return out;
}

// An unlock list: Base64 of the type code 1, then each index as a 32-bit little-endian integer.
std::optional<std::vector<int>> DecodeList(const std::string& text) {
  const auto block = DecodeBase64(text);
  if (!block || block->empty() || (*block)[0] != 1 || (block->size() - 1) % 4 != 0) return std::nullopt;
  std::vector<int> items;
  for (size_t i = 1; i + 3 < block->size(); i += 4) {
    items.push_back(int(uint32_t((*block)[i]) | uint32_t((*block)[i + 1]) << 8 | uint32_t((*block)[i + 2]) << 16 |
                        uint32_t((*block)[i + 3]) << 24));
  }
  return items;
}

struct Preference {
  std::string value;
  bool isInt = false;
};

std::optional<Preference> Lookup(sqlite3* db, const char* key) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT value, typeof(value) FROM prefs WHERE key = ?1", -1, &statement, nullptr) != SQLITE_OK)
    return std::nullopt;
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  std::optional<Preference> found;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    found = Preference{text ? text : "", type && std::string(type) == "integer"};
  }
  sqlite3_finalize(statement);
  return found;
}

// Each order's standing; a key without the other is a delivery half written.
void ReadOrders(sqlite3* db, const std::vector<OrderInfo>& orders, Observed& seen) {
  for (const OrderInfo& order : orders) {
    const auto best = Lookup(db, BestKey(order.id).c_str()), stars = Lookup(db, StarsKey(order.id).c_str());
    if (!best && !stars) continue;
    if (!best || !stars || !best->isInt || !stars->isInt) {
      seen.problems.push_back("the standing of order " + order.id + " is not two integers");
      continue;
    }
    seen.state.orders[order.id] = {std::atoll(best->value.c_str()), std::atoi(stars->value.c_str())};
  }
}

// The preferences as the game opens them after a crash: SQLite finishes or drops the last
// transaction from its journal.
std::optional<std::string> ReadPreferences(const fs::path& dir, const std::vector<OrderInfo>& orders, Observed& seen) {
  const fs::path file = dir / "prefs.sqlite";
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  sqlite3* db = nullptr;
  std::optional<std::string> pendingSale;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    seen.problems.push_back(std::string("the preferences store does not open: ") + sqlite3_errmsg(db));
    sqlite3_close(db);
    return std::nullopt;
  }
  sqlite3_busy_timeout(db, 2000);
  char* error = nullptr;
  std::string check;
  const auto keepAnswer = [](void* into, int, char** values, char**) {
    *static_cast<std::string*>(into) += values[0] ? values[0] : "";
    return 0;
  };
  if (sqlite3_exec(db, "PRAGMA quick_check", keepAnswer, &check, &error) != SQLITE_OK || check != "ok" ||
      sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, &error) != SQLITE_OK) {
    seen.problems.push_back("the preferences store cannot be read: " + (error ? std::string(error) : check));
    sqlite3_free(error);
    sqlite3_close(db);
    return std::nullopt;
  }
  if (const auto coins = Lookup(db, "Coins")) {
    if (!coins->isInt) seen.problems.push_back("Coins is no integer");
    seen.state.coins = std::atoll(coins->value.c_str());
  }
  for (int f = 0; f < kFamilies; ++f) {
    const auto stored = Lookup(db, kUnlockKeys[f]);
    if (!stored) continue;
    const auto list = DecodeList(stored->value);
    if (!list) seen.problems.push_back(std::string("the unlock list ") + kUnlockKeys[f] + " is damaged");
    seen.state.unlocked[size_t(f)] = list.value_or(std::vector<int>{});
  }
  if (const auto pending = Lookup(db, kPendingSaleKey)) pendingSale = pending->value;
  ReadOrders(db, orders, seen);
  sqlite3_close(db);
  return pendingSale;
}

void CheckMeshFiles(const fs::path& dir, Observed& seen) {
  for (const std::string& pot : seen.state.pots) {
    const auto text = ReadFile(dir / (pot + ".json"));
    if (!text) {
      seen.problems.push_back(pot + " has no mesh file");
      continue;
    }
    const Json mesh = Json::parse(*text, nullptr, false);
    if (mesh.is_discarded()) {
      seen.problems.push_back(pot + "'s mesh file does not parse");
    } else if (const auto fault = MeshFault(mesh)) {
      seen.problems.push_back(pot + "'s mesh file is no whole profile: " + *fault);
    } else {
      seen.meshes[pot] = mesh;
    }
  }
}

// A copy aside is one of the damaged files the test wrote, whole; a temporary file of a copy a
// kill cut short is left over, no loss. Nothing else is set aside.
void CheckSetAside(const fs::path& dir, const std::set<std::string>& damagedTexts, Observed& seen) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged") == std::string::npos) continue;
    if (name.rfind(".CharacterData.txt.damaged-", 0) == 0 && name.find(".tmp-") != std::string::npos) continue;
    if (name.rfind("CharacterData.txt.damaged-", 0) != 0) {
      seen.problems.push_back("the game set a file aside as damaged: " + name);
    } else if (!damagedTexts.count(ReadFile(entry.path()).value_or(""))) {
      seen.problems.push_back("the copy " + name + " is not a damaged collection the test wrote, whole");
    }
  }
}

Observed Observe(const fs::path& dir, const std::set<std::string>& damagedTexts, const std::vector<OrderInfo>& orders) {
  Observed seen;
  ReadCollection(dir, seen);
  seen.pendingSale = ReadPreferences(dir, orders, seen);
  for (size_t i = 0; i < seen.raw.size(); ++i) {
    if (std::find(seen.raw.begin(), seen.raw.begin() + long(i), seen.raw[i]) != seen.raw.begin() + long(i)) {
      seen.problems.push_back(seen.raw[i] + " is in the collection twice");
    }
  }
  seen.state.pots = seen.raw;
  if (seen.pendingSale) std::erase(seen.state.pots, *seen.pendingSale);
  CheckMeshFiles(dir, seen);
  CheckSetAside(dir, damagedTexts, seen);
  return seen;
}

// ---- describing a difference ----------------------------------------------------------------------

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
  return out.empty() ? "none" : out;
}

std::string Difference(const State& expected, const State& found) {
  std::vector<std::string> lost, extra, notes;
  for (const auto& pot : expected.pots) {
    if (std::find(found.pots.begin(), found.pots.end(), pot) == found.pots.end()) lost.push_back(pot);
  }
  for (const auto& pot : found.pots) {
    if (std::find(expected.pots.begin(), expected.pots.end(), pot) == expected.pots.end()) extra.push_back(pot);
  }
  if (!lost.empty()) notes.push_back("pots missing: " + Joined(lost));
  if (!extra.empty()) notes.push_back("pots unexpected: " + Joined(extra));
  if (lost.empty() && extra.empty() && expected.pots != found.pots) notes.push_back("the pots are out of order");
  if (expected.coins != found.coins) {
    notes.push_back("Coins " + std::to_string(found.coins) + " instead of " + std::to_string(expected.coins));
  }
  for (int f = 0; f < kFamilies; ++f) {
    if (expected.unlocked[size_t(f)] != found.unlocked[size_t(f)]) {
      notes.push_back(std::string(kUnlockKeys[f]) + " holds " + std::to_string(found.unlocked[size_t(f)].size()) +
                      " designs instead of " + std::to_string(expected.unlocked[size_t(f)].size()));
    }
  }
  const auto describe = [](const std::map<std::string, Standing>& orders, const std::string& id) {
    const auto it = orders.find(id);
    return it == orders.end() ? std::string("nothing")
                              : "best " + std::to_string(it->second.best) + " tenths, " + std::to_string(it->second.stars) + " stars";
  };
  std::set<std::string> ids;
  for (const auto* orders : {&expected.orders, &found.orders}) {
    for (const auto& [id, standing] : *orders) ids.insert(id);
  }
  for (const std::string& id : ids) {
    if (describe(expected.orders, id) != describe(found.orders, id)) {
      notes.push_back("order " + id + " holds " + describe(found.orders, id) + " instead of " + describe(expected.orders, id));
    }
  }
  return Joined(notes);
}

// ---- running the game -------------------------------------------------------------------------

struct Options {
  fs::path game;
  fs::path designs;
  fs::path orders;
  int trials = 200;
  uint64_t seed = 0;
  bool verbose = false;
};

struct Run {
  pid_t pid = -1;
  int output = -1;  // the read end of the game's standard output and error
};

Run Launch(const Options& options, const fs::path& dataDir, const fs::path& script, uint32_t gameSeed) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
  const std::string dir = dataDir.string(), file = script.string(), seed = std::to_string(gameSeed), game = options.game.string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::dup2(pipeEnds[1], STDERR_FILENO);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The null backend draws nothing, which keeps a trial to a fraction of a second; the
    // frames are longer so the kiln's twelve seconds take fewer of them.
    const char* argv[] = {game.c_str(), "--backend",    "null", "--data-dir", dir.c_str(),  "--run",
                          file.c_str(), "--frame-time", "0.05", "--seed",     seed.c_str(), nullptr};
    ::execv(argv[0], const_cast<char* const*>(argv));
    std::fprintf(stderr, "cannot run %s\n", argv[0]);
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  if (pid < 0) {
    ::close(pipeEnds[0]);
    return {};
  }
  ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
  return {pid, pipeEnds[0]};
}

// What one trial saw of the game.
struct Trial {
  State model;                                     // after every operation that ended
  std::optional<Operation> inFlight;               // begun, not ended
  std::vector<std::string> tail;                   // the last lines, for a failure's report
  std::map<std::string, std::string> savedColors;  // each pot saved: the colour the game logged
  bool idle = false;
  bool killed = false;
  int exitCode = 0;
  int operationsEnded = 0;
  int deliveriesEnded = 0, paidDeliveries = 0;
};

std::optional<Operation> ParseBegin(const std::string& what) {
  std::istringstream words(what);
  std::string kind;
  words >> kind;
  if (kind == "save") return Operation{Kind::Save};
  if (kind == "sell") return Operation{Kind::Sell};
  if (kind == "share") return Operation{Kind::Share};
  if (kind == "buy") {
    Operation op{Kind::Buy};
    words >> op.design.family >> op.design.index >> op.design.price;
    return op;
  }
  if (kind == "deliver") {
    Operation op{Kind::Deliver};
    words >> op.order.id >> op.order.reward;
    return op;
  }
  return std::nullopt;
}

// Game lines that come just before an operation writes: a kill soon after one lands among the
// writes.
bool PrecedesWrites(const std::string& line) {
  for (const char* cue :
       {"Saving pot_", "The auction sold ", "In Buy Items", "Can Buy Items", "No screenshot to share", "No picture of ",
        "a copy of it is kept before a new one is saved", "Orders: delivering ", "crash-test: begin"}) {
    if (line.find(cue) != std::string::npos) return true;
  }
  return false;
}

void Follow(Trial& trial, const std::string& line) {
  trial.tail.push_back(line);
  if (trial.tail.size() > 12) trial.tail.erase(trial.tail.begin());
  const size_t marker = line.find(kMarker);
  if (marker != std::string::npos) {
    const std::string what = line.substr(marker + std::string(kMarker).size());
    if (what.rfind("begin ", 0) == 0) {
      trial.inFlight = ParseBegin(what.substr(6));
    } else if (what == "end" && trial.inFlight) {
      const long long coinsBefore = trial.model.coins;
      trial.model = Applied(trial.model, *trial.inFlight);
      if (trial.inFlight->kind == Kind::Deliver) {
        ++trial.deliveriesEnded;
        if (trial.model.coins > coinsBefore) ++trial.paidDeliveries;
      }
      trial.inFlight.reset();
      ++trial.operationsEnded;
    } else if (what == "idle") {
      trial.idle = true;
    }
    return;
  }
  if (!trial.inFlight) return;
  Operation& op = *trial.inFlight;
  char pot[128] = {};
  char color[16] = {};
  if (op.kind == Kind::Save && std::sscanf(line.c_str(), "Pot Color %15s", color) == 1) op.color = color;
  if (op.kind == Kind::Save && std::sscanf(line.c_str(), "Saving %127s", pot) == 1) {
    op.pot = pot;
    trial.savedColors[op.pot] = op.color;
    op.announced = true;
  }
  long long price = 0;
  if (op.kind == Kind::Sell && std::sscanf(line.c_str(), "The auction sold %127s for %lld coins", pot, &price) == 2) {
    op.pot = pot;
    op.price = price;
    op.announced = true;
  }
  char order[64] = {};
  float score = 0;
  if (op.kind == Kind::Deliver && std::sscanf(line.c_str(), "Orders: delivering \"%63[^\"]\", score %f", order, &score) == 2 &&
      op.order.id == order) {
    op.score = score;
    op.announced = true;
  }
}

void ReadLines(int fd, std::string& pending, Trial& trial, bool& cue, bool& closed) {
  char buffer[4096];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) {
      closed = true;
      return;
    }
    if (n < 0) return;  // nothing more for now
    pending.append(buffer, size_t(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      cue = cue || PrecedesWrites(line);
      Follow(trial, line);
    }
  }
}

// When to kill. Either a moment drawn over the whole session, or a short, log-uniform delay
// after one of the lines that come just before writes, so that kills land among them often.
struct KillPlan {
  bool atCue = false;
  double cueChance = 0.3;
  std::optional<Clock::time_point> at;
};

std::chrono::nanoseconds LogUniform(std::mt19937_64& rng, double lowSeconds, double highSeconds) {
  const double exponent = std::uniform_real_distribution<double>(std::log(lowSeconds), std::log(highSeconds))(rng);
  return std::chrono::nanoseconds(static_cast<long long>(std::exp(exponent) * 1e9));
}

Trial RunGame(const Options& options, const fs::path& dataDir, const fs::path& script, uint32_t gameSeed, const State& model,
              std::mt19937_64& rng, double sessionSeconds) {
  Trial trial;
  trial.model = model;
  const Run run = Launch(options, dataDir, script, gameSeed);
  if (run.pid < 0) {
    trial.exitCode = 127;
    return trial;
  }
  KillPlan plan;
  plan.atCue = Chance(rng, 0.7);
  if (!plan.atCue) {
    plan.at = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(std::uniform_real_distribution<double>(0, sessionSeconds)(rng)));
  }
  std::string pending;
  bool closed = false;
  while (!closed) {
    timespec wait{0, 50'000'000};
    if (plan.at) {
      const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(*plan.at - Clock::now()).count();
      if (left <= 0) break;
      wait = {time_t(left / 1'000'000'000), long(left % 1'000'000'000)};
    }
    pollfd fd{run.output, POLLIN, 0};
    ::ppoll(&fd, 1, &wait, nullptr);
    bool cue = false;
    ReadLines(run.output, pending, trial, cue, closed);
    if (plan.atCue && !plan.at && (cue || trial.idle) && (trial.idle || Chance(rng, plan.cueChance))) {
      plan.at = Clock::now() + std::chrono::duration_cast<Clock::duration>(LogUniform(rng, 10e-6, 30e-3));
    }
  }
  if (!closed) {
    ::kill(run.pid, SIGKILL);
    trial.killed = true;
  }
  int status = 0;
  ::waitpid(run.pid, &status, 0);
  // Every line written before the end is in the pipe.
  ::fcntl(run.output, F_SETFL, 0);
  bool cue = false;
  while (!closed) ReadLines(run.output, pending, trial, cue, closed);
  ::close(run.output);
  if (WIFEXITED(status)) trial.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL) trial.exitCode = 128 + WTERMSIG(status);
  trial.killed = trial.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return trial;
}

// ---- the run ----------------------------------------------------------------------------------------

std::vector<Design> ReadDesigns(const fs::path& file) {
  std::vector<Design> designs;
  const nlohmann::json doc = nlohmann::json::parse(ReadFile(file).value_or(""), nullptr, false);
  if (doc.is_discarded() || !doc.contains("families")) return designs;
  int family = 0;
  for (const auto& f : doc["families"]) {
    int index = 0;
    for (const auto& d : f["designs"]) designs.push_back({family, index++, d.value("price", 0)});
    if (++family == kFamilies) break;
  }
  return designs;
}

std::vector<OrderInfo> ReadOrderList(const fs::path& file) {
  std::vector<OrderInfo> orders;
  const nlohmann::json doc = nlohmann::json::parse(ReadFile(file).value_or(""), nullptr, false);
  if (doc.is_discarded() || !doc.contains("orders") || !doc["orders"].is_array()) return orders;
  for (const auto& o : doc["orders"]) orders.push_back({o.value("id", ""), o.value("reward", 0LL)});
  return orders;
}

// Clears every order's stored standing, as a new player has none, so that stars are earned and
// paid anew; false when the store is not there yet.
bool ForgetOrders(const fs::path& dir) {
  std::error_code ec;
  if (!fs::exists(dir / "prefs.sqlite", ec)) return false;
  sqlite3* db = nullptr;
  const bool done = sqlite3_open_v2((dir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                    sqlite3_exec(db, "DELETE FROM prefs WHERE key LIKE 'Order.%'", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return done;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  o.seed = std::random_device{}();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--game" && hasValue) {
      o.game = argv[++i];
    } else if (arg == "--designs" && hasValue) {
      o.designs = argv[++i];
    } else if (arg == "--orders" && hasValue) {
      o.orders = argv[++i];
    } else if (arg == "--trials" && hasValue) {
      o.trials = std::atoi(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else {
      return std::nullopt;
    }
  }
  if (o.game.empty() || o.designs.empty() || o.orders.empty() || o.trials <= 0) return std::nullopt;
  return o;
}

struct Tally {
  int kills = 0, inFlight = 0, applied = 0, losses = 0, failures = 0, operations = 0, damaged = 0, duringSetAside = 0,
      damagedOverSale = 0, deliveries = 0, paidDeliveries = 0, duringDelivery = 0;
};

// What the earlier trials found of each pot still kept, which must not change, and the sale's
// note the last kill left.
struct Kept {
  std::map<std::string, Json> records, meshes;
  std::optional<std::string> pendingSale;
};

// Each record and mesh file as first found (a new pot's record with the colour its save logged)
// or unchanged since; a sale's note only for the sale in flight or the note already standing.
void CheckAgainstKept(const Trial& trial, const Kept& kept, Observed& seen) {
  for (const std::string& pot : seen.state.pots) {
    const auto record = kept.records.find(pot);
    if (record != kept.records.end() && seen.records[pot] != record->second) {
      seen.problems.push_back("the record of " + pot + " changed: " + seen.records[pot].dump() + " was " + record->second.dump());
    }
    const auto color = trial.savedColors.find(pot);
    if (record == kept.records.end() && color != trial.savedColors.end() && seen.records[pot].value("color", "") != color->second) {
      seen.problems.push_back("the record of " + pot + " does not hold the colour its save logged, " + color->second);
    }
    const auto mesh = kept.meshes.find(pot);
    const auto found = seen.meshes.find(pot);
    if (mesh != kept.meshes.end() && found != seen.meshes.end() && found->second != mesh->second) {
      seen.problems.push_back("the mesh file of " + pot + " changed");
    }
  }
  if (!seen.pendingSale || seen.pendingSale == kept.pendingSale) return;
  const bool selling = trial.inFlight && trial.inFlight->kind == Kind::Sell && trial.inFlight->announced &&
                       trial.inFlight->pot == *seen.pendingSale;
  if (!selling) seen.problems.push_back("a sale's note names " + *seen.pendingSale + ", which no unfinished sale sold");
}

void Remember(const Observed& seen, Kept& kept) {
  kept = Kept{};
  for (const std::string& pot : seen.state.pots) {
    if (const auto r = seen.records.find(pot); r != seen.records.end()) kept.records[pot] = r->second;
    if (const auto m = seen.meshes.find(pot); m != seen.meshes.end()) kept.meshes[pot] = m->second;
  }
  kept.pendingSale = seen.pendingSale;
}

// Compares what the folder holds with the model, the operation in flight applied or not; the
// model follows the folder afterwards, so that one loss is reported once.
void Judge(int number, const Options& options, const Trial& trial, Observed& seen, State& model, Kept& kept, Tally& tally) {
  CheckAgainstKept(trial, kept, seen);
  Remember(seen, kept);
  const State without = trial.model;
  const std::optional<State> with = trial.inFlight ? std::optional<State>(Applied(trial.model, *trial.inFlight)) : std::nullopt;
  const bool asWithout = seen.state == without, asWith = with && seen.state == *with;
  if (trial.inFlight) ++tally.inFlight;
  if (trial.inFlight && trial.inFlight->kind == Kind::Deliver && trial.inFlight->announced) ++tally.duringDelivery;
  if (asWith && !asWithout) ++tally.applied;
  if ((asWithout || asWith) && seen.problems.empty()) {
    model = seen.state;
    return;
  }
  ++tally.losses;
  std::string what = seen.problems.empty() ? "" : Joined(seen.problems);
  if (!asWithout && !asWith) {
    const std::string against = Difference(without, seen.state);
    what += (what.empty() ? "" : "; ") + against;
    if (with)
      what += " (or, with the " + std::string(NameOf(trial.inFlight->kind)) + " in flight applied: " + Difference(*with, seen.state) +
              ")";
  }
  std::printf("LOSS in trial %d (seed %llu): %s\n", number, static_cast<unsigned long long>(options.seed), what.c_str());
  model = seen.state;
}

// The game's last line before the kill was one of the set-aside's.
bool KilledDuringSetAside(const Trial& trial) {
  if (!trial.killed || trial.tail.empty()) return false;
  const std::string& last = trial.tail.back();
  return last.find("a copy of it is kept before") != std::string::npos ||
         last.find("did not read whole is kept as") != std::string::npos;
}

void Report(const Trial& trial, int number, const Options& options) {
  std::printf("trial %d (seed %llu): the game exited with %d before the kill; its last lines:\n", number,
              static_cast<unsigned long long>(options.seed), trial.exitCode);
  for (const auto& line : trial.tail) std::printf("  | %s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: %s --game PROGRAM --designs DESIGNS.json --orders ORDERS.json [--trials N] [--seed N] [--verbose]\n",
                 argv[0]);
    return 2;
  }
  const std::vector<OrderInfo> orders = ReadOrderList(options->orders);
  if (orders.size() < kOpenFromTheStart) {
    std::fprintf(stderr, "crash test: fewer than %zu orders in %s\n", kOpenFromTheStart, options->orders.c_str());
    return 2;
  }
  const std::vector<Design> designs = ReadDesigns(options->designs);
  if (designs.empty()) {
    std::fprintf(stderr, "crash test: no designs in %s\n", options->designs.c_str());
    return 2;
  }
  char pattern[] = "/tmp/pottery-crash-XXXXXX";
  if (!::mkdtemp(pattern)) {
    std::perror("crash test: mkdtemp");
    return 2;
  }
  const fs::path root = pattern, dataDir = root / "data", script = root / "session.txt";
  fs::create_directories(dataDir);
  std::printf("crash test: %d trials, seed %llu, data folder %s\n", options->trials, static_cast<unsigned long long>(options->seed),
              dataDir.c_str());
  std::fflush(stdout);

  std::mt19937_64 rng(options->seed);
  State model;
  Kept kept;
  std::set<std::string> damagedTexts;  // every damaged collection the test wrote
  Tally tally;
  double sessionSeconds = 0.5;  // grows to the longest session seen
  for (int number = 1; number <= options->trials; ++number) {
    if (Chance(rng, kept.pendingSale ? kDamageChanceOverSale : kDamageChance)) {
      if (const auto damaged = DamageCollection(dataDir, rng)) {
        damagedTexts.insert(*damaged);
        ++tally.damaged;
        if (kept.pendingSale) ++tally.damagedOverSale;
      }
    }
    if (!model.orders.empty() && Chance(rng, kForgetOrdersChance) && ForgetOrders(dataDir)) model.orders.clear();
    const std::string text = SessionScript(rng, model, designs, orders);
    std::ofstream(script) << text;
    const uint32_t gameSeed = uint32_t(rng() | 1);
    const auto started = Clock::now();
    const Trial trial = RunGame(*options, dataDir, script, gameSeed, model, rng, sessionSeconds);
    if (trial.idle) sessionSeconds = std::max(sessionSeconds, std::chrono::duration<double>(Clock::now() - started).count());
    tally.operations += trial.operationsEnded;
    tally.deliveries += trial.deliveriesEnded;
    tally.paidDeliveries += trial.paidDeliveries;
    if (!trial.killed) {
      ++tally.failures;
      Report(trial, number, *options);
    } else {
      ++tally.kills;
    }
    if (KilledDuringSetAside(trial)) ++tally.duringSetAside;
    Observed seen = Observe(dataDir, damagedTexts, orders);
    Judge(number, *options, trial, seen, model, kept, tally);
    if (options->verbose) {
      std::printf("trial %d: %zu pots, %lld coins%s\n", number, model.pots.size(), model.coins,
                  trial.inFlight ? (std::string(", killed during a ") + NameOf(trial.inFlight->kind)).c_str() : "");
    }
    std::fflush(stdout);
  }
  std::printf(
      "crash test: %d trials, %d kills, %d operations completed, %d kills during an operation (%d of them applied), "
      "%d collections damaged (%d of them over an unfinished sale), %d kills while one was set aside, "
      "%d orders delivered (%d of them paid), %d kills during a delivery's writes, %d losses, %d failed runs (seed %llu)\n",
      options->trials, tally.kills, tally.operations, tally.inFlight, tally.applied, tally.damaged, tally.damagedOverSale,
      tally.duringSetAside, tally.deliveries, tally.paidDeliveries, tally.duringDelivery, tally.losses, tally.failures,
      static_cast<unsigned long long>(options->seed));
  const bool clean = tally.losses == 0 && tally.failures == 0;
  if (clean) fs::remove_all(root);
  else std::printf("crash test: the data folder is kept in %s\n", dataDir.c_str());
  return clean ? 0 : 1;
}
