/*
 * Runs one ping at a time as a coroutine and reports the outcome through a callback.
 * CheckInternetConnection takes the busy flag, StartPing polls until a reply or the end of the
 * budget, and PingFinished resets the shared state before it reports.
 */
#include "ads/CheckInternetConnectivity_Qel.h"

#include "platform/engine/Time.h"
#include "platform/net/Ping.h"

namespace Cobalune::Pottery {

namespace {

constexpr float kStepSeconds = 0.05f;
constexpr int kFastEnoughMs = 120;

class RealPing final : public PingHandle {
 public:
  explicit RealPing(const std::string& ip) : ping_(ip) {}
  bool isDone() override { return ping_.isDone(); }
  int time() const override { return ping_.time(); }

 private:
  plat::Ping ping_;
};

}  // namespace

plat::Ref<CheckInternetConnectivity_Qel> CheckInternetConnectivity_Qel::_instance;
std::string CheckInternetConnectivity_Qel::address(plat::Ping::kDefaultAddress);
std::function<std::unique_ptr<PingHandle>(const std::string&)> CheckInternetConnectivity_Qel::startPing = [](const std::string& ip) {
  return std::make_unique<RealPing>(ip);
};

void CheckInternetConnectivity_Qel::Awake() {
  if (!_instance) _instance = this;  // the first one keeps the slot
}

void CheckInternetConnectivity_Qel::CheckInternetConnection(Callback callback) {
  if (busy) return;
  busy = true;
  // The address is passed by value, so changing the setting does not affect a probe already under
  // way.
  StartCoroutine(StartPing(address, std::move(callback)));
}

// The budget counts a frame's duration per 0.05 s step, not the time that passed.
plat::Routine CheckInternetConnectivity_Qel::StartPing(std::string ip, Callback callback) {
  const std::unique_ptr<PingHandle> ping = startPing(ip);
  // At 60 frames a second each step adds about 0.017, so a budget of 1.0 takes about 60 steps, or
  // some 3 seconds of waiting.
  while (!ping->isDone() && tempTime < timeOut) {
    tempTime += plat::Time::deltaTime();
    co_await plat::Seconds{kStepSeconds};
  }
  PingFinished(*ping, callback);
}

void CheckInternetConnectivity_Qel::PingFinished(PingHandle& ping, const Callback& callback) {
  // Cleared before the callback runs, so the callback may start the next probe.
  busy = false;
  const float t = tempTime;
  tempTime = 0;
  const bool fast = t < timeOut && ping.time() < kFastEnoughMs;  // a negative time passes too
  if (callback) callback(fast, ping);
}

}  // namespace Cobalune::Pottery
