#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Guarded.h"
#include "platform/services/ads/AdKits.h"
#include "platform/services/ads/SimulatedKits.h"

namespace plat::ads::Kits {

namespace {

struct Registry {
  std::unique_ptr<AdMobKit> admob;
  std::unique_ptr<AppLovinKit> applovin;
  std::unique_ptr<ChartboostKit> chartboost;
  std::unique_ptr<TellurKit> tellur;
};

Registry& R() { return EngineContext::Current().Slot<Registry>(); }

// Two buffers swapped at delivery: callbacks posted while delivering land in the other one
// and wait a frame; both keep their capacity, so a quiet frame allocates nothing.
struct Queue {
  std::mutex mutex;  // the real kits post from their own threads
  std::vector<std::function<void()>> posted, delivering;
  bool busy = false;
};

// Made by the main thread's first delivery of a frame, before a kit's thread can post.
Queue& Q() { return EngineContext::Current().Slot<Queue>(); }

template <class Kit>
Kit& OrSimulated(std::unique_ptr<Kit>& slot, std::unique_ptr<Kit> (*make)()) {
  if (!slot) slot = make();
  return *slot;
}

}  // namespace

AdMobKit& AdMob() { return OrSimulated(R().admob, &MakeSimulatedAdMob); }
AppLovinKit& AppLovin() { return OrSimulated(R().applovin, &MakeSimulatedAppLovin); }
ChartboostKit& Chartboost() { return OrSimulated(R().chartboost, &MakeSimulatedChartboost); }
TellurKit& Tellur() { return OrSimulated(R().tellur, &MakeSimulatedTellur); }

// Null leaves the slot empty, and the next use makes a fresh simulated kit.
void Use(std::unique_ptr<AdMobKit> kit) { R().admob = std::move(kit); }
void Use(std::unique_ptr<AppLovinKit> kit) { R().applovin = std::move(kit); }
void Use(std::unique_ptr<ChartboostKit> kit) { R().chartboost = std::move(kit); }
void Use(std::unique_ptr<TellurKit> kit) { R().tellur = std::move(kit); }

void Post(std::function<void()> callback) {
  if (!callback) return;
  Queue& q = Q();
  const std::lock_guard lock(q.mutex);
  q.posted.push_back(std::move(callback));
}

void DeliverEvents() {
  Queue& q = Q();
  {
    const std::lock_guard lock(q.mutex);
    if (q.busy || q.posted.empty()) return;  // a handler delivering again would run its own batch twice
    std::swap(q.posted, q.delivering);
    q.busy = true;
  }
  // A kit's handler that throws is logged and the other callbacks still run, as in a frame.
  for (const std::function<void()>& callback : q.delivering) Guarded("ad kit event", callback);
  q.delivering.clear();
  const std::lock_guard lock(q.mutex);
  q.busy = false;
}

}  // namespace plat::ads::Kits
