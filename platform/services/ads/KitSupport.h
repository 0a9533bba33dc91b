#pragma once
// Pieces the simulated and the scripted kits share; not for game code.
#include <memory>
#include <string>
#include <utility>

namespace plat::ads {

// Kit callbacks are queued and run a frame later, when the object that queued them (an ad, a
// replaced kit) may be gone. A Lifetime member wraps such callbacks so they then do nothing.
class Lifetime {
 public:
  Lifetime() = default;
  // Ends also when `outer` does: an ad a kit made does nothing more once the kit is replaced.
  explicit Lifetime(std::weak_ptr<const bool> outer) : outer_(std::move(outer)) {}

  template <class F>
  auto Guard(F call) const {
    return [alive = std::weak_ptr<const bool>(token_), outer = outer_, call = std::move(call)](auto&&... args) mutable {
      if (!alive.expired() && !outer.expired()) call(std::forward<decltype(args)>(args)...);
    };
  }
  // For an object that may outlive this one, to check before it calls in.
  std::weak_ptr<const bool> Watch() const { return token_; }

 private:
  std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
  std::weak_ptr<const bool> outer_ = token_;  // none: its own
};

// AppLovin's way of reporting: `event` to every AppLovinListener component of the active scene
// object called `objectName`, found when this runs; nothing when there is no such object.
void SendToAppLovinListeners(const std::string& objectName, const std::string& event);

}  // namespace plat::ads
