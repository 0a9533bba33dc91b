#pragma once
// The connectivity probe: pings a public DNS resolver and tells a callback whether a reply came
// fast enough (under 120 ms, within the budget). One probe at a time; a request made while one
// runs is dropped and its callback never called.
//
//   CheckInternetConnectivity_Qel::_instance->CheckInternetConnection(
//       [](bool fast, PingHandle&) { if (fast) ShowAd(); });
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

// What the probe needs of a ping; the real one is plat::Ping, tests give their own.
class PingHandle {
 public:
  virtual ~PingHandle() = default;
  virtual bool isDone() = 0;
  virtual int time() const = 0;  // round trip in ms, −1 until done
};

class CheckInternetConnectivity_Qel : public plat::Component {
 public:
  using Callback = std::function<void(bool, PingHandle&)>;

  static plat::Ref<CheckInternetConnectivity_Qel> _instance;
  float timeOut = 1.0f;
  float tempTime = 0;
  bool busy = false;

  void CheckInternetConnection(Callback callback);

  // Where the probe pings (a setting); the default is a public DNS resolver.
  static std::string address;
  // Makes the ping of a probe (tests replace it).
  static std::function<std::unique_ptr<PingHandle>(const std::string&)> startPing;

 protected:
  void Awake() override;

 private:
  plat::Routine StartPing(std::string ip, Callback callback);
  void PingFinished(PingHandle& ping, const Callback& callback);
};

}  // namespace Cobalune::Pottery
