/*
 * Keeps each order's standing as two integers in the preferences store and reads them back
 * clamped. Deliver cleans the score, then reads the old standing, merges the new one and pays the
 * difference inside one WriteTogether call. IsOpen reads the same stars, so a first star in one
 * order can open the next.
 */
#include "workshop/OrderProgress.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/storage/CrashPoints.h"
#include "platform/storage/Preferences.h"
#include "workshop/OrderScore.h"

namespace Cobalune::Pottery::OrderProgress {

namespace {

namespace Prefs = plat::Preferences;

constexpr int kTenths = 10;

// Rounds to the nearest tenth: 87.46 is stored as 875 and read back as 87.5.
int Tenths(float score) { return int(std::lround(std::clamp(score, 0.0f, 100.0f) * kTenths)); }

// A store edited by hand may hold anything: read within the range the game writes.
Standing Read(const Order& order) {
  return {float(std::clamp(Prefs::GetInt(BestKey(order), 0), 0, 100 * kTenths)) / kTenths,
          std::clamp(Prefs::GetInt(StarsKey(order), 0), 0, 3)};
}

}  // namespace

std::string BestKey(const Order& order) { return "Order." + order.id + ".best"; }
std::string StarsKey(const Order& order) { return "Order." + order.id + ".stars"; }

Standing Of(const Order& order) { return Read(order); }

bool IsOpen(const OrderCatalogue& catalogue, size_t index) {
  if (index >= catalogue.orders.size()) return false;
  // Index 3 is the first that depends on another order: it needs a star in order 2.
  return index < 3 || Of(catalogue.orders[index - 1]).stars >= 1;
}

Delivery Deliver(const Order& order, float score) {
  Delivery d;
  // Tested for finiteness first, since clamp would let NaN through; NaN and infinity count as 0.
  d.score = std::clamp(std::isfinite(score) ? score : 0.0f, 0.0f, 100.0f);
  d.stars = OrderScore::Stars(d.score);
  d.kept = Prefs::WriteTogether([&] {
    // Read inside the transaction: what is paid follows from what the store holds now.
    d.before = Read(order);
    // Best and stars are raised separately, and the best is rounded as it will be stored, so the
    // result matches a later read.
    d.after = {std::max(d.before.best, float(Tenths(d.score)) / kTenths), std::max(d.before.stars, d.stars)};
    // Paying the difference of totals keeps the rounding exact: a reward of 100 pays 33, 33 and 34
    // over three single-star steps.
    d.coinsPaid = OrderScore::CoinsFor(order.reward, d.after.stars) - OrderScore::CoinsFor(order.reward, d.before.stars);
    if (d.coinsPaid > 0) Prefs::AddInt("Coins", d.coinsPaid);  // a failed write undoes the whole delivery
    plat::CrashPoints::Reach("order delivery: coins added");
    Prefs::SetInt(BestKey(order), Tenths(d.after.best));
    Prefs::SetInt(StarsKey(order), d.after.stars);
  });
  plat::CrashPoints::Reach("order delivery: kept");
  // Only the standing and coins go back; score and stars still describe the attempt.
  if (!d.kept) {
    plat::Debug::LogError("Orders: the delivery of \"" + order.id + "\" was not kept");
    d.after = d.before;
    d.coinsPaid = 0;
  }
  return d;
}

}  // namespace Cobalune::Pottery::OrderProgress
